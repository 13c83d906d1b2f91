// Undo snapshots share bar contents with the song until the song writes to a bar.
#include <gtest/gtest.h>

#include "document/model.h"
#include "songbuilder.h"

namespace fl {
namespace {

// Two tracks of four bars, each bar holding four beats of duration code 2. String 0 is set to the
// bar index plus the beat index, so the beats of a bar differ.
Document Song() {
  Document doc = test::SongOf(2, 4);
  for (Track& t : doc.Tracks) {
    for (std::size_t b = 0; b < t.Bars.size(); ++b) {
      auto& beats = t.Bars[b].Beats();
      beats.assign(4, test::MakeBeat(2));
      for (std::size_t i = 0; i < beats.size(); ++i) {
        test::SetFrets(beats[i], {{0, "3"}, {1, "x"}, {2, "5"}});
        beats[i].Notes[0].Fret = std::to_string(b + i);
      }
    }
  }
  return doc;
}

// Counts the bars of doc that no longer share storage with the same bar of the snapshot. The
// snapshot must have at least as many tracks and bars as doc.
int UnsharedBars(const Document& doc, const Document& snapshot) {
  int n = 0;
  for (std::size_t t = 0; t < doc.Tracks.size(); ++t) {
    for (std::size_t b = 0; b < doc.Tracks[t].Bars.size(); ++b) {
      if (!doc.Tracks[t].Bars[b].SharesContentWith(snapshot.Tracks[t].Bars[b])) ++n;
    }
  }
  return n;
}

// Every question the model answers about the song, asked of every beat.
void AskEverything(const Document& doc) {
  for (std::int16_t t = 0; t < static_cast<std::int16_t>(doc.Tracks.size()); ++t) {
    GetOpenStringNote(doc, t, 0);
    OpenStringInterval(doc, t, 0, 1);
    // NumberOfBars and NumberOfBeats give the last index, not the count, so the <= loops visit
    // each bar and beat exactly once.
    for (std::int16_t b = 0; b <= NumberOfBars(doc, t); ++b) {
      BarNominalLength(doc, t, b);
      BarFilledLength(doc, t, b);
      BarFillStatus(doc, t, b);
      for (std::int16_t beat = 0; beat <= NumberOfBeats(doc, t, b); ++beat) {
        for (std::int16_t s = 0; s < 7; ++s) {
          NotePitch(doc, t, b, beat, s);
          GetNoteText(doc, t, b, beat, s);
          GetNextNoteText(doc, t, b, beat, s);
          // The string number doubles as the percussion line, and the note's text as the hit
          // symbol.
          GetPercussionNote(doc, t, s, GetNoteText(doc, t, b, beat, s));
        }
        BeatLowestPitch(doc, t, b, beat, 0);
        BeatHighestPitch(doc, t, b, beat, 200);
        BeatHasTremoloPicking8ths(doc, t, b, beat);
        BeatHasTremoloPicking16ths(doc, t, b, beat);
        BeatHasTremoloPicking32nds(doc, t, b, beat);
        BeatHasTrill(doc, t, b, beat);
        BeatHasAccent(doc, t, b, beat);
        BeatHasHarmonic(doc, t, b, beat);
        BeatHarmonicLabel(doc, t, b, beat);
        BeatIsEmpty(doc, t, b, beat);
        BeatHasPercussionNote(doc, t, b, beat, 4);
        FindPercussionNoteString(doc, t, b, beat, 4);
        PickPercussionNote(doc, t, b, beat);
        PickPercussionNoteReverse(doc, t, b, beat);
      }
    }
  }
}

TEST(Sharing, LayoutQueriesAndEditsThatChangeNothingKeepBarsShared) {
  Document doc = Song();
  const UndoRecord snapshot{doc, 0, 0, 0, 0, 0};
  EXPECT_EQ(UnsharedBars(doc, snapshot.Snapshot), 0);

  // Queries through a const song must not detach any bar. The procedures below reach bars through
  // writable paths, yet they must leave them shared when they write nothing.
  AskEverything(doc);
  // Procedures that may write but find nothing to do here.
  for (std::int16_t b = 0; b < 4; ++b) FixBar(doc, 0, b);  // every bar is exact
  TransposeTrack(doc, 1, 0);                               // every fret already in plain form
  std::int16_t string = 0;
  ShiftNoteDown(doc, 0, 0, 0, string);  // string 1 is taken
  EXPECT_EQ(UnsharedBars(doc, snapshot.Snapshot), 0);

  // One fret written through the mutable beat list detaches that bar alone. The snapshot still
  // holds the empty fret that Song never set.
  doc.Tracks[1].Bars[2].Beats()[3].Notes[4].Fret = "7";
  EXPECT_EQ(UnsharedBars(doc, snapshot.Snapshot), 1);
  EXPECT_FALSE(doc.Tracks[1].Bars[2].SharesContentWith(snapshot.Snapshot.Tracks[1].Bars[2]));
  EXPECT_EQ(snapshot.Snapshot.Tracks[1].Bars[2].Beats()[3].Notes[4].Fret, "");

  // Restoring the step gives the song back whole.
  doc = snapshot.Snapshot;
  EXPECT_EQ(doc.Tracks[1].Bars[2].Beats()[3].Notes[4].Fret, "");
}

TEST(Sharing, AnEditDetachesOnlyTheBarsItChanges) {
  Document doc = Song();
  const Document snapshot = doc;
  EditState state;
  InsertBeat(doc, state, 0, 1, 0);
  // Inserting a beat detaches one bar of track 0. Transposing track 1 by 2 then writes all four of
  // its bars, so 1 + 4 = 5 are unshared. The snapshot still equals a fresh Song, so no write
  // reached it.
  EXPECT_EQ(UnsharedBars(doc, snapshot), 1);
  TransposeTrack(doc, 1, 2);
  EXPECT_EQ(UnsharedBars(doc, snapshot), 5);
  EXPECT_EQ(snapshot, Song());
}

}  // namespace
}  // namespace fl

namespace fl {
namespace {

TEST(Sharing, AMovedFromBarStillReadsAsAValue) {
  Document doc = Song();
  Bar moved = std::move(doc.Tracks[0].Bars[1]);
  const Bar& left = doc.Tracks[0].Bars[1];
  // After the move, both the source and the target read four beats.
  EXPECT_EQ(left.Beats().size(), 4u);
  EXPECT_EQ(moved.Beats().size(), 4u);
  doc.Tracks[0].Bars[1].Beats()[0].Notes[0].Fret = "9";  // and writing it leaves the other alone
  // Beat 0 of bar 1 was set to 1 + 0 in Song.
  EXPECT_EQ(moved.Beats()[0].Notes[0].Fret, "1");
}

}  // namespace
}  // namespace fl
