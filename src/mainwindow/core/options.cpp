/*
 * Copies settings between Settings and an OptionsForm by walking three tables that tie each
 * control to its setting through a member pointer, so slot i of a form array always belongs to row
 * i of its table. ApplyOptions keeps a fixed order and uses kChecksBeforeCheck1 to split the check
 * boxes around the effect values and Check1. The rest of the file resets the training statistics
 * in the settings store, lists and installs language files, and counts the hidden-command presses
 * before running that command as a song change.
 */
#include "mainwindow/core/options.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/numbertext.h"
#include "docfile/atomicfile.h"
#include "document/songlists.h"
#include "document/truth.h"
#include "mainwindow/core/inifile.h"

namespace fl {

namespace {
// Language files are some hundred kilobytes; the loader reads at most four megabytes of one.
constexpr std::size_t kMaxLanguageFileBytes = 16u << 20;
}  // namespace

// The first kChecksBeforeCheck1 rows are copied before the effect values and the rest after
// Check1. Moving a row across that split changes Apply's order, and the row count must agree with
// this array's size, the header's and OptionsForm::Checks.
const std::array<OptionCheck, 17> kOptionChecks = {{
    // Apply's first step, in its order.
    {"Check13", "Show Tips", "3", &Settings::ShowTips},
    {"Check8", "Automatically scroll", "3", &Settings::AutoScroll},
    {"Check2", "Maximise Sequencing Precision", "1", &Settings::HiPrecisionPlayback},
    {"Check4", "Automatically check diary for reminders on startup", "0", &Settings::CheckDiaryOnStartup},
    {"chkScaleReverb", "When looping scale playback, allow reverberations", "0", &Settings::ScaleReverb},
    {"chkChordReverb", "When looping chord playback, allow reverberations", "0", &Settings::ChordReverb},
    {"chkPlayChords", "Play chords when they are clicked", "0", &Settings::PlayChordsOnLoad},
    {"chkLoadLesson", "Load the first novice lesson when the 'Guitar Lessons' tools is opened", "0",
     &Settings::LoadFirstLesson},
    {"Check9", "Always show the Percussion Assistant when editing Percussion Tracks", "3",
     &Settings::AlwaysShowPercussionAssistant},
    {"chkHideChordManager", "Automatically hide Chord Manager after chord addition", "3",
     &Settings::HideChordManagerAfterAdd},
    {"chkRecommend", "Recommend staff addition when extreme notes are typed", "3", &Settings::RecommendStaffAddition},
    {"Check10", "Include copyright warning in ASCII Files when exporting", "3", &Settings::IncludeCopyrightWarning},
    {"Check11", "Play notes as they are typed", "3", &Settings::PlayNotesWhileTyping},
    {"Check3", "Follow Playback of Document", "1", &Settings::FollowPlayback},
    // After Check1, in Apply's third step.
    {"Check7", "Count In", "1", &Settings::CountIn},
    {"chkAutoStretch", "Automatically Stretch Page to fit Window", "3", &Settings::AutoPageStretch},
    {"Check6", "Metronome", "1", &Settings::MetronomeOn},
}};

namespace {
// This is the index of the Check7 row, the first that Apply copies after Check1; it must equal the
// number of rows listed above Check7.
constexpr std::size_t kChecksBeforeCheck1 = 14;
}

// ApplyOptions clamps each box into its row's Min and Max; the last field is the box's design
// value.
const std::array<OptionValueBox, 4> kOptionValueBoxes = {{
    {"vbMaxLineLength", "Maximum ASCII/HTML Line length:", "3", &Settings::MaxLineLength, kMaxLineLengthLow,
     kMaxLineLengthHigh, 60},
    {"vbMinTabX", "Min HSpace bet Notes:", "3", &Settings::MinTabX, kMinTabXLow, kMinTabXHigh, 40},
    {"vbMaxTabX", "Max HSpace bet Notes:", "3", &Settings::MaxTabX, kMaxTabXLow, kMaxTabXHigh, 80},
    {"valBoxUNDO", "Levels of Undo:", "3", &Settings::UndoLevels, kUndoLevelsLow, kUndoLevelsHigh, 1},
}};

const std::array<OptionEffectBox, 4> kOptionEffectBoxes = {{
    {"txtBend", "Bend Coefficient:", true},
    {"txtVibratoCount", "Vibrato Count:", false},
    {"txtVibratoBend", "Vibrato Bend:", false},
    {"txtWideVibratoBend", "Wide Vibrato Bend:", false},
}};

namespace {

// Maps effect-box indices 1, 2 and 3 to their integer settings. Index 0 is the float
// BendCoefficient and the callers handle it before reaching this, so the default case serves index
// 3.
std::int16_t Settings::*IntegerEffect(std::size_t i) {
  switch (i) {
    case 1:
      return &Settings::VibratoCount;
    case 2:
      return &Settings::NormalVibratoBend;
    default:
      return &Settings::WideVibratoBend;
  }
}

std::string EffectText(const Settings& s, std::size_t i) {
  // Index 0 goes through FormatIniNumber because it is a float; the other three are written as
  // whole numbers.
  if (i == 0) return FormatIniNumber(s.BendCoefficient);
  return std::to_string(s.*IntegerEffect(i));
}

}  // namespace

OptionsForm LoadOptions(const Settings& s) {
  OptionsForm form;
  for (std::size_t i = 0; i < kOptionChecks.size(); ++i) form.Checks[i] = s.*kOptionChecks[i].Field;
  // Only 127 loads as checked, so any other OutputProgram value shows unchecked, and Apply then
  // writes 128.
  form.AlternatePlayback = s.OutputProgram == kAlternatePlaybackOn;
  for (std::size_t i = 0; i < kOptionEffectBoxes.size(); ++i) form.EffectTexts[i] = EffectText(s, i);
  for (std::size_t i = 0; i < kOptionValueBoxes.size(); ++i) form.Values[i] = s.*kOptionValueBoxes[i].Field;
  return form;
}

std::optional<double> ParseEffectValue(std::string_view text) {
  const std::optional<double> v = common::ParseNumber(text);
  // The negated test also refuses NaN. Example: "1" and "50" are refused and "1.5" is accepted.
  if (!v || !(*v > 1 && *v < 50)) return std::nullopt;
  return v;
}

void ApplyOptions(OptionsForm& form, Settings& s, Prompter& ask, const frmOptionsMessages& texts) {
  for (std::size_t i = 0; i < kChecksBeforeCheck1; ++i) s.*kOptionChecks[i].Field = form.Checks[i];
  for (std::size_t i = 0; i < kOptionEffectBoxes.size(); ++i) {
    const std::optional<double> v = ParseEffectValue(form.EffectTexts[i]);
    if (!v) {
      // Each bad box shows its own message, so two bad texts show it twice. The text is restored
      // from s, which this loop has not changed for that box, so the old value comes back.
      ask.message(texts.str_InvalidData, texts.str_Error, PromptButtons::OK, PromptIcon::Critical);
      form.EffectTexts[i] = EffectText(s, i);
      continue;
    }
    if (kOptionEffectBoxes[i].IsFloat) {
      s.BendCoefficient = static_cast<float>(*v);
    } else {
      // Integer effects are rounded to the nearest value, so 7.6 becomes 8.
      s.*IntegerEffect(i) = static_cast<std::int16_t>(std::nearbyint(*v));
    }
  }
  // Check1 is applied between the two runs of check boxes, after the effect values.
  s.OutputProgram = form.AlternatePlayback ? kAlternatePlaybackOn : kAlternatePlaybackOff;
  for (std::size_t i = kChecksBeforeCheck1; i < kOptionChecks.size(); ++i) s.*kOptionChecks[i].Field = form.Checks[i];
  for (std::size_t i = 0; i < kOptionValueBoxes.size(); ++i) {
    // The boxes keep their values in range while the user types; a value set from code is not
    // tested by the box, so it is kept in range here.
    const OptionValueBox& box = kOptionValueBoxes[i];
    s.*box.Field = std::clamp(form.Values[i], box.Min, box.Max);
  }
}

const std::array<StatisticsKey, 8> kStatisticsKeys = {{
    {"TotalRounds", "0"},
    {"CorrectAttempts", "0"},
    {"TotalAttempts", "0"},
    {"FailedAttempts", "0"},
    {"RoundsWon", "0"},
    {"RoundsLost", "0"},
    {"SkillLevel", "0"},
    {"Category", "Absolute Novice"},
}};

void ResetTrainingStatistics(SettingsStore& store, std::string_view prefix) {
  for (const StatisticsKey& k : kStatisticsKeys) {
    // The key is the prefix followed by the name: "FB" and "TotalRounds" give "FBTotalRounds".
    store.set(kSettingsApplication, kToolsSection, std::string(prefix) + std::string(k.Key), k.Reset);
  }
}

std::vector<std::string> ListLanguageFiles(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // An error while opening or advancing the iterator ends the listing with what was found so far,
  // so a missing folder gives an empty list.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    // Folders and entries whose type cannot be read are left out; is_regular_file follows links,
    // so a link to a regular file is listed.
    if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
  }
  // Names are sorted by byte order, so upper-case names come before lower-case ones.
  std::sort(names.begin(), names.end());
  return names;
}

