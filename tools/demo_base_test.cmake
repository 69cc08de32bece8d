# Runs demo_base on a fresh file: cmake -P demo_base_test.cmake <demo_base> <folder>
set(tool ${CMAKE_ARGV3})
set(folder ${CMAKE_ARGV4})
file(REMOVE_RECURSE ${folder})
file(MAKE_DIRECTORY ${folder})
# The tool reads (and on a first run writes) the event types of the settings
# store: the test's own store, in its folder.
set(ENV{TELVORA_CONFIG_DIR} ${folder}/config)
execute_process(COMMAND ${tool} ${folder}/Demo.tv2 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "demo_base failed (${rc})")
endif()
