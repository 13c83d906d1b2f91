// The drum machine's two helpers: the drum-beat generator, whose beat is checked on a recording
// stand-in of the drum machine, and the batch conversion of old drum beats, run on real files with
// the drum machine's own readers and writers.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "rhythmtesting.h"
#include "testprompter.h"
#include "tools/drums/drumbeat.h"
#include "tools/drums/drumfiles.h"
#include "tools/drums/drumkit.h"
#include "tools/rhythm/batchdrumimport.h"
#include "tools/rhythm/drumbeatgenerator.h"

namespace fl {
namespace drumtools_test {

// Keeps the beat the public procedures build, and the order of the calls.
class RecordingDrums : public DrumMachineWindow {
 public:
  // Only the structural calls are logged, in order. Names, cells and timing are kept in their own
  // fields instead.
  std::vector<std::string> calls;
  // The recorder starts as a 16 by 16 grid (last index 15), which matches the sixteen starting
  // names.
  int lastColumn = 15, lastRow = 15;
  std::vector<std::string> names = std::vector<std::string>(16, "old");
  std::map<std::pair<int, int>, bool> cells;
  std::map<int, int> timing;
  std::set<std::string> failing;  // files ConvertFile cannot read

  // Clearing empties the cells but keeps the names and the grid bounds.
  void ClearFile() override {
    calls.push_back("ClearFile");
    cells.clear();
  }
  // c and r are last indices, so the names grow or shrink to r + 1 rows.
  void ResizeFileTo(int c, int r) override {
    calls.push_back("ResizeFileTo " + std::to_string(c) + " " + std::to_string(r));
    lastColumn = c;
    lastRow = r;
    names.resize(static_cast<std::size_t>(r) + 1);
  }
  // at() throws for a row beyond the last resize, so writing a name outside the grid fails the
  // test.
  void SetTrackNameTo(int r, const std::string& name) override { names.at(static_cast<std::size_t>(r)) = name; }
  void SetFileStatusTo(int c, int r, bool v) override {
    // The bounds are those of the last resize. An ASSERT in a void function only returns from this
    // setter; the failure is still recorded.
    ASSERT_TRUE(c >= 0 && c <= lastColumn && r >= 0 && r <= lastRow) << c << "," << r;
    cells[{c, r}] = v;
  }
  void SetTimingStatusTo(int c, int s) override { timing[c] = s; }
  void FullRefresh() override { calls.push_back("FullRefresh"); }
  void ForceNewFile() override { calls.push_back("ForceNewFile"); }
  // A non-empty string is the error result, so every forced open here fails.
  std::string ForceOpenFile(const std::string&) override { return "not here"; }
  // As the drum machine converts: the old file read, the beat written beside it.
  std::string ConvertFile(const std::string& FileName) override {
    // Only the file name is logged, so expectations do not depend on the temporary folder.
    calls.push_back("ConvertFile " + std::filesystem::path(FileName).filename().string());
    DrumBeat beat;
    // An empty string means success, and a load error is handed back unchanged.
    if (const std::string error = LoadFQDFile(FileName, beat); !error.empty()) return error;
    // The beat is written under the name ConvertedFileName gives; the tests expect b.fqd to become
    // b.k4d beside it.
    return SaveK4DFile(*ConvertedFileName(FileName), beat);
  }

  // std::map orders its keys by column and then by row, so the hits come out in ascending column
  // order.
  std::vector<int> HitsOfRow(int r) const {
    std::vector<int> hits;
    for (const auto& [cell, on] : cells) {
      if (on && cell.second == r) hits.push_back(cell.first);
    }
    return hits;
  }
};

class FixedSeedRandom : public RandomSource {
 public:
  // generate_canonical draws a double in [0, 1) from the engine, as the generator's random source
  // requires.
  double Next() override { return std::generate_canonical<double, 53>(engine_); }

 private:
  // The fixed seed makes the forty- and fifty-run loops below repeat exactly.
  std::mt19937_64 engine_{20240601};
};

class BeatGenerator : public ::testing::Test {
 protected:
  // Every test starts from the generator's design state.
  BeatGenerator() { generator.Form_Load(); }
  bool Generate() {
    // A Yes is queued for the "current beat will be lost" question that Command7_Click asks.
    ask.answer(PromptAnswer::Yes);
    return generator.Command7_Click(&drums);
  }
  void OnlyPattern(int box) {
    generator.chkBeat.fill(false);
    generator.chkBeat[static_cast<std::size_t>(box)] = true;
  }

