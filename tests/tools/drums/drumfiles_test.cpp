// Drum-beat files: the K4D writer and reader agree line for line, the reader takes what it must and
// refuses what it cannot trust, and old fqd beats import.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/drums/drumfiles.h"
#include "tools/drums/drumkit.h"

namespace fl {
namespace drumfiles_test {

// Splits writer output on CRLF and drops the terminator after the last line, so a file ending in
// CRLF gives no empty trailing entry.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Every line gets the terminator, the last one included; passing "\n" builds an LF-only file from
// the same lines.
std::string Joined(const std::vector<std::string>& lines, const char* end = "\r\n") {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + end;
  return bytes;
}

// Each kind of field is moved off its default, and hits sit at the first cell (0, 0) and the last
// (31, 15), so a line-order slip shows up. The name holds é as UTF-8 bytes C3 A9, which the writer
// must turn into the single byte E9.
DrumBeat SampleBeat() {
  DrumBeat beat;
  NewFile(beat);
  beat.BeatInterval = 3;
  beat.Tempo = 97;
  beat.TrackNames[3] = "Caf\xC3\xA9 Snare";  // a name outside ASCII
  beat.TrackVolumes[5] = 0;
  beat.GridHits.Set(0, 0, true);
  beat.GridHits.Set(31, 15, true);
  beat.GridHits.Set(7, 3, true);
  beat.BeatDuration[1] = 0;
  beat.BeatDuration[2] = 6;
  beat.BeatTupletKind[2] = 8;
  beat.BeatIsTuplet[2] = true;
  beat.BeatDotted[3] = true;
  return beat;
}

TEST(K4DFile, WritesTheLinesOfItsFormat) {
  const std::string bytes = WriteK4D(SampleBeat());
  const std::vector<std::string> lines = Lines(bytes);
  ASSERT_EQ(lines.size(), 677u);
  EXPECT_EQ(lines[0], "FL4D");
  EXPECT_EQ(lines[1], " 15 ");
  EXPECT_EQ(lines[2], " 31 ");
  EXPECT_EQ(lines[3], " 3 ");
  EXPECT_EQ(lines[4], " 97 ");
  EXPECT_EQ(lines[5], "Crash Cymbal 1");
  EXPECT_EQ(lines[8], "Caf\xE9 Snare") << "names are Windows-1252";
  EXPECT_EQ(lines[21], " 127 ");
  EXPECT_EQ(lines[26], " 0 ");
  // The grid, column by column: column 0 row 0, then column 0 row 1 ...
  EXPECT_EQ(lines[37], "1");
  EXPECT_EQ(lines[38], "0");
  // A cell's line is 37 + column × 16 + row.
  EXPECT_EQ(lines[37 + 7 * 16 + 3], "1");
  EXPECT_EQ(lines[37 + 31 * 16 + 15], "1");
  // Then four lines per column.
  EXPECT_EQ(lines[549], " 4 ");
  EXPECT_EQ(lines[553], " 0 ");
  EXPECT_EQ(lines[557], " 6 ");
  EXPECT_EQ(lines[558], " 8 ");
  EXPECT_EQ(lines[559], "True");
  EXPECT_EQ(lines[560], "False");
  EXPECT_EQ(lines[564], "True");
}

TEST(K4DFile, ReadsBackWhatItWrote) {
  const DrumBeat written = SampleBeat();
  DrumBeat read;
  read.IsUntitled = 1;
  // The reader answers an empty string on success and a message otherwise.
  ASSERT_EQ(ReadK4D(WriteK4D(written), read), "");
  DrumBeat expected = written;
  expected.IsUntitled = 1;  // the file status is the window's
  EXPECT_EQ(read, expected);
}

// Bare numbers, extra spaces, a fraction, "-1" and "0" for the flags, a wrong tag and trailing
// lines are all taken.
TEST(K4DFile, ReadsTheFormsOtherWritersUse) {
  std::vector<std::string> lines = Lines(WriteK4D(SampleBeat()));
  lines[0] = "not a tag";
  lines[1] = "15";
  lines[2] = "31.9";  // rounded down
  lines[4] = "  97";
  lines[37] = " 1 ";
  lines[559] = "-1";
  lines[560] = "0";
  lines.push_back("extra lines are ignored");
  DrumBeat read;
  ASSERT_EQ(ReadK4D(Joined(lines, "\n"), read), "") << "LF line ends";
  EXPECT_EQ(read.LastColumn(), 31);
  EXPECT_TRUE(read.GridHits.Get(0, 0));
  EXPECT_TRUE(read.BeatIsTuplet[2]);

  lines = Lines(WriteK4D(SampleBeat()));
  lines[1] = "15.5";  // rounded half to even: 16 rows of names follow, so 17 in all
  lines.insert(lines.begin() + 21, "Hand Clap");
  lines.insert(lines.begin() + 38, " 64 ");
  // Inserting from the last column back keeps each earlier column at its 16-per-column place, 39 +
  // 16c, when its row-16 cell goes in.
  for (int c = 31; c >= 0; --c) lines.insert(lines.begin() + 39 + 16 * c + 16, "1");
  ASSERT_EQ(ReadK4D(Joined(lines), read), "");
  EXPECT_EQ(read.LastRow(), 16);
  EXPECT_EQ(read.TrackNames[16], "Hand Clap");
  EXPECT_EQ(read.TrackVolumes[16], 64);
  EXPECT_EQ(read.GridHits.Get(5, 16), true);
}

TEST(K4DFile, RefusesWhatItCannotTrustAndKeepsTheBeat) {
  const std::vector<std::string> good = Lines(WriteK4D(SampleBeat()));
  struct Case {
    std::size_t line;
    const char* text;
  };
  // One line per case is set out of range or unreadable: row index 128 or -1, column index 32001
  // or -0.5 or 1e9, interval 0 or 8, tempo 0 or 10000, volume 128, a cell of "2" or empty, and bad
  // timing values.
  const Case cases[] = {
      {1, "128"},   {1, "-1"},  {1, "many"}, {2, "32001"}, {2, "-0.5"}, {3, "0"},   {3, "8"},  {4, "0"},
      {4, "10000"}, {21, "128"}, {21, "-1"}, {37, "2"},    {37, ""},   {549, "7"}, {550, "9"}, {551, "maybe"},
      {2, "1e9"},
  };
  DrumBeat beat;
  NewFile(beat);
  const DrumBeat before = beat;
  for (const Case& c : cases) {
    std::vector<std::string> lines = good;
    lines[c.line] = c.text;
    EXPECT_NE(ReadK4D(Joined(lines), beat), "") << "line " << c.line + 1 << " = " << c.text;
    // A refused file must leave every field of the beat as it was.
    EXPECT_EQ(beat, before);
  }
  std::vector<std::string> shorter = good;
  shorter.pop_back();
  EXPECT_NE(ReadK4D(Joined(shorter), beat), "") << "a file that ends early";
  EXPECT_NE(ReadK4D("", beat), "");
  EXPECT_EQ(beat, before);
}

TEST(K4DFile, ASizeTheRestOfTheFileCannotHoldIsRefusedBeforeTheGridIsMade) {
  DrumBeat beat;
  NewFile(beat);
  const DrumBeat before = beat;
  // 128 drums of 32001 columns want over four million lines.
  EXPECT_EQ(ReadK4D("FL4D\r\n 127 \r\n 32000 \r\n 4 \r\n 120 \r\nKick\r\n", beat),
            "line 3: the beat declares 128 drums and 32001 columns, more than the 18 bytes after it can hold");
  EXPECT_EQ(beat, before);
}

TEST(K4DFile, SavesAndLoadsFiles) {
  // The process id keeps parallel runs apart, and the first removal clears what an earlier run
  // left.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("fl_drums_files_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "beat.k4d").string();
  ASSERT_EQ(SaveK4DFile(path, SampleBeat()), "");
  DrumBeat read;
  ASSERT_EQ(LoadK4DFile(path, read), "");
  EXPECT_EQ(read.GridHits, SampleBeat().GridHits);
  EXPECT_NE(LoadK4DFile((folder / "missing.k4d").string(), read), "");
  // Saving into a folder that does not exist must fail, not create it.
  EXPECT_NE(SaveK4DFile((folder / "no folder" / "beat.k4d").string(), read), "");
  std::filesystem::remove_all(folder);
}

// An fqd file: drums, volumes, tempo, then 1600 step values per row.
std::string Fqd(const std::vector<std::string>& drums, const std::string& tempo,
                const std::vector<std::string>& rowSteps, const std::string& filler = "False") {
  // Missing drum values become "0" and the volumes run 100 to 115. Only the first 16 steps of a
  // row follow the 'x' pattern; the other 1584 are filler.
  std::vector<std::string> lines;
  for (int r = 0; r < 16; ++r) lines.push_back(r < static_cast<int>(drums.size()) ? drums[static_cast<std::size_t>(r)] : "0");
  for (int r = 0; r < 16; ++r) lines.push_back(std::to_string(100 + r));
  lines.push_back(tempo);
  for (int r = 0; r < 16; ++r) {
    const std::string steps = r < static_cast<int>(rowSteps.size()) ? rowSteps[static_cast<std::size_t>(r)] : "";
    for (int s = 0; s < 1600; ++s) {
      if (s < 16) {
        lines.push_back(s < static_cast<int>(steps.size()) && steps[static_cast<std::size_t>(s)] == 'x' ? "True" : "False");
      } else {
        lines.push_back(filler);
      }
    }
  }
  return Joined(lines);
}

TEST(FQDFile, ImportsTheOldBeat) {
  DrumBeat beat;
  NewFile(beat);
  beat.BeatInterval = 5;
  const std::string bytes = Fqd({"1", "3", "50", "20.4"}, "150", {"x...x", "", "...............x"});
  // 16 + 16 + 1 + 16 × 1600 = 25633 lines, each ended by CRLF.
  ASSERT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 25633);
  ASSERT_EQ(ReadFQD(bytes, beat), "");
  EXPECT_EQ(beat.LastColumn(), 15);
  EXPECT_EQ(beat.LastRow(), 15);
  // The imported key is the stored value plus 35 after rounding: 1 gives 36, 3 gives 38, 50 gives
  // 85, 20.4 gives 55, and a missing "0" gives 35.
  EXPECT_EQ(beat.TrackNames[0], "Bass Drum 1");
  EXPECT_EQ(beat.TrackNames[1], "Acoustic Snare");
  EXPECT_EQ(beat.TrackNames[2], "") << "key 85 names no drum";
  EXPECT_EQ(beat.TrackNames[3], GetDrumName(55));
  EXPECT_EQ(beat.TrackNames[4], "Acoustic Bass Drum");
  EXPECT_EQ(beat.TrackVolumes[15], 115);
  // 150 becomes 160 here and 100 becomes 107 below; both fit a scaling by 16/15, rounded.
  EXPECT_EQ(beat.Tempo, 160);
  EXPECT_TRUE(beat.GridHits.Get(0, 0));
  EXPECT_TRUE(beat.GridHits.Get(4, 0));
  EXPECT_FALSE(beat.GridHits.Get(1, 0));
  EXPECT_TRUE(beat.GridHits.Get(15, 2));
  EXPECT_EQ(beat.BeatDuration, std::vector<std::int32_t>(16, 2));
  // The import leaves the beat interval alone.
  EXPECT_EQ(beat.BeatInterval, 5);

