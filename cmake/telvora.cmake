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
  if(TELVORA_STRING_SCOPE)
    target_compile_options(${target} PRIVATE -include ${PROJECT_SOURCE_DIR}/cmake/string_scope.h)
  endif()
  if(TELVORA_SANITIZE)
    # float-cast-overflow is not part of "undefined" in g++: a double read
    # from a file and cast to an integer out of its range is caught too. The
    # null and alignment checks are left out: they double the compile time of
    # the toolkit's inline code, a null dereference is reported by the address
    # sanitizer all the same, and the records are read byte by byte.
    set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize=null,alignment)
    target_compile_options(${target} PRIVATE ${sanitizers} -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE ${sanitizers})
  endif()
endfunction()

# The options of a test program and of the test helpers. Under the sanitizers
# the tests' own code is not optimised: their assertion macros cost most of
# the build there, and the code they call is optimised as in the libraries.
function(telvora_test_options target)
  telvora_options(${target})
  if(TELVORA_SANITIZE)
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

# Precompiled headers. The standard, Qt and GoogleTest headers that most
# sources include are compiled once for each kind of target and reused by
# every target of that kind, whose compile flags are the same:
#   core       the libraries below the windows (standard headers only, so that
#              no Qt header reaches them unasked)
#   ui         the window and program libraries (standard and Qt Widgets)
#   core_test, ui_test   their test programs (the same and GoogleTest).
# The platform library and its picture readers build on a part of Qt only:
# they and their tests compile their own. TELVORA_PCH=OFF builds without them.
option(TELVORA_PCH "Precompile the headers most sources include" ON)

# A Release build by g++ 12 older than 12.3 reads <string> through
# cmake/string_scope.h first. A diagnostic scope does not survive in a
# precompiled header, so such a build compiles without them.
set(TELVORA_STRING_SCOPE OFF)
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
   AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12.0
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 12.3)
  set(TELVORA_STRING_SCOPE ON)
endif()

set(TELVORA_PCH_STD
  <algorithm> <array> <cstdint> <cstring> <functional> <map> <memory> <set> <string> <string_view>
  <utility> <vector>)
set(TELVORA_PCH_QT
  <QAction> <QApplication> <QCoreApplication> <QIcon> <QImage> <QKeyEvent> <QLabel> <QMainWindow> <QMdiArea>
  <QMenu> <QMouseEvent> <QPainter> <QPixmap> <QString> <QStringList> <QTableWidget> <QTimer> <QUrl> <QWidget>)
set(TELVORA_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)

# The headers of a kind.
function(telvora_pch_headers kind out)
  set(headers ${TELVORA_PCH_STD})
  if(kind MATCHES "^ui")
    list(APPEND headers ${TELVORA_PCH_QT})
  endif()
  if(kind MATCHES "_test$")
    list(APPEND headers ${TELVORA_PCH_TEST})
  endif()
  set(${out} ${headers} PARENT_SCOPE)
endfunction()

# The holder of a kind's precompiled header: an object library of one empty
# source, built with the flags of the kind's targets.
function(telvora_pch_holder kind)
  set(holder telvora_pch_${kind})
  if(TARGET ${holder})
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/pch/${kind}.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// The precompiled headers of the ${kind} targets.\n")
  endif()
  add_library(${holder} OBJECT ${source})
  set_target_properties(${holder} PROPERTIES AUTOMOC OFF)
  target_include_directories(${holder} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${holder} PRIVATE Qt6::Widgets Qt6::PrintSupport)
  if(kind MATCHES "_test$")
    target_link_libraries(${holder} PRIVATE GTest::gtest GTest::gmock)
  endif()
  if(kind MATCHES "_test$")
    telvora_test_options(${holder})
  else()
    telvora_options(${holder})
  endif()
  telvora_pch_headers(${kind} headers)
  target_precompile_headers(${holder} PRIVATE ${headers})
endfunction()

# Gives the folder library `name` (or its test program, with `test`) the
# precompiled headers of its kind.
function(telvora_pch target name test)
  if(NOT TELVORA_PCH OR TELVORA_STRING_SCOPE)
    return()
  endif()
  if(name MATCHES "^(ui_|app|platform_(draw|ui))")
    set(kind ui)
  else()
    set(kind core)
  endif()
  if(test)
    set(kind ${kind}_test)
  endif()
  if(name MATCHES "^platform(_images)?$")
    telvora_pch_headers(${kind} headers)
    target_precompile_headers(${target} PRIVATE ${headers})
  else()
    telvora_pch_holder(${kind})
    target_precompile_headers(${target} REUSE_FROM telvora_pch_${kind})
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
    telvora_pch(${name} ${name} FALSE)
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
    telvora_test_options(${name}_tests)
    telvora_pch(${name}_tests ${name} TRUE)
    add_dependencies(${name}_tests telvora_catalogues)
    # One variable only: a ";" list is split into separate properties when the
    # tests are discovered. The test main() sets the offscreen platform itself.
    gtest_discover_tests(${name}_tests
      DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "TELVORA_PROGRAM_DIR=${CMAKE_BINARY_DIR}/bin"
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
