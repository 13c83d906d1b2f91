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

include(GoogleTest)

# fl_test(name SOURCES... [LIBS ...] [QT] [LOCALE_FILTER pattern])
# One GoogleTest executable; each of its test cases is a CTest entry of its own, named
# <name>.<Suite>.<Case> (with FL_TESTS_PER_CASE off, the program is one entry <name>). The cases are listed when ctest runs (the program is not run while
# building, so a cross or sanitizer build lists them on the machine that runs them). QT: runs on
# the offscreen platform. LOCALE_FILTER: the tests matching the pattern run a second time under a
# German locale, whose decimal separator is ',', as one entry <name>_de_DE.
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
  if(FL_TESTS_PER_CASE)
    # The properties reach the cases as a flat list, so each variable is a property of its own.
    gtest_discover_tests(${name} TEST_PREFIX "${name}." WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
                         DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                                    ENVIRONMENT_MODIFICATION "LC_ALL=set:C.UTF-8")
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
                         WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  endif()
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
