// The options dialog's rules: the settings into the dialog and back, the effect values' test, the
// statistics reset, the language switch and the hidden command box.
#include "mainwindow/core/options.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <sys/stat.h>

#include "mainwindowtest.h"
#include "testprompter.h"

namespace fl {
namespace {

// Fixed message texts, so the test can compare what is shown with "invalid" and "Error".
frmOptionsMessages Texts() {
  frmOptionsMessages t;
  t.str_InvalidData = "invalid";
  t.str_Error = "Error";
  return t;
}

// Returns 99 for a control name that is not in the effect table.
std::size_t EffectIndex(std::string_view control) {
  for (std::size_t i = 0; i < kOptionEffectBoxes.size(); ++i) {
    if (kOptionEffectBoxes[i].Control == control) return i;
  }
  return 99;
}

TEST(OptionsDialog, EveryCheckBoxEditsItsOwnSettingAndBack) {
  for (std::size_t i = 0; i < kOptionChecks.size(); ++i) {
    Settings s = DefaultSettings();
    s.OutputProgram = kAlternatePlaybackOff;
    // Flips one setting through its member pointer, so each check box starts from the opposite of
    // its default value.
    s.*kOptionChecks[i].Field = !(s.*kOptionChecks[i].Field);
    const Settings changed = s;
    OptionsForm form = LoadOptions(s);
    EXPECT_EQ(form.Checks[i], changed.*kOptionChecks[i].Field) << kOptionChecks[i].Control;
    test::TestPrompter ask;
    ApplyOptions(form, s, ask, Texts());
    // Loading the dialog and applying it with no edits must give back the same settings.
    EXPECT_EQ(s, changed) << kOptionChecks[i].Control << ": a round trip changes nothing";
    form.Checks[i] = !form.Checks[i];
    ApplyOptions(form, s, ask, Texts());
    EXPECT_EQ(s.*kOptionChecks[i].Field, !(changed.*kOptionChecks[i].Field)) << kOptionChecks[i].Control;
  }
}

TEST(OptionsDialog, AlternatePlaybackStores127Or128) {
  const struct {
    std::int16_t before;
    bool shown;
    bool checked;
    std::int16_t after;
  } rows[] = {{127, true, true, 127}, {128, false, false, 128}, {0, false, false, 128}, {0, false, true, 127}};
  for (const auto& r : rows) {
    Settings s = DefaultSettings();
    s.OutputProgram = r.before;
    OptionsForm form = LoadOptions(s);
    EXPECT_EQ(form.AlternatePlayback, r.shown) << r.before;
    form.AlternatePlayback = r.checked;
    test::TestPrompter ask;
    ApplyOptions(form, s, ask, Texts());
    EXPECT_EQ(s.OutputProgram, r.after) << r.before;
  }
}

TEST(OptionsDialog, EffectValuesMustLieStrictlyBetween1And50) {
  const struct {
    const char* text;
    std::optional<double> value;
  } rows[] = {{"1", std::nullopt},  {"50", std::nullopt}, {"1.0001", 1.0001}, {"49,5", 49.5}, {" 7.9 ", 7.9},
              {"x", std::nullopt},  {"", std::nullopt},   {"-3", std::nullopt}, {"1e1", 10}, {"nan", std::nullopt}};
  for (const auto& r : rows) EXPECT_EQ(ParseEffectValue(r.text), r.value) << "\"" << r.text << "\"";
}

TEST(OptionsDialog, AnInvalidEffectValueIsPutBackAndTheRestIsApplied) {
  Settings s = DefaultSettings();
  OptionsForm form = LoadOptions(s);
  EXPECT_EQ(form.EffectTexts[EffectIndex("txtBend")], "7.9") << "shown with '.'";
  form.EffectTexts[EffectIndex("txtBend")] = "50";
  form.EffectTexts[EffectIndex("txtVibratoCount")] = "x";
  form.EffectTexts[EffectIndex("txtVibratoBend")] = "5,5";   // rounds half to even: 6
  form.EffectTexts[EffectIndex("txtWideVibratoBend")] = "20";
  // The values go in this order: MaxLineLength, MinTabX, MaxTabX, UndoLevels, as the checks below
  // show.
  form.Values = {100, 30, 90, 3};
  form.Checks[0] = false;  // Show Tips
  test::TestPrompter ask;
  // Two OK answers are queued, one for each refused text: "50" and "x".
  ask.answer(PromptAnswer::OK).answer(PromptAnswer::OK);
  ApplyOptions(form, s, ask, Texts());
  ASSERT_EQ(ask.shown().size(), 2u) << "one message per refused value";
  EXPECT_EQ(ask.shown()[0].text, "invalid");
  EXPECT_EQ(ask.shown()[0].title, "Error");
  EXPECT_EQ(ask.shown()[0].icon, PromptIcon::Critical);
  EXPECT_FLOAT_EQ(s.BendCoefficient, 7.9f);
  EXPECT_EQ(s.VibratoCount, 6);
  // A refused text is replaced by the text of the value that was kept.
  EXPECT_EQ(form.EffectTexts[EffectIndex("txtBend")], "7.9") << "the old value is shown again";
  // "x" is refused, so VibratoCount keeps 6 and its box shows "6" again.
  EXPECT_EQ(form.EffectTexts[EffectIndex("txtVibratoCount")], "6");
  EXPECT_EQ(s.NormalVibratoBend, 6);
  EXPECT_EQ(s.WideVibratoBend, 20);
  EXPECT_EQ(form.EffectTexts[EffectIndex("txtVibratoBend")], "5,5") << "an accepted text stays as typed";
  EXPECT_EQ(s.MaxLineLength, 100);
  EXPECT_EQ(s.MinTabX, 30);
  EXPECT_EQ(s.MaxTabX, 90);
  EXPECT_EQ(s.UndoLevels, 3);
  EXPECT_FALSE(s.ShowTips);
  // A value box's number from code is kept in its range.
  form.Values = {10, 99, 200, -1};
  ApplyOptions(form, s, ask, Texts());
  EXPECT_EQ(s.MaxLineLength, 40);
  EXPECT_EQ(s.MinTabX, 80);
  EXPECT_EQ(s.MaxTabX, 100);
  EXPECT_EQ(s.UndoLevels, 0);
}

TEST(OptionsDialog, ValueBoxesAndTheirRanges) {
  const struct {
    std::string_view control;
    std::int16_t min, max, design;
  } rows[] = {{"vbMinTabX", 20, 80, 40}, {"vbMaxTabX", 80, 100, 80}, {"valBoxUNDO", 0, 8, 1}, {"vbMaxLineLength", 40, 120, 60}};
  for (const auto& r : rows) {
    const auto box = std::find_if(kOptionValueBoxes.begin(), kOptionValueBoxes.end(),
                                  [&](const OptionValueBox& b) { return b.Control == r.control; });
    ASSERT_NE(box, kOptionValueBoxes.end()) << r.control;
    EXPECT_EQ(box->Min, r.min) << r.control;
    EXPECT_EQ(box->Max, r.max) << r.control;
    EXPECT_EQ(box->Design, r.design) << r.control;
  }
}

TEST(OptionsDialog, TheStatisticsOfBothGamesAreReset) {
  MemorySettingsStore store;
  ResetTrainingStatistics(store, "FB");
  ResetTrainingStatistics(store, "PP");
  // Two games with eight keys each: seven counters and the category.
  EXPECT_EQ(store.size(), 16u);
  for (const char* game : {"FB", "PP"}) {
    for (const char* key : {"TotalRounds", "CorrectAttempts", "TotalAttempts", "FailedAttempts", "RoundsWon",
                            "RoundsLost", "SkillLevel"}) {
      EXPECT_EQ(store.get("Fretloom4", "Tools", std::string(game) + key, "?"), "0") << game << key;
    }
    EXPECT_EQ(store.get("Fretloom4", "Tools", std::string(game) + "Category", "?"), "Absolute Novice");
  }
}

// Each test gets a Data folder with a Languages folder holding two files, and a current file that
// reads "English".
class LanguageFiles : public ::testing::Test {
 protected:
  LanguageFiles() {
    std::filesystem::create_directories(data / "Languages");
    test::WriteBytes(data / "Languages" / "Deutsch.txt", "Deutsch\n");
    test::WriteBytes(data / "Languages" / "English.txt", "English\n");
    test::WriteBytes(data / "CurrentLanguage.txt", "English\n");
  }
  test::TempFolder folder;
  std::filesystem::path data = folder.path() / "Data";
};

TEST_F(LanguageFiles, TheChosenFileReplacesTheCurrentOne) {
  EXPECT_EQ(ListLanguageFiles(data / "Languages"), (std::vector<std::string>{"Deutsch.txt", "English.txt"}));
  std::string error;
  // Installing copies the chosen file's content over CurrentLanguage.txt.
  ASSERT_TRUE(InstallLanguageFile(data, "Deutsch.txt", error)) << error;
  EXPECT_EQ(test::ReadBytes(data / "CurrentLanguage.txt"), "Deutsch\n");
  struct stat st {};
  ASSERT_EQ(::stat((data / "CurrentLanguage.txt").c_str(), &st), 0);
  // The new current file must have mode 0644.
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  // Nothing but the two files and the folder is left in Data.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(data)) ++entries;
  // Only CurrentLanguage.txt and Languages remain, so no temporary file is left behind.
  EXPECT_EQ(entries, 2);
}

TEST_F(LanguageFiles, NamesThatLeaveTheFolderAndFailedCopiesChangeNothing) {
  test::WriteBytes(folder.path() / "x", "outside\n");
  // Names with path parts, an empty name and a file that does not exist each fail with an error
  // message. In every case the current file is left untouched.
  for (const char* name : {"../x", "..", "a/b", "a\\b", "", "../Data/CurrentLanguage.txt", "missing.txt"}) {
    std::string error;
    EXPECT_FALSE(InstallLanguageFile(data, name, error)) << name;
    EXPECT_FALSE(error.empty()) << name;
    EXPECT_EQ(test::ReadBytes(data / "CurrentLanguage.txt"), "English\n") << name;
  }
  for (const char* plain : {"Deutsch.txt", "no extension", "a..b"}) {
    // Only "a..b" is refused. A space and a name without an extension are still plain.
    EXPECT_EQ(IsPlainFileName(plain), std::string_view(plain) != "a..b") << plain;
  }
  // Data cannot take a new file: the current file stays whole.
  if (::geteuid() != 0) {
    // Read and execute only: no new entry can be made in Data.
    std::filesystem::permissions(data, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    std::string error;
    EXPECT_FALSE(InstallLanguageFile(data, "Deutsch.txt", error));
    // Restores write access so the temporary folder can be removed.
    std::filesystem::permissions(data, std::filesystem::perms::owner_all);
    EXPECT_EQ(test::ReadBytes(data / "CurrentLanguage.txt"), "English\n");
  }
}

TEST(HiddenCommandBox, TheEleventhShiftRightPressAsks) {
  HiddenCommandCounter counter;
  // Only a right-button press with Shift counts.
  EXPECT_FALSE(counter.Press(false, true)) << "the left button does not count";
  EXPECT_FALSE(counter.Press(true, false)) << "without Shift, or with another key, it does not count";
  EXPECT_EQ(counter.Count(), 0);
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(counter.Press(true, true)) << i;
  // The eleventh counted press returns true and sets the count back to zero.
  EXPECT_TRUE(counter.Press(true, true));
  EXPECT_EQ(counter.Count(), 0);
  EXPECT_FALSE(counter.Press(true, true)) << "counting starts again";
  EXPECT_EQ(ParseHiddenCommand("ncurrenttrack=drumtrack"), HiddenCommand::DrumTrack);
  EXPECT_EQ(ParseHiddenCommand("ncurrenttrack=insttrack"), HiddenCommand::InstrumentTrack);
  // Only the exact lowercase text matches; case, a leading space or a partial command give None.
  for (const char* other : {"NCURRENTTRACK=DRUMTRACK", " ncurrenttrack=drumtrack", "", "drumtrack"}) {
    EXPECT_EQ(ParseHiddenCommand(other), HiddenCommand::None) << other;
  }
}

}  // namespace
}  // namespace fl