  test::TestPrompter ask;
  frmDrumBeatGeneratorMessages texts = test::KeyedMessages<frmDrumBeatGeneratorMessages>();
  test::ScriptedRandom random;
  // Members are built in declaration order, so ask, texts and random exist before the generator
  // takes them.
  DrumBeatGenerator generator{ask, texts, random};
  RecordingDrums drums;
};

TEST(BeatGeneratorDrums, EveryOfferedDrumIsADrumOfTheDrumMachine) {
  std::set<std::string> seen;
  for (const std::string& name : GeneratorDrumNames()) {
    // A drum index of 0 is taken as "no such drum". Names must also be unique, and every default
    // drum must be one of the offered names.
    EXPECT_NE(GetDrumIndex(name), 0) << name;
    EXPECT_TRUE(seen.insert(name).second) << name;
  }
  for (const std::string& name : GeneratorDefaultDrums()) EXPECT_TRUE(seen.count(name)) << name;
}

TEST_F(BeatGenerator, OpensInItsDesignState) {
  EXPECT_EQ(generator.lstUse, GeneratorDefaultDrums());
  EXPECT_EQ(generator.lstUse.size(), 16u);
  EXPECT_EQ(generator.chkBeat, (std::array<bool, 9>{false, true, false, true, false, false, false, true, false}));
  EXPECT_EQ(generator.LastColumn(), 31);
  EXPECT_EQ(GeneratorNoteValues()[static_cast<std::size_t>(generator.Combo1Index)], "16th");
  // An index of -1, meaning no entry, is put back to 4 by Combo1_Change.
  generator.Combo1Index = -1;
  generator.Combo1_Change();
  EXPECT_EQ(generator.Combo1Index, 4);
}

TEST_F(BeatGenerator, WritesNamedRowsThroughThePublicProceduresInOrder) {
  // Six names, with Cowbell twice. The names go to the rows unchanged, duplicate included.
  generator.lstUse = {"Cowbell", "Claves", "Cowbell", "Low Tom", "Maracas", "Side Stick"};
  // Row 0 gets hits (first draw 0), step drawn from {2, 4, 8}; the others draw "no hits".
  for (const double r : {0.1, test::Pick(0, 9), test::Pick(1, 3), 0.5, 0.5, 0.5, 0.5, 0.5}) random.Add(r);
  EXPECT_TRUE(Generate());
  // 31 is the last of 32 columns, and 5 is the last row for six names. No ForceNewFile is called.
  EXPECT_EQ(drums.calls, (std::vector<std::string>{"ClearFile", "ResizeFileTo 31 5", "FullRefresh"}));
  EXPECT_EQ(drums.names, generator.lstUse);
  // The phase draw gives 0, and the step draw is the second of {2, 4, 8}, so the row gets a hit
  // every 4 columns across 32 columns: eight hits.
  EXPECT_EQ(drums.HitsOfRow(0), (std::vector<int>{0, 4, 8, 12, 16, 20, 24, 28}));
  for (int r = 1; r <= 5; ++r) EXPECT_TRUE(drums.HitsOfRow(r).empty()) << r;
  ASSERT_EQ(drums.timing.size(), 32u);
  // Every one of the 32 columns gets the same timing status.
  for (const auto& [column, status] : drums.timing) EXPECT_EQ(status, 4) << column;
  // Keyed messages return their keys, so the prompt text is the key itself.
  EXPECT_EQ(ask.shown().at(0).text, "str_currBeatWillBeLost");
  EXPECT_EQ(ask.shown().at(0).title, "str_ConfirmationRequired");
}

TEST_F(BeatGenerator, StepsAndPhases) {
  struct Case {
    int box;
    int columns;      // optBeats
    int start;        // drawn phase 0..8
    std::vector<double> gaps;  // improvised gaps' draws
    std::vector<int> hits;
  };
  const Case cases[] = {
      {0, 0, 5, {}, {0, 1, 2, 3, 4, 5, 6, 7}},   // every beat: every column whatever the start
      {3, 0, 0, {}, {0, 4}},                     // every 4 beats in 8 columns
      {3, 0, 3, {}, {1, 5}},
      {3, 0, 8, {}, {0, 4}},
      {7, 1, 7, {}, {1, 9}},
      {8, 0, 2, {test::Pick(2, 8), test::Pick(0, 8), test::Pick(7, 8)}, {1, 2}},  // -2, +3, +1, +8
  };
  for (const Case& c : cases) {
    generator.lstUse = {"Claves"};
    OnlyPattern(c.box);
    generator.optBeats = c.columns;
    // Three draws come before any gap draws: the row's hit draw (0.0 means hits), the phase out of
    // nine, and one more.
    random = test::ScriptedRandom{0.0, test::Pick(c.start, 9), 0.0};
    for (const double g : c.gaps) random.Add(g);
    // A fresh recorder for each case, so cells from the previous case cannot count as hits.
    drums = RecordingDrums{};
    ASSERT_TRUE(Generate());
    EXPECT_EQ(drums.HitsOfRow(0), c.hits) << "box " << c.box << " start " << c.start;
  }
}

// Forty seeded runs. A row with three or more hits is named by its gaps: one gap value is a fixed
// step, several mean improvised. All three checked kinds must appear.
TEST_F(BeatGenerator, EveryCheckedStepComesUpAndLongestGridTakesSixtyFourths) {
  FixedSeedRandom seeded;
  DrumBeatGenerator many{ask, texts, seeded};
  many.Form_Load();
  many.chkBeat.fill(false);
  many.chkBeat[0] = many.chkBeat[4] = many.chkBeat[8] = true;  // 1, 5 and improvised
  many.optBeats = 4;
  many.Combo1Index = 6;
  std::set<std::string> kinds;
  for (int run = 0; run < 40; ++run) {
    drums = RecordingDrums{};
    ask.answer(PromptAnswer::Yes);
    ASSERT_TRUE(many.Command7_Click(&drums));
    for (int r = 0; r <= drums.lastRow; ++r) {
      const std::vector<int> hits = drums.HitsOfRow(r);
      // Fewer than three hits give at most one gap and cannot tell a step from improvised hits.
      if (hits.size() < 3) continue;
      std::set<int> gaps;
      for (std::size_t k = 1; k < hits.size(); ++k) gaps.insert(hits[k] - hits[k - 1]);
      kinds.insert(gaps.size() > 1 ? "improvised" : std::to_string(*gaps.begin()));
    }
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"1", "5", "improvised"}));
  // optBeats 4 with Combo1Index 6 gives 128 columns, and the last column's timing status is 6.
  EXPECT_EQ(drums.lastColumn, 127);
  ASSERT_EQ(drums.timing.size(), 128u);
  EXPECT_EQ(drums.timing[127], 6);
}