bool IsPlainFileName(std::string_view name) {
  // Any "..", even inside a name such as "a..b", is refused, as are both kinds of separator and an
  // embedded NUL, so the joined path stays inside the Languages folder.
  return !name.empty() && name != "." && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

bool InstallLanguageFile(const std::filesystem::path& dataFolder, std::string_view name, std::string& error) {
  namespace fs = std::filesystem;
  if (!IsPlainFileName(name)) {
    error = "\"" + std::string(name) + "\" is not a file of the languages folder";
    return false;
  }
  const fs::path source = dataFolder / "Languages" / fs::path(std::string(name));
  // Read like every file opened by its path: a named pipe or a device in the folder is refused
  // without waiting on it.
  std::string content;
  const FileReadResult read = ReadWholeFile(source.string(), kMaxLanguageFileBytes, content);
  if (read.Outcome != FileReadResult::Status::Ok) {
    // A missing file gets a fixed text; any other failure carries the reader's own reason.
    error = source.string() + ": " + (read.Outcome == FileReadResult::Status::Missing ? "cannot be read" : read.Reason);
    return false;
  }
  const fs::path target = dataFolder / "CurrentLanguage.txt";
  // WriteFileAtomically returns an empty string on success and a non-empty reason on failure.
  if (const std::string failure = WriteFileAtomically(target.string(), content); !failure.empty()) {
    error = target.string() + ": " + failure;
    return false;
  }
  // The language file is not private.
  ::chmod(target.c_str(), 0644);
  return true;
}

bool HiddenCommandCounter::Press(bool rightButton, bool shiftOnly) {
  // A press that is not a right-button press with Shift alone neither counts nor resets the count.
  if (!rightButton || !shiftOnly) return false;
  // The first ten qualifying presses raise the count from 0 to 10 and return false; the eleventh
  // finds 10, resets the count to 0 and returns true.
  if (count_ < 10) {
    ++count_;
    return false;
  }
  count_ = 0;
  return true;
}

HiddenCommand ParseHiddenCommand(std::string_view answer) {
  // The answer is compared exactly, so any difference in case or spacing gives None.
  if (answer == "ncurrenttrack=drumtrack") return HiddenCommand::DrumTrack;
  if (answer == "ncurrenttrack=insttrack") return HiddenCommand::InstrumentTrack;
  return HiddenCommand::None;
}

bool RunHiddenCommand(const SongChangeTarget& song, HiddenCommand command) {
  if (command == HiddenCommand::None) return false;
  return ChangeSong(song, [&] {
    // CursorTrack is cast to size_t, so a negative cursor becomes a huge index. The next test
    // refuses it along with any index past the last track, and in that case the track is not
    // touched.
    const auto track = static_cast<std::size_t>(song.Edit.CursorTrack);
    if (track >= song.Doc.Tracks.size()) return SongChanged::Refused;
    // IsPercussion is set through ToTruth, so InstrumentTrack clears it and DrumTrack sets it.
    song.Doc.Tracks[track].IsPercussion = ToTruth(command == HiddenCommand::DrumTrack);
    return SongChanged::Yes;
  });
}

}  // namespace fl
