#pragma once
// What the chord windows need of the main window: the song and its edit lock (ChordSongHost), the
// boxes, the settings store, the program settings they read, the MIDI output, the desktop shell for
// the help page, the main window itself (docking, focus) and the tuning loader. The main window
// gives one host to the chord manager it registers; tests give their own.
#include <QWidget>

#include <cstdint>
#include <functional>

#include "platform/midiout.h"
#include "platform/prompter.h"
#include "platform/settingsstore.h"
#include "platform/shell.h"
#include "tools/chords/chordinsert.h"

namespace fl {

class ChordToolsHost : public ChordSongHost {
 public:
  virtual Prompter& Ask() = 0;
  virtual SettingsStore& Store() = 0;
  virtual Shell& Desktop() = 0;
  // Runs fn on the program's MIDI output, one send at a time with playback.
  virtual void SendMidi(const std::function<void(MidiOut&)>& fn) = 0;
  // The program settings "Play chords on load:", "Chord Reverb On:" and "Output Program ID:".
  virtual bool PlayChordsOnLoad() const = 0;
  virtual bool ChordReverb() const = 0;
  virtual std::int16_t OutputProgram() const = 0;
  // The main window: the dock commands move it, the add commands give it the focus. May be null.
  virtual QWidget* MainWindow() = 0;
  // The tuning loader, for the chord editor's Load button: shown modally over the editor, it fills
  // the editor's string count and tuning lists. False when the program has no tuning loader.
  virtual bool HasTuningLoader() const { return false; }
  virtual void ShowTuningLoader(QWidget& editor) {}
  // Shows a window modally and returns when it is closed.
  virtual int RunModal(QWidget& window) = 0;
};

}  // namespace fl