TEST_F(BeatGenerator, RandomChoicesStayWithinTheirRules) {
  FixedSeedRandom seeded;
  DrumBeatGenerator many{ask, texts, seeded};
  for (int run = 0; run < 50; ++run) {
    // Each random drum list must have no repeats and hold between 6 and 16 drums.
    many.Command2_Click();
    const std::set<std::string> distinct(many.lstUse.begin(), many.lstUse.end());
    EXPECT_EQ(distinct.size(), many.lstUse.size());
    EXPECT_GE(many.lstUse.size(), 6u);
    EXPECT_LE(many.lstUse.size(), 16u);
  }
  // Patterns: a pass that checks nothing is made again.
  for (int k = 0; k < 9; ++k) random.Add(0.2);
  // The first nine draws of 0.2 check no box, so the pass runs again. In the second pass only box
  // 8 draws 0.7 and is checked, and 18 draws in total show exactly one repeat.
  for (int k = 0; k < 9; ++k) random.Add(k == 8 ? 0.7 : 0.2);
  generator.Command5_Click();
  EXPECT_EQ(generator.chkBeat, (std::array<bool, 9>{false, false, false, false, false, false, false, false, true}));
  EXPECT_EQ(random.draws, 18);
}

TEST_F(BeatGenerator, RefusalsAndNoLeaveTheDrumMachineAlone) {
  ask.answer(PromptAnswer::No);
  EXPECT_FALSE(generator.Command7_Click(&drums));
  generator.chkBeat.fill(false);
  // With no box checked, the error comes before any confirmation: the single OK queued here is
  // used by it, which puts it at shown index 1.
  ask.answer(PromptAnswer::OK);
  EXPECT_FALSE(generator.Command7_Click(&drums));
  generator.lstUse.clear();
  ask.answer(PromptAnswer::OK);
  // With an empty drum list, the refusal is the third prompt, shown with the critical icon. None
  // of the three calls touches the drum machine.
  EXPECT_FALSE(generator.Command7_Click(&drums));
  EXPECT_TRUE(drums.calls.empty());
  EXPECT_EQ(ask.shown().at(1).text, "str_PleaseChooseAtLeastOnePattern");
  EXPECT_EQ(ask.shown().at(2).text, "str_PleaseChooseAtLeastOneInstrument");
  EXPECT_EQ(ask.shown().at(2).icon, PromptIcon::Critical);
}

