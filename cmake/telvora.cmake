# Compile options shared by every project target.
function(telvora_options target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  target_compile_options(${target} PRIVATE
    -Wall -Wextra
    -finput-charset=UTF-8 -fexec-charset=CP1252)
  # Narrow texts are Windows-1252: Qt must never take one as UTF-8 by itself.
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
  if(TELVORA_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# telvora_library(<name> [DEPS <targets>...])
# One library per folder: every *.cpp of the folder except the *_test.cpp files.
# The *_test.cpp files of the folder become the test program <name>_tests.
function(telvora_library name)
  cmake_parse_arguments(A "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "_test\\.cpp$")
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${A_DEPS})
    telvora_options(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(tests)
    add_executable(${name}_tests ${tests})
    set_target_properties(${name}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_libraries(${name}_tests PRIVATE ${name} telvora_testing ${A_TEST_DEPS})
    telvora_options(${name}_tests)
    add_dependencies(${name}_tests telvora_catalogues)
    # One variable only: a ";" list is split into separate properties when the
    # tests are discovered. The test main() sets the offscreen platform itself.
    gtest_discover_tests(${name}_tests
      DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "TELVORA_PROGRAM_DIR=${CMAKE_BINARY_DIR}/bin"
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