  ASSERT_EQ(ReadFQD(Fqd({}, "100", {"x"}, "7"), beat), "") << "the unused steps are not looked at";
  EXPECT_EQ(beat.Tempo, 107);
  // A later import replaces the grid, so the earlier hits are gone.
  ASSERT_EQ(ReadFQD(Fqd({}, "100", {}), beat), "");
  EXPECT_FALSE(beat.GridHits.Any());
}

TEST(FQDFile, RefusesWhatItCannotTrust) {
  DrumBeat beat;
  NewFile(beat);
  const DrumBeat before = beat;
  std::string truncated = Fqd({}, "100", {});
  truncated.resize(truncated.size() - 7);
  // A drum that is not a number, tempo 0 or 9500, a drum of 1e9 and a cut-off file are all refused
  // without touching the beat.
  const std::string cases[] = {Fqd({"drum"}, "100", {}), Fqd({}, "0", {}), Fqd({}, "9500", {}), Fqd({"1e9"}, "100", {}),
                               truncated};
  for (const std::string& bytes : cases) {
    EXPECT_NE(ReadFQD(bytes, beat), "");
    EXPECT_EQ(beat, before);
  }
  std::string badStep = Fqd({}, "100", {});
  // The first "False" is row 0's first step, since the lines before it are all numbers.
  badStep.replace(badStep.find("False"), 5, "Maybe");
  EXPECT_NE(ReadFQD(badStep, beat), "");
}

TEST(FQDFile, ConvertedName) {
  // The extension matches in any case and is replaced by a lowercase ".k4d".
  EXPECT_EQ(ConvertedFileName("/beats/rock.fqd"), "/beats/rock.k4d");
  EXPECT_EQ(ConvertedFileName("C:\\Beats\\rock.FQD"), "C:\\Beats\\rock.k4d");
  EXPECT_EQ(ConvertedFileName(".fqd"), ".k4d");
  EXPECT_EQ(ConvertedFileName("a.f"), std::nullopt);
}

}  // namespace
}  // namespace fl