TEST_F(BeatGenerator, AddAndRemoveInstruments) {
  generator.lstUse.clear();
  // With nothing selected, Command3_Click adds the first drum, Acoustic Bass Drum. Index 45 is
  // Open Triangle.
  generator.Command3_Click();  // nothing selected: the first drum
  generator.lstDrumsIndex = 45;
  generator.Command3_Click();
  generator.Command3_Click();  // twice is allowed
  EXPECT_EQ(generator.lstUse, (std::vector<std::string>{"Acoustic Bass Drum", "Open Triangle", "Open Triangle"}));
  // lstUseIndex has not been set yet, and Command4_Click removes nothing.
  generator.Command4_Click();  // nothing selected: nothing happens
  EXPECT_EQ(generator.lstUse.size(), 3u);
  generator.lstUseIndex = 0;
  generator.Command4_Click();
  EXPECT_EQ(generator.lstUse, (std::vector<std::string>{"Open Triangle", "Open Triangle"}));
}

TEST_F(BeatGenerator, ChosenListStopsAtTheRowsOfTheDrumMachine) {
  generator.lstUse.assign(kMaxLastRow, "Claves");
  // The first add fills rows 0 to kMaxLastRow, and the second is ignored.
  generator.Command3_Click();
  generator.Command3_Click();
  ASSERT_EQ(generator.lstUse.size(), static_cast<std::size_t>(kMaxLastRow) + 1);
  EXPECT_EQ(generator.lstUse.back(), "Acoustic Bass Drum");
  // The real drum beat takes every row of the list.
  DrumBeat beat;
  NewFile(beat);
  // The last row index is size - 1, so the real beat must get one track name per list entry.
  ResizeFileTo(beat, 31, static_cast<int>(generator.lstUse.size()) - 1);
  EXPECT_EQ(beat.TrackNames.size(), generator.lstUse.size());
}

// An old drum-beat file: 16 drum numbers, 16 volumes, the tempo, then 1600 steps for each row.
std::string OldDrumBeat(int drum) {
  // Every line ends with CRLF. Row 0 uses the given drum and the others use 2, every volume is
  // 127, and the tempo line is 128.
  std::string bytes;
  for (int r = 0; r < 16; ++r) bytes += std::to_string(r == 0 ? drum : 2) + "\r\n";
  for (int r = 0; r < 16; ++r) bytes += "127\r\n";
  bytes += "128\r\n";
  for (int r = 0; r < 16; ++r) {
    // Only row 0 has hits, at steps 0, 4, 8 and 12.
    for (int s = 0; s < 1600; ++s) bytes += (r == 0 && s % 4 == 0 && s < 16) ? "1\r\n" : "0\r\n";
  }
  return bytes;
}

class BatchConversion : public test::ProgramFolderTest {
 protected:
  BatchConversion() {
    // The callbacks record each progress caption and each selected row, in order.
    batch.CaptionChanged = [this](const std::string& c) { captions.push_back(c); };
    batch.FileSelected = [this](int row) { selected.push_back(row); };
  }
  test::TestPrompter ask;
  frm_BatchDrumImportMessages texts = test::KeyedMessages<frm_BatchDrumImportMessages>();
  RecordingDrums drums;
  BatchDrumImport batch{ask, texts, &drums};
  std::vector<std::string> captions;
  std::vector<int> selected;
};

