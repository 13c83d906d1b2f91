#pragma once
// The rules of the options dialog (frmOptions): which control edits which setting, copying the
// settings into the dialog and back, the effect values' test, the reset of the two ear-training
// games' statistics, the language switch and the hidden command box.
//
// The dialog holds what the user changed in an OptionsForm until OK or Apply copies it into the
// settings; only a device chosen in the device list takes effect at once.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/songchange.h"
#include "language/generated/messages.h"
#include "mainwindow/core/settings.h"
#include "platform/prompter.h"
#include "platform/settingsstore.h"

namespace fl {

// The four pages, by their Tag: a control shows when its Tag equals the selected tab's or is empty.
inline constexpr std::array<std::string_view, 4> kOptionsTabs = {"Tools", "MIDI", "Languages", "General"};
inline constexpr std::array<std::string_view, 4> kOptionsTabTags = {"0", "1", "2", "3"};
constexpr bool ShownOnTab(std::string_view controlTag, std::string_view tabTag) {
  return controlTag.empty() || controlTag == tabTag;
}

// A check box and the setting it edits (checked = true). Check1 is not here: it edits
// OutputProgram (127 checked, 128 cleared).
struct OptionCheck {
  std::string_view Control;
  std::string_view Caption;  // before the language file is applied
  std::string_view Tag;
  bool Settings::*Field;
};
// In the order Apply copies them.
extern const std::array<OptionCheck, 17> kOptionChecks;
inline constexpr std::string_view kAlternatePlaybackCheck = "Check1";
inline constexpr std::int16_t kAlternatePlaybackOn = 127;
inline constexpr std::int16_t kAlternatePlaybackOff = 128;

// A value box (valBox), its range and the value it has before the settings are loaded.
struct OptionValueBox {
  std::string_view Control;
  std::string_view Label;
  std::string_view Tag;
  std::int16_t Settings::*Field;
  std::int16_t Min;
  std::int16_t Max;
  std::int16_t Design;
};
extern const std::array<OptionValueBox, 4> kOptionValueBoxes;

// An effect value's text box. Apply takes them in this order.
struct OptionEffectBox {
  std::string_view Control;
  std::string_view Label;
  bool IsFloat;  // BendCoefficient; the others are Integers
};
extern const std::array<OptionEffectBox, 4> kOptionEffectBoxes;

struct OptionsForm {
  std::array<bool, 17> Checks{};     // kOptionChecks order
  bool AlternatePlayback = false;    // Check1
  std::array<std::string, 4> EffectTexts;  // kOptionEffectBoxes order
  std::array<std::int16_t, 4> Values{};    // kOptionValueBoxes order
  bool operator==(const OptionsForm&) const = default;
};

// The settings as the dialog shows them. Effect values are written with '.' whatever the locale.
OptionsForm LoadOptions(const Settings& s);

// An effect value as the dialog takes it: a number ('.' or ',' as the separator) strictly between
// 1 and 50; no value otherwise.
std::optional<double> ParseEffectValue(std::string_view text);

// Copies the dialog into the settings, in order: the check boxes, the four effect values, Check1
// and the rest, the value boxes. An effect text that is not a number in range shows
// str_InvalidData (title str_Error, critical icon), is set back to the setting's value in form and
// leaves the setting alone; the other values are applied all the same. The caller then resets the
// undo history to the new number of levels.
void ApplyOptions(OptionsForm& form, Settings& s, Prompter& ask, const frmOptionsMessages& texts);

// The statistics keys of an ear-training game in section Tools: "FB" the fretboard-knowledge
// trainer, "PP" the pitch game. Each is reset to "0", the category to "Absolute Novice".
inline constexpr const char* kToolsSection = "Tools";
struct StatisticsKey {
  std::string_view Key;  // without the game's prefix
  std::string_view Reset;
};
extern const std::array<StatisticsKey, 8> kStatisticsKeys;
void ResetTrainingStatistics(SettingsStore& store, std::string_view prefix);

// The files of the languages folder, by name; a missing folder gives none.
std::vector<std::string> ListLanguageFiles(const std::filesystem::path& folder);
// A name from that listing that may be joined to the folder: not empty, no '/', no '\', no "..".
bool IsPlainFileName(std::string_view name);
// Copies Data/Languages/name over Data/CurrentLanguage.txt through a temporary file in Data and a
// rename, so a failed copy leaves the current file whole. False, with the reason, when the name is
// refused or the copy failed.
bool InstallLanguageFile(const std::filesystem::path& dataFolder, std::string_view name, std::string& error);

// The hidden command box: ten presses of the right button with Shift alone only count; the
// eleventh asks for a command and starts the count again.
class HiddenCommandCounter {
 public:
  // A press on the hot spot; true when it is the one that asks.
  bool Press(bool rightButton, bool shiftOnly);
  int Count() const { return count_; }

 private:
  int count_ = 0;
};
enum class HiddenCommand { None, DrumTrack, InstrumentTrack };
// The answer compared exactly: "ncurrenttrack=drumtrack", "ncurrenttrack=insttrack".
HiddenCommand ParseHiddenCommand(std::string_view answer);
// Makes the cursor track a drum track or an instrument track: a change of the song like any other,
// behind the target's edit lock and undoable. True when the command ran.
bool RunHiddenCommand(const SongChangeTarget& song, HiddenCommand command);

}  // namespace fl
