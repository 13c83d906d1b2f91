# The tests of the MIDI import window and of the export window's MIDI panel. Included by
# CMakeLists.txt.
list(APPEND _exchange_qt_tests midiimport_qt_test.cpp midiexport_qt_test.cpp)
