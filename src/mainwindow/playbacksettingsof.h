#pragma once
// The program settings that playback reads, as the playback engine takes them. The main window
// hands them over when the MIDI output is set up at start-up, when the options dialog applies its
// values, and at every start of playback, so that auditions and effects already running hear the
// settings in force.
#include "mainwindow/core/settings.h"
#include "playback/playbacksettings.h"

namespace fl {

PlaybackSettings PlaybackSettingsOf(const Settings& s);

}  // namespace fl
