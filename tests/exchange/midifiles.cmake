# The tests of the MIDI files: reader and writer, export, import. Included by CMakeLists.txt.
list(APPEND _exchange_tests midifile_test.cpp midiexport_test.cpp midiexporteffects_test.cpp midiimport_test.cpp
     midiroundtrip_test.cpp)
