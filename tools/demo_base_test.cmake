# Runs demo_base on a fresh file: cmake -P demo_base_test.cmake <demo_base> <folder>
set(tool ${CMAKE_ARGV3})
set(folder ${CMAKE_ARGV4})
file(REMOVE_RECURSE ${folder})
file(MAKE_DIRECTORY ${folder})
execute_process(COMMAND ${tool} ${folder}/Demo.tv2 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "demo_base failed (${rc})")
endif()
