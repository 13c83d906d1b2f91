// The new song, appending bars, resizing beat lists, the last-index queries and the two setters.
#include "document/songlists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/access.h"
#include "document/errors.h"
#include "platform/settingsstore.h"
#include "songbuilder.h"

namespace fl {
namespace {

using test::NewSong;

// Builds a song from a store the caller filled. The header font name and size passed in serve as
// the header font's fallback.
Document NewSongFrom(const MemorySettingsStore& store, EditState& state) {
  Document doc;
  NewDocument(doc, state, store, "Times New Roman", 22);
  return doc;
}

// Writes under the application name and the default-info section, where NewDocument reads its
// defaults.
void Store(MemorySettingsStore& store, const char* key, const char* value) {
  store.set(kSettingsApplication, kDefaultInfoSection, key, value);
}

// The cursor fields are preset to non-default values so the test shows which ones NewDocument
// resets: track, bar, beat and string go to 0, and CursorInTab and RelayoutNeeded go to 1.
TEST(NewDocument, EmptyStoreGivesTheStartUpDefaults) {
  MemorySettingsStore store;
  EditState state;
  state.CursorTrack = 3;
  state.CursorBar = 4;
  state.CursorBeat = 5;
  state.CursorString = 2;
  state.CursorDrumRow = 41;
  state.CursorInTab = 0;
  state.RelayoutNeeded = 0;
  Document doc = NewSongFrom(store, state);

  const SongInfo& info = doc.Info;
  // With nothing stored, the header font takes the name and size passed in, and the body font
  // falls back to Arial at 8.
  EXPECT_EQ(info.HeaderFont, (FontInfo{kFalse, kFalse, "Times New Roman", 22, kFalse, kFalse, 0}));
  EXPECT_EQ(info.BodyFont, (FontInfo{kFalse, kFalse, "Arial", 8, kFalse, kFalse, 0}));
  EXPECT_EQ(info.LineColor, 0);
  EXPECT_EQ(info.Tempo, 60.0f);
  EXPECT_EQ(info.RowSpacing, 100);
  EXPECT_EQ(info.AlwaysDrawChordCharts, kTrue);
  EXPECT_EQ(info.Shuffle, kFalse);
  EXPECT_EQ(info.AlwaysDrawHeaders, kFalse);
  EXPECT_EQ(info.Title, "Untitled");
  EXPECT_EQ(info.HasPassword, kFalse);
  // Every text field of the song info, and the link address and text, start empty; only the title
  // has a default.
  for (const std::string* text : std::initializer_list<const std::string*>{&info.Password, &info.Subtitle, &info.Author, &info.Artist, &info.Album,
                                  &info.Copyright, &info.Transcriber, &info.Instructions, &info.Notice,
                                  &info.Notes, &doc.LinkAddress, &doc.LinkText}) {
    EXPECT_EQ(*text, "");
  }

  ASSERT_EQ(doc.Tracks.size(), 1u);
  const Track& track = doc.Tracks[0];
  const TrackHeader& h = track.Header;
  EXPECT_EQ(h.Name, "Track 1");
  EXPECT_EQ(h.InstrumentName, "A. Guitar (Nylon)");
  EXPECT_EQ(h.Instrument, 24);
  EXPECT_EQ(h.Channel, 0);
  EXPECT_EQ(h.EffectChannel, 1);
  EXPECT_EQ(h.Volume, 50);
  EXPECT_EQ(h.ChordVolume, 30);
  EXPECT_EQ(h.Capo, 0);
  EXPECT_EQ(h.StringCount, 6);
  // All seven tuning offsets are zero, so the open strings sound their base notes.
  EXPECT_EQ(h.TuningOffset, (std::array<std::int16_t, 7>{}));
  EXPECT_EQ(h.Lyrics, TrackLyrics{});
  EXPECT_EQ(h.PercussionLines, (std::array<PercussionLine, 7>{}));
  // OR-ing the three values gives zero only when each one is zero.
  EXPECT_EQ(h.OctaveUp | h.OctaveDown | h.Reverb, 0);
  EXPECT_EQ(track.ShowTab, kTrue);
  EXPECT_EQ(track.ShowTreble, kTrue);
  EXPECT_EQ(track.ShowBass, kFalse);
  EXPECT_EQ(track.IsPercussion, kFalse);

  ASSERT_EQ(track.Bars.size(), 1u);
  ASSERT_EQ(doc.BarInfos.size(), 1u);
  EXPECT_EQ(doc.BarInfos[0], (BarInfo{4, 4, kFalse, kFalse, kFalse, kFalse, kFalse, 0}));
  const Bar& bar = track.Bars[0];
  EXPECT_EQ(bar.Key(), 0);
  EXPECT_EQ(bar.KeyIsMinor(), kFalse);
  // The single bar holds one beat equal to a default Beat with duration code 2, called a quarter
  // rest here.
  ASSERT_EQ(bar.Beats().size(), 1u);
  Beat quarterRest;
  quarterRest.Duration = 2;
  EXPECT_EQ(bar.Beats()[0], quarterRest);
  // Both counts give the last index, so a single bar or beat reads as 0.
  EXPECT_EQ(NumberOfBars(doc, 0), 0);
  EXPECT_EQ(NumberOfBeats(doc, 0, 0), 0);

  EXPECT_EQ(state.CursorTrack, 0);
  EXPECT_EQ(state.CursorBar, 0);
  EXPECT_EQ(state.CursorBeat, 0);
  EXPECT_EQ(state.CursorString, 0);
  EXPECT_EQ(state.CursorDrumRow, 41);  // not the new song's business
  EXPECT_EQ(state.CursorInTab, 1);
  EXPECT_EQ(state.RelayoutNeeded, 1);
}

// Storing the values the defaults reset writes gives the same fonts, except for the header size:
// the stored 19 wins over the 22 passed in.
TEST(NewDocument, ReadsTheKeysTheDefaultsResetWrites) {
  MemorySettingsStore store;
  const char* keys[][2] = {{"GFONTCOLOR", "0"},        {"GFONTBOLD", "False"},      {"GFONTITALIC", "False"},
                           {"GFONTNAME", "Times New Roman"}, {"GFONTSIZE", "19"},   {"GFONTSTRIKE", "False"},
                           {"GFONTUNDERLINE", "False"}, {"GNOTECOLOR", "0"},        {"GNOTEBOLD", "False"},
                           {"GNOTEITALIC", "False"},   {"GNOTENAME", "Arial"},      {"GNOTESIZE", "8"},
                           {"GNOTESTRIKE", "False"},   {"GNOTEUNDERLINE", "False"}, {"COLOR3", "0"}};
  for (auto& kv : keys) Store(store, kv[0], kv[1]);
  EditState state;
  const Document doc = NewSongFrom(store, state);
  EXPECT_EQ(doc.Info.HeaderFont, (FontInfo{kFalse, kFalse, "Times New Roman", 19, kFalse, kFalse, 0}));
  EXPECT_EQ(doc.Info.BodyFont, (FontInfo{kFalse, kFalse, "Arial", 8, kFalse, kFalse, 0}));
  EXPECT_EQ(doc.Info.LineColor, 0);
}

// Truth keys accept True, true, TRUE, 1, -1 and 2 alike as true. Keys 1 to 8 fill the text fields
// in the order checked below. Key 9 is the shuffle flag, 10 the chord charts, 11 the row spacing,
// 12 the tempo and 13 the headers flag.
TEST(NewDocument, ReadsEveryFieldFromItsKey) {
  MemorySettingsStore store;
  const char* keys[][2] = {{"GFONTCOLOR", "255"},   {"GFONTBOLD", "True"},    {"GFONTITALIC", "true"},
                           {"GFONTNAME", "Georgia"}, {"GFONTSIZE", "30"},     {"GFONTSTRIKE", "1"},
                           {"GFONTUNDERLINE", "-1"}, {"GNOTECOLOR", "65280"}, {"GNOTEBOLD", "TRUE"},
                           {"GNOTEITALIC", "2"},    {"GNOTENAME", "Courier"}, {"GNOTESIZE", "10"},
                           {"GNOTESTRIKE", "True"}, {"GNOTEUNDERLINE", "True"}, {"COLOR3", "16711680"},
                           {"1", "Artist"},         {"2", "Album"},           {"3", "Author"},
                           {"4", "(c)"},            {"5", "Tab by"},          {"6", "Slowly"},
                           {"7", "Notice"},         {"8", "Notes"},           {"9", "1"},
                           {"10", "0"},             {"11", "40"},             {"12", "132"},
                           {"13", "1"}};
  for (auto& kv : keys) Store(store, kv[0], kv[1]);
  EditState state;
  const Document doc = NewSongFrom(store, state);
  const SongInfo& i = doc.Info;
  EXPECT_EQ(i.HeaderFont, (FontInfo{kTrue, kTrue, "Georgia", 30, kTrue, kTrue, 255}));
  EXPECT_EQ(i.BodyFont, (FontInfo{kTrue, kTrue, "Courier", 10, kTrue, kTrue, 65280}));
  EXPECT_EQ(i.LineColor, 16711680);
  EXPECT_EQ(i.Artist, "Artist");
  EXPECT_EQ(i.Album, "Album");
  EXPECT_EQ(i.Author, "Author");
  EXPECT_EQ(i.Copyright, "(c)");
  EXPECT_EQ(i.Transcriber, "Tab by");
  EXPECT_EQ(i.Instructions, "Slowly");
  EXPECT_EQ(i.Notice, "Notice");
  EXPECT_EQ(i.Notes, "Notes");
  EXPECT_EQ(i.Shuffle, kTrue);
  // Key 10 stored as 0 turns off charts, whose default is true.
  EXPECT_EQ(i.AlwaysDrawChordCharts, kFalse);
  EXPECT_EQ(i.RowSpacing, 40);
  EXPECT_EQ(i.Tempo, 132.0f);
  EXPECT_EQ(i.AlwaysDrawHeaders, kTrue);
  EXPECT_EQ(i.Title, "Untitled");  // the title is never a default
}

// A stored value converts to its field's type; one that does not takes the key's fallback, and the
// rest of the song is made all the same.
TEST(NewDocumentNumber, ConversionTable) {
  struct Case {
    const char* key;
    const char* stored;
    // Each field is read as a double so that integer, float and truth fields fit in one table.
    double (*field)(const SongInfo&);
    double expected;
  };
  auto headerSize = [](const SongInfo& i) -> double { return i.HeaderFont.Size; };
  auto bodySize = [](const SongInfo& i) -> double { return i.BodyFont.Size; };
  auto shuffle = [](const SongInfo& i) -> double { return i.Shuffle; };
  auto charts = [](const SongInfo& i) -> double { return i.AlwaysDrawChordCharts; };
  auto tempo = [](const SongInfo& i) -> double { return i.Tempo; };
  auto spacing = [](const SongInfo& i) -> double { return i.RowSpacing; };
  auto color = [](const SongInfo& i) -> double { return i.LineColor; };
  auto bold = [](const SongInfo& i) -> double { return i.HeaderFont.Bold; };
  // Sizes round half to even (8.5 to 8, 9.5 to 10) and accept a comma. These take the key's
  // fallback: a value beyond the field's range (70000 for a size or the spacing, 4294967296 for
  // the colour), a refused text like 1e3, or an empty text. The fallbacks are 22 from the argument
  // for the header size, then 8, false, true, 100, 60 and 0.
  const Case cases[] = {
      {"GFONTSIZE", "8.5", headerSize, 8},       {"GFONTSIZE", "9.5", headerSize, 10},
      {"GFONTSIZE", "9,5", headerSize, 10},      {"GNOTESIZE", " 11 ", bodySize, 11},
      {"9", "2", shuffle, kTrue},                {"9", "0", shuffle, kFalse},
      {"GFONTBOLD", "TRUE", bold, kTrue},        {"GFONTBOLD", "fAlSe", bold, kFalse},
      {"12", "92,5", tempo, 92.5},               {"12", "92.5", tempo, 92.5},
      {"COLOR3", "16777215", color, 16777215},
      // values that do not convert: the fallback of their key
      {"GFONTSIZE", "abc", headerSize, 22},      {"GFONTSIZE", "70000", headerSize, 22},
      {"GFONTSIZE", "", headerSize, 22},         {"GNOTESIZE", "abc", bodySize, 8},
      {"9", "abc", shuffle, kFalse},             {"10", "", charts, kTrue},
      {"10", "yes", charts, kTrue},              {"11", "70000", spacing, 100},
      {"11", "1e3", spacing, 100},               {"12", "abc", tempo, 60},
      {"12", "", tempo, 60},                     {"COLOR3", "4294967296", color, 0},
      {"COLOR3", "red", color, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = \"" + c.stored + "\"");
    MemorySettingsStore store;
    Store(store, c.key, c.stored);
    // A second key is stored in every case to show that one bad value doesn't stop the rest of the
    // song from being made.
    Store(store, "1", "Artist");
    EditState state;
    const Document doc = NewSongFrom(store, state);
    EXPECT_EQ(c.field(doc.Info), c.expected);
    EXPECT_EQ(doc.Info.Artist, "Artist");
    EXPECT_EQ(doc.Tracks.size(), 1u);
    EXPECT_EQ(doc.Tracks[0].Bars[0].Beats()[0].Duration, 2);
  }
}

// A song with extra tracks and bars, a title, a password flag and a link becomes equal to a fresh
// NewSong, so nothing of the old song survives. The cursor track is reset too.
TEST(NewDocument, ReplacesTheWholeOldSong) {
  EditState state;
  Document doc = test::SongOf(3, 5);
  doc.Info.Title = "Old";
  doc.Info.HasPassword = kTrue;
  doc.LinkAddress = "http://example.org";
  state.CursorTrack = 2;
  MemorySettingsStore store;
  NewDocument(doc, state, store, "Times New Roman", 22);
  EXPECT_EQ(doc, NewSong());
  EXPECT_EQ(state.CursorTrack, 0);
}

// The new BarInfo copies only the time signature of the last bar, 3/4 here, and clears every mark.
// Every track gets a bar in key 0, major, holding one quarter rest, and RelayoutNeeded is set.
// Running with one and three tracks shows every track grows alike.
TEST(AppendBar, GrowsEveryTrackAndBarInfosTogether) {
  for (int tracks : {1, 3}) {
    SCOPED_TRACE(tracks);
    Document doc = test::SongOf(tracks, 2);
    // The last bar: 3/4, G major, closing repeat, every mark set.
    doc.BarInfos[1] = BarInfo{3, 4, kTrue, kTrue, kTrue, kTrue, kTrue, 2};
    for (Track& t : doc.Tracks) {
      t.Bars[1].Key() = 1;
      test::SetFrets(t.Bars[1].Beats()[0], {{0, "3"}});
    }
    const Document before = doc;
    EditState state;
    AppendBar(doc, state);

    EXPECT_EQ(state.RelayoutNeeded, 1);
    ASSERT_EQ(doc.BarInfos.size(), 3u);
    EXPECT_EQ(doc.BarInfos[2], (BarInfo{3, 4, kFalse, kFalse, kFalse, kFalse, kFalse, 0}));
    EXPECT_EQ(doc.BarInfos[1], before.BarInfos[1]);
    Beat quarterRest;
    quarterRest.Duration = 2;
    for (std::size_t t = 0; t < doc.Tracks.size(); ++t) {
      const Track& track = doc.Tracks[t];
      ASSERT_EQ(track.Bars.size(), 3u);
      EXPECT_EQ(NumberOfBars(doc, static_cast<std::int16_t>(t)), 2);
      const Bar& added = track.Bars[2];
      EXPECT_EQ(added.Key(), 0);
      EXPECT_EQ(added.KeyIsMinor(), kFalse);
      EXPECT_EQ(added.Beats(), std::vector<Beat>{quarterRest});
      // Earlier bars are left alone, not even unshared from the copy taken before.
      EXPECT_TRUE(track.Bars[1].SharesContentWith(before.Tracks[t].Bars[1]));
    }
  }
}

// Each append copies the last bar's time signature, so both bars added to the 4/4 new song are
// 4/4.
TEST(AppendBar, TwiceOnTheNewSong) {
  Document doc = NewSong();
  EditState state;
  AppendBar(doc, state);
  AppendBar(doc, state);
  EXPECT_EQ(NumberOfBars(doc, 0), 2);
  for (int b = 1; b <= 2; ++b) {
    EXPECT_EQ(doc.BarInfos[b].TimeSigNumerator, 4);
    EXPECT_EQ(doc.BarInfos[b].TimeSigDenominator, 4);
  }
}

// With 32768 bars the next would get index 32768, beyond the 16-bit range. AppendBar throws
// OverflowError, and the song and the edit state stay as they were.
TEST(AppendBar, AtTheLastPossibleBarThrowsBeforeTheSongChanges) {
  Document doc = NewSong();
  doc.Tracks.push_back(doc.Tracks[0]);
  for (Track& t : doc.Tracks) t.Bars.resize(32768);
  doc.BarInfos.resize(32768);
  const Document before = doc;
  EditState state;
  state.RelayoutNeeded = 0;
  EXPECT_THROW(AppendBar(doc, state), OverflowError);
  EXPECT_EQ(doc, before);
  EXPECT_EQ(state.CursorTrack, 0);

  // One bar less still fits, and the new bar gets index 32767.
  for (Track& t : doc.Tracks) t.Bars.resize(32767);
  doc.BarInfos.resize(32767);
  AppendBar(doc, state);
  EXPECT_EQ(NumberOfBars(doc, 1), 32767);
}

// The last argument is the new last index, not a count: 0 keeps only the first beat, and 3 gives
// four beats. New beats are default Beats with duration code 0. Each call sets RelayoutNeeded.
TEST(ResizeBeats, KeepsTheBeatsThatRemainAndZeroFillsNewOnes) {
  Document doc = NewSong();
  Beat a = test::MakeBeat(3, true);
  test::SetFrets(a, {{0, "5"}});
  test::SetBeats(doc, 0, 0, {a, test::MakeBeat(2), test::MakeBeat(2), test::MakeBeat(2), test::MakeBeat(2)});

  EditState state;
  state.RelayoutNeeded = 0;
  ResizeBeats(doc, state, 0, 0, 0);
  EXPECT_EQ(doc.Tracks[0].Bars[0].Beats(), std::vector<Beat>{a});
  EXPECT_EQ(state.RelayoutNeeded, 1);

  state.RelayoutNeeded = 0;
  ResizeBeats(doc, state, 0, 0, 3);
  const std::vector<Beat> expected{a, Beat{}, Beat{}, Beat{}};  // whole notes (code 0), not quarters
  EXPECT_EQ(doc.Tracks[0].Bars[0].Beats(), expected);
  EXPECT_EQ(NumberOfBeats(doc, 0, 0), 3);
  EXPECT_EQ(state.RelayoutNeeded, 1);
}

TEST(ResizeBeats, BadIndicesThrowBeforeAnythingChanges) {
  struct Case {
    std::int16_t track, bar, newUpper;
  };
  // A missing track 1 or -1, a missing bar 1 or -1, and a new last index of -1.
  const Case cases[] = {{1, 0, 2}, {-1, 0, 2}, {0, 1, 2}, {0, -1, 2}, {0, 0, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.track << "/" << c.bar << "/" << c.newUpper);
    Document doc = NewSong();
    const Document before = doc;
    EditState state;
    state.RelayoutNeeded = 0;
    // IndexError comes before any write: the song still equals its copy and RelayoutNeeded stays
    // 0.
    EXPECT_THROW(ResizeBeats(doc, state, c.track, c.bar, c.newUpper), IndexError);
    EXPECT_EQ(doc, before);
    EXPECT_EQ(state.RelayoutNeeded, 0);
  }
}

// NumberOfBeats gives 0 for a bar with one beat, a bar with none and a position that doesn't
// exist, so 0 alone can't tell them apart. NumberOfBars instead throws IndexError for a missing
// track or a track with no bars.
TEST(NumberOfBeats, GivesZeroForWhatIsNotThereWhileNumberOfBarsThrows) {
  Document doc = NewSong();
  struct Case {
    std::int16_t track, bar;
  };
  for (const Case c : {Case{0, 0}, Case{0, 5}, Case{3, 0}, Case{-1, 0}, Case{0, -1}}) {
    EXPECT_EQ(NumberOfBeats(doc, c.track, c.bar), 0);
  }
  Document noBeats = doc;
  noBeats.Tracks[0].Bars[0].Beats().clear();
  EXPECT_EQ(NumberOfBeats(noBeats, 0, 0), 0);
  test::SetBeats(doc, 0, 0, {Beat{}, Beat{}, Beat{}});
  // Three beats give last index 2.
  EXPECT_EQ(NumberOfBeats(doc, 0, 0), 2);

  EXPECT_EQ(NumberOfBars(doc, 0), 0);
  EXPECT_THROW(NumberOfBars(doc, 3), IndexError);
  EXPECT_THROW(NumberOfBars(doc, -1), IndexError);
  Document noBars = doc;
  noBars.Tracks[0].Bars.clear();
  EXPECT_THROW(NumberOfBars(noBars, 0), IndexError);
}

// The time signature lives in BarInfos, shared by all tracks, so the track argument is not
// checked. The bar index is checked, and a bad one throws before any write.
TEST(SetTimeSignature, BelongsToTheBarIndexWhateverTheTrack) {
  Document doc = NewSong();
  SetTimeSignature(doc, 7, 0, 6, 8);  // there is no track 7
  EXPECT_EQ(doc.BarInfos[0].TimeSigNumerator, 6);
  EXPECT_EQ(doc.BarInfos[0].TimeSigDenominator, 8);
  SetTimeSignature(doc, 0, 0, 0, -5);  // no value is tested
  EXPECT_EQ(doc.BarInfos[0].TimeSigDenominator, -5);
  const Document before = doc;
  EXPECT_THROW(SetTimeSignature(doc, 0, 1, 3, 4), IndexError);
  EXPECT_THROW(SetTimeSignature(doc, 0, -1, 3, 4), IndexError);
  EXPECT_EQ(doc, before);
}

// The seven offsets come lowest string first and land reversed: the first argument goes to slot 6.
// The last argument is the string count. Passing 6, 5, ..., 0 fills slots 0 to 6 with 0 to 6. A
// missing track throws before any write.
TEST(SetTrackTuning, TakesTheOffsetsLowestStringFirst) {
  Document doc = NewSong();
  SetTrackTuning(doc, 0, -2, 0, 0, 0, 0, 0, 0, 7);
  EXPECT_EQ(doc.Tracks[0].Header.StringCount, 7);
  EXPECT_EQ(doc.Tracks[0].Header.TuningOffset, (std::array<std::int16_t, 7>{0, 0, 0, 0, 0, 0, -2}));
  SetTrackTuning(doc, 0, 6, 5, 4, 3, 2, 1, 0, 4);
  EXPECT_EQ(doc.Tracks[0].Header.TuningOffset, (std::array<std::int16_t, 7>{0, 1, 2, 3, 4, 5, 6}));
  const Document before = doc;
  EXPECT_THROW(SetTrackTuning(doc, 1, 0, 0, 0, 0, 0, 0, 0, 6), IndexError);
  EXPECT_EQ(doc, before);
}

// A beat carrying every field that can be set, each with a value other than its zero.
Beat FullBeat() {
  Beat b;
  for (int s = 0; s < kMaxStrings; ++s) {
    Note& n = b.Notes[static_cast<std::size_t>(s)];
    // Fret texts 1 to 7 differ by string, so a mix-up between notes would show in the comparison.
    n.Fret = std::to_string(s + 1);
    n.Volume = 3;
    n.LetRing = kTrue;
    n.Accent = kTrue;
    n.Harmonic = 2;
    n.Tie = kTrue;
    n.Technique = 6;
    n.Grace = GraceNote{"4", kGraceThirtySecond, 2, kGraceHammerPull};
    n.HasGrace = kTrue;
    n.Trill = fl::Trill{7, 2};
    n.HasTrill = kTrue;
    n.Bend.mut().Curve.fill(4);
    n.Bend.mut().Shape = 1;
    n.Bend.mut().Amount = 3;
    n.HasBend = kTrue;
    n.LeftFinger = 2;
    n.RightFinger = 3;
    n.Ghost = kTrue;
  }
  b.Duration = 3;
  b.ChordTechnique = kChordTapping;
  b.TremoloBar.mut().Curve.fill(-2);
  b.TremoloBar.mut().Shape = 5;
  b.TremoloBar.mut().Depth = "1";
  b.HasTremoloBar = kTrue;
  b.Stroke = kStrokeDown;
  b.Text = "t=90";
  b.TupletKind = 4;
  b.IsTuplet = kTrue;
  b.Dotted = kTrue;
  b.HasChord = kTrue;
  b.Chord.mut().MinFret = 3;
  b.Chord.mut().StringCount = 6;
  b.Chord.mut().Barre = kTrue;
  b.Chord.mut().Frets.fill("3");
  b.Chord.mut().Fingers.fill("1");
  b.Chord.mut().OpenNotes.fill(40);
  b.Chord.mut().Name = "G";
  b.GotoPoint = "Solo";
  return b;
}

// InitBeat clears the frets and flags of the notes and of the beat. It keeps the duration, tuplet
// kind, tremolo bar, chord and goto point, and each note's grace, trill and bend data. The Has
// flags for that kept data are still cleared.
TEST(InitBeat, ResetsToARestAndKeepsRhythmAndStoredEffects) {
  const Beat full = FullBeat();
  // What InitBeat keeps, on a beat that is otherwise all zero.
  Beat expected;
  expected.Duration = full.Duration;
  expected.TupletKind = full.TupletKind;
  expected.TremoloBar = full.TremoloBar;
  expected.Chord = full.Chord;
  expected.GotoPoint = full.GotoPoint;
  for (std::size_t s = 0; s < expected.Notes.size(); ++s) {
    expected.Notes[s].Grace = full.Notes[s].Grace;
    expected.Notes[s].Trill = full.Notes[s].Trill;
    expected.Notes[s].Bend = full.Notes[s].Bend;
  }

  Beat value = full;
  InitBeat(value);
  EXPECT_EQ(value, expected);

  // The same through the song, on a four-string track: all seven notes are reset.
  Document doc = NewSong();
  // A string count of 4 doesn't limit the reset: all seven notes match the expected beat, and beat
  // 0 beside it stays a default Beat.
  doc.Tracks[0].Header.StringCount = 4;
  test::SetBeats(doc, 0, 0, {Beat{}, full});
  InitBeat(doc, 0, 0, 1);
  EXPECT_EQ(doc.Tracks[0].Bars[0].Beats()[1], expected);
  EXPECT_EQ(doc.Tracks[0].Bars[0].Beats()[0], Beat{});
}

// Beat 1 is one past the single beat and is refused, unlike the beat-range pitch queries, where
// one past the last gives a no-pitch value.
TEST(InitBeat, BadIndicesThrowBeforeAnythingChanges) {
  Document doc = NewSong();
  test::SetBeats(doc, 0, 0, {FullBeat()});
  const Document before = doc;
  EXPECT_THROW(InitBeat(doc, 1, 0, 0), IndexError);
  EXPECT_THROW(InitBeat(doc, 0, 1, 0), IndexError);
  EXPECT_THROW(InitBeat(doc, 0, 0, 1), IndexError);
  EXPECT_THROW(InitBeat(doc, 0, 0, -1), IndexError);
  EXPECT_EQ(doc, before);
}

// Assigning a bar copies its value, so writing the copy's fret and key leaves bar 0 with fret 5
// and key 0. Assigning the saved Document then undoes the header, info and bar changes at once.
TEST(ValueSemantics, EditingACopiedBarLeavesItsSourceUnchanged) {
  Document doc = test::SongOf(1, 2);
  test::SetFrets(doc.Tracks[0].Bars[0].Beats()[0], {{0, "5"}});
  doc.Tracks[0].Bars[1] = doc.Tracks[0].Bars[0];
  doc.Tracks[0].Bars[1].Beats()[0].Notes[0].Fret = "7";
  doc.Tracks[0].Bars[1].Key() = 3;
  EXPECT_EQ(doc.Tracks[0].Bars[0].Beats()[0].Notes[0].Fret, "5");
  EXPECT_EQ(doc.Tracks[0].Bars[0].Key(), 0);

  // And restoring a whole copy brings back every track, bar and header field.
  const Document saved = doc;
  doc.Tracks[0].Bars[0].Beats()[0].Notes[0].Fret = "9";
  doc.Tracks[0].Header.Name = "Changed";
  doc.Info.Title = "Changed";
  doc = saved;
  EXPECT_EQ(doc.Tracks[0].Bars[0].Beats()[0].Notes[0].Fret, "5");
  EXPECT_EQ(doc.Tracks[0].Header.Name, "Track 1");
  EXPECT_EQ(doc.Info.Title, "Untitled");
}

}  // namespace
}  // namespace fl
