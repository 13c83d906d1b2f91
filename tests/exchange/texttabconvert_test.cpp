// The conversion of cleaned text tablature into beats: blocks and lines, fret numbers, lengths from
// the spacing, bars closed by the time signature.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "document/barlength.h"
#include "document/notequeries.h"

#include "exchange/texttabconvert.h"
#include "texttabtesting.h"

namespace fl {
namespace texttabconvert_test {

using texttabtest::Beats;
using texttabtest::Song;
using texttabtest::T;

// A one-track 4/4 song made ready as the import makes it, converted from text.
struct Converted {
  Document doc = Song();
  EditState state;
  explicit Converted(const std::string& text, TabConversionSettings settings = {}, int tracks = 1, int bars = 1,
                     std::int16_t track = 0) {
    doc = Song(tracks, bars);
    state.CursorTrack = track;
    PrepareImportTrack(doc, state, track, TextImportSettings{}, T(""));
    ConvertTabText(doc, state, track, T(text), settings);
  }
  // The frets on one string of every beat of bar 0, empty beats included but the rests that end
  // the bar.
  std::vector<std::string> Frets(int string, int bar = 0) const {
    const std::vector<Beat>& beats = Beats(doc, state.CursorTrack, bar);
    std::size_t end = beats.size();
    while (end > 0 && std::all_of(beats[end - 1].Notes.begin(), beats[end - 1].Notes.end(),
                                  [](const Note& n) { return n.Fret.empty(); })) {
      --end;
    }
    std::vector<std::string> frets;
    for (std::size_t k = 0; k < end; ++k) frets.push_back(beats[k].Notes[static_cast<std::size_t>(string)].Fret);
    return frets;
  }
  // The duration codes of every beat of the bar.
  std::vector<std::int32_t> Durations(int bar = 0) const {
    std::vector<std::int32_t> durations;
    for (const Beat& b : Beats(doc, state.CursorTrack, bar)) durations.push_back(b.Duration);
    return durations;
  }
};

using Frets = std::vector<std::string>;

TEST(TextTabConvert, ThreeStaffLinesGiveOneBeatOfTheirColumn) {
  const Converted c("--3--\r\n-----\r\n--0--\r\n\r\n\r\n");
  const std::vector<Beat>& beats = Beats(c.doc, 0, 0);
  ASSERT_EQ(beats.size(), 4u);
  EXPECT_EQ(beats[0].Notes[0].Fret, "3");
  EXPECT_EQ(beats[0].Notes[1].Fret, "");
  EXPECT_EQ(beats[0].Notes[2].Fret, "0");
  EXPECT_EQ(beats[0].Duration, 3) << "two blank columns before it: an eighth";
  // The rest of the bar is rests, the longest first: a half, a quarter and an eighth.
  EXPECT_EQ(c.Durations(), (std::vector<std::int32_t>{3, 1, 2, 3}));
  EXPECT_EQ(BarFillStatus(c.doc, 0, 0), kBarExact);
  EXPECT_TRUE(BeatIsEmpty(c.doc, 0, 0, 1));
  EXPECT_EQ(c.state.RelayoutNeeded, 1);
}

TEST(TextTabConvert, DigitPairsFrom10To28AreOneFret) {
  const struct {
    const char* line;
    Frets frets;  // the frets of the beats in order, the closing empty beat included
  } rows[] = {
      {"12", {"12"}},          {"35", {"3", "5"}},     {"05", {"0", "5"}},
      {"28-29", {"28", "2", "9"}}, {"5-10", {"5", "10"}}, {"9", {"9"}},
  };
  for (const auto& row : rows) EXPECT_EQ(Converted(row.line).Frets(0), row.frets) << row.line;
}

TEST(TextTabConvert, ATwoDigitFretOnAnyLineMovesTheColumnOnByTwo) {
  // Line 2's single 7 does not make the 2 of line 0's 12 a fret of its own.
  for (const char* text : {"12--\r\n----\r\n7---", "7---\r\n----\r\n12--"}) {
    const Converted c(text);
    EXPECT_EQ(c.Frets(0), (Frets{text[0] == '1' ? "12" : "7"})) << text;
    EXPECT_EQ(c.Frets(2), (Frets{text[0] == '1' ? "7" : "12"})) << text;
  }
}

TEST(TextTabConvert, ABlockHasAtMostSevenLinesAndNoEmptyLine) {
  std::string eight;
  for (int k = 0; k < 8; ++k) eight += std::string(k == 0 ? "" : "\r\n") + std::to_string(k) + "-";
  const Converted seven(eight);
  ASSERT_EQ(seven.Frets(0).size(), 1u);
  for (int k = 0; k < 7; ++k) EXPECT_EQ(Beats(seven.doc, 0, 0)[0].Notes[static_cast<std::size_t>(k)].Fret, std::to_string(k));

  // The staff finder never hands over an empty line inside a block; should one come, the block
  // gives nothing, and a text that gives no note at all is an error.
  EXPECT_THROW(Converted("3-\r\n\r\n5-"), TextImportError);
  EXPECT_THROW(Converted("----\r\n----\r\n----\r\n----"), TextImportError);
  EXPECT_EQ(Converted("3-\r\n\r\n\r\n\r\n").Frets(0), (Frets{"3"})) << "the first block is read";
}

TEST(TextTabConvert, LineBreaksAtTheEndsOfTheTextOpenNoLines) {
  // The end of a file's last line, and header lines the clean-up left empty.
  const Converted c("\r\n\r\n3-\r\n-5\r\n");
  EXPECT_EQ(c.Frets(0), (Frets{"3", ""}));
  EXPECT_EQ(c.Frets(1), (Frets{"", "5"}));
}

TEST(TextTabConvert, BlocksFollowEachOtherInTheSameBar) {
  // Two empty lines part blocks; the beat and bar go on, the gap starts afresh.
  const Converted c("3---\r\n---5\r\n\r\n\r\n----7\r\n--8--");
  EXPECT_EQ(c.Frets(0), (Frets{"3", "", "", "7"}));
  EXPECT_EQ(c.Frets(1), (Frets{"", "5", "8", ""}));
  // 24 sixty-fourths of notes, then a half and an eighth rest.
  EXPECT_EQ(c.Durations(), (std::vector<std::int32_t>{4, 3, 3, 4, 1, 3}));
}

TEST(TextTabConvert, LengthsFollowTheBlankColumnsBeforeANote) {
  const struct {
    int index;
    int gap;
    std::int32_t code;
  } rows[] = {
      {4, 0, 4}, {4, 1, 4}, {4, 2, 3}, {4, 3, 3}, {4, 4, 2}, {4, 7, 2}, {4, 8, 1}, {4, 15, 1}, {4, 16, 0},
      {6, 0, 6}, {6, 1, 6}, {6, 2, 5}, {6, 64, 0}, {0, 0, 0}, {0, 1, 0}, {3, 1, 3}, {3, 2, 2},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(ColumnDuration(row.gap, TabConversionSettings{row.index, false}), row.code)
        << "index " << row.index << " gap " << row.gap;
  }
  EXPECT_EQ(ColumnDuration(16, TabConversionSettings{3, true}), 3) << "enforced";

  const Converted enforced("3------------5-7", TabConversionSettings{3, true});
  for (const Beat& b : Beats(enforced.doc, 0, 0)) {
    if (!b.Notes[0].Fret.empty()) {
      EXPECT_EQ(b.Duration, 3);
    }
  }
}

TEST(TextTabConvert, AFullBarAppendsTheNextAndAnOverfullOneStaysSo) {
  std::string line;
  for (int k = 0; k < 17; ++k) line += "3-";
  const Converted c(line);
  ASSERT_EQ(c.doc.Tracks[0].Bars.size(), 2u);
  EXPECT_EQ(c.doc.BarInfos.size(), 2u);
  EXPECT_EQ(Beats(c.doc, 0, 0).size(), 16u) << "sixteen sixteenths fill 4/4 exactly";
  EXPECT_EQ(BarFillStatus(c.doc, 0, 0), kBarExact);
  EXPECT_EQ(c.Frets(0, 1), (Frets{"3"})) << "the seventeenth lands in bar 1";
  EXPECT_EQ(BarFillStatus(c.doc, 0, 1), kBarExact) << "and rests fill it";
  EXPECT_EQ(c.doc.BarInfos[1].TimeSigNumerator, 4);

  // A whole note after a sixteenth overfills the bar; the next note, a whole, fills bar 1.
  const std::string sixteenBlanks(16, '-');
  const Converted over("3" + sixteenBlanks + "3" + sixteenBlanks + "5");
  EXPECT_EQ(over.Frets(0, 0), (Frets{"3", "3"}));
  EXPECT_EQ(BarFillStatus(over.doc, 0, 0), kBarOverfull);
  EXPECT_EQ(over.Frets(0, 1), (Frets{"5"}));
  // The bar appended for a further note is not kept when none comes.
  EXPECT_EQ(over.doc.Tracks[0].Bars.size(), 2u);
  EXPECT_EQ(over.doc.BarInfos.size(), 2u);
}

TEST(TextTabConvert, InASongOfSeveralTracksTheTrackGoesOnInItsNextBar) {
  std::string line;
  for (int k = 0; k < 40; ++k) line += "----3";  // quarters: ten bars of 4/4
  const Converted c(line, {}, 2, 2, 1);
  ASSERT_EQ(c.doc.Tracks[0].Bars.size(), 10u);
  ASSERT_EQ(c.doc.Tracks[1].Bars.size(), 10u);
  ASSERT_EQ(c.doc.BarInfos.size(), 10u);
  for (int bar = 0; bar < 10; ++bar) EXPECT_EQ(Beats(c.doc, 1, bar).size(), 4u) << bar;
  EXPECT_EQ(Beats(c.doc, 0, 5).size(), 1u) << "the other track gets blank bars";

  // A short tab into a long song: the track's bars after it become bars of rests.
  const Converted s("3---\r\n----\r\n----\r\n----", {}, 2, 3, 1);
  ASSERT_EQ(s.doc.Tracks[1].Bars.size(), 3u);
  for (int bar = 0; bar < 3; ++bar) EXPECT_EQ(BarFillStatus(s.doc, 1, static_cast<std::int16_t>(bar)), kBarExact) << bar;
}

TEST(TextTabConvert, LettersOfTheTextAreNeverTakenForLineMarks) {
  // With letters accepted the text keeps them; they are blank columns, not lines or blocks.
  const Converted c("S3B5-S");
  EXPECT_EQ(c.Frets(0), (Frets{"3", "5"}));
  EXPECT_EQ(c.Frets(1), (Frets{"", ""}));
}

}  // namespace texttabconvert_test
}  // namespace fl
