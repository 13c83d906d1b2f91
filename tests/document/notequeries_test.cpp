// Rests, note texts and the drums a beat plays.
#include "document/notequeries.h"

#include <gtest/gtest.h>

#include "document/errors.h"
#include "songbuilder.h"

namespace fl {
namespace {

TEST(BeatIsEmpty, OnlyTheTracksStringsCount) {
  struct Case {
    const char* what;
    int string;
    const char* text;
    std::int16_t strings;
    bool empty;
  };
  const Case cases[] = {{"a dead note", 2, "x", 6, false},     {"a blank", 0, " ", 6, false},
                        {"a hit symbol", 3, "O", 6, false},    {"nothing", 0, "", 6, true},
                        {"text beyond four strings", 5, "3", 4, true},
                        {"string count 0", 0, "3", 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Document doc = test::NewSong();
    doc.Tracks[0].Header.StringCount = c.strings;
    test::BeatOf(doc, 0, 0, 0).Notes[static_cast<std::size_t>(c.string)].Fret = c.text;
    EXPECT_EQ(BeatIsEmpty(doc, 0, 0, 0), c.empty);
  }
}

TEST(NoteText, ThisNoteAndTheNextOnTheSameString) {
  Document doc = test::SongOf(1, 5);
  for (int b = 0; b < 5; ++b) {
    doc.Tracks[0].Bars[static_cast<std::size_t>(b)].Beats().assign(2, Beat{});
    for (int beat = 0; beat < 2; ++beat) {
      test::BeatOf(doc, 0, b, beat).Notes[1].Fret = std::to_string(b * 2 + beat);
    }
  }
  EXPECT_EQ(GetNoteText(doc, 0, 3, 1, 1), "7");
  EXPECT_EQ(GetNextNoteText(doc, 0, 3, 0, 1), "7");
  EXPECT_EQ(GetNextNoteText(doc, 0, 3, 1, 1), "8");  // beat 0 of the next bar
  EXPECT_EQ(GetNextNoteText(doc, 0, 4, 1, 1), "0");  // after the last beat of the song
  EXPECT_EQ(GetNextNoteText(doc, 0, 4, 1, 2), "0");  // also on an empty string
  EXPECT_EQ(GetNextNoteText(doc, 0, 3, 1, 2), "");

  EXPECT_THROW(GetNoteText(doc, 0, 0, 0, 7), IndexError);
  EXPECT_THROW(GetNoteText(doc, 0, 0, 2, 0), IndexError);
  EXPECT_THROW(GetNextNoteText(doc, 0, 0, 2, 0), IndexError);
  EXPECT_THROW(GetNextNoteText(doc, 0, 5, 0, 0), IndexError);
  EXPECT_THROW(GetNextNoteText(doc, 0, 0, 0, -1), IndexError);
}

// A percussion track whose every line plays code 10 + the symbol's place, but line 1 and line 3,
// where "x" plays 4, and line 5, where "X" plays 8.
Document DrumSong() {
  Document doc = test::NewSong();
  doc.Tracks[0].IsPercussion = kTrue;
  for (auto& line : doc.Tracks[0].Header.PercussionLines) {
    for (std::size_t i = 0; i < line.DrumNote.size(); ++i) line.DrumNote[i] = static_cast<std::int16_t>(23 + i);
  }
  doc.Tracks[0].Header.PercussionLines[1].DrumNote[2] = 4;
  doc.Tracks[0].Header.PercussionLines[3].DrumNote[2] = 4;
  doc.Tracks[0].Header.PercussionLines[5].DrumNote[0] = 8;
  doc.Tracks[0].Header.PercussionLines[0].DrumNote[0] = 5;
  doc.Tracks[0].Header.PercussionLines[0].DrumNote[1] = 21;
  return doc;
}

TEST(PercussionQueries, FindsTheDrumsABeatPlays) {
  Document doc = DrumSong();
  test::SetFrets(test::BeatOf(doc, 0, 0, 0), {{1, "x"}, {3, "x"}, {0, "X"}, {2, "X"}, {4, "o"}, {5, "X"}});
  EXPECT_TRUE(BeatHasPercussionNote(doc, 0, 0, 0, 4));
  EXPECT_EQ(FindPercussionNoteString(doc, 0, 0, 0, 4), 3);
  EXPECT_FALSE(BeatHasPercussionNote(doc, 0, 0, 0, 9));
  EXPECT_EQ(FindPercussionNoteString(doc, 0, 0, 0, 9), 0);
  EXPECT_FALSE(BeatHasPercussionNote(doc, 0, 0, 0, 0));  // every scanned line plays a drum
  EXPECT_EQ(PickPercussionNote(doc, 0, 0, 0), 4);
  EXPECT_EQ(PickPercussionNoteReverse(doc, 0, 0, 0), 8);

  // Code 0 is "no drum", which an empty line plays.
  test::BeatOf(doc, 0, 0, 0).Notes[4].Fret = "";
  EXPECT_TRUE(BeatHasPercussionNote(doc, 0, 0, 0, 0));
  EXPECT_EQ(FindPercussionNoteString(doc, 0, 0, 0, 0), 4);
}

TEST(PercussionQueries, PicksOnlyTheDrumsOfThePriorityList) {
  Document doc = DrumSong();
  const char* letters[] = {"X", "o"};  // line 0 plays 5 and 21, neither of them on the list
  for (const char* letter : letters) {
    test::BeatOf(doc, 0, 0, 0).Notes[0].Fret = letter;
    EXPECT_EQ(PickPercussionNote(doc, 0, 0, 0), 0) << letter;
    EXPECT_EQ(PickPercussionNoteReverse(doc, 0, 0, 0), 0) << letter;
  }
  // A symbol on a line beyond the track's lines is not looked at.
  doc.Tracks[0].Header.StringCount = 4;
  test::SetFrets(test::BeatOf(doc, 0, 0, 0), {{0, ""}, {5, "X"}});
  EXPECT_EQ(PickPercussionNote(doc, 0, 0, 0), 0);

  EXPECT_THROW(PickPercussionNote(doc, 0, 0, 1), IndexError);
  EXPECT_THROW(BeatHasPercussionNote(doc, 2, 0, 0, 4), IndexError);
  doc.Tracks[0].Header.StringCount = 8;
  EXPECT_THROW(FindPercussionNoteString(doc, 0, 0, 0, 4), IndexError);
}

}  // namespace
}  // namespace fl
