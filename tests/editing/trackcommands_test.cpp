// The Track menu, the jumps of Go > Go To, and the fingering and dynamics of the Note menu.
#include <gtest/gtest.h>

#include "editing/trackproperties.h"
#include "editortest.h"

namespace fl {
namespace {

using test::Editor;
using test::Frets;

// Three tracks named A, B and C, each on its own channel.
Document ThreeTracks() {
  // Builds on a two-bar tab song; the bar tests below place the cursor on bar 1.
  Document doc = test::TabSong(2);
  // Resizing copies track 0 into tracks 1 and 2, so all three share the same bars and settings
  // until the loop below changes name and channel.
  doc.Tracks.resize(3, doc.Tracks[0]);
  for (int t = 0; t < 3; ++t) {
    // 'A' + t gives the one-letter names A, B and C, so Names() spells the track order as a string
    // such as "ABC".
    doc.Tracks[static_cast<std::size_t>(t)].Header.Name = std::string(1, static_cast<char>('A' + t));
    // Each track's channel equals its first index, so a channel shows which track ended up where
    // after a delete or a move.
    doc.Tracks[static_cast<std::size_t>(t)].Header.Channel = static_cast<std::int16_t>(t);
  }
  return doc;
}

// Joins the one-letter names without separators, so a three-track song reads as "ABC".
std::string Names(const Document& doc) {
  std::string s;
  for (const Track& t : doc.Tracks) s += t.Header.Name;
  return s;
}

// Every move must land on bar 0 and string 0 of the target track, run the "track changed"
// follow-up, draw once and add no undo step.
TEST(TrackMenu, MovesBetweenTracksStartAtTheTrackStart) {
  struct Case {
    const char* name;
    int track;
    // A pointer to a member function, so each case calls a different menu handler on a freshly
    // built editor.
    void (EditCommands::*command)();
    int expect;
    // In this table only First leaves the assistant open; every other move logs "close assistant".
    bool closesAssistant;
  };
  // The two edge cases stay on their track yet still run the follow-up and the draw.
  const Case cases[] = {
      {"First", 2, &EditCommands::mnuTrackFirst_Click, 0, false},
      {"Previous", 2, &EditCommands::mnuTrackPrevious_Click, 1, true},
      {"Previous at track 0", 0, &EditCommands::mnuTrackPrevious_Click, 0, true},
      {"Next", 0, &EditCommands::mnuTrackNext_Click, 1, true},
      {"Next at the last track", 2, &EditCommands::mnuTrackNext_Click, 2, true},
      {"Last", 0, &EditCommands::mnuTrackLast_Click, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Editor e(ThreeTracks());
    e.edit.CursorTrack = static_cast<std::int16_t>(c.track);
    // Puts the cursor on bar 1, beat 0, string 3, away from the bar 0 and string 0 that each move
    // must reset to.
    e.Place(1, 0, 3);
    (e.commands.*c.command)();
    EXPECT_EQ(e.edit.CursorTrack, c.expect);
    EXPECT_EQ(e.edit.CursorBar, 0);
    EXPECT_EQ(e.edit.CursorString, 0);
    // The window logs its calls by name; a move either closes the assistant or calls nothing.
    EXPECT_EQ(e.window.calls, c.closesAssistant ? std::vector<std::string>{"close assistant"} : std::vector<std::string>{});
    EXPECT_EQ(e.window.followUps, std::vector<std::string>{"track changed"});
    EXPECT_EQ(e.window.draws, 1);
    // Cursor moves are not undo steps.
    EXPECT_EQ(e.Steps(), 0);
  }
  // They ask the lock like any edit.
  Editor locked(ThreeTracks());
  // With a password on the song, the move is refused after the "password" call and the cursor
  // stays on track 0.
  locked.doc.Info.HasPassword = kTrue;
  locked.commands.mnuTrackNext_Click();
  EXPECT_EQ(locked.window.calls, std::vector<std::string>{"password"});
  EXPECT_EQ(locked.edit.CursorTrack, 0);
}

TEST(TrackMenu, DeleteAsksByNameAndRemovesTheCursorTrack) {
  struct Case {
    const char* name;
    int track;
    const char* left;
  };
  const Case cases[] = {{"the first of three", 0, "BC"}, {"the last of three", 2, "AB"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Editor e(ThreeTracks());
    // A goto point on the track being deleted, which is why the delete must also refresh the goto
    // points.
    e.Beats(1, c.track)[0].GotoPoint = "gone";
    e.edit.CursorTrack = static_cast<std::int16_t>(c.track);
    e.Place(1, 0, 2);
    // The snapshot that undo must restore exactly.
    const Document before = e.doc;
    // The prompter is given its answer before the command asks.
    e.ask.answer(PromptAnswer::Yes);
    e.commands.mnuTrackDelete_Click();
    // The question names the cursor track, e.g. track 2 gives "delete 'C'?".
    EXPECT_EQ(e.ask.shown().at(0).text, std::string("delete '") + static_cast<char>('A' + c.track) + "'?");
    EXPECT_EQ(Names(e.doc), c.left);
    // Deleting track 0 leaves C at index 1 with channel 2; deleting track 2 leaves B there with
    // channel 1.
    EXPECT_EQ(e.doc.Tracks[1].Header.Channel, before.Tracks[c.track == 0 ? 2 : 1].Header.Channel)
        << "the tracks keep their channels";
    // The first four cursor fields must all be 0; the other three are compared with themselves and
    // so are not checked.
    EXPECT_EQ(e.edit, (EditState{0, 0, 0, 0, e.edit.CursorDrumRow, e.edit.CursorInTab, e.edit.RelayoutNeeded}));
    EXPECT_EQ(e.window.calls, std::vector<std::string>{"close assistant"});
    EXPECT_EQ(e.window.followUps, (std::vector<std::string>{"track changed", "goto points"}));
    EXPECT_EQ(e.window.draws, 1);
    // One undo brings back the deleted track, its goto point and the channels as they were.
    e.files.mnuEditUndo_Click();
    EXPECT_EQ(e.doc, before);
  }
  // Answering No deletes nothing.
  Editor no(ThreeTracks());
  no.ask.answer(PromptAnswer::No);
  no.commands.mnuTrackDelete_Click();
  EXPECT_EQ(Names(no.doc), "ABC");
  EXPECT_EQ(no.window.calls, std::vector<std::string>{"close assistant"}) << "closed all the same";

  // A default editor holds one track, which cannot be deleted: an information message is shown, OK
  // dismisses it and nothing is drawn.
  Editor only;
  only.ask.answer(PromptAnswer::OK);
  only.commands.mnuTrackDelete_Click();
  EXPECT_EQ(only.doc.Tracks.size(), 1u);
  EXPECT_EQ(only.ask.shown().at(0).icon, PromptIcon::Information);
  EXPECT_EQ(only.window.draws, 0);
}

TEST(TrackMenu, MoveUpAndDownCarryTheCursor) {
  // Track B sits in the middle, so it can move both down and up.
  Editor e(ThreeTracks());
  e.edit.CursorTrack = 1;
  e.Place(1, 0, 4);
  const Document before = e.doc;
  e.commands.mnuTrackMoveDown_Click();
  EXPECT_EQ(Names(e.doc), "ACB");
  // Channel 1 was B's, so B now at index 2 shows that the whole track moved.
  EXPECT_EQ(e.doc.Tracks[2].Header.Channel, 1) << "with all its settings";
  EXPECT_EQ(e.edit.CursorTrack, 2);
  EXPECT_EQ(e.edit.CursorBar, 1);
  EXPECT_EQ(e.edit.CursorString, 4);
  EXPECT_TRUE(e.window.calls.empty()) << "the assistant stays";
  EXPECT_TRUE(e.window.followUps.empty()) << "no track change";
  // One layout is requested, recorded as 1, instead of a track change.
  EXPECT_EQ(e.window.layouts, std::vector<int>{1});
  e.commands.mnuTrackMoveDown_Click();  // the last track: nothing
  EXPECT_EQ(Names(e.doc), "ACB");
  // Moving B back up must restore the document exactly and carry the cursor to track 1.
  e.commands.mnuTrackMoveUp_Click();
  EXPECT_EQ(e.doc, before);
  EXPECT_EQ(e.edit.CursorTrack, 1);
  // The refused move at the last track adds no step, so two moves count 2.
  EXPECT_EQ(e.Steps(), 2) << "a step for each move";
}

TEST(TrackMenu, PropertiesAndAddCloseTheAssistantFirst) {
  Editor e;
  // Only the dialogs listed here can be opened by the test window.
  e.window.available = {EditDialog::TrackProperties, EditDialog::AddTrack};
  e.commands.mnuTrackProperties_Click();
  e.commands.mnuTrackAdd_Click();
  // Each command logs "close assistant" before its "dialog" call.
  EXPECT_EQ(e.window.calls, (std::vector<std::string>{"close assistant", "dialog", "close assistant", "dialog"}));
}

TEST(TrackProperties, TheWindowOpensWithTheTracksSettings) {
  Track melodic = test::TabSong().Tracks[0];
  melodic.Header.Name = "Lead";
  melodic.Header.Capo = 15;  // above the capo list's 12: shown and kept as it is
  // Only the sixth string is lowered, by two.
  melodic.Header.TuningOffset = {0, 0, 0, 0, 0, -2, 0};
  // Seven strings shows as StringsPosition 3, the count less 4.
  melodic.Header.StringCount = 7;
  melodic.Header.Instrument = 29;
  melodic.Header.Channel = 10;
  melodic.Header.EffectChannel = 11;
  melodic.Header.Volume = 90;
  melodic.Header.ChordVolume = 70;
  melodic.ShowTreble = kFalse;
  melodic.ShowBass = kTrue;
  melodic.ShowTab = kFalse;
  melodic.Header.Lyrics.Line5 = "la";
  // FillTrackProperties turns the stored track settings into the window's list positions and box
  // states.
  const TrackPropertiesFill f = FillTrackProperties(melodic);
  EXPECT_FALSE(f.Percussion);
  EXPECT_EQ(f.Name, "Lead");
  EXPECT_EQ(f.CapoPosition, 15);
  // Each tuning position is the offset plus 12: offset 0 gives 12 and -2 gives 10.
  EXPECT_EQ(f.TuningPositions, (std::array<int, 7>{12, 12, 12, 12, 12, 10, 12}));
  EXPECT_EQ(f.StringsPosition, 3);
  EXPECT_EQ(f.InstrumentPosition, 29);
  EXPECT_EQ(f.ChannelPosition, 10);
  EXPECT_EQ(f.EffectChannelPosition, 11);
  EXPECT_EQ(f.Volume, 90);
  EXPECT_EQ(f.ChordVolume, 70);
  EXPECT_TRUE(f.BassStaff);
  EXPECT_FALSE(f.TrebleStaff || f.TabStaff || f.NotationStaff);
  // Lyric Line5 lands in Lyrics[4], the lines counted from zero.
  EXPECT_EQ(f.Lyrics[4], "la");

  // On a drum track ShowTreble feeds NotationStaff and ShowTab feeds TabStaff.
  Track drums = test::DrumSong().Tracks[0];
  drums.ShowTreble = kTrue;
  drums.ShowTab = kTrue;
  drums.Header.Capo = 3;
  const TrackPropertiesFill d = FillTrackProperties(drums);
  EXPECT_TRUE(d.Percussion);
  EXPECT_TRUE(d.NotationStaff && d.TabStaff);
  EXPECT_FALSE(d.TrebleStaff) << "the melodic panel is left as the window made it";
  // The stored capo of 3 is not shown for drums; both positions read 0.
  EXPECT_EQ(d.CapoPosition, 0);
  EXPECT_EQ(d.StringsPosition, 0);
}

TEST(GotoPoints, AJumpGoesByTheItemsCaption) {
  Editor e(ThreeTracks());
  e.Beats(1, 1)[0].GotoPoint = "Intro";
  // Bar 0 of track 0 gets two beats so that the point sits on beat 1, not beat 0.
  e.Beats(0, 0) = {Frets(2, {}), Frets(2, {})};
  e.Beats(0, 0)[1].GotoPoint = "Solo";
  e.Beats(1, 2)[0].GotoPoint = "Solo";  // a second point of that name
  // Track 1 gets four strings, so a cursor on string 5 has to come down onto that track.
  e.doc.Tracks[1].Header.StringCount = 4;
  e.doc.Info.HasPassword = kTrue;  // jumps ask nothing
  // The cursor starts on string 5 of track 0.
  e.Place(0, 0, 5);
  // The points in order: track 0 bar 0 "Solo", track 1 bar 1 "Intro", track 2 bar 1 "Solo".
  ASSERT_EQ(GotoPointNames(e.doc), (std::vector<std::string>{"Solo", "Intro", "Solo"})) << "tracks before bars";
  // Item 1 is "Intro", on track 1 bar 1; string 5 comes down to 3, the top of its four strings.
  e.commands.mnuGoGoTos_Click(1);
  EXPECT_EQ(e.edit.CursorTrack, 1);
  EXPECT_EQ(e.edit.CursorBar, 1);
  EXPECT_EQ(e.edit.CursorBeat, 0);
  EXPECT_EQ(e.edit.CursorString, 3) << "on a string the track has";
  EXPECT_EQ(e.window.layouts, std::vector<int>{1});
  // Item 2 reads "Solo", which is found first on track 0 beat 1; the string stays 3.
  e.commands.mnuGoGoTos_Click(2);
  EXPECT_EQ(e.edit.CursorTrack, 0) << "a repeated name finds its first point";
  EXPECT_EQ(e.edit.CursorBeat, 1);
  EXPECT_EQ(e.edit.CursorString, 3);

  // The menu now shows a single caption, so item 5 is past its end.
  e.window.gotoCaptions = std::vector<std::string>{"Intro"};
  e.commands.mnuGoGoTos_Click(5);
  // Had the jump gone to "Intro", the cursor would be on track 1; staying on track 0 beat 1 is the
  // first point of the song.
  EXPECT_EQ(e.edit.CursorTrack, 0) << "past the items: the song's first point";
  EXPECT_EQ(e.edit.CursorBeat, 1);
  e.window.gotoCaptions = std::vector<std::string>{"Gone"};
  const int draws = e.window.draws;
  // The only caption names no point in the song.
  e.commands.mnuGoGoTos_Click(0);
  EXPECT_EQ(e.window.draws, draws) << "no point of that name: nothing";
  EXPECT_TRUE(e.window.calls.empty());
  EXPECT_TRUE(e.window.followUps.empty()) << "a jump runs no track change";
  // Jumps add no undo step.
  EXPECT_EQ(e.Steps(), 0);
}

TEST(Fingering, TheSameFingerTakesTheMarkAway) {
  struct Case {
    const char* name;
    bool left;
    std::int16_t index;
    // leftBefore is the left mark before the click; the right mark always starts at 2.
    std::int32_t leftBefore, leftAfter, rightAfter;
  };
  // Item i sets the mark i + 1: left item 0 gives 1 and item 2 gives 3; clicking the value already
  // stored clears it to 0.
  const Case cases[] = {
      {"T marks the thumb", true, 0, 0, 1, 2},
      {"T again takes it away", true, 0, 1, 0, 2},
      {"2 replaces the thumb", true, 2, 1, 3, 2},
      {"M sets the right hand only", false, 2, 4, 4, 3},
      {"I again takes the right mark away", false, 1, 0, 0, 0},
      {"an item past the last changes nothing", true, 5, 4, 4, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Editor e;
    Note& n = e.Beats()[0].Notes[0];  // an empty string takes marks too
    n.LeftFinger = c.leftBefore;
    // Right mark 2 is what right-hand item 1 sets, so that case clears it.
    n.RightFinger = 2;
    // The hand decides which of the two menu handlers runs.
    c.left ? e.commands.mnuNoteLHFS_Click(c.index) : e.commands.mnuNoteRHFS_Click(c.index);
    EXPECT_EQ(e.CursorNote().LeftFinger, c.leftAfter);
    EXPECT_EQ(e.CursorNote().RightFinger, c.rightAfter);
    // One draw even when the item changes nothing.
    EXPECT_EQ(e.window.draws, 1);
  }
}

TEST(Volumes, ItemsSetTheDynamicAndTheWholeChordCopiesIt) {
  // Each pair is a menu item and the code it stores; item 3 stores 0, which the note already
  // holds.
  const std::pair<std::int16_t, std::int32_t> items[] = {{0, 3}, {2, 1}, {3, 0}, {4, 4}, {7, 7}};
  for (const auto& [index, code] : items) {
    SCOPED_TRACE(index);
    Editor e;
    // A dead-note fret still takes a dynamic.
    e.Beats()[0].Notes[0].Fret = "x";
    e.commands.mnuNoteVolumes_Click(index);
    EXPECT_EQ(e.CursorNote().Volume, code);
    EXPECT_EQ(e.window.draws, 1);
    // Only a code that differs from the note's 0 adds an undo step.
    EXPECT_EQ(e.Steps(), code != 0 ? 1 : 0) << "choosing the dynamic it has is no change";
  }
  // With typing auditioned, the beat sounds once.
  Editor heard;
  heard.settings.PlayNotesWhileTyping = true;
  // A single fretted note on string 0, so the beat has something to sound.
  heard.Beats() = {Frets(2, {{0, "5"}})};
  // Item 0 changes the code, so the beat is auditioned and the rig records messages.
  heard.commands.mnuNoteVolumes_Click(0);
  EXPECT_FALSE(heard.rig.Messages().empty());

  Editor chord;
  chord.settings.PlayNotesWhileTyping = true;
  // Four strings, so notes 4 to 6 lie beyond the track's count.
  chord.doc.Tracks[0].Header.StringCount = 4;
  // Every note starts at 6, so only copied notes change.
  for (Note& n : chord.Beats()[0].Notes) n.Volume = 6;
  // The cursor sits on string 1, whose dynamic is copied.
  chord.Place(0, 0, 1);
  chord.Beats()[0].Notes[1].Volume = 2;  // on an empty string
  chord.commands.mnuNoteVolumesWholeChord_Click();
  std::vector<std::int32_t> volumes;
  for (const Note& n : chord.Cursor().Notes) volumes.push_back(n.Volume);
  // Strings 0 to 3 take the 2 of string 1; the three notes past the count keep 6.
  EXPECT_EQ(volumes, (std::vector<std::int32_t>{2, 2, 2, 2, 6, 6, 6})) << "the track's four strings";
  // Copying to the whole chord sounds nothing even with auditioning on.
  EXPECT_TRUE(chord.rig.Messages().empty()) << "nothing sounds";
  // The whole copy is one undo step.
  EXPECT_EQ(chord.Steps(), 1);
}

}  // namespace
}  // namespace fl
