#pragma once
// What the track and song windows (track properties, add track, percussion lines, percussion
// assistant, transpose, file properties) ask of the main window: the open song and cursor, the
// redraw, the track change, the windows they open, the instrument preview, the font and colour
// choosers, the masked password box and the undo step.
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "document/document.h"
#include "document/editstate.h"
#include "document/songchange.h"
#include "document/undo.h"
#include "editing/songdefaults.h"
#include "platform/midiout.h"
#include "platform/prompter.h"
#include "platform/settingsstore.h"

namespace fl {

class SongDialogsHost {
 public:
  virtual ~SongDialogsHost() = default;

  virtual Document& Song() = 0;
  virtual EditState& Cursor() = 0;
  virtual Prompter& Ask() = 0;
  virtual SettingsStore& Store() = 0;

  // frmMain.DrawDocument: lays the song out anew when RelayoutNeeded is set, then redraws.
  virtual void DrawDocument() = 0;
  // frmMain.TrackChanged: the main window follows the cursor track's kind.
  virtual void TrackChanged() = 0;
  // frmMain.LoadTrackProperties: the track properties window on the cursor track, modally; returns
  // when it has closed.
  virtual void LoadTrackProperties() = 0;
  // Runs a window modally; returns its result.
  virtual int RunModal(QWidget& window) = 0;

  // The instrument preview: the MIDI output, the audition silencer and the bank setting.
  virtual void SendMidi(const std::function<void(MidiOut&)>& fn) = 0;
  virtual void StopAuditionAfter(std::int32_t Ms) = 0;
  virtual std::int16_t OutputProgram() const = 0;

  // The tuning loader, filling the track properties window it is given.
  virtual bool HasTuningLoader() const = 0;
  virtual void ShowTuningLoader(QWidget& trackProperties) = 0;

  // The font chooser with the font preselected and its size kept within MinSize .. MaxSize; the
  // colour chooser opening on a colour. No value when the user cancels.
  virtual std::optional<FontChoice> ChooseFont(QWidget& parent, const FontChoice& font, int MinSize, int MaxSize) = 0;
  virtual std::optional<std::int32_t> ChooseColour(QWidget& parent, std::int32_t colour) = 0;
  // The password asked once more, in a box that masks what is typed; no value when cancelled.
  virtual std::optional<std::string> AskPasswordAgain(QWidget& parent, const std::string& Prompt,
                                                      const std::string& Title) = 0;

  // The header font a new song takes when the settings name none.
  virtual std::string DefaultHeaderFontName() const = 0;
  virtual double DefaultHeaderFontSize() const = 0;

  // The undo ring, for a window whose changes no menu command keeps a step of.
  virtual std::int16_t UndoLevels() const = 0;
  virtual void StoreUndoStep(UndoRecord step) = 0;

  // The song as the windows' changes reach it (ChangeSong), with the redraw. The menu command that
  // opened a window keeps one step of all it does; a window that no command keeps a step for asks
  // for its own (OwnSteps), kept while UndoLevels is above 0.
  SongChangeTarget SongTarget(bool OwnSteps = false);
};

// The choosers on Qt's own dialogs, for hosts to use: the font dialog followed by the colour
// dialog for the font's colour (Qt's font dialog has none), the colour dialog, and an input box
// whose text is masked.
std::optional<FontChoice> ChooseFontInDialog(QWidget& parent, const FontChoice& font, int MinSize, int MaxSize);
std::optional<std::int32_t> ChooseColourInDialog(QWidget& parent, std::int32_t colour);
std::optional<std::string> AskMaskedText(QWidget& parent, const std::string& Prompt, const std::string& Title);

}  // namespace fl
