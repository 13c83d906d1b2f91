// The drum beat: the drum names and keys, the default beat, resizing, the setters the generator
// uses, the grid-size commands, the pattern panel's rule, used rows and the clip buffer.
#include <gtest/gtest.h>

#include "common/drumnames.h"
#include "tools/drums/drumbeat.h"
#include "tools/drums/drumclip.h"
#include "tools/drums/drumkit.h"

namespace fl {
namespace drumbeat_test {

// NewFile resets the beat to the default 32 × 16 kit; DefaultBeat starts from that.
DrumBeat DefaultBeat() {
  DrumBeat beat;
  NewFile(beat);
  return beat;
}

// A beat of the given size whose cells are set where the row's text has an 'x'.
DrumBeat BeatOf(std::initializer_list<std::string> rows) {
  // The grid and column arrays are sized by last indexes, so they take size − 1. Every row must be
  // as long as the first, whose length sets the column count.
  DrumBeat beat;
  const int columns = static_cast<int>(rows.begin()->size());
  beat.GridHits = HitGrid(columns - 1, static_cast<int>(rows.size()) - 1);
  ResizeColumnArrays(beat, columns - 1, 4);
  int r = 0;
  for (const std::string& row : rows) {
    beat.TrackNames.push_back("Row " + std::to_string(r));
    // Volumes of 100 + row let the tests follow rows when they move or are copied.
    beat.TrackVolumes.push_back(static_cast<std::int16_t>(100 + r));
    for (int c = 0; c < columns; ++c) beat.GridHits.Set(c, r, row[static_cast<std::size_t>(c)] == 'x');
    ++r;
  }
  return beat;
}

// Renders one row as 'x' for a hit and '.' for an empty cell, across every column up to
// LastColumn.
std::string RowText(const DrumBeat& beat, int row) {
  std::string text;
  for (int c = 0; c <= beat.LastColumn(); ++c) text += beat.GridHits.Get(c, row) ? 'x' : '.';
  return text;
}

// Names must match the General MIDI spelling exactly. A different case or spelling, an empty name
// and "-" all give 0. Notes outside 35 to 81, such as 34, 82 and 85, have no name.
TEST(DrumKit, NamesSoundTheDrumsTheyName) {
  struct Case {
    const char* name;
    int note;
  };
  const Case cases[] = {{"Acoustic Bass Drum", 35}, {"Crash Cymbal 1", 49}, {"Ride Cymbal 1", 51},
                        {"Splash Cymbal", 55},      {"Crash Cymbal 2", 57}, {"Ride Cymbal 2", 59},
                        {"Low Agogo", 68},          {"Cabasa", 69},         {"Mute Triangle", 80},
                        {"Open Triangle", 81},      {"", 0},                {"Closed Hi-Hat", 0},
                        {"closed high-hat", 0},     {"-", 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(GetDrumIndex(c.name), c.note) << c.name;
    if (c.note != 0) {
      EXPECT_EQ(GetDrumName(c.note), c.name);
    }
  }
  EXPECT_EQ(GetDrumName(34), "");
  EXPECT_EQ(GetDrumName(82), "");
  EXPECT_EQ(GetDrumName(85), "");
}

// The 47 list names cover notes 35 to 81 in order. A song code is the note minus 34, so code 1 is
// note 35. Code 0 is the "-" row, and codes outside 0 to 47 have no name. GetDrumString is checked
// only up to note 80, which is code 46.
TEST(DrumKit, EveryListNameRoundTripsAndMatchesTheSongsCodeNames) {
  const auto& names = DrumListNames();
  ASSERT_EQ(names.size(), 47u);
  for (std::size_t k = 0; k < names.size(); ++k) {
    const int note = 35 + static_cast<int>(k);
    EXPECT_EQ(GetDrumIndex(names[k]), note);
    // A row written into the song as code note - 34 comes back under the same name.
    EXPECT_EQ(DrumNameOfCode(note - 34), names[k]);
    if (note <= 80) {
      EXPECT_EQ(GetDrumString(static_cast<std::int16_t>(note - 34)), names[k]);
    }
  }
  EXPECT_EQ(DrumNameOfCode(0), "-");
  EXPECT_EQ(DrumNameOfCode(-34), "");
  EXPECT_EQ(DrumNameOfCode(48), "");
  for (std::string_view kit : kDefaultKit) EXPECT_NE(GetDrumIndex(kit), 0) << kit;
}

// NewFile replaces the grid, rows, volumes, timing, tempo and untitled flag, but the beat interval
// set beforehand must survive.
TEST(DrumBeat, NewFileIsTheDefaultKit) {
  DrumBeat beat;
  beat.BeatInterval = 6;
  beat.Tempo = 99;
  beat.IsUntitled = 0;
  NewFile(beat);
  EXPECT_EQ(beat.LastColumn(), 31);
  EXPECT_EQ(beat.LastRow(), 15);
  EXPECT_EQ(beat.TrackNames.front(), "Crash Cymbal 1");
  EXPECT_EQ(beat.TrackNames.back(), "Acoustic Bass Drum");
  EXPECT_EQ(beat.TrackVolumes, std::vector<std::int16_t>(16, 127));
  EXPECT_EQ(beat.BeatDuration, std::vector<std::int32_t>(32, 4));
  EXPECT_EQ(beat.BeatDotted.size(), 32u);
  EXPECT_FALSE(beat.GridHits.Any());
  EXPECT_EQ(beat.Tempo, 120);
  EXPECT_EQ(beat.IsUntitled, 1);
  EXPECT_EQ(beat.BeatInterval, 6) << "the beat interval is the window's";
}

// ResizeFileTo takes the last column and last row indexes. Hits and codes inside both sizes stay.
// New columns get code 0, and new rows get an empty name and volume 127. Sizes below 0, above
// 32000 columns or above 127 rows leave the beat as it was.
TEST(DrumBeat, ResizeKeepsWhatFitsAndStartsNewEntriesEmptyButSounding) {
  DrumBeat beat = DefaultBeat();
  beat.GridHits.Set(0, 0, true);
  beat.GridHits.Set(15, 7, true);
  beat.GridHits.Set(31, 15, true);
  beat.GridHits.Set(16, 3, true);

  DrumBeat grown = beat;
  ResizeFileTo(grown, 39, 19);
  EXPECT_EQ(grown.LastColumn(), 39);
  EXPECT_EQ(grown.LastRow(), 19);
  EXPECT_TRUE(grown.GridHits.Get(31, 15));
  EXPECT_EQ(grown.BeatDuration[31], 4);
  EXPECT_EQ(grown.BeatDuration[32], 0);
  EXPECT_EQ(grown.BeatDuration[39], 0);
  EXPECT_EQ(grown.TrackNames[19], "");
  EXPECT_EQ(grown.TrackVolumes[19], 127) << "a row the generator adds must sound";
  EXPECT_EQ(GetDrumIndex(grown.TrackNames[16]), 0);

  DrumBeat shrunk = beat;
  ResizeFileTo(shrunk, 15, 7);
  EXPECT_EQ(shrunk.GridHits, [] {
    HitGrid g(15, 7);
    g.Set(0, 0, true);
    g.Set(15, 7, true);
    return g;
  }());
  EXPECT_EQ(shrunk.TrackNames.size(), 8u);
  EXPECT_EQ(shrunk.BeatDotted.size(), 16u);

  DrumBeat untouched = beat;
  ResizeFileTo(untouched, -1, 3);
  ResizeFileTo(untouched, 32001, 3);
  ResizeFileTo(untouched, 3, 128);
  EXPECT_EQ(untouched, beat);
}

// The timing codes accepted are 0 to 6, and the column and row must exist, so 32 and 16 are one
// past the default grid. Any text is taken as a row's name.
TEST(DrumBeat, SettersIgnoreWhatIsOutOfRange) {
  DrumBeat beat = DefaultBeat();
  const DrumBeat before = beat;
  SetTimingStatusTo(beat, 3, 7);
  SetTimingStatusTo(beat, 3, -1);
  SetTimingStatusTo(beat, 32, 2);
  SetFileStatusTo(beat, 32, 0, true);
  SetFileStatusTo(beat, 0, 16, true);
  SetTrackNameTo(beat, 16, "x");
  EXPECT_EQ(beat, before);
  SetTimingStatusTo(beat, 3, 6);
  SetTimingStatusTo(beat, 4, 0);
  SetFileStatusTo(beat, 5, 6, true);
  SetTrackNameTo(beat, 2, "anything at all");
  EXPECT_EQ(beat.BeatDuration[3], 6);
  EXPECT_EQ(beat.BeatDuration[4], 0);
  EXPECT_TRUE(beat.GridHits.Get(5, 6));
  EXPECT_EQ(beat.TrackNames[2], "anything at all");

  ClearFile(beat);
  EXPECT_FALSE(beat.GridHits.Any());
  EXPECT_EQ(beat.BeatDuration[3], 6) << "ClearFile keeps the column codes";

  beat.TrackVolumes[0] = 3;
  beat.BeatIsTuplet[1] = true;
  beat.BeatTupletKind[1] = 5;
  beat.BeatDotted[2] = true;
  // ResetAllTiming covers more than timing: it also sets every row volume back to 127.
  ResetAllTiming(beat);
  EXPECT_EQ(beat.BeatDuration, std::vector<std::int32_t>(32, 4));
  EXPECT_EQ(beat.BeatTupletKind[1], 0);
  EXPECT_FALSE(beat.BeatIsTuplet[1]);
  EXPECT_FALSE(beat.BeatDotted[2]);
  EXPECT_EQ(beat.TrackVolumes[0], 127);
}

// The beat number is column % group + 1; for example, 13 % 7 + 1 = 7. A group counts as even when
// column / group + 1 is even, so columns 4 to 7 form the second group of four.
TEST(DrumBeat, ColumnNumbersAndGroups) {
  struct Case {
    int column, group, number;
  };
  for (const Case c : {Case{0, 4, 1}, {3, 4, 4}, {4, 4, 1}, {13, 7, 7}, {5, 1, 1}, {31999, 3, 2}}) {
    EXPECT_EQ(GetBeatNumber(c.column, c.group), c.number) << c.column << "/" << c.group;
  }
  std::string parity;
  for (int c = 0; c < 12; ++c) parity += IsEvenBeatGroup(c, 4) ? 'E' : 'o';
  EXPECT_EQ(parity, "ooooEEEEoooo");
  EXPECT_TRUE(IsEvenBeatGroup(1, 1));
  EXPECT_FALSE(IsEvenBeatGroup(2, 1));
}

// The cases fit a code n lasting 4 / 2^n quarters for n 0 to 6, with code 7 lasting 0. A tuplet
// multiplies by 2/3 for kind 0, by 2/13 for kind 8, and leaves kind 9 unchanged. A dot multiplies
// by 1.5.
TEST(DrumBeat, ColumnLengths) {
  DrumBeat beat = BeatOf({"........"});
  struct Case {
    std::int32_t duration, kind;
    bool tuplet, dotted;
    double quarters;
  };
  // For example, code 4 with tuplet kind 8 and a dot gives 0.25 × 2/13 × 1.5, about 0.0577
  // quarters.
  const Case cases[] = {{0, 0, false, false, 4},    {2, 0, false, false, 1},  {6, 0, false, false, 0.0625},
                        {3, 0, true, false, 1.0 / 3}, {2, 0, false, true, 1.5}, {4, 8, true, true, 0.25 * 2 / 13 * 1.5},
                        {3, 0, false, false, 0.5},  {7, 0, false, false, 0},  {4, 9, true, false, 0.25}};
  for (const Case& c : cases) {
    beat.BeatDuration[0] = c.duration;
    beat.BeatTupletKind[0] = c.kind;
    beat.BeatIsTuplet[0] = c.tuplet;
    beat.BeatDotted[0] = c.dotted;
    EXPECT_DOUBLE_EQ(ColumnLengthQuarters(beat, 0), c.quarters) << c.duration << " " << c.kind;
  }
}

// A new column appends empty cells with code 2. A new row copies the last row's name and volume,
// here Cowbell and 101, with clear cells. A 1 × 1 beat refuses to shrink, and a beat at 32000
// columns and 127 rows refuses to grow; each refusal returns false.
TEST(DrumBeat, SizeCommandsKeepTheirLimits) {
  DrumBeat beat = BeatOf({"x..x", ".x.."});
  beat.TrackNames[1] = "Cowbell";
  ASSERT_TRUE(AddColumn(beat));
  EXPECT_EQ(beat.LastColumn(), 4);
  EXPECT_EQ(beat.BeatDuration[4], 2);
  EXPECT_EQ(RowText(beat, 0), "x..x.");
  ASSERT_TRUE(AddRow(beat));
  EXPECT_EQ(beat.TrackNames[2], "Cowbell");
  EXPECT_EQ(beat.TrackVolumes[2], 101);
  EXPECT_EQ(RowText(beat, 2), ".....");
  ASSERT_TRUE(RemoveRow(beat));
  ASSERT_TRUE(RemoveColumn(beat));
  EXPECT_EQ(RowText(beat, 0), "x..x");

  DrumBeat single = BeatOf({"x"});
  EXPECT_FALSE(RemoveColumn(single));
  EXPECT_FALSE(RemoveRow(single));
  EXPECT_EQ(single, BeatOf({"x"}));

  DrumBeat wide = BeatOf({"x"});
  ResizeFileTo(wide, kMaxLastColumn, kMaxLastRow);
  EXPECT_FALSE(AddColumn(wide));
  EXPECT_FALSE(AddRow(wide));
  EXPECT_EQ(wide.LastColumn(), 32000);
  EXPECT_EQ(wide.LastRow(), 127);
}

// Only empty rows are removed. The rest keep their order, names, volumes and cells, and the
// columns are untouched. If every row is empty, nothing is removed and the call returns false.
TEST(DrumBeat, RedundantRowsGoInOrder) {
  DrumBeat beat = BeatOf({"x...", "....", "..x.", "....", "...x"});
  ASSERT_TRUE(RemoveRedundantTracks(beat));
  EXPECT_EQ(beat.TrackNames, (std::vector<std::string>{"Row 0", "Row 2", "Row 4"}));
  EXPECT_EQ(beat.TrackVolumes, (std::vector<std::int16_t>{100, 102, 104}));
  EXPECT_EQ(RowText(beat, 1), "..x.");
  EXPECT_EQ(beat.LastColumn(), 3);

  DrumBeat empty = BeatOf({"....", "...."});
  EXPECT_FALSE(RemoveRedundantTracks(empty));
  EXPECT_EQ(empty, BeatOf({"....", "...."}));
}

// The cases fit this rule: the pattern starts at the 1-based column `from`, then sets every
// `every`-th cell and clears the others. Cells before the start keep their state, and a start past
// the end changes nothing. Fractional steps round half to even, and only the given row changes.
TEST(DrumBeat, AlternatingPattern) {
  struct Case {
    double every, from;
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {2, 1, "........", "x.x.x.x."},
      {2, 1, ".x.x.x.x", "x.x.x.x."},
      {3, 3, "xx......", "xxx..x.."},
      {1, 9, "x.......", "x......."},
      {2.5, 1, "........", "x.x.x.x."},  // 2.5 is 2 (half to even)
      {3.5, 1, "........", "x...x..."},  // 3.5 is 4
  };
  for (const Case& c : cases) {
    DrumBeat beat = BeatOf({c.before, "xxxxxxxx"});
    ApplyAlternatingPattern(beat, 0, c.every, c.from);
    EXPECT_EQ(RowText(beat, 0), c.after) << c.every << " from " << c.from;
    EXPECT_EQ(RowText(beat, 1), "xxxxxxxx");
  }
  DrumBeat beat = BeatOf({"x.x.x", "xxxxx"});
  ClearRow(beat, 0);
  EXPECT_EQ(RowText(beat, 0), ".....");
  EXPECT_EQ(RowText(beat, 1), "xxxxx");
}

// A used row has at least one hit. Asking for a used row past the last one gives 6 here, the row
// count. An empty beat counts 0 and gives index 0.
TEST(DrumBeat, UsedRows) {
  const DrumBeat beat = BeatOf({"....", "..x.", "....", "....", "....", "x..."});
  EXPECT_EQ(CountUsedTracks(beat), 2);
  EXPECT_EQ(GetUsedTrackIndex(beat, 0), 1);
  EXPECT_EQ(GetUsedTrackIndex(beat, 1), 5);
  EXPECT_EQ(GetUsedTrackIndex(beat, 2), 6);
  EXPECT_EQ(CountUsedTracks(DrumBeat{}), 0);
  EXPECT_EQ(GetUsedTrackIndex(DrumBeat{}, 0), 0);
}

// Column ranges are half-open. Copying 3 to 6 takes columns 3, 4 and 5, whose codes are 3, 4 and 5
// as column % 7. Removing 2 to 4 drops columns 2 and 3. An insert goes before the given column; it
// may append at LastColumn + 1 and is refused further out or below 0.
TEST(DrumClip, CopyCutAndPasteWholeColumns) {
  DrumBeat beat = BeatOf({"x.x.xx....", ".x..x..x.x"});
  for (int c = 0; c < 10; ++c) beat.BeatDuration[static_cast<std::size_t>(c)] = c % 7;
  beat.BeatDotted[4] = true;
  beat.BeatIsTuplet[5] = true;
  beat.BeatTupletKind[5] = 3;

  DrumClip clip;
  CopyColumns(beat, 3, 6, clip);
  EXPECT_TRUE(clip.ClipValid);
  ASSERT_EQ(clip.Columns(), 3);
  EXPECT_EQ(clip.ClipDuration, (std::vector<std::int16_t>{3, 4, 5}));
  EXPECT_TRUE(clip.ClipDotted[1]);
  EXPECT_EQ(clip.ClipTupletKind[2], 3);

  DrumBeat cut = beat;
  RemoveColumns(cut, 2, 4);
  EXPECT_EQ(cut.LastColumn(), 7);
  EXPECT_EQ(RowText(cut, 0), "x.xx....");
  EXPECT_EQ(RowText(cut, 1), ".xx..x.x");
  EXPECT_EQ(cut.BeatDuration[2], 4);
  EXPECT_TRUE(cut.BeatDotted[2]);
  EXPECT_TRUE(cut.BeatIsTuplet[3]);

  DrumBeat pasted = beat;
  ASSERT_TRUE(InsertClipColumns(pasted, clip, 0));
  EXPECT_EQ(RowText(pasted, 0), ".xxx.x.xx....");
  EXPECT_EQ(pasted.BeatDuration[0], 3);
  EXPECT_EQ(pasted.BeatDuration[3], 0);
  ASSERT_TRUE(InsertClipColumns(pasted, clip, pasted.LastColumn() + 1));
  EXPECT_EQ(RowText(pasted, 0), ".xxx.x.xx.....xx");
  EXPECT_EQ(pasted.BeatDuration.size(), 16u);
  EXPECT_FALSE(InsertClipColumns(pasted, clip, pasted.LastColumn() + 2));
  EXPECT_FALSE(InsertClipColumns(pasted, clip, -1));
}

// An inserted column takes the clip's rows that exist in the target. Rows beyond the clip start
// clear, and clip rows beyond the target are dropped.
TEST(DrumClip, PasteIntoAGridOfOtherRows) {
  DrumBeat beat = BeatOf({"xx", "xx"});
  DrumClip clip;
  CopyColumns(beat, 0, 1, clip);
  DrumBeat taller = BeatOf({"..", "..", "xx"});
  ASSERT_TRUE(InsertClipColumns(taller, clip, 1));
  EXPECT_EQ(RowText(taller, 0), ".x.");
  EXPECT_EQ(RowText(taller, 1), ".x.");
  EXPECT_EQ(RowText(taller, 2), "x.x") << "the extra row is clear in the inserted column";
  DrumBeat shorter = BeatOf({".."});
  ASSERT_TRUE(InsertClipColumns(shorter, clip, 2));
  EXPECT_EQ(RowText(shorter, 0), "..x");
}

}  // namespace
}  // namespace fl
