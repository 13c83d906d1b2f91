# MIDI files: the standard MIDI file reader and writer, the MIDI export and the MIDI import.
# Included by CMakeLists.txt before the library is made.
list(APPEND _exchange_sources midifile.cpp midiexport.cpp midiexporteffects.cpp midiimport.cpp)
set(_exchange_midi_libs fl_playback)
