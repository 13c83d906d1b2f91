# Helpers shared by every folder's CMakeLists.txt.

# fl_core_library(name SOURCES... [LIBS ...])
# A core library: plain C++ only. It never links Qt, so a Qt header included there fails to compile.
# A warning of the build's warning options stops its build.
function(fl_core_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_LIBS})
  target_compile_options(${name} PRIVATE -Werror)
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
endfunction()

# fl_qt_library(name SOURCES... [LIBS ...]): a library of windows and widgets.
function(fl_qt_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC Qt6::Widgets ${A_LIBS})
endfunction()

# fl_test(name SOURCES... [LIBS ...] [QT] [LOCALE_FILTER pattern])
# One GoogleTest executable under CTest. QT: runs on the offscreen platform.
# LOCALE_FILTER: the tests matching the pattern run a second time under a German locale,
# whose decimal separator is ','.
function(fl_test name)
  cmake_parse_arguments(A "QT" "LOCALE_FILTER" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  if(A_QT)
    target_link_libraries(${name} PRIVATE fl_test_support_qt ${A_LIBS} GTest::gtest GTest::gmock Qt6::Test)
  else()
    target_link_libraries(${name} PRIVATE fl_test_support ${A_LIBS} GTest::gtest GTest::gmock)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  endif()
  # Test code needs no heavy optimisation; -O1 keeps the test command's build shorter.
  target_compile_options(${name} PRIVATE $<$<CONFIG:Release>:-O1>)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
                       WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  if(A_LOCALE_FILTER)
    add_test(NAME ${name}_de_DE COMMAND ${name} --expect-decimal-comma --gtest_filter=${A_LOCALE_FILTER})
    set_tests_properties(${name}_de_DE PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=de_DE.UTF-8"
                         WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  endif()
endfunction()

# fl_bench(name SOURCES... [LIBS ...]): a Google Benchmark program, built but not run by the tests.
function(fl_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark)
endfunction()

# fl_test_alias(program name filter): runs the tests of a test program that match a GoogleTest
# filter once more under a CTest name of their own, so that they can be picked with ctest -R.
function(fl_test_alias program name filter)
  if(TARGET ${program})
    add_test(NAME ${name} COMMAND ${program} --gtest_filter=${filter})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
                         WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  endif()
endfunction()
