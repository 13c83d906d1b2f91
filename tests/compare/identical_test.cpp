#include "compare/identical.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "document/errors.h"

namespace fl {
namespace {

// A note with every compared value away from its zero default. The presence flags are off while the
// grace note, trill and bend still hold settings, so every change to a nested record below is a
// change to leftover data.
Note RichNote(int seed) {
  Note n;
  n.Fret = std::to_string(5 + seed);
  n.Volume = 2;
  n.LetRing = kTrue;
  n.Accent = kTrue;
  n.Harmonic = 3;
  n.Tie = kTrue;
  n.Technique = 7;
  n.Grace = {"3", kGraceThirtySecond, 4, kGraceBend};
  n.HasGrace = kFalse;
  n.Trill = {7, 2};
  n.HasTrill = kFalse;
  for (int i = 0; i < kBendPoints; ++i) n.Bend.mut().Curve[i] = 0.5 * i;
  n.Bend.mut().Shape = 2;
  n.Bend.mut().Amount = 3;
  n.HasBend = kFalse;
  n.LeftFinger = 2;
  n.RightFinger = 4;
  n.Ghost = kTrue;
  return n;
}

Beat RichBeat() {
  Beat b;
  for (int s = 0; s < kMaxStrings; ++s) b.Notes[s] = RichNote(s);
  b.Duration = 3;
  b.ChordTechnique = kChordWideVibrato;
  for (int i = 0; i < kTremoloBarPoints; ++i) b.TremoloBar.mut().Curve[i] = -6.0 + 0.5 * i;
  b.TremoloBar.mut().Shape = 4;
  b.TremoloBar.mut().Depth = "1\u00BD";
  b.HasTremoloBar = kFalse;
  b.Stroke = kStrokeUp;
  b.Text = "Intro";
  b.TupletKind = 2;
  b.IsTuplet = kTrue;
  b.Dotted = kTrue;
  b.HasChord = kFalse;
  b.Chord.mut().MinFret = 3;
  b.Chord.mut().StringCount = 6;
  b.Chord.mut().Barre = kTrue;
  for (int s = 0; s < 7; ++s) {
    b.Chord.mut().Frets[s] = std::to_string(s + 1);
    b.Chord.mut().Fingers[s] = std::to_string(s % 5);
    b.Chord.mut().OpenNotes[s] = static_cast<std::int16_t>(40 + s);
  }
  b.Chord.mut().Name = "Am7";
  b.GotoPoint = "Verse";
  return b;
}

Bar MakeBar(std::vector<Beat> beats, std::int32_t key = 0, TruthValue minor = kFalse) {
  Bar bar;
  bar.Beats() = std::move(beats);
  bar.Key() = key;
  bar.KeyIsMinor() = minor;
  return bar;
}

// One track whose bars are given; BarInfos as long as the bar list.
Document OneTrack(std::vector<Bar> bars) {
  Document doc;
  doc.Tracks.resize(1);
  doc.Tracks[0].Bars = std::move(bars);
  doc.BarInfos.resize(doc.Tracks[0].Bars.size(), BarInfo{4, 4});
  return doc;
}

// Bar 0 holds the rich beat; bar 1 holds a copy that a test then changes.
Document TwoRichBeats() { return OneTrack({MakeBar({RichBeat()}), MakeBar({RichBeat()})}); }

struct Change {
  std::string name;
  std::function<void(Note&)> apply;
};

// Every one of the 46 compared note values, in the order they are compared. Truth values go from
// -1 to 1 (or 0 to -1 for the presence flags): the stored value counts, not its truth.
std::vector<Change> NoteChanges() {
  std::vector<Change> c;
  c.push_back({"Accent", [](Note& n) { n.Accent = 1; }});
  c.push_back({"Bend.Shape", [](Note& n) { n.Bend.mut().Shape = 3; }});
  c.push_back({"Bend.Amount", [](Note& n) { n.Bend.mut().Amount = 11; }});
  for (int i = 0; i < kBendPoints; ++i)
    c.push_back({"Bend.Curve(" + std::to_string(i) + ")", [i](Note& n) { n.Bend.mut().Curve[i] += 0.25; }});
  c.push_back({"Ghost", [](Note& n) { n.Ghost = 1; }});
  c.push_back({"Grace.Length", [](Note& n) { n.Grace.mut().Length = kGraceSixtyFourth; }});
  c.push_back({"Grace.Dynamic", [](Note& n) { n.Grace.mut().Dynamic = 5; }});
  c.push_back({"Grace.Fret", [](Note& n) { n.Grace.mut().Fret = "03"; }});
  c.push_back({"Grace.Transition", [](Note& n) { n.Grace.mut().Transition = kGraceHammerPull; }});
  c.push_back({"Harmonic", [](Note& n) { n.Harmonic = 1; }});
  c.push_back({"HasBend", [](Note& n) { n.HasBend = kTrue; }});
  c.push_back({"HasGrace", [](Note& n) { n.HasGrace = kTrue; }});
  c.push_back({"HasTrill", [](Note& n) { n.HasTrill = kTrue; }});
  c.push_back({"LeftFinger", [](Note& n) { n.LeftFinger = 5; }});
  c.push_back({"LetRing", [](Note& n) { n.LetRing = 1; }});
  c.push_back({"Tie", [](Note& n) { n.Tie = 1; }});
  c.push_back({"Fret", [](Note& n) { n.Fret = "0" + n.Fret; }});
  c.push_back({"RightFinger", [](Note& n) { n.RightFinger = 1; }});
  c.push_back({"Technique", [](Note& n) { n.Technique = 11; }});
  c.push_back({"Trill.Fret", [](Note& n) { n.Trill.Fret = 8; }});
  c.push_back({"Trill.Period", [](Note& n) { n.Trill.Period = 0; }});
  return c;
}

struct BeatChange {
  std::string name;
  std::function<void(Beat&)> apply;
};

// Every one of the 69 beat comparisons, in their order.
std::vector<BeatChange> BeatChanges() {
  std::vector<BeatChange> c;
  c.push_back({"Dotted", [](Beat& b) { b.Dotted = 1; }});
  c.push_back({"GotoPoint", [](Beat& b) { b.GotoPoint = "verse"; }});
  c.push_back({"HasChord", [](Beat& b) { b.HasChord = kTrue; }});
  c.push_back({"HasTremoloBar", [](Beat& b) { b.HasTremoloBar = kTrue; }});
  c.push_back({"IsTuplet", [](Beat& b) { b.IsTuplet = 1; }});
  c.push_back({"Duration", [](Beat& b) { b.Duration = 4; }});
  for (int s = 0; s < kMaxStrings; ++s)
    c.push_back({"Notes(" + std::to_string(s) + ")", [s](Beat& b) { b.Notes[s].Tie = kFalse; }});
  c.push_back({"TupletKind", [](Beat& b) { b.TupletKind = 8; }});
  c.push_back({"Stroke", [](Beat& b) { b.Stroke = kStrokeDown; }});
  c.push_back({"ChordTechnique", [](Beat& b) { b.ChordTechnique = kChordVibrato; }});
  c.push_back({"Chord.Barre", [](Beat& b) { b.Chord.mut().Barre = 1; }});
  for (int s = 0; s < 7; ++s)
    c.push_back({"Chord.Fingers(" + std::to_string(s) + ")", [s](Beat& b) { b.Chord.mut().Fingers[s] += " "; }});
  c.push_back({"Chord.MinFret", [](Beat& b) { b.Chord.mut().MinFret = 0; }});
  c.push_back({"Chord.Name", [](Beat& b) { b.Chord.mut().Name = "am7"; }});
  c.push_back({"Chord.StringCount", [](Beat& b) { b.Chord.mut().StringCount = 7; }});
  for (int s = 0; s < 7; ++s)
    c.push_back({"Chord.OpenNotes(" + std::to_string(s) + ")", [s](Beat& b) { ++b.Chord.mut().OpenNotes[s]; }});
  for (int s = 0; s < 7; ++s)
    c.push_back({"Chord.Frets(" + std::to_string(s) + ")", [s](Beat& b) { b.Chord.mut().Frets[s] = "x"; }});
  c.push_back({"Text", [](Beat& b) { b.Text = "intro"; }});
  c.push_back({"TremoloBar.Shape", [](Beat& b) { b.TremoloBar.mut().Shape = 5; }});
  c.push_back({"TremoloBar.Depth", [](Beat& b) { b.TremoloBar.mut().Depth = "2"; }});
  for (int i = 0; i < kTremoloBarPoints; ++i)
    c.push_back({"TremoloBar.Curve(" + std::to_string(i) + ")", [i](Beat& b) { b.TremoloBar.mut().Curve[i] = 12; }});
  return c;
}

TEST(AreNotesIdentical, EachValueChangedAloneMakesTheNotesDiffer) {
  const auto changes = NoteChanges();
  ASSERT_EQ(changes.size(), 46u);
  for (const Change& change : changes) {
    Document doc = TwoRichBeats();
    Note& changed = doc.Tracks[0].Bars[1].Beats()[0].Notes[2];
    const Note before = changed;
    change.apply(changed);
    ASSERT_FALSE(changed == before) << change.name << " is no change";
    EXPECT_EQ(AreNotesIdentical(doc, 0, 0, 0, 2, 1, 0, 2), 0) << change.name;
    EXPECT_EQ(AreNotesIdentical(doc, 0, 1, 0, 2, 0, 0, 2), 0) << change.name << ", sides swapped";
    // The difference reaches the beat and the bar comparison, and each side still equals itself.
    EXPECT_EQ(AreBeatsIdentical(doc, 0, 0, 0, 1, 0), 0) << change.name;
    EXPECT_EQ(AreBarsIdentical(doc, 0, 0, 1), 0) << change.name;
    EXPECT_EQ(AreNotesIdentical(doc, 0, 1, 0, 2, 1, 0, 2), 1) << change.name;
  }
}

TEST(AreNotesIdentical, VolumeTakesNoPart) {
  Document doc = TwoRichBeats();
  doc.Tracks[0].Bars[1].Beats()[0].Notes[4].Volume = 7;
  EXPECT_EQ(AreNotesIdentical(doc, 0, 0, 0, 4, 1, 0, 4), 1);
  EXPECT_EQ(AreBeatsIdentical(doc, 0, 0, 0, 1, 0), 1);
  EXPECT_EQ(AreBarsIdentical(doc, 0, 0, 1), 1);
}

TEST(AreNotesIdentical, NotesOfDifferentStringsBeatsAndBars) {
  Beat beat = RichBeat();
  beat.Notes[5] = beat.Notes[1];
  Beat other = RichBeat();
  other.Notes[0] = beat.Notes[1];
  Document doc = OneTrack({MakeBar({RichBeat(), beat}), MakeBar({other})});
  EXPECT_EQ(AreNotesIdentical(doc, 0, 0, 1, 1, 0, 1, 5), 1);
  EXPECT_EQ(AreNotesIdentical(doc, 0, 0, 1, 5, 1, 0, 0), 1);
  EXPECT_EQ(AreNotesIdentical(doc, 0, 0, 0, 3, 0, 0, 3), 1);  // a note against itself
  EXPECT_EQ(AreNotesIdentical(doc, 0, 0, 1, 0, 0, 1, 1), 0);
}

TEST(AreNotesIdentical, TextsCompareExactly) {
  struct Row {
    const char* a;
    const char* b;
    std::uint8_t identical;
  };
  const Row rows[] = {{"5", "05", 0}, {"x", "X", 0}, {"5", "5 ", 0}, {"12", "12", 1}, {"", "", 1},
                      {"\u00E9", "e\u0301", 0}};
  for (const Row& r : rows) {
    Note a, b;
    a.Fret = r.a;
    b.Fret = r.b;
    Note ga, gb;
    ga.Grace.mut().Fret = r.a;
    gb.Grace.mut().Fret = r.b;
    Beat one, two;
    one.Notes[0] = a;
    one.Notes[1] = ga;
    two.Notes[0] = b;
    two.Notes[1] = gb;
    Document doc = OneTrack({MakeBar({one, two})});
    EXPECT_EQ(AreNotesIdentical(doc, 0, 0, 0, 0, 0, 1, 0), r.identical) << r.a << " / " << r.b;
    EXPECT_EQ(AreNotesIdentical(doc, 0, 0, 0, 1, 0, 1, 1), r.identical) << "grace " << r.a << " / " << r.b;
  }
}

TEST(AreNotesIdentical, SignedZeroAndNaNCountAsEqual) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Row {
    double a, b;
    std::uint8_t identical;
  };
  const Row rows[] = {{0.0, -0.0, 1}, {-0.0, 0.0, 1}, {nan, 3.0, 1}, {3.0, nan, 1},
                      {nan, nan, 1},  {1.0, 1.0, 1},  {1.0, 1.0 + 1e-15, 0}};
  for (const Row& r : rows) {
    Beat one, two;
    one.Notes[0].Bend.mut().Curve[25] = r.a;
    two.Notes[0].Bend.mut().Curve[25] = r.b;
    one.TremoloBar.mut().Curve[24] = r.a;
    two.TremoloBar.mut().Curve[24] = r.b;
    Document doc = OneTrack({MakeBar({one}), MakeBar({two})});
    EXPECT_EQ(AreNotesIdentical(doc, 0, 0, 0, 0, 1, 0, 0), r.identical) << r.a << " / " << r.b;
    EXPECT_EQ(AreBeatsIdentical(doc, 0, 0, 0, 1, 0), r.identical) << r.a << " / " << r.b;
  }
}

TEST(AreBeatsIdentical, EachComparisonChangedAloneMakesTheBeatsDiffer) {
  const auto changes = BeatChanges();
  ASSERT_EQ(changes.size(), 69u);
  for (const BeatChange& change : changes) {
    Document doc = TwoRichBeats();
    Beat& changed = doc.Tracks[0].Bars[1].Beats()[0];
    const Beat before = changed;
    change.apply(changed);
    ASSERT_FALSE(changed == before) << change.name << " is no change";
    EXPECT_EQ(AreBeatsIdentical(doc, 0, 0, 0, 1, 0), 0) << change.name;
    EXPECT_EQ(AreBeatsIdentical(doc, 0, 1, 0, 0, 0), 0) << change.name << ", sides swapped";
    EXPECT_EQ(AreBarsIdentical(doc, 0, 0, 1), 0) << change.name;
    EXPECT_EQ(AreBeatsIdentical(doc, 0, 1, 0, 1, 0), 1) << change.name;
  }
}

TEST(AreBeatsIdentical, EqualCopiesAndNeverSetTexts) {
  Document doc = TwoRichBeats();
  EXPECT_EQ(AreBeatsIdentical(doc, 0, 0, 0, 1, 0), 1);
  EXPECT_EQ(AreBeatsIdentical(doc, 0, 0, 0, 0, 0), 1);
  Document blank = OneTrack({MakeBar({Beat{}, Beat{}})});
  blank.Tracks[0].Bars[0].Beats()[1].GotoPoint = "";
  EXPECT_EQ(AreBeatsIdentical(blank, 0, 0, 0, 0, 1), 1);
}

// Bar 0: [rich, plain]; bar 1: [rich]. Beat 0 of both bars equals; the notes of beat 0 of bar 0 and
// beat 1 of bar 0 differ in their first compared value, so a comparison that forgot an index check
// would answer 0 instead of throwing.
Document IndexFixture() {
  Beat plain;
  return OneTrack({MakeBar({RichBeat(), plain}), MakeBar({RichBeat()})});
}

TEST(AreNotesIdentical, BadIndicesThrowBeforeAnythingIsCompared) {
  const std::int16_t lo = std::numeric_limits<std::int16_t>::min();
  const std::int16_t hi = std::numeric_limits<std::int16_t>::max();
  struct Row {
    const char* what;
    std::int16_t track, bar1, beat1, string1, bar2, beat2, string2;
  };
  const Row rows[] = {
      {"track -1", -1, 0, 0, 0, 0, 1, 0},      {"track past the last", 1, 0, 0, 0, 0, 1, 0},
      {"track -32768", lo, 0, 0, 0, 0, 1, 0},  {"track 32767", hi, 0, 0, 0, 0, 1, 0},
      {"bar1 -1", 0, -1, 0, 0, 0, 1, 0},       {"bar1 past the last", 0, 2, 0, 0, 0, 1, 0},
      {"beat1 -1", 0, 0, -1, 0, 0, 1, 0},      {"beat1 past the last", 0, 1, 1, 0, 0, 1, 0},
      {"string1 7", 0, 0, 1, 7, 0, 0, 0},      {"string1 -1", 0, 0, 1, -1, 0, 0, 0},
      {"bar2 past the last", 0, 0, 0, 0, 2, 0, 0}, {"bar2 -32768", 0, 0, 0, 0, lo, 0, 0},
      {"beat2 past the last", 0, 0, 0, 0, 1, 1, 0}, {"beat2 32767", 0, 0, 0, 0, 0, hi, 0},
      {"string2 7", 0, 0, 0, 0, 0, 1, 7},      {"string2 -1", 0, 0, 0, 0, 0, 1, -1},
  };
  const Document doc = IndexFixture();
  for (const Row& r : rows) {
    EXPECT_THROW(AreNotesIdentical(doc, r.track, r.bar1, r.beat1, r.string1, r.bar2, r.beat2, r.string2),
                 IndexError)
        << r.what;
  }
}

TEST(AreNotesIdentical, ListsThatWereNeverSizedThrow) {
  Document noTracks;
  EXPECT_THROW(AreNotesIdentical(noTracks, 0, 0, 0, 0, 0, 0, 0), IndexError);
  Document noBars;
  noBars.Tracks.resize(1);
  EXPECT_THROW(AreNotesIdentical(noBars, 0, 0, 0, 0, 0, 0, 0), IndexError);
  Document noBeats = OneTrack({MakeBar({RichBeat()}), Bar{}});
  EXPECT_THROW(AreNotesIdentical(noBeats, 0, 0, 0, 0, 1, 0, 0), IndexError);
  EXPECT_THROW(AreBeatsIdentical(noBeats, 0, 0, 0, 1, 0), IndexError);
  // The bar without beats counts as having a last index of 0, so its beat 0 is looked up.
  EXPECT_THROW(AreBarsIdentical(noBeats, 0, 1, 1), IndexError);
}

TEST(AreBeatsIdentical, BadIndicesThrowInsteadOfAnsweringDifferent) {
  struct Row {
    const char* what;
    std::int16_t track, bar1, beat1, bar2, beat2;
  };
  const Row rows[] = {
      {"track -1", -1, 0, 0, 0, 1},      {"track past the last", 1, 0, 0, 0, 1},
      {"bar1 -1", 0, -1, 0, 0, 1},       {"beat1 past the last", 0, 0, 2, 0, 1},
      {"bar2 past the last", 0, 0, 1, 2, 0}, {"beat2 past the last", 0, 0, 1, 1, 1},
      {"beat2 -1", 0, 0, 1, 0, -1},
  };
  const Document doc = IndexFixture();
  for (const Row& r : rows)
    EXPECT_THROW(AreBeatsIdentical(doc, r.track, r.bar1, r.beat1, r.bar2, r.beat2), IndexError) << r.what;
}

TEST(AreBarsIdentical, KeysBeatCountsAndWhatTakesNoPart) {
  const Beat rich = RichBeat();
  Document doc = OneTrack({
      MakeBar({rich, Beat{}}, 3, kFalse),  // 0
      MakeBar({rich, Beat{}}, 3, kFalse),  // 1: same as 0
      MakeBar({rich, Beat{}}, 4, kFalse),  // 2: other key
      MakeBar({rich, Beat{}}, 3, kTrue),   // 3: minor
      MakeBar({rich, Beat{}}, 3, 1),       // 4: minor stored as 1
      MakeBar({rich}, 3, kFalse),          // 5: one beat fewer
      MakeBar({rich, Beat{}, Beat{}}, 3, kFalse),  // 6: one beat more
  });
  // BarInfo is not song content of the bar.
  doc.BarInfos[1] = BarInfo{3, 8, kTrue, kTrue, kTrue, kTrue, kTrue, 2};

  struct Row {
    std::int16_t bar1, bar2;
    std::uint8_t identical;
  };
  const Row rows[] = {{0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {0, 2, 0}, {0, 3, 0}, {3, 4, 0}, {0, 5, 0}, {0, 6, 0}};
  for (const Row& r : rows)
    EXPECT_EQ(AreBarsIdentical(doc, 0, r.bar1, r.bar2), r.identical) << r.bar1 << " / " << r.bar2;

  // Differing beats count wherever they stand in the bar.
  doc.Tracks[0].Bars[1].Beats()[1].Notes[6].Fret = "1";
  EXPECT_EQ(AreBarsIdentical(doc, 0, 0, 1), 0);
}

TEST(AreBarsIdentical, BadIndicesThrowBeforeTheKeysAreCompared) {
  // Bar 1's key differs from bar 0's, so comparing before checking would answer 0.
  Document doc = OneTrack({MakeBar({RichBeat()}, 0), MakeBar({RichBeat()}, 5)});
  doc.Tracks.push_back(doc.Tracks[0]);
  doc.Tracks[1].Bars.pop_back();
  struct Row {
    std::int16_t track, bar1, bar2;
  };
  const Row rows[] = {{-1, 0, 1}, {2, 0, 1}, {0, -1, 1}, {0, 1, 2}, {0, 2, 1}, {1, 0, 1}};
  for (const Row& r : rows)
    EXPECT_THROW(AreBarsIdentical(doc, r.track, r.bar1, r.bar2), IndexError)
        << r.track << " " << r.bar1 << " " << r.bar2;
}

TEST(AreBarsIdentical, TheBeatCounterOverflowsPastAFullBar) {
  // 32768 beats, the most a bar can hold: the 16-bit counter cannot step past the last one. (About
  // 100 MB; one bar compared with itself.)
  Document doc = OneTrack({MakeBar(std::vector<Beat>(32768))});
  EXPECT_THROW(AreBarsIdentical(doc, 0, 0, 0), OverflowError);
  doc.Tracks[0].Bars[0].Beats().pop_back();
  EXPECT_EQ(AreBarsIdentical(doc, 0, 0, 0), 1);
}

TEST(FindIdenticalBar, LowestEarlierBarOrNone) {
  const Beat rich = RichBeat();
  Beat other = rich;
  other.Notes[3].Fret = "x";
  Document doc = OneTrack({
      MakeBar({other}),         // 0
      MakeBar({rich}),          // 1
      MakeBar({rich}),          // 2
      MakeBar({rich}),          // 3
      MakeBar({rich}, 2),       // 4: other key
      MakeBar({other}),         // 5
  });
  doc.BarInfos[3].TimeSigNumerator = 7;
  doc.BarInfos[3].RepeatCount = 3;
  struct Row {
    std::int16_t bar, found;
  };
  // 1 looks only at 0; 0 finds nothing, though bar 5 equals it (later bars are never searched).
  const Row rows[] = {{0, -1}, {1, -1}, {2, 1}, {3, 1}, {4, -1}, {5, 0}};
  for (const Row& r : rows) EXPECT_EQ(FindIdenticalBar(doc, 0, r.bar), r.found) << "bar " << r.bar;

  // Searching reads through const access only: a snapshot keeps sharing every bar.
  const Document snapshot = doc;
  for (const Row& r : rows) FindIdenticalBar(doc, 0, r.bar);
  for (std::size_t i = 0; i < doc.Tracks[0].Bars.size(); ++i)
    EXPECT_TRUE(doc.Tracks[0].Bars[i].SharesContentWith(snapshot.Tracks[0].Bars[i])) << i;
}

TEST(FindIdenticalBar, BoundsAndOverflow) {
  const Document doc = OneTrack({MakeBar({RichBeat()}), MakeBar({RichBeat()})});
  // A bar of 0 or less reads nothing, so even a track that does not exist is no error.
  EXPECT_EQ(FindIdenticalBar(doc, 0, 0), -1);
  EXPECT_EQ(FindIdenticalBar(doc, 7, 0), -1);
  EXPECT_EQ(FindIdenticalBar(doc, -1, -5), -1);
  EXPECT_EQ(FindIdenticalBar(doc, 0, -32767), -1);
  // Bar - 1 does not fit 16 bits; that comes before anything else.
  EXPECT_THROW(FindIdenticalBar(doc, 0, std::numeric_limits<std::int16_t>::min()), OverflowError);
  EXPECT_THROW(FindIdenticalBar(doc, 7, std::numeric_limits<std::int16_t>::min()), OverflowError);
  // A bar past the last, or a missing track, fails in the first comparison.
  EXPECT_THROW(FindIdenticalBar(doc, 0, 2), IndexError);
  EXPECT_THROW(FindIdenticalBar(doc, 0, std::numeric_limits<std::int16_t>::max()), IndexError);
  EXPECT_THROW(FindIdenticalBar(doc, 1, 1), IndexError);
  EXPECT_EQ(FindIdenticalBar(doc, 0, 1), 0);
}

}  // namespace
}  // namespace fl
