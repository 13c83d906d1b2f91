// Enter in the notation staff of a tablature track, and the staff recommendation after arrow keys.
#include <gtest/gtest.h>

#include "editortest.h"

namespace fl {
namespace {

using test::Editor;
using test::Frets;

// One Enter in the notation staff: the track's capo and string 5's tuning offset, the (string,
// fret) pairs written on beat 0 beforehand, the pitch row under the cursor, every non-empty fret
// expected afterwards and the string the cursor should end on.
struct ToggleCase {
  const char* name;
  std::int16_t capo;
  std::int16_t offset5;  // tuning offset of string 5
  std::vector<std::pair<int, const char*>> notes;
  std::int16_t row;
  std::vector<std::pair<int, const char*>> after;  // every string's fret that is not empty
  int cursorString;
};

TEST(NoteToggle, EnterPutsTheRowsPitchOnAStringOrTakesItOff) {
  const ToggleCase cases[] = {
      {"52 goes to string 3 at fret 2", 0, 0, {}, 52, {{3, "2"}}, 3},
      {"64 goes to string 0 at fret 0", 0, 0, {}, 64, {{0, "0"}}, 0},
      {"94 is out of every string's reach", 0, 0, {}, 94, {}, 0},
      {"93 is fret 29 of string 0", 0, 0, {}, 93, {{0, "29"}}, 0},
      {"an occupied string is passed over", 0, 0, {{0, "7"}}, 64, {{0, "7"}, {1, "5"}}, 1},
      {"the last string sounding the row loses its note", 0, 0, {{0, "0"}, {1, "5"}}, 64, {{0, "0"}}, 0},
      {"every string that reaches the row is taken", 0, 0, {{0, "9"}, {1, "9"}, {2, "9"}, {3, "9"}, {4, "9"}, {5, "9"}},
       40, {{0, "9"}, {1, "9"}, {2, "9"}, {3, "9"}, {4, "9"}, {5, "9"}}, 0},
      {"with capo 2, 52 is the open string 3", 2, 0, {}, 52, {{3, "0"}}, 3},
      {"with capo 2 a note sounding 54 is taken off by 54", 2, 0, {{3, "2"}}, 54, {}, 0},
      {"a lowered string 5 reaches 38", 0, -2, {}, 38, {{5, "0"}}, 5},
  };
  // Each case starts from a fresh song and editor, so no note, capo or offset carries over. The
  // cases trace the tuning: string 0 sounds 64 open and 93 at fret 29, so 94 finds no string;
  // string 3 at fret 2 sounds 52, and with capo 2 the same 52 is fret 0, since frets are counted
  // from the capo.
  for (const ToggleCase& c : cases) {
    SCOPED_TRACE(c.name);
    Document song = test::TabSong();
    song.Tracks[0].Header.Capo = c.capo;
    song.Tracks[0].Header.TuningOffset[5] = c.offset5;
    // Beat 0 is emptied so that only the case's own notes are on it.
    song.Tracks[0].Bars[0].Beats()[0] = Frets(2, {});
    for (const auto& [s, f] : c.notes) song.Tracks[0].Bars[0].Beats()[0].Notes[static_cast<std::size_t>(s)].Fret = f;
    Editor e(song);
    // CursorInTab 0 puts the cursor in the notation staff, where CursorDrumRow holds the pitch of
    // the row rather than a drum.
    e.edit.CursorInTab = 0;
    e.edit.CursorDrumRow = c.row;
    e.Key(kKeyEnter);
    std::vector<std::pair<int, const char*>> frets;
    // Only the count of non-empty strings is gathered here; comparing it with the expected list
    // catches a note on a string the case does not name, which the per-string checks below would
    // miss.
    for (int s = 0; s < 7; ++s) {
      if (!e.Fret(0, 0, s).empty()) frets.emplace_back(s, nullptr);
    }
    ASSERT_EQ(frets.size(), c.after.size());
    for (const auto& [s, f] : c.after) EXPECT_EQ(e.Fret(0, 0, s), f) << "string " << s;
    EXPECT_EQ(e.edit.CursorString, c.cursorString);
    // A change must leave exactly one undo step and no change none, as for 94 or when every string
    // that reaches the row is already taken.
    EXPECT_EQ(e.Steps(), e.doc == song ? 0 : 1);
  }
}

TEST(NoteToggle, ASecondEnterUndoesTheFirstWhateverTheCapo) {
  // Each capo runs on a fresh song: the first Enter must write a note that sounds 60 wherever the
  // capo moves its fret, and the second must find that note by its pitch and take it off, leaving
  // the document equal to the original.
  for (std::int16_t capo : {0, 2, 5}) {
    SCOPED_TRACE(capo);
    Document song = test::TabSong();
    song.Tracks[0].Header.Capo = capo;
    Editor e(song);
    e.edit.CursorInTab = 0;
    e.edit.CursorDrumRow = 60;
    e.Key(kKeyEnter);
    EXPECT_EQ(NotePitch(e.doc, 0, 0, 0, e.edit.CursorString), "60") << "the note written sounds the row";
    e.Key(kKeyEnter);
    EXPECT_EQ(e.doc, song);
  }
}

TEST(StaffRecommendation, OffersTheMissingStaffAfterAnArrowKey) {
  // A bass-only track with a note of pitch 81 on the next beat.
  Document song = test::TabSong();
  song.Tracks[0].ShowTreble = kFalse;
  song.Tracks[0].ShowBass = kTrue;
  // Beat 1's string 0 at fret 17 sounds 64 + 17 = 81; beat 2 holds a dead note on string 5, and
  // beat 3 has string 5 at fret 2, which sounds 42 and sits inside the bass staff.
  song.Tracks[0].Bars[0].Beats() = {Frets(2, {}), Frets(2, {{0, "17"}}), Frets(2, {{5, "x"}}), Frets(2, {{5, "2"}})};
  {
    SCOPED_TRACE("Yes adds the treble staff and lays the pages out anew");
    Editor e(song);
    e.settings.RecommendStaffAddition = true;
    // Answers are queued before the key, in the order the prompts ask for them; the Right arrow
    // from beat 0 lands on the 81.
    e.ask.answer(PromptAnswer::Yes);
    e.Key(kKeyRight);
    ASSERT_EQ(e.ask.shown().size(), 1u);
    EXPECT_EQ(e.ask.shown()[0].text, "treble?");
    EXPECT_EQ(e.ask.shown()[0].title, "Error");
    EXPECT_EQ(e.ask.shown()[0].buttons, PromptButtons::YesNo);
    EXPECT_EQ(e.ask.shown()[0].icon, PromptIcon::Question);
    EXPECT_TRUE(IsTrue(e.doc.Tracks[0].ShowTreble));
    // One new layout: adding the staff changes the pages.
    EXPECT_EQ(e.window.layouts, std::vector<int>{1});
  }
  {
    SCOPED_TRACE("No, then Yes: the recommendation is switched off");
    Editor e(song);
    e.settings.RecommendStaffAddition = true;
    // No refuses the staff, and the following Yes answers the second question, so two prompts are
    // shown and the setting ends up off.
    e.ask.answer(PromptAnswer::No).answer(PromptAnswer::Yes);
    e.Key(kKeyRight);
    ASSERT_EQ(e.ask.shown().size(), 2u);
    EXPECT_EQ(e.ask.shown()[1].text, "stop asking?");
    EXPECT_EQ(e.ask.shown()[1].title, "Checker");
    EXPECT_FALSE(e.settings.RecommendStaffAddition);
    EXPECT_FALSE(IsTrue(e.doc.Tracks[0].ShowTreble));
    // Leaving the beat and coming back would ask again if the setting were still on.
    e.Key(kKeyLeft);
    e.Key(kKeyRight);
    EXPECT_EQ(e.ask.shown().size(), 2u) << "nothing asked any more";
  }
  {
    SCOPED_TRACE("a Shift arrow, a dead note or an ordinary pitch asks nothing");
    Editor e(song);
    e.settings.RecommendStaffAddition = true;
    // None of the three moves may ask anything: the Shift arrow (mask 1), landing on the dead
    // note, and landing on 42, which the bass staff already shows.
    e.Place(0, 2, 0);
    e.Key(kKeyUp, 1);  // the cursor stays on string 0 ... of a beat with no note there
    e.Place(0, 1, 5);
    e.Key(kKeyRight);  // onto the dead note
    e.Key(kKeyRight);  // onto 42 on the bass staff
    EXPECT_TRUE(e.ask.shown().empty());
  }
  {
    SCOPED_TRACE("below 36 on a treble-only track offers the bass staff");
    Document low = test::TabSong();
    // A seventh string gives the track a note low enough for the bass staff; the cursor starts on
    // that string at beat 0, so Right lands on beat 1's open string 6.
    low.Tracks[0].Header.StringCount = 7;
    low.Tracks[0].Bars[0].Beats() = {Frets(2, {}), Frets(2, {{6, "0"}})};
    Editor e(low);
    e.settings.RecommendStaffAddition = true;
    e.Place(0, 0, 6);
    e.ask.answer(PromptAnswer::Yes);
    e.Key(kKeyRight);
    ASSERT_EQ(e.ask.shown().size(), 1u);
    EXPECT_EQ(e.ask.shown()[0].text, "bass?");
    EXPECT_TRUE(IsTrue(e.doc.Tracks[0].ShowBass));
  }
}

}  // namespace
}  // namespace fl
