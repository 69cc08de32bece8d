# Runs demo_base on fresh files, one base of each edition:
# cmake -P demo_base_test.cmake <demo_base> <folder>
set(tool ${CMAKE_ARGV3})
set(folder ${CMAKE_ARGV4})
file(REMOVE_RECURSE ${folder})
file(MAKE_DIRECTORY ${folder})
# The tool reads (and on a first run writes) the event types of the settings
# store: the test's own store, in its folder.
set(ENV{TELVORA_CONFIG_DIR} ${folder}/config)
# Each file's banner says which edition wrote it; the tool opens the base
# again itself and fails when it does not hold the family.
foreach(cas "Demo.tv2|[Telvora Version 2001.0]" "Demo.tvd|[Telvora Version 99.0]")
  string(REPLACE "|" ";" cas "${cas}")
  list(GET cas 0 fichier)
  list(GET cas 1 banniere)
  execute_process(COMMAND ${tool} ${folder}/${fichier} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "demo_base ${fichier} failed (${rc})")
  endif()
  string(LENGTH "${banniere}" longueur)
  string(HEX "${banniere}" attendu)
  file(READ ${folder}/${fichier} debut LIMIT ${longueur} HEX)
  if(NOT debut STREQUAL attendu)
    message(FATAL_ERROR "${fichier} does not begin with \"${banniere}\" (${debut})")
  endif()
endforeach()
# A base that is there already is left alone.
execute_process(COMMAND ${tool} ${folder}/Demo.tvd RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(rc EQUAL 0)
  message(FATAL_ERROR "demo_base wrote over an existing Demo.tvd")
endif()
