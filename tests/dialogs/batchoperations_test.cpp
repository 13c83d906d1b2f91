// Batch note operations: the range checks and the four operations on a range of the cursor track.
#include <gtest/gtest.h>

#include "barsongs.h"
#include "dialogs/core/batchoperations.h"
#include "document/truth.h"

namespace fl {
namespace {

using test::MarkedSong;

// Two tracks of five bars; bar 2 (index 1) of track 0 has 8 beats, the others 4.
Document BatchSong() {
  // Every bar gets four copies of its first beat, so each beat keeps the bar's mark.
  Document doc = MarkedSong(2, 5);
  for (Track& track : doc.Tracks) {
    for (Bar& bar : track.Bars) bar.Beats().resize(4, bar.Beats()[0]);
  }
  doc.Tracks[0].Bars[1].Beats().resize(8, doc.Tracks[0].Bars[1].Beats()[0]);
  return doc;
}

TEST(BatchRange, ChecksEachFieldAgainstTheTrack) {
  const Document doc = BatchSong();
  struct Case {
    const char *fromBar, *fromChord, *toBar, *toChord;
    bool valid;
  };
  // Fields are one-based text checked against track 0: bars 1 to 5, and chords up to their own
  // bar's beat count, eight in bar 2 and four elsewhere. Non-numbers, empty text, zero, negatives,
  // a to-bar before the from-bar and huge numbers all fail.
  const Case cases[] = {
      {"2", "1", "2", "8", true},   {"5", "1", "5", "4", true},  {"1", "1", "5", "4", true},
      {"6", "1", "6", "1", false},  {"0", "1", "1", "1", false}, {"-1", "1", "1", "1", false},
      {"a", "1", "1", "1", false},  {"", "1", "1", "1", false},  {"3", "1", "2", "1", false},
      {"1", "5", "1", "4", false},  {"2", "9", "2", "9", false}, {"1", "1", "2", "9", false},
      {"2", "8", "2", "1", true},   // a backwards range in one bar passes and changes nothing
      {"2.9", "1.5", "2", "8.9", true},  // values are rounded down
      {"99999", "1", "1", "1", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckBatchRange(doc, 0, c.fromBar, c.fromChord, c.toBar, c.toChord).has_value(), c.valid)
        << c.fromBar << "/" << c.fromChord << " - " << c.toBar << "/" << c.toChord;
  }
  // 2.9 and 1.5 round down to 2 and 1; the range keeps the one-based numbers.
  const auto range = CheckBatchRange(doc, 0, "2.9", "1.5", "3", "2.9");
  ASSERT_TRUE(range);
  EXPECT_EQ(range->FromBar, 2);
  EXPECT_EQ(range->ToChord, 2);
}

TEST(BatchOperations, TheRangeRunsFromTheFirstBeatToTheLastOfTheCursorTrack) {
  Document doc = BatchSong();
  // {1, 3, 3, 2} runs from bar 1 chord 3 to bar 3 chord 2, one-based: beats 2 and 3 of bar index
  // 0, all of bar index 1, and beats 0 and 1 of bar index 2, on track 0 only.
  ApplyBatchOperation(doc, 0, BatchRange{1, 3, 3, 2}, BatchOperation::Muted, 0);
  const auto muted = [&](int track, int bar, int beat) {
    return doc.Tracks[static_cast<std::size_t>(track)].Bars[static_cast<std::size_t>(bar)].Beats()[static_cast<std::size_t>(beat)].ChordTechnique == 3;
  };
  for (int k = 0; k < 4; ++k) EXPECT_EQ(muted(0, 0, k), k >= 2) << "first bar from its beat 3, beat " << k;
  for (int k = 0; k < 8; ++k) EXPECT_TRUE(muted(0, 1, k)) << "the middle bar whole, beat " << k;
  for (int k = 0; k < 4; ++k) EXPECT_EQ(muted(0, 2, k), k <= 1) << "last bar up to its beat 2, beat " << k;
  for (int b = 0; b < 5; ++b) EXPECT_FALSE(muted(1, b, 0)) << "the other track stays";
}

// Each call covers only the first beat. For Muted and Reverb, 0 means true and 1 false. Volume
// entries 0 to 7 give volumes 7, 6, 5, 4, 0, 1, 2, 3.
TEST(BatchOperations, EachOperationSetsItsField) {
  Document doc = BatchSong();
  Beat& beat = doc.Tracks[0].Bars[0].Beats()[0];
  const BatchRange first{1, 1, 1, 1};
  beat.ChordTechnique = kChordVibrato;  // vibrato
  ApplyBatchOperation(doc, 0, first, BatchOperation::Muted, 1);
  EXPECT_EQ(beat.ChordTechnique, 0) << "False takes any technique away";
  ApplyBatchOperation(doc, 0, first, BatchOperation::Reverb, 0);
  for (const Note& n : beat.Notes) EXPECT_TRUE(IsTrue(n.LetRing)) << "all seven notes";
  ApplyBatchOperation(doc, 0, first, BatchOperation::Reverb, 1);
  EXPECT_FALSE(IsTrue(beat.Notes[6].LetRing));
  const int volumes[8] = {7, 6, 5, 4, 0, 1, 2, 3};
  for (int entry = 0; entry < 8; ++entry) {
    ApplyBatchOperation(doc, 0, first, BatchOperation::Volume, entry);
    for (const Note& n : beat.Notes) EXPECT_EQ(n.Volume, volumes[entry]) << kBatchVolumeEntries[static_cast<std::size_t>(entry)];
  }
}

TEST(BatchOperations, ValueMovesFretNumbersAndLeavesThoseThatWouldLeaveTheNeck) {
  struct Case {
    const char* fret;
    int entry;  // of the value list
    const char* want;
  };
  // Entries 0 to 11 stand for -12 to -1 and entries 12 to 23 for +1 to +12, so entry 16 adds 5 and
  // 24 becomes 29. A move to -1 or 32 keeps the note and counts it; x and empty frets are skipped
  // and not counted.
  const Case cases[] = {
      {"20", 23, "20"}, // +12 gives 32: the note stays
      {"2", 9, "2"},    // -3 gives -1
      {"2", 10, "0"},   // -2
      {"24", 16, "29"}, // +5
      {"x", 23, "x"},   {"", 0, ""},
  };
  for (const Case& c : cases) {
    Document doc = BatchSong();
    Note& note = doc.Tracks[0].Bars[0].Beats()[0].Notes[2];
    note.Fret = c.fret;
    note.Volume = 6;
    const int kept = ApplyBatchOperation(doc, 0, BatchRange{1, 1, 1, 1}, BatchOperation::Value, c.entry);
    EXPECT_EQ(note.Fret, c.want) << c.fret << " " << BatchValueEntry(c.entry);
    // One kept note is expected exactly when a numeric fret comes back unchanged.
    EXPECT_EQ(kept, std::string(c.fret) == c.want && c.fret != std::string("x") && *c.fret ? 1 : 0) << c.fret;
    EXPECT_EQ(note.Volume, 6);
  }
  EXPECT_EQ(BatchValueEntry(0), "-12");
  EXPECT_EQ(BatchValueEntry(11), "-1");
  EXPECT_EQ(BatchValueEntry(12), "+1");
  EXPECT_EQ(BatchValueEntry(23), "+12");
}

}  // namespace
}  // namespace fl
