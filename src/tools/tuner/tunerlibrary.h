#pragma once
// The tuner's library commands: saving the tuning of its editor panel, deleting one tuning and
// restoring the built-ins, with their questions and messages.
#include <array>
#include <functional>
#include <string>

#include "language/generated/messages.h"
#include "platform/prompter.h"
#include "tools/tuner/tuningfile.h"

namespace fl {

// The editor panel as the save command reads it: the name typed, the selected index of cmbStrings
// ("4" to "7") and of each cmbTuning(i) (index 0 the 1st string); −1 where nothing is selected.
struct TuningEditorState {
  std::string Name;
  int StringsIndex = 2;
  std::array<int, 7> TuningIndex{12, 12, 12, 12, 12, 12, 12};
  bool operator==(const TuningEditorState&) const = default;
};

// SaveTuning: asks before it replaces a file of that name (any answer but Yes saves nothing); a list
// with no selection gets its default (index 12; "6" for the string count), in the state as well;
// writes the file, the 7th string's list first. A failure (a name that is empty, leaves the folder
// or cannot be written) shows str_ErrorSaving titled str_Error. True when the file was written.
bool SaveTuning(Prompter& ask, const frmGuitarTunerMessages& texts, TuningEditorState& editor);

// The pop-up's "Delete Tuning": asks, and on Yes deletes the file. True when the user said Yes.
bool DeleteTuning(Prompter& ask, const frmGuitarTunerMessages& texts, const std::string& name);

// "&Restore Tunings": asks; on Yes tells the user to wait, calls enableWindow(false), deletes the
// library and writes the built-ins, calls enableWindow(true) and reports the restore. A folder that
// cannot be removed gets the built-ins written over its files all the same. True when restored.
bool RestoreTunings(Prompter& ask, const frmGuitarTunerMessages& texts, const std::function<void(bool)>& enableWindow);

// The selections that show a tuning in a window's lists: cmbStrings index StringCount − 4 and
// cmbTuning(i) index Notes[6 − i].
struct TuningSelection {
  int StringsIndex = 0;
  std::array<int, 7> TuningIndex{};
  bool operator==(const TuningSelection&) const = default;
};
TuningSelection SelectionOf(const TuningRecord& tuning);

}  // namespace fl
