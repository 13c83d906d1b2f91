// The rules of the track windows: what the track properties window writes back, its lists and the
// rules between its boxes; the new track of the add-track window and its place; the transposing
// of chosen tracks; the drums of the percussion line editor and the percussion assistant's place.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editing/addtrack.h"
#include "editing/percussionlines.h"
#include "editing/trackproperties.h"
#include "editing/trackpropertiesapply.h"
#include "editing/transposetracks.h"
#include "editortest.h"

namespace fl {
namespace {

using test::Frets;

// The controls as the window leaves them after its opening: each list on the item of the stored
// value, or on none when the list has no item for it.
TrackPropertiesEntries AsOpened(const TrackPropertiesFill& f) {
  // A position within [0, items) stays as it is; a negative one, or one at or past the count,
  // becomes -1, meaning no item chosen.
  const auto item = [](int position, int items) { return position >= 0 && position < items ? position : -1; };
  TrackPropertiesEntries e;
  e.Name = f.Name;
  e.Lyrics = f.Lyrics;
  e.StringsItem = item(f.StringsPosition, kStringsItems);
  e.Reverb = f.Reverb;
  e.NotationStaff = f.NotationStaff;
  e.DrumTabStaff = f.Percussion && f.TabStaff;
  // The drum panel and the melodic panel both start from the same volume.
  e.DrumVolume = f.Volume;
  e.TrebleStaff = f.TrebleStaff;
  e.BassStaff = f.BassStaff;
  e.TabStaff = !f.Percussion && f.TabStaff;
  e.OctaveUp = f.OctaveUp;
  e.OctaveDown = f.OctaveDown;
  e.Volume = f.Volume;
  e.ChordVolume = f.ChordVolume;
  // The instrument list has 128 items, the instrument number used as the index.
  e.InstrumentItem = item(f.InstrumentPosition, 128);
  // Channels go through ChannelItemOf, as the channel list has no item for 9.
  e.ChannelItem = ChannelItemOf(f.ChannelPosition);
  e.EffectChannelItem = ChannelItemOf(f.EffectChannelPosition);
  e.CapoItem = item(f.CapoPosition, kCapoItems);
  // All seven tuning lists are filled, whatever the string count.
  for (std::size_t i = 0; i < 7; ++i) e.TuningItems[i] = item(f.TuningPositions[i], kTuningItems);
  return e;
}

// A guitar track with a name, a lyric line, channels, capo, one lowered string, instrument, reverb
// and bass staff set, so losing any of them on write-back shows.
Track GuitarTrack() {
  Track t = test::TabSong().Tracks[0];
  t.Header.Name = "Lead";
  t.Header.Lyrics.Line3 = "third line";
  t.Header.Channel = 2;
  t.Header.EffectChannel = 3;
  t.Header.Capo = 3;
  t.Header.TuningOffset = {0, 0, 0, 0, 0, -2, 0};
  t.Header.Instrument = 29;
  t.Header.InstrumentName = "E. Guitar (OD)";
  t.Header.Reverb = kTrue;
  t.ShowBass = kTrue;
  return t;
}

// Filling the window and pressing OK unchanged must leave the track equal, even for values the
// lists have no item for.
TEST(TrackPropertiesApply, OkOnAnUntouchedWindowKeepsTheTrack) {
  struct Case {
    const char* name;
    std::function<void(Track&)> setup;
  };
  const Case cases[] = {
      {"a guitar track", [](Track&) {}},
      {"channel 10", [](Track& t) { t.Header.Channel = 10; }},
      {"channel 15 and effects on 15", [](Track& t) { t.Header.Channel = 15; t.Header.EffectChannel = 15; }},
      {"channel 9, which the lists do not have", [](Track& t) { t.Header.Channel = 9; t.Header.EffectChannel = 9; }},
      {"a capo the capo check put on fret 20", [](Track& t) { t.Header.Capo = 20; }},
      {"offsets at both ends of the lists", [](Track& t) { t.Header.TuningOffset = {12, -12, 0, 0, 0, 0, 0}; }},
      {"offsets a damaged file gave", [](Track& t) { t.Header.TuningOffset = {30, -40, 0, 0, 0, 0, 0}; }},
      {"seven strings", [](Track& t) { t.Header.StringCount = 7; t.Header.TuningOffset[6] = -1; }},
      {"an instrument number no list has", [](Track& t) { t.Header.Instrument = 300; t.Header.InstrumentName = "?"; }},
      {"octave down", [](Track& t) { t.Header.OctaveDown = kTrue; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Track track = GuitarTrack();
    c.setup(track);
    const Track before = track;
    // Fill, the opening state of the controls, then apply: the whole round trip under test.
    ApplyTrackProperties(track, AsOpened(FillTrackProperties(track)));
    EXPECT_EQ(track, before);
  }
}

TEST(TrackPropertiesApply, APercussionTrackStaysOnChannel9AndLosesItsReverb) {
  Track track = test::DrumSong().Tracks[0];
  track.Header.Channel = 4;  // as a damaged file may give it
  track.Header.Reverb = kTrue;
  track.Header.Volume = 100;
  // Opens the percussion panel with channel 4 and reverb stored on the track.
  TrackPropertiesEntries e = AsOpened(FillTrackProperties(track));
  EXPECT_FALSE(e.Reverb) << "the reverb box is on the other panel and stays clear";
  e.StringsItem = 1;  // five lines
  // The notation box is written to ShowTreble on a drum track.
  e.NotationStaff = true;
  ApplyTrackProperties(track, e);
  // Whatever channel was stored, a percussion track is written back on 9.
  EXPECT_EQ(track.Header.Channel, 9);
  EXPECT_EQ(track.Header.Reverb, kFalse);
  EXPECT_EQ(track.Header.StringCount, 5);
  EXPECT_EQ(track.Header.Volume, 100) << "vbVol's range goes to 127";
  EXPECT_EQ(track.ShowTreble, kTrue);
}

TEST(TrackPropertiesApply, WritesWhatTheListsShow) {
  struct Case {
    const char* name;
    std::function<void(TrackPropertiesEntries&)> edit;
    std::function<void(const Track&)> expect;
  };
  const Case cases[] = {
      {"four strings write only four offsets",
       [](TrackPropertiesEntries& e) {
         // Item 0 means four strings.
         e.StringsItem = 0;
         // Each item less 12 is the offset, so 13 to 16 give 1 to 4; the items of strings 5 to 7
         // are ignored and their offsets 0, -2 and 0 stay.
         e.TuningItems = {13, 14, 15, 16, 0, 0, 0};
       },
       [](const Track& t) {
         EXPECT_EQ(t.Header.StringCount, 4);
         EXPECT_EQ(t.Header.TuningOffset, (std::array<std::int16_t, 7>{1, 2, 3, 4, 0, -2, 0}));
       }},
      {"the channel item after 8 is 10", [](TrackPropertiesEntries& e) { e.ChannelItem = 9; e.EffectChannelItem = 14; },
       [](const Track& t) {
         // The list skips 9, so item 9 is channel 10 and item 14 is channel 15.
         EXPECT_EQ(t.Header.Channel, 10);
         EXPECT_EQ(t.Header.EffectChannel, 15);
       }},
      {"an instrument takes its list name", [](TrackPropertiesEntries& e) { e.InstrumentItem = 33; },
       [](const Track& t) {
         // Item 33 stores instrument 33 and takes its name from the instrument list.
         EXPECT_EQ(t.Header.Instrument, 33);
         EXPECT_EQ(t.Header.InstrumentName, "Fingered Bass");
       }},
      {"no instrument chosen: A. Guitar (Steel)", [](TrackPropertiesEntries& e) { e.InstrumentItem = -1; },
       [](const Track& t) {
         // On a track whose instrument 29 the list does hold, an unchosen list writes instrument
         // 25 and its list name.
         EXPECT_EQ(t.Header.Instrument, 25);
         EXPECT_EQ(t.Header.InstrumentName, "A. Guitar (Steel)");
       }},
      {"a capo chosen from the list replaces one the list lacked", [](TrackPropertiesEntries& e) { e.CapoItem = 5; },
       [](const Track& t) { EXPECT_EQ(t.Header.Capo, 5); }},
      {"texts, staves, octave and volumes",
       [](TrackPropertiesEntries& e) {
         e.Name = "Rhythm";
         e.Lyrics[4] = "fifth";
         e.Reverb = false;
         e.TrebleStaff = false;
         e.BassStaff = false;
         e.OctaveUp = true;
         e.Volume = 41;
         e.ChordVolume = 12;
       },
       [](const Track& t) {
         EXPECT_EQ(t.Header.Name, "Rhythm");
         // Line3 stays while Lyrics[4] writes Line5.
         EXPECT_EQ(t.Header.Lyrics.Line3, "third line");
         EXPECT_EQ(t.Header.Lyrics.Line5, "fifth");
         EXPECT_EQ(t.Header.Reverb, kFalse);
         EXPECT_EQ(t.ShowTreble, kFalse);
         EXPECT_EQ(t.ShowBass, kFalse);
         // TabStaff was left on, so ShowTab stays set.
         EXPECT_EQ(t.ShowTab, kTrue);
         EXPECT_EQ(t.Header.OctaveUp, kTrue);
         EXPECT_EQ(t.Header.Volume, 41);
         EXPECT_EQ(t.Header.ChordVolume, 12);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Track track = GuitarTrack();
    // Capo 20 opens the capo list unchosen in every case.
    track.Header.Capo = 20;
    // Notes on strings 4 and 5, counted from zero, which the four-string case no longer counts.
    track.Bars[0].Beats()[0] = Frets(2, {{4, "3"}, {5, "5"}});
    const Bar bar = track.Bars[0];
    TrackPropertiesEntries e = AsOpened(FillTrackProperties(track));
    c.edit(e);
    ApplyTrackProperties(track, e);
    c.expect(track);
    EXPECT_EQ(track.Bars[0], bar) << "no beat changes, not even on strings no longer counted";
  }
}

TEST(TrackPropertiesLists, HoldTheNotesChannelsAndNumbersOfTheirItems) {
  // String 0's 25 items run from an octave down to an octave up; item 12, the open note, has no
  // sign.
  const std::vector<std::string> highE = {"-E", "-F", "-F#", "-G", "-G#", "-A", "-A#", "-B", "-C",
                                          "-C#", "-D", "-D#", "E", "+F", "+F#", "+G", "+G#", "+A",
                                          "+A#", "+B", "+C", "+C#", "+D", "+D#", "+E"};
  EXPECT_EQ(TuningListItems(0), highE);
  // String 6 gets the same layout around B.
  const std::vector<std::string> lowB = TuningListItems(6);
  ASSERT_EQ(lowB.size(), 25u);
  EXPECT_EQ(lowB[0], "-B");
  EXPECT_EQ(lowB[12], "B");
  EXPECT_EQ(lowB[24], "+B");
  // Fifteen items, 9 left out.
  EXPECT_EQ(ChannelListItems(),
            (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "10", "11", "12", "13", "14", "15"}));
  // Channels 0 to 8 are their own item, 10 to 15 are one less, and 9 or anything past 15 give -1.
  EXPECT_EQ(ChannelItemOf(9), -1);
  EXPECT_EQ(ChannelItemOf(10), 9);
  EXPECT_EQ(ChannelItemOf(15), 14);
  EXPECT_EQ(ChannelItemOf(16), -1);
  // The item index is the string count less 4.
  EXPECT_EQ(StringsListItems(), (std::vector<std::string>{"4", "5", "6", "7"}));
  EXPECT_EQ(CapoListItems().back(), "12");
  const std::vector<std::string> instruments = InstrumentListItems();
  // Item 24 matches the default instrument 24 of a new guitar track.
  ASSERT_EQ(instruments.size(), 128u);
  EXPECT_EQ(instruments[24], "A. Guitar (Nylon)");
  EXPECT_EQ(instruments[127], "Gun Shot");
}

TEST(TrackPropertiesBoxes, KeepOneStaffOneOctaveShiftAndTheTuningListsOfTheStrings) {
  // True with all three arguments false, false when the first or the third is true, so the last
  // staff box stays ticked.
  EXPECT_TRUE(StaffBoxMustStay(false, false, false));
  EXPECT_FALSE(StaffBoxMustStay(false, false, true));
  EXPECT_FALSE(StaffBoxMustStay(true, false, false));

  struct Octave {
    OctaveBoxes before;
    bool up;
    OctaveBoxes after;
  };
  // Ticking one octave box clears the other when both are on; otherwise the boxes stay as they
  // are.
  const Octave octaves[] = {
      {{true, true}, true, {true, false}},    // Up ticked while Down was
      {{true, true}, false, {false, true}},   // Down ticked while Up was
      {{true, false}, true, {true, false}},
      {{false, false}, false, {false, false}},
  };
  for (const Octave& o : octaves) {
    const OctaveBoxes after = AfterOctaveClick(o.before, o.up);
    EXPECT_EQ(after.Up, o.after.Up);
    EXPECT_EQ(after.Down, o.after.Down);
  }

  // The enabled tuning lists are the strings item plus 4.
  EXPECT_EQ(EnabledTuningLists(0), 4);
  EXPECT_EQ(EnabledTuningLists(3), 7);
  EXPECT_EQ(EnabledTuningLists(-1), 4) << "with no count chosen the first item is";
}

TEST(TrackPropertiesBoxes, ALyricLineLosesItsLineBreaksAndTheCaretStaysAtItsText) {
  struct Case {
    std::u16string text;
    int caret;
    std::u16string expect;
    int expectCaret;
  };
  // The caret moves back by the break characters removed before it: in "la la\r\nla" caret 9 loses
  // the two of "\r\n" and becomes 7; a caret before the breaks stays.
  const Case cases[] = {
      {u"la la\r\nla", 9, u"la lala", 7},
      {u"one\ntwo", 3, u"onetwo", 3},
      {u"a\r\n\r\nb", 1, u"ab", 1},
      {u"no breaks", 4, u"no breaks", 4},
  };
  for (const Case& c : cases) {
    const LyricText out = WithoutLineBreaks(c.text, c.caret);
    EXPECT_EQ(out.Text, c.expect);
    EXPECT_EQ(out.Caret, c.expectCaret);
  }
}

// The names joined with a comma after each, so an empty name still shows its place.
std::string TrackNames(const Document& doc) {
  std::string s;
  for (const Track& t : doc.Tracks) s += t.Header.Name + ",";
  return s;
}

TEST(AddTrack, PlacesTheNewTrackAndMovesTheCursorOntoIt) {
  struct Case {
    const char* name;
    int tracks;
    int cursor;
    AddTrackPosition position;
    const char* names;
    int expectCursor;
  };
  // Next on the last track appends; Prev inserts at the cursor index so the cursor, still 1, lands
  // on the new track; a cursor at 9 with two tracks appends and becomes 2.
  const Case cases[] = {
      {"Next of one track", 1, 0, AddTrackPosition::Next, "A,new,", 1},
      {"First of one track", 1, 0, AddTrackPosition::First, "new,A,", 0},
      {"Next on the last track is Last", 3, 2, AddTrackPosition::Next, "A,B,C,new,", 3},
      {"Prev takes the cursor track's place", 3, 1, AddTrackPosition::Prev, "A,new,B,C,", 1},
      {"Last", 3, 0, AddTrackPosition::Last, "A,B,C,new,", 3},
      {"a cursor past the tracks", 2, 9, AddTrackPosition::Next, "A,B,new,", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Document doc = test::TabSong(2);
    doc.Tracks.resize(static_cast<std::size_t>(c.tracks), doc.Tracks[0]);
    for (int t = 0; t < c.tracks; ++t) doc.Tracks[static_cast<std::size_t>(t)].Header.Name = std::string(1, char('A' + t));
    EditState edit;
    edit.CursorTrack = static_cast<std::int16_t>(c.cursor);
    edit.CursorBar = 1;
    edit.CursorString = 3;
    // The third argument false adds a melodic track, true a percussion one.
    AddTrack(doc, edit, false, c.position, "new");
    EXPECT_EQ(TrackNames(doc), c.names);
    EXPECT_EQ(edit.CursorTrack, c.expectCursor);
    EXPECT_EQ(edit.CursorBar, 0);
    EXPECT_EQ(edit.CursorString, 0);
    // Adding a track asks for a layout through RelayoutNeeded.
    EXPECT_EQ(edit.RelayoutNeeded, 1);
  }
}

TEST(AddTrack, TheNewTrackHasEveryBarAndTheDefaultsOfItsKind) {
  Document doc = test::TabSong(12);
  // Bar 3 of the song has four beats; the new track still gets one beat in each bar.
  doc.Tracks[0].Bars[3].Beats().resize(4);
  const Track guitar = NewTrackRecord(doc, false, "New Track");
  ASSERT_EQ(guitar.Bars.size(), 12u);
  ASSERT_EQ(guitar.Bars[0].Beats().size(), 1u);
  // Only bar 0 differs from Beat{}, by its duration of 2.
  EXPECT_EQ(guitar.Bars[0].Beats()[0].Duration, 2) << "an empty quarter";
  for (std::size_t b = 1; b < guitar.Bars.size(); ++b) {
    ASSERT_EQ(guitar.Bars[b].Beats().size(), 1u);
    EXPECT_EQ(guitar.Bars[b].Beats()[0], Beat{}) << "an empty whole, bar " << b;
  }
  EXPECT_EQ(guitar.Header.Name, "New Track");
  EXPECT_EQ(guitar.Header.InstrumentName, "A. Guitar (Nylon)");
  EXPECT_EQ(guitar.Header.Instrument, 24);
  EXPECT_EQ(guitar.Header.Volume, 50);
  EXPECT_EQ(guitar.Header.ChordVolume, 30);
  EXPECT_EQ(guitar.Header.StringCount, 6);
  EXPECT_EQ(guitar.ShowTreble, kTrue);
  EXPECT_EQ(guitar.ShowTab, kTrue);
  EXPECT_EQ(guitar.ShowBass, kFalse);
  // A melodic track holds no percussion lines.
  EXPECT_EQ(guitar.Header.PercussionLines, (std::array<PercussionLine, 7>{}));

  const Track drums = NewTrackRecord(doc, true, "New Track");
  EXPECT_EQ(drums.IsPercussion, kTrue);
  EXPECT_EQ(drums.Header.StringCount, 5);
  EXPECT_EQ(drums.Header.Channel, 9);
  const auto& lines = drums.Header.PercussionLines;
  EXPECT_EQ(lines[0].DrumNote, (std::array<std::int16_t, 12>{15, 12, 8, 17, 0, 0, 10, 23, 18, 0, 0, 0}));
  EXPECT_EQ(lines[3].DrumNote[8], 22) << "c on line 4: the cowbell";
  EXPECT_EQ(lines[4].DrumNote[1], 1) << "o on line 5: the bass drum";
  // Lines past the fifth stay empty.
  EXPECT_EQ(lines[5], PercussionLine{});
}

TEST(AddTrack, EveryInstrumentalTrackTakesTheChannelsOfItsNewPlace) {
  Document doc = test::TabSong();
  // Channel 7 is overwritten once the track's place among the instruments changes.
  doc.Tracks[0].Header.Channel = 7;  // chosen in the properties before
  EditState edit;
  // After both adds the order is bass, drums, old track.
  AddTrack(doc, edit, true, AddTrackPosition::First, "drums");
  AddTrack(doc, edit, false, AddTrackPosition::First, "bass");
  ASSERT_EQ(doc.Tracks.size(), 3u);
  // Instrumental tracks, drums skipped, take channel 2i and effect channel 2i + 1: bass is 0 and
  // 1, the old track 2 and 3.
  EXPECT_EQ(doc.Tracks[0].Header.Channel, 0);  // bass
  EXPECT_EQ(doc.Tracks[0].Header.EffectChannel, 1);
  EXPECT_EQ(doc.Tracks[1].Header.Channel, 9);  // drums
  EXPECT_EQ(doc.Tracks[2].Header.Channel, 2);  // the old track, now second of the instruments
  EXPECT_EQ(doc.Tracks[2].Header.EffectChannel, 3);
}

class Transposing : public ::testing::Test {
 protected:
  Transposing() {
    doc = test::TabSong();
    doc.Tracks.resize(3, doc.Tracks[0]);
    // Track 0 has fret 3 on string 0 and a dead note on string 5.
    doc.Tracks[0].Bars[0].Beats()[0] = Frets(2, {{0, "3"}, {5, "x"}});
    // Fret 20 on string 1, which 12 semitones push past the fretboard.
    doc.Tracks[1].Bars[0].Beats()[0] = Frets(2, {{1, "20"}});
    // Track 2 is a drum track with a hit letter on string 0.
    doc.Tracks[2] = test::DrumSong().Tracks[0];
    doc.Tracks[2].Bars[0].Beats()[0] = Frets(2, {{0, "o"}});
    texts.PleaseChooseOne = "Choose one";
    texts.Error = "Error";
  }
  const std::string& Fret(int track, int string) const {
    return doc.Tracks[static_cast<std::size_t>(track)].Bars[0].Beats()[0].Notes[static_cast<std::size_t>(string)].Fret;
  }
  // The callback records each track index as it is worked on.
  bool Run(const std::vector<bool>& chosen, int semitones) {
    return TransposeChosenTracks(doc, edit, chosen, static_cast<std::int16_t>(semitones), ask, texts,
                                 [this](int t) { worked.push_back(t); });
  }
  Document doc;
  EditState edit;
  test::TestPrompter ask;
  TransposeTexts texts;
  std::vector<int> worked;
};

TEST_F(Transposing, NothingChosenIsRefusedWithAMessage) {
  ask.answer(PromptAnswer::OK);
  const Document before = doc;
  // With nothing chosen, Run returns false and shows the error texts; no layout is asked for.
  EXPECT_FALSE(Run({false, false, false}, 5));
  EXPECT_EQ(doc, before);
  ASSERT_EQ(ask.shown().size(), 1u);
  EXPECT_EQ(ask.shown()[0].text, "Choose one");
  EXPECT_EQ(ask.shown()[0].title, "Error");
  EXPECT_EQ(ask.shown()[0].icon, PromptIcon::Information);
  EXPECT_EQ(edit.RelayoutNeeded, 0);
}

TEST_F(Transposing, EveryChosenTrackMovesInTrackOrder) {
  // Twelve semitones: 3 becomes 15; 20 becomes 32, which moves to string 0 as 27, that is 32 less
  // the 5 semitones between the strings.
  EXPECT_TRUE(Run({true, true, true}, 12));
  EXPECT_EQ(worked, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Fret(0, 0), "15");
  EXPECT_EQ(Fret(0, 5), "x") << "a dead note stays";
  EXPECT_EQ(Fret(1, 1), "") << "fret 32 is off the fretboard: the note moves to the higher string";
  EXPECT_EQ(Fret(1, 0), "27");
  EXPECT_EQ(Fret(2, 0), "o") << "hit letters stay";
  EXPECT_EQ(edit.RelayoutNeeded, 1);
  // The caption adds the one-based track number: index 0 gives "Transposing 1".
  EXPECT_EQ(TransposingCaption("Transposing", worked.front()), "Transposing 1");
}

TEST_F(Transposing, OnlyTheChosenTracksMove) {
  // Only index 1 is chosen; the two flags leave track 2 unworked as well, as worked shows.
  EXPECT_TRUE(Run({false, true}, -2));
  EXPECT_EQ(worked, (std::vector<int>{1}));
  EXPECT_EQ(Fret(0, 0), "3");
  // 20 less 2 gives 18.
  EXPECT_EQ(Fret(1, 1), "18");
}

TEST(PercussionLineEditor, ShowsAndStoresTheDrumsOfOneLine) {
  const std::vector<std::string> names = DrumListItems();
  // 47 names with item 0 "-", the drum code used as the index.
  ASSERT_EQ(names.size(), 47u);
  EXPECT_EQ(names[0], "-");
  EXPECT_EQ(names[22], "Cowbell");

  Track track = NewTrackRecord(test::TabSong(), true, "drums");
  // On a new drum track each item equals its stored code.
  EXPECT_EQ(LineDrumItems(track, 0), (std::array<int, 12>{15, 12, 8, 17, 0, 0, 10, 23, 18, 0, 0, 0}));
  std::array<int, 12> items = LineDrumItems(track, 3);
  items[8] = 22;
  items[0] = 46;
  // The items are written back as codes.
  StoreLineDrums(track, 3, items);
  EXPECT_EQ(track.Header.PercussionLines[3].DrumNote[8], 22);
  EXPECT_EQ(track.Header.PercussionLines[3].DrumNote[0], 46);

  track.Header.PercussionLines[1].DrumNote[2] = 99;  // a code no list has
  items = LineDrumItems(track, 1);
  // Code 99 is past the list, so its item opens as -1.
  EXPECT_EQ(items[2], -1);
  StoreLineDrums(track, 1, items);
  EXPECT_EQ(track.Header.PercussionLines[1].DrumNote[2], 99) << "a list left unchosen keeps its code";
}

TEST(PercussionLineEditor, OnlyTheTracksLinesCanBeChosen) {
  Track track = NewTrackRecord(test::TabSong(), true, "drums");  // five lines
  // Lines count from 1 up to the string count; 0 and numbers past it cannot be chosen.
  EXPECT_TRUE(LineEditable(track, 1));
  EXPECT_TRUE(LineEditable(track, 5));
  EXPECT_FALSE(LineEditable(track, 6));
  EXPECT_FALSE(LineEditable(track, 0));
  track.Header.StringCount = 7;
  EXPECT_TRUE(LineEditable(track, 7));
  EXPECT_FALSE(LineEditable(track, 8));
}

TEST(PercussionAssistant, NamesTheDrumsAndKeepsItsPlace) {
  std::array<std::int16_t, 12> zeros{};
  // Code 0 is captioned "-".
  for (const std::string& caption : PercussionAssistantCaptions(zeros)) EXPECT_EQ(caption, "-");
  std::array<std::int16_t, 12> some{};
  some[1] = 4;
  some[2] = 47;
  const auto captions = PercussionAssistantCaptions(some);
  // Code 4 names its drum, and 47, past the list, gives an empty caption.
  EXPECT_EQ(captions[1], "Acoustic Snare");
  EXPECT_EQ(captions[2], "");

  MemorySettingsStore store;
  const WindowPlace design{100, 200};
  // With nothing saved, the window takes its design place.
  EXPECT_EQ(ReadPercTabPlace(store, design), design) << "no place saved";
  // Left and Top are saved as text, a fraction kept as written.
  SavePercTabPlace(store, {321.5, 40});
  EXPECT_EQ(store.get("Fretloom4", "PercTabWindowDetails", "Left", ""), "321.5");
  EXPECT_EQ(store.get("Fretloom4", "PercTabWindowDetails", "Top", ""), "40");
  EXPECT_EQ(ReadPercTabPlace(store, design), (WindowPlace{321.5, 40}));
  store.set("Fretloom4", "PercTabWindowDetails", "Top", "far away");
  // A Top that is not a number falls back to the design's 200 while the saved Left stays.
  EXPECT_EQ(ReadPercTabPlace(store, design), (WindowPlace{321.5, 200}));
}

}  // namespace
}  // namespace fl
