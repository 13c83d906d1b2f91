# The tests of flconvert: its modes called directly and the program run on small files.
fl_test(fl_flconvert_tests SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/flconvert_test.cpp LIBS fl_flconvert)
target_compile_definitions(fl_flconvert_tests PRIVATE FLCONVERT_PROGRAM="$<TARGET_FILE:flconvert>")
add_dependencies(fl_flconvert_tests flconvert)
