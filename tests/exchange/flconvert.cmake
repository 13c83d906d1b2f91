# The tests of flconvert: its modes called directly and the program run on small files.
fl_test(fl_flconvert_tests SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/flconvert_test.cpp LIBS fl_flconvert)
target_compile_definitions(fl_flconvert_tests PRIVATE FLCONVERT_PROGRAM="$<TARGET_FILE:flconvert>")
add_dependencies(fl_flconvert_tests flconvert)
# MIDI files written by python3-mido through flconvert and back, read by mido and midicsv. The
# Debian package puts mido into the system's Python, which may not be the first python3 on PATH.
find_program(FL_SYSTEM_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(FL_SYSTEM_PYTHON3)
  add_test(NAME flconvert_midi_roundtrip
           COMMAND ${FL_SYSTEM_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/flconvert_midi_test.py $<TARGET_FILE:flconvert>)
  set_tests_properties(flconvert_midi_roundtrip PROPERTIES SKIP_RETURN_CODE 77)
endif()
# The program draws its pages only when it is built with Qt; without it, --draw says so.
if(FL_WITH_QT)
  target_compile_definitions(fl_flconvert_tests PRIVATE FLCONVERT_WITH_QT)
endif()