TEST_F(BatchConversion, ConvertsEveryOldBeatOfTheFolderAndLeavesTheDrumMachinesBeat) {
  const std::filesystem::path folder = root() / "beats";
  test::WriteFileBytes(folder / "b.fqd", OldDrumBeat(3));
  test::WriteFileBytes(folder / "A.FQD", OldDrumBeat(4));
  test::WriteFileBytes(folder / "c.fqd", OldDrumBeat(5));
  test::WriteFileBytes(folder / "notes.txt", "x");
  // The text file and the directory named old.fqd must both stay out of the listing.
  std::filesystem::create_directories(folder / "old.fqd");
  batch.Form_Load(root());
  // The root itself holds no .fqd files, since the beats are one folder down.
  EXPECT_TRUE(batch.File1.empty());
  batch.Dir1_Change(folder);
  // Only files ending in .fqd, in any letter case, are listed, and A.FQD sorts first.
  EXPECT_EQ(batch.File1, (std::vector<std::string>{"A.FQD", "b.fqd", "c.fqd"}));
  ask.answer(PromptAnswer::OK);
  batch.cmdOK_Click();
  EXPECT_EQ(captions, (std::vector<std::string>{"str_Converting 1 str_Of 3", "str_Converting 2 str_Of 3",
                                                "str_Converting 3 str_Of 3"}));
  EXPECT_EQ(selected, (std::vector<int>{0, 1, 2}));
  // Nothing but ConvertFile is called, so no new beat replaces the one open in the drum machine.
  EXPECT_EQ(drums.calls, (std::vector<std::string>{"ConvertFile A.FQD", "ConvertFile b.fqd", "ConvertFile c.fqd"}))
      << "no new beat replaces the user's";
  DrumBeat beat;
  ASSERT_EQ(LoadK4DFile((folder / "b.k4d").string(), beat), "");
  // Drum number 3 in the old file names its track after drum 3 + 35.
  EXPECT_EQ(beat.TrackNames[0], GetDrumName(3 + 35));
  // A.FQD becomes A.k4d, with a lowercase extension.
  EXPECT_TRUE(std::filesystem::exists(folder / "A.k4d"));
  EXPECT_TRUE(std::filesystem::exists(folder / "c.k4d"));
  ASSERT_EQ(ask.shown().size(), 1u);
  EXPECT_EQ(ask.shown()[0].text, "str_ConversionCompletedSuccessfully");
  EXPECT_EQ(ask.shown()[0].title, "str_Done");
  EXPECT_EQ(ask.shown()[0].icon, PromptIcon::Information);
}

TEST_F(BatchConversion, StopsAtTheFirstFileThatFails) {
  const std::filesystem::path folder = root() / "beats";
  test::WriteFileBytes(folder / "1.fqd", OldDrumBeat(3));
  test::WriteFileBytes(folder / "2.fqd", "not a drum beat");
  test::WriteFileBytes(folder / "3.fqd", OldDrumBeat(5));
  batch.Dir1_Change(folder);
  ask.answer(PromptAnswer::OK);
  batch.cmdOK_Click();
  EXPECT_TRUE(std::filesystem::exists(folder / "1.k4d"));
  EXPECT_FALSE(std::filesystem::exists(folder / "2.k4d"));
  // The run stops at 2.fqd, so 3.fqd is never converted.
  EXPECT_FALSE(std::filesystem::exists(folder / "3.k4d"));
  EXPECT_EQ(drums.calls.back(), "ConvertFile 2.fqd") << "the user's beat stays";
  // One caption was shown, but two rows were selected.
  EXPECT_EQ(captions.size(), 1u);
  EXPECT_EQ(selected, (std::vector<int>{0, 1}));
  EXPECT_EQ(ask.shown().at(0).text.rfind("str_ConversionNotCompletedSuccessfully\n\n2.fqd: ", 0), 0u)
      << "the failing file is named, with the reason: " << ask.shown().at(0).text;
  EXPECT_EQ(ask.shown().at(0).icon, PromptIcon::Critical);
}

TEST_F(BatchConversion, AsksBeforeReplacingK4DFilesAlreadyThere) {
  const std::filesystem::path folder = root() / "beats";
  test::WriteFileBytes(folder / "1.fqd", OldDrumBeat(3));
  test::WriteFileBytes(folder / "2.fqd", OldDrumBeat(4));
  test::WriteFileBytes(folder / "2.k4d", "mine");
  batch.Dir1_Change(folder);
  struct Case {
    PromptAnswer answer;
    std::vector<std::string> converted;
    const char* kept;  // what 2.k4d holds afterwards
  };
  const Case cases[] = {{PromptAnswer::Cancel, {}, "mine"},
                        {PromptAnswer::No, {"ConvertFile 1.fqd"}, "mine"},
                        {PromptAnswer::Yes, {"ConvertFile 1.fqd", "ConvertFile 2.fqd"}, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    drums.calls.clear();
    // Removing 1.k4d leaves 2.k4d as the only file that would be replaced in each case.
    std::filesystem::remove(folder / "1.k4d");
    ask.answer(c.answer);
    // After Cancel nothing further is shown. Otherwise a final OK message follows the question.
    if (c.answer != PromptAnswer::Cancel) ask.answer(PromptAnswer::OK);
    batch.cmdOK_Click();
    // The question is the last prompt after Cancel and the second to last otherwise.
    const auto& question = ask.shown().at(ask.shown().size() - (c.answer == PromptAnswer::Cancel ? 1 : 2));
    EXPECT_EQ(question.text.rfind("1 of the converted beats would replace files already there: \"2.k4d\".", 0), 0u)
        << question.text;
    EXPECT_EQ(drums.calls, c.converted);
    if (c.kept != nullptr) {
      EXPECT_EQ(test::ReadFileBytes(folder / "2.k4d"), c.kept);
    } else {
      DrumBeat beat;
      // After Yes, 2.k4d is replaced by a beat that loads.
      EXPECT_EQ(LoadK4DFile((folder / "2.k4d").string(), beat), "");
    }
  }
  // Every beat with its K4D file and No: nothing converted, and the user is told so.
  test::WriteFileBytes(folder / "1.k4d", "mine too");
  drums.calls.clear();
  // answer returns the prompter, so answers can be queued in a chain.
  ask.answer(PromptAnswer::No).answer(PromptAnswer::OK);
  batch.cmdOK_Click();
  EXPECT_TRUE(drums.calls.empty());
  EXPECT_EQ(ask.shown().back().text.rfind("No beat was converted", 0), 0u) << ask.shown().back().text;
  EXPECT_EQ(test::ReadFileBytes(folder / "1.k4d"), "mine too");
}

TEST_F(BatchConversion, AnEmptyFolderChangesNothingAndNeitherDoesAnUnreadableDrive) {
  batch.Dir1_Change(root());
  // An empty folder gives no conversion and no prompt at all.
  batch.cmdOK_Click();
  EXPECT_TRUE(drums.calls.empty()) << "the drum machine's beat stays";
  EXPECT_TRUE(ask.shown().empty());

  const std::filesystem::path folder = root() / "beats";
  test::WriteFileBytes(folder / "1.fqd", OldDrumBeat(3));
  batch.Dir1_Change(folder);
  ask.answer(PromptAnswer::OK);
  // A drive that cannot be read returns false and shows an error, and the folder and listing stay
  // as they were.
  EXPECT_FALSE(batch.Drive1_Change(root() / "no such drive"));
  EXPECT_EQ(ask.shown().at(0).text, "str_UnableToAccessDrive");
  EXPECT_EQ(batch.Dir1, folder);
  EXPECT_EQ(batch.File1, std::vector<std::string>{"1.fqd"});
  // A readable drive becomes the current folder.
  EXPECT_TRUE(batch.Drive1_Change(root()));
  EXPECT_EQ(batch.Dir1, root());
  EXPECT_FALSE(BatchDrives().empty());
  // The first drive offered is "/".
  EXPECT_EQ(BatchDrives()[0], std::filesystem::path("/"));
}

}  // namespace drumtools_test
}  // namespace fl
