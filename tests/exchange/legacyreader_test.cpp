// The FL4 reader on small documents built line by line: each record with plain values, and the one
// line a test is about changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "document/access.h"
#include "document/barlength.h"
#include "document/errors.h"
#include "document/songlists.h"
#include "exchange/legacyreader.h"
#include "platform/settingsstore.h"

namespace fl {
namespace legacyreader_test {

// Offsets of the lines of a beat record from its first line.
constexpr std::size_t NoteLine(std::size_t s) { return s; }
constexpr std::size_t VolumeLine(std::size_t s) { return 7 + s; }
constexpr std::size_t EffectLine(std::size_t s) { return 14 + s; }
constexpr std::size_t kDurationLine = 21;
constexpr std::size_t kStrokeLine = 22;
constexpr std::size_t kCodeLine = 23;
constexpr std::size_t kTextLine = 24;
constexpr std::size_t kRhythmLine = 25;

// Offsets in the header (from the version line) and in a track and a bar record.
constexpr std::size_t kTempoLine = 8;
constexpr std::size_t kTrackCountLine = 11;
constexpr std::size_t kStringCodeLine = 4;
constexpr std::size_t TuningLine(std::size_t s) { return 6 + s; }
constexpr std::size_t kDenominatorLine = 1;
constexpr std::size_t kNumeratorLine = 2;

// An FL4 document, one value a line; each record adds its lines and says where they begin.
struct Fl4 {
  std::vector<std::string> lines;

  std::size_t Add(std::vector<std::string> more) {
    const std::size_t at = lines.size();
    lines.insert(lines.end(), more.begin(), more.end());
    return at;
  }
  std::size_t Header(int lastTrack, const std::string& version = "Fretloom 3.6") {
    return Add({version, "notes", "album", "artist", "author", "(c) 1999", "la la", "False", "32", "Title", "",
                std::to_string(lastTrack)});
  }
  // Channel 0, instrument 29, name "Lead", six strings, volume 100, standard tuning.
  std::size_t Track(int lastBar, const std::string& name = "Lead") {
    return Add({std::to_string(lastBar), "0", "29", name, "0", "100", "64", "59", "55", "50", "45", "40", "35"});
  }
  // 4/4, no repeat.
  std::size_t Bar(int lastBeat) { return Add({std::to_string(lastBeat), "4", "4", "False", "0"}); }
  // A quarter rest, every dynamic mf, no effect.
  std::size_t Beat() {
    std::vector<std::string> beat(26);
    for (std::size_t s = 0; s < 7; ++s) beat[VolumeLine(s)] = "3";
    beat[kDurationLine] = "4";
    beat[kStrokeLine] = "0";
    beat[kRhythmLine] = "0";
    return Add(beat);
  }
  std::string Text() const {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
  }
};

// One track of one bar of one beat; beat is where the beat record begins.
struct OneBeat {
  Fl4 file;
  std::size_t header = 0, track = 0, bar = 0, beat = 0;
  OneBeat() {
    header = file.Header(0);
    track = file.Track(0);
    bar = file.Bar(0);
    beat = file.Beat();
  }
};

struct Read {
  Document doc;
  EditState state;
  LegacyReadResult result;
  explicit Read(const std::string& bytes) {
    MemorySettingsStore store;
    NewDocument(doc, state, store, "Times New Roman", 22);
    state.RelayoutNeeded = 0;
    result = ReadLegacyDocument(bytes, doc, state);
  }
  const Beat& beat(int t = 0, int b = 0, int k = 0) const { return BeatAt(doc, t, b, k); }
};

TEST(LegacyReader, ReadsTheHeaderTrackAndBarOfAPlainDocument) {
  Fl4 f;
  f.Header(1);
  f.lines[1] = "Caf\xE9 notes";  // Windows-1252
  f.Track(1);
  f.Bar(1);
  f.Beat();
  std::size_t second = f.Beat();
  f.lines[second + NoteLine(2)] = "7";
  f.Bar(0);
  f.Beat();
  std::size_t track1 = f.Track(0, "Bass");
  f.lines[track1 + 1] = "3";
  f.lines[track1 + 2] = "33";
  f.lines[track1 + kStringCodeLine] = "1";
  f.lines[track1 + TuningLine(5)] = "38";
  f.Bar(0);
  f.Beat();
  const Read r(f.Text());
  ASSERT_TRUE(r.result.Ok) << r.result.Reason;
  EXPECT_EQ(r.result.LinesPastEnd, 0);
  const SongInfo& info = r.doc.Info;
  EXPECT_EQ(info.Notes, "Caf\u00E9 notes");
  EXPECT_EQ(info.Album, "album");
  EXPECT_EQ(info.Artist, "artist");
  EXPECT_EQ(info.Author, "author");
  EXPECT_EQ(info.Copyright, "(c) 1999");
  EXPECT_EQ(info.Title, "Title");
  EXPECT_EQ(info.Shuffle, kFalse);
  EXPECT_FLOAT_EQ(info.Tempo, 120.0f);
  ASSERT_EQ(r.doc.Tracks.size(), 2u);
  EXPECT_EQ(r.doc.Tracks[0].Header.Lyrics.Line1, "la la");

  const Track& lead = r.doc.Tracks[0];
  EXPECT_EQ(lead.Header.Name, "Lead");
  EXPECT_EQ(lead.Header.Instrument, 29);
  EXPECT_EQ(lead.Header.InstrumentName, "E. Guitar (OD)");
  EXPECT_EQ(lead.Header.StringCount, 6);
  EXPECT_EQ(lead.Header.Volume, 100);
  EXPECT_EQ(lead.Header.TuningOffset, (std::array<std::int16_t, 7>{}));
  EXPECT_EQ(lead.ShowTab, kTrue);
  EXPECT_EQ(lead.ShowTreble, kFalse) << "the new song's treble staff is not kept";
  EXPECT_EQ(lead.ShowBass, kFalse);
  EXPECT_EQ(lead.Header.EffectChannel, 1) << "what the format does not carry stays as the new song has it";
  ASSERT_EQ(lead.Bars.size(), 2u);
  ASSERT_EQ(lead.Bars[0].Beats().size(), 2u);
  EXPECT_EQ(r.beat(0, 0, 1).Notes[2].Fret, "7");
  EXPECT_EQ(r.beat(0, 0, 1).Duration, 2);

  const Track& bass = r.doc.Tracks[1];
  EXPECT_EQ(bass.Header.Name, "Bass");
  EXPECT_EQ(bass.Header.Channel, 3);
  EXPECT_EQ(bass.Header.InstrumentName, "Fingered Bass");
  EXPECT_EQ(bass.Header.StringCount, 4);
  EXPECT_EQ(bass.Header.TuningOffset[5], -2);
  EXPECT_EQ(bass.Header.EffectChannel, 2) << "not the lead's note channel 0, nor the lead's effect channel";
  ASSERT_EQ(bass.Bars.size(), 2u) << "padded to the longest track";
  EXPECT_EQ(r.doc.BarInfos.size(), 2u);
  EXPECT_EQ(r.doc.BarInfos[1].TimeSigNumerator, 4);
  EXPECT_EQ(r.state.RelayoutNeeded, 1);
  EXPECT_EQ(r.state.CursorTrack, 0);
}

TEST(LegacyReader, HeaderValues) {
  const struct {
    std::size_t line;
    const char* text;
    float tempo;
    TruthValue shuffle;
    std::size_t tracks;
  } rows[] = {
      {kTempoLine, "32", 120.0f, kFalse, 1},   {kTempoLine, "30", 112.5f, kFalse, 1},
      {kTempoLine, "0", 0.0f, kFalse, 1},      {kTempoLine - 1, "True", 120.0f, kTrue, 1},
      {kTempoLine - 1, "-1", 120.0f, kTrue, 1}, {kTempoLine - 1, "0", 120.0f, kFalse, 1},
      {kTrackCountLine, "2", 120.0f, kFalse, 3},
  };
  for (const auto& row : rows) {
    OneBeat one;
    one.file.lines[one.header + row.line] = row.text;
    const Read r(one.file.Text());
    ASSERT_TRUE(r.result.Ok) << row.text << ": " << r.result.Reason;
    EXPECT_FLOAT_EQ(r.doc.Info.Tempo, row.tempo) << row.text;
    EXPECT_EQ(r.doc.Info.Shuffle, row.shuffle) << row.text;
    EXPECT_EQ(r.doc.Tracks.size(), row.tracks) << row.text;
    EXPECT_EQ(r.doc.Tracks[0].Header.Lyrics.Line1, "la la") << "the lyrics always land in track 0";
  }
}

TEST(LegacyReader, StringCountCodesAndInstrumentNames) {
  // Codes 0 to 3 give 6, 4, 5 and 7 strings; a code that is not a number passes every test of the
  // line, so the last count stands; an unlisted number changes nothing: 6 in every track, as the
  // new song's track has it.
  const struct {
    const char* code;
    std::int16_t first, later;
  } rows[] = {{"0", 6, 6}, {"1", 4, 4}, {"2", 5, 5}, {"3", 7, 7}, {"4", 6, 6}, {"x", 7, 7}, {"", 7, 7}};
  for (const auto& row : rows) {
    Fl4 f;
    f.Header(1);
    for (int t = 0; t < 2; ++t) {
      const std::size_t at = f.Track(0);
      f.lines[at + kStringCodeLine] = row.code;
      f.lines[at + 2] = t == 0 ? "200" : "127";
      f.Bar(0);
      f.Beat();
    }
    const Read r(f.Text());
    ASSERT_TRUE(r.result.Ok) << r.result.Reason;
    EXPECT_EQ(r.doc.Tracks[0].Header.StringCount, row.first) << row.code;
    EXPECT_EQ(r.doc.Tracks[1].Header.StringCount, row.later) << row.code;
    EXPECT_EQ(r.doc.Tracks[0].Header.Instrument, 200);
    EXPECT_EQ(r.doc.Tracks[0].Header.InstrumentName, "A. Guitar (Nylon)") << "no list entry: the name stays";
    EXPECT_EQ(r.doc.Tracks[1].Header.InstrumentName, "Gun Shot");
  }
}

TEST(LegacyReader, TuningLines) {
  const struct {
    const char* text;
    std::int16_t offset;  // of string 0, base note 64
  } rows[] = {{"64", 0}, {"66", 2}, {"61.5", -2}, {"62.5", -2}, {"x", 0}, {"40000", 0}};
  for (const auto& row : rows) {
    OneBeat one;
    one.file.lines[one.track + TuningLine(0)] = row.text;
    const Read r(one.file.Text());
    ASSERT_TRUE(r.result.Ok) << r.result.Reason;
    EXPECT_EQ(r.doc.Tracks[0].Header.TuningOffset[0], row.offset) << row.text;
  }
}

TEST(LegacyReader, BarRecords) {
  // Bar 0 starts from the new song's 4/4; a later bar has no time signature until a listed value
  // comes, and one that gets none plays in the time of the bar before it.
  const struct {
    const char* denominator;
    const char* numerator;
    std::int32_t den0, num0, den1, num1;
  } rows[] = {
      {"8", "6", 8, 6, 8, 6},    {"3", "31", 4, 31, 4, 31}, {"32", "33", 32, 4, 32, 4},
      {"x", "x", 32, 32, 32, 32}, {"2.0", "0", 2, 4, 2, 4},
  };
  for (const auto& row : rows) {
    Fl4 f;
    f.Header(0);
    f.Track(1);
    for (int b = 0; b < 2; ++b) {
      const std::size_t at = f.Bar(0);
      f.lines[at + kDenominatorLine] = row.denominator;
      f.lines[at + kNumeratorLine] = row.numerator;
      f.Beat();
    }
    const Read r(f.Text());
    ASSERT_TRUE(r.result.Ok) << r.result.Reason;
    const auto& infos = r.doc.BarInfos;
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0].TimeSigDenominator, row.den0) << row.denominator;
    EXPECT_EQ(infos[0].TimeSigNumerator, row.num0) << row.numerator;
    EXPECT_EQ(infos[1].TimeSigDenominator, row.den1) << row.denominator;
    EXPECT_EQ(infos[1].TimeSigNumerator, row.num1) << row.numerator;
  }

  Fl4 f;
  f.Header(0);
  f.Track(0);
  const std::size_t bar = f.Bar(3);
  f.lines[bar + 3] = "True";
  f.lines[bar + 4] = "2";
  for (int k = 0; k < 4; ++k) f.Beat();
  const Read r(f.Text());
  ASSERT_TRUE(r.result.Ok) << r.result.Reason;
  EXPECT_EQ(r.doc.Tracks[0].Bars[0].Beats().size(), 4u);
  EXPECT_EQ(r.doc.BarInfos[0].RepeatOpen, kTrue);
  EXPECT_EQ(r.doc.BarInfos[0].RepeatCount, 2);
  EXPECT_EQ(r.result.LinesPastEnd, 0) << "four beat records follow the bar record";
}

TEST(LegacyReader, NoteTextAndVolumeLines) {
  // The beat of the first bar of the first track is the new song's: a quarter rest, every dynamic
  // mf (0), until a line changes it.
  const struct {
    const char* fret;
    const char* expectFret;
    const char* volume;
    std::int32_t expectVolume;
  } rows[] = {
      {"5", "5", "3", 0},   {"12", "12", "03", 0}, {"D", "", "0", 3},   {"12D", "", "7", 7},
      {"d", "d", "8", 0},   {"", "", "-1", 0},     {"x", "x", "p", 7},  {" 3", " 3", "", 7},
  };
  for (const auto& row : rows) {
    OneBeat one;
    for (std::size_t s = 0; s < 7; ++s) {
      one.file.lines[one.beat + NoteLine(s)] = row.fret;
      one.file.lines[one.beat + VolumeLine(s)] = row.volume;
    }
    const Read r(one.file.Text());
    ASSERT_TRUE(r.result.Ok) << r.result.Reason;
    for (std::size_t s = 0; s < 7; ++s) {
      EXPECT_EQ(r.beat().Notes[s].Fret, row.expectFret) << row.fret << " on string " << s;
      EXPECT_EQ(r.beat().Notes[s].Volume, row.expectVolume) << row.volume << " on string " << s;
    }
  }
  OneBeat one;
  one.file.lines[one.beat + VolumeLine(0)] = "4";
  one.file.lines[one.beat + VolumeLine(6)] = "6";
  one.file.lines[one.beat + VolumeLine(3)] = "1";
  one.file.lines[one.beat + VolumeLine(4)] = "2";
  one.file.lines[one.beat + VolumeLine(5)] = "5";
  const Read r(one.file.Text());
  EXPECT_EQ(r.beat().Notes[0].Volume, 4);
  EXPECT_EQ(r.beat().Notes[3].Volume, 2);
  EXPECT_EQ(r.beat().Notes[4].Volume, 1);
  EXPECT_EQ(r.beat().Notes[5].Volume, 5);
  EXPECT_EQ(r.beat().Notes[6].Volume, 6);
}

TEST(LegacyReader, EffectCodes) {
  const struct {
    const char* code;
    std::int32_t technique, harmonic;
  } rows[] = {
      {"8", 11, 0}, {"l", 8, 0}, {"m", 1, 0}, {"n", 0, 4}, {"o", 0, 1},
      {"A", 0, 0},  {"8 ", 0, 0}, {" 8", 0, 0}, {"0", 0, 0}, {"7", 0, 0}, {"lm", 0, 0},
  };
  for (const auto& row : rows) {
    OneBeat one;
    // On a string beyond the track's six, and without a note: codes apply all the same.
    one.file.lines[one.beat + EffectLine(6)] = row.code;
    const Read r(one.file.Text());
    const Note& note = r.beat().Notes[6];
    EXPECT_EQ(note.Technique, row.technique) << row.code;
    EXPECT_EQ(note.Harmonic, row.harmonic) << row.code;
    EXPECT_EQ(note.HasBend, kFalse) << row.code;
  }
}

TEST(LegacyReader, BendCodes) {
  const struct {
    char code;
    double peak;
    std::int32_t shape, amount;
  } rows[] = {{'9', 2, 0, 1}, {'a', 4, 0, 3}, {'c', 8, 0, 7},  {'e', 12, 0, 11},
              {'f', 2, 3, 1}, {'h', 6, 3, 5}, {'k', 12, 3, 11}};
  for (const auto& row : rows) {
    OneBeat one;
    one.file.lines[one.beat + EffectLine(4)] = std::string(1, row.code);
    one.file.lines[one.beat + NoteLine(4)] = "5";
    const Read r(one.file.Text());
    const Note& note = r.beat().Notes[4];
    EXPECT_EQ(note.HasBend, kTrue) << row.code;
    EXPECT_EQ(note.Bend->Shape, row.shape) << row.code;
    EXPECT_EQ(note.Bend->Amount, row.amount) << row.code;
    for (int i = 0; i <= 12; ++i) EXPECT_DOUBLE_EQ(note.Bend->Curve[i], i / 12.0 * row.peak) << row.code << i;
    for (int i = 12; i < kBendPoints; ++i) EXPECT_EQ(note.Bend->Curve[i], row.peak) << row.code << i;
    EXPECT_EQ(note.Technique, 0);
    EXPECT_EQ(r.beat().Notes[3].HasBend, kFalse);
  }
}

TEST(LegacyReader, SetLegacyNoteFieldNeedsANote) {
  Document doc;
  EditState state;
  MemorySettingsStore store;
  NewDocument(doc, state, store, "Arial", 10);
  SetLegacyNoteField(doc, 0, 0, 0, 6, 4, 3, 3);
  EXPECT_EQ(doc.Tracks[0].Bars[0].Beats()[0].Notes[6].Bend->Curve[25], 4.0);
  EXPECT_THROW(SetLegacyNoteField(doc, 0, 0, 1, 0, 4, 0, 3), IndexError);
  EXPECT_THROW(SetLegacyNoteField(doc, 0, 0, 0, 7, 4, 0, 3), IndexError);
  EXPECT_THROW(SetLegacyNoteField(doc, 1, 0, 0, 0, 4, 0, 3), IndexError);
}

TEST(LegacyReader, DurationStrokeTextAndRhythmLines) {
  // The first beat of the song starts as the new song's: a quarter, no stroke, no text or rhythm.
  const struct {
    std::size_t line;
    const char* text;
    std::int32_t duration, stroke;
    TruthValue tuplet, dotted;
  } rows[] = {
      {kDurationLine, "0", 6, 0, kFalse, kFalse},  {kDurationLine, "3", 3, 0, kFalse, kFalse},
      {kDurationLine, "6", 0, 0, kFalse, kFalse},  {kDurationLine, "7", 2, 0, kFalse, kFalse},
      {kDurationLine, "2.5", 2, 0, kFalse, kFalse}, {kDurationLine, "abc", 0, 0, kFalse, kFalse},
      {kStrokeLine, "2", 2, 2, kFalse, kFalse},    {kStrokeLine, "1", 2, 1, kFalse, kFalse},
      {kStrokeLine, "3", 2, 0, kFalse, kFalse},    {kStrokeLine, "", 2, 2, kFalse, kFalse},
      {kRhythmLine, "1", 2, 0, kTrue, kFalse},     {kRhythmLine, "2", 2, 0, kFalse, kTrue},
      {kRhythmLine, "3", 2, 0, kFalse, kFalse},    {kRhythmLine, "x", 2, 0, kTrue, kTrue},
  };
  for (const auto& row : rows) {
    OneBeat one;
    one.file.lines[one.beat + row.line] = row.text;
    const Read r(one.file.Text());
    const Beat& beat = r.beat();
    EXPECT_EQ(beat.Duration, row.duration) << row.line << " " << row.text;
    EXPECT_EQ(beat.Stroke, row.stroke) << row.line << " " << row.text;
    EXPECT_EQ(beat.IsTuplet, row.tuplet) << row.line << " " << row.text;
    EXPECT_EQ(beat.TupletKind, 0) << row.line << " " << row.text;
    EXPECT_EQ(beat.Dotted, row.dotted) << row.line << " " << row.text;
  }
  OneBeat one;
  one.file.lines[one.beat + kTextLine] = "  Intro \x96 slow";
  const Read r(one.file.Text());
  EXPECT_EQ(r.beat().Text, "  Intro \u2013 slow");
}

TEST(LegacyReader, BeatCodeLine) {
  const struct {
    const char* code;
    std::int32_t chordTechnique;
    bool letRing, tie, tremolo;
  } rows[] = {
      {"", 0, false, false, false},  {"0", 3, true, false, false},  {"1", 7, false, false, false},
      {"2", 4, false, false, false}, {"3", 5, false, false, false}, {"4", 6, false, false, false},
      {"5", 3, false, false, true},  {"6", 1, false, false, false}, {"7", 2, false, false, false},
      {"22", 3, false, true, false}, {" 1", 3, false, false, false}, {"1 ", 3, false, false, false},
      {"01", 3, false, false, false}, {"8", 3, false, false, false}, {"9", 3, false, false, false},
      {"a", 3, false, false, false}, {"1x", 3, false, false, false},
  };
  for (const auto& row : rows) {
    // The beat starts as palm mute, which no code gives, so that a code that changes nothing
    // shows as 3.
    OneBeat one;
    one.file.lines[one.beat + kCodeLine] = row.code;
    Document doc;
    EditState state;
    MemorySettingsStore store;
    NewDocument(doc, state, store, "Arial", 10);
    doc.Tracks[0].Bars[0].Beats()[0].ChordTechnique = kChordPalmMute;
    const LegacyReadResult result = ReadLegacyDocument(one.file.Text(), doc, state);
    ASSERT_TRUE(result.Ok) << result.Reason;
    const Beat& beat = doc.Tracks[0].Bars[0].Beats()[0];
    EXPECT_EQ(beat.ChordTechnique, row.chordTechnique) << "'" << row.code << "'";
    for (const Note& note : beat.Notes) {
      EXPECT_EQ(note.LetRing, ToTruth(row.letRing)) << "'" << row.code << "'";
      EXPECT_EQ(note.Tie, ToTruth(row.tie)) << "'" << row.code << "'";
    }
    EXPECT_EQ(beat.HasTremoloBar, ToTruth(row.tremolo)) << "'" << row.code << "'";
  }

  OneBeat one;
  one.file.lines[one.beat + kCodeLine] = "5";
  const Read r(one.file.Text());
  const TremoloBar& bar = r.beat().TremoloBar;
  const struct {
    int point;
    double value;
  } points[] = {{0, 0}, {3, -0.5}, {6, -1}, {11, -11.0 / 6}, {12, -2}, {13, -11.0 / 6}, {18, -1}, {24, 0}};
  for (const auto& p : points) EXPECT_DOUBLE_EQ(bar.Curve[p.point], p.value) << p.point;
  EXPECT_EQ(bar.Shape, 1);
  EXPECT_EQ(bar.Depth, "1");
}

TEST(LegacyReader, ShorterTracksArePaddedWithTheRestsOfTheirBars) {
  Fl4 f;
  f.Header(1);
  f.Track(3);
  for (int b = 0; b < 4; ++b) {
    f.Bar(1);
    f.lines[f.Beat() + NoteLine(0)] = std::to_string(b);
    f.Beat();
  }
  f.Track(5);
  for (int b = 0; b < 6; ++b) {
    const std::size_t at = f.Bar(0);
    f.lines[at + kNumeratorLine] = std::to_string(b + 2);
    f.Beat();
  }
  const Read r(f.Text());
  ASSERT_TRUE(r.result.Ok) << r.result.Reason;
  const Track& first = r.doc.Tracks[0];
  ASSERT_EQ(first.Bars.size(), 6u);
  EXPECT_EQ(first.Bars[3].Beats().size(), 2u) << "its last bar keeps every beat read";
  EXPECT_EQ(r.beat(0, 3, 0).Notes[0].Fret, "3");
  // Bars 4 and 5 are 6/4 and 7/4: a whole and a half rest, and a whole, a half and a quarter.
  const std::vector<std::int32_t> padding[] = {{0, 1}, {0, 1, 2}};
  for (int b : {4, 5}) {
    const std::vector<Beat>& rests = std::as_const(first.Bars[static_cast<std::size_t>(b)]).Beats();
    ASSERT_EQ(rests.size(), padding[b - 4].size()) << b;
    for (std::size_t k = 0; k < rests.size(); ++k) {
      Beat rest;
      rest.Duration = padding[b - 4][k];
      EXPECT_EQ(rests[k], rest) << "a rest with every other field clear, in bar " << b;
    }
  }
  EXPECT_EQ(r.doc.Tracks[1].Bars.size(), 6u);
  ASSERT_EQ(r.doc.BarInfos.size(), 6u);
  EXPECT_EQ(r.doc.BarInfos[5].TimeSigNumerator, 7);

  // The other way round the bar table ends with the last, shorter track; the bars after it keep
  // the time of the bar before.
  Fl4 g;
  g.Header(1);
  g.Track(2);
  for (int b = 0; b < 3; ++b) {
    g.lines[g.Bar(0) + kNumeratorLine] = "3";
    g.Beat();
  }
  g.Track(0);
  g.Bar(0);
  g.Beat();
  const Read s(g.Text());
  ASSERT_TRUE(s.result.Ok) << s.result.Reason;
  ASSERT_EQ(s.doc.BarInfos.size(), 3u);
  EXPECT_EQ(s.doc.BarInfos[0].TimeSigNumerator, 4) << "the last track's bar 0 wrote it";
  EXPECT_EQ(s.doc.BarInfos[2].TimeSigNumerator, 4);
  EXPECT_EQ(s.doc.BarInfos[2].TimeSigDenominator, 4);
  EXPECT_EQ(s.doc.Tracks[1].Bars.size(), 3u);
}

TEST(LegacyReader, LinesAfterTheLastBeatAreNotRead) {
  OneBeat one;
  const Read plain(one.file.Text());
  one.file.lines.push_back("5");
  one.file.lines.push_back("Fretloom 3.6");
  const Read more(one.file.Text());
  ASSERT_TRUE(more.result.Ok);
  EXPECT_EQ(more.doc, plain.doc);
  // Line ends of any of the three kinds.
  std::string lf;
  for (const std::string& line : one.file.lines) lf += line + "\n";
  EXPECT_EQ(Read(lf).doc, plain.doc);
  std::string cr;
  for (const std::string& line : one.file.lines) cr += line + "\r";
  EXPECT_EQ(Read(cr).doc, plain.doc);
}

TEST(LegacyReader, AFileThatEndsEarlyOpensWithWhatItHoldsAndSaysHowManyLinesAreMissing) {
  // Two tracks of two 2/4 bars of two quarters, a fret on string 0 of every beat; the file cut at
  // different lines. Nothing past the end is stored: no copy of the last line.
  Fl4 whole;
  whole.Header(1);
  std::vector<std::size_t> beats;
  for (int t = 0; t < 2; ++t) {
    whole.Track(1, t == 0 ? "Rhythm" : "Solo");
    for (int b = 0; b < 2; ++b) {
      whole.lines[whole.Bar(1) + kNumeratorLine] = "2";
      for (int k = 0; k < 2; ++k) {
        beats.push_back(whole.Beat());
        whole.lines[beats.back() + NoteLine(0)] = std::to_string(10 * t + 2 * b + k + 1);
      }
    }
  }
  const std::size_t trackLines = 13, barLines = 5, beatLines = 26;
  const struct {
    const char* what;
    std::size_t keep;      // lines of the file kept
    std::int64_t missing;  // lines the reading still needed
    bool atLeast;          // a count was among them
  } rows[] = {
      {"inside the last beat, after its fret", beats[7] + 1, beatLines - 1, false},
      // The last bar's beat count is missing: it counts the one beat a bar has at least.
      {"before the last bar's record", beats[5] + beatLines, barLines + beatLines, true},
      {"after the first track's first beat", beats[0] + beatLines, beatLines + barLines + beatLines + trackLines,
       true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Fl4 f = whole;
    f.lines.resize(row.keep);
    const Read r(f.Text());
    ASSERT_TRUE(r.result.Ok) << r.result.Reason;
    EXPECT_EQ(r.result.LinesPastEnd, row.missing);
    EXPECT_EQ(r.result.Notice, "The document ends early: " + std::string(row.atLeast ? "at least " : "") +
                                   std::to_string(row.missing) +
                                   " lines are missing. The song holds what was read before the end; the rest of "
                                   "it is empty.");
    ASSERT_EQ(r.doc.Tracks.size(), 2u);
    ASSERT_EQ(r.doc.BarInfos.size(), 2u);
    // Every beat read whole keeps its fret; a beat whose length never came is none, and the rest of
    // each bar is rests of its time signature (a half rest, not the whole rest of 4/4).
    for (std::size_t t = 0; t < 2; ++t) {
      for (std::size_t b = 0; b < 2; ++b) {
        SCOPED_TRACE("track " + std::to_string(t) + " bar " + std::to_string(b));
        const std::vector<Beat>& got = std::as_const(r.doc.Tracks[t].Bars[b]).Beats();
        for (std::size_t k = 0; k < got.size(); ++k) {
          const bool read = k < 2 && beats[4 * t + 2 * b + k] + beatLines <= row.keep;
          EXPECT_EQ(got[k].Notes[0].Fret, read ? std::to_string(10 * t + 2 * b + k + 1) : "") << k;
          for (std::size_t s = 1; s < kMaxStrings; ++s) EXPECT_EQ(got[k].Notes[s].Fret, "") << k;
        }
        EXPECT_EQ(BarFillStatus(r.doc, static_cast<std::int16_t>(t), static_cast<std::int16_t>(b)), kBarExact);
      }
    }
  }
  // Cut right after a later bar's beat count, which the bytes left cannot hold: the beats read
  // before it are kept, not refused as a count too large for the file.
  {
    Fl4 f = whole;
    f.lines.resize(beats[6] - barLines + 1);
    const Read r(f.Text());
    ASSERT_TRUE(r.result.Ok) << r.result.Reason;
    EXPECT_EQ(r.result.Notice.rfind("The document ends early: ", 0), 0u) << r.result.Notice;
    EXPECT_EQ(std::as_const(r.doc.Tracks[1].Bars[0]).Beats()[1].Notes[0].Fret, "12");
  }
  // Nothing usable: the file ends before the first beat.
  for (const std::size_t keep : {beats[0] - barLines + 1, beats[0] + 10}) {
    Fl4 f = whole;
    f.lines.resize(keep);
    const Read r(f.Text());
    EXPECT_FALSE(r.result.Ok) << keep;
    // Either the end itself or a count that the few bytes left cannot hold is the reason.
    EXPECT_TRUE(r.result.Reason.find("before the first beat of its first track") != std::string::npos ||
                r.result.Reason.find("bytes of the file after it can hold") != std::string::npos)
        << r.result.Reason;
  }

  // A later track whose bar count cannot be read has no bar records; it gets the padding.
  Fl4 g;
  g.Header(1);
  g.Track(0);
  g.Bar(0);
  g.Beat();
  g.lines[g.Track(0, "Solo")] = "many";
  const Read s(g.Text());
  ASSERT_TRUE(s.result.Ok) << s.result.Reason;
  ASSERT_EQ(s.doc.Tracks[1].Bars.size(), 1u);
  EXPECT_EQ(s.beat(1, 0, 0), Beat{});
  EXPECT_EQ(s.doc.Tracks[1].Header.Name, "Solo");
}

TEST(LegacyReader, EveryTrackGetsAnEffectChannelThatIsNoTracksNoteChannel) {
  // The format keeps no effect channel; a track's pitch wheel and program change on it must not
  // reach another track's notes, nor the drums.
  const struct {
    std::vector<int> notes;    // the tracks' channels in the file
    std::vector<int> effects;  // the effect channels they get
  } rows[] = {
      {{0}, {1}},
      {{0, 1, 2}, {3, 4, 5}},
      {{0, 2, 4, 6, 8}, {1, 3, 5, 7, 10}},
      {{3, 3, 3}, {0, 1, 2}},
      // No channel is left but the tracks' own: each keeps its effects to itself.
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15}},
      // One free channel for two tracks: they share it.
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14}, {15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15}},
  };
  for (const auto& row : rows) {
    Fl4 f;
    f.Header(static_cast<int>(row.notes.size()) - 1);
    for (const int channel : row.notes) {
      f.lines[f.Track(0) + 1] = std::to_string(channel);
      f.Bar(0);
      f.Beat();
    }
    const Read r(f.Text());
    ASSERT_TRUE(r.result.Ok) << r.result.Reason;
    std::vector<int> effects, notes;
    for (const Track& track : r.doc.Tracks) {
      notes.push_back(track.Header.Channel);
      effects.push_back(track.Header.EffectChannel);
      EXPECT_EQ(track.Header.ChordVolume, 30) << "the new song's chord volume";
    }
    EXPECT_EQ(notes, row.notes);
    EXPECT_EQ(effects, row.effects) << testing::PrintToString(row.notes);
  }
}

TEST(LegacyReader, DocumentsThatDoNotOpen) {
  OneBeat one;
  const auto with = [&](std::size_t at, const std::string& text) {
    Fl4 f = one.file;
    f.lines[at] = text;
    return f.Text();
  };
  const auto cut = [&](std::size_t lines) {
    Fl4 f = one.file;
    f.lines.resize(lines);
    return f.Text();
  };
  const struct {
    const char* what;
    std::string bytes;
    const char* reason;
  } rows[] = {
      {"empty", "", "first line"},
      {"a blank after the version", with(0, "Fretloom 3.6 "), "first line"},
      {"other letter case", with(0, "fretloom 3.6"), "first line"},
      {"the current format", with(0, "Fretloom 4.0"), "first line"},
      {"ends inside the header", cut(5), "ends after line 5"},
      {"ends before the track's name", cut(one.track + 3), "ends after line"},
      {"shuffle", with(one.header + 7, "maybe"), "Line 8 (shuffle)"},
      {"tempo", with(one.header + kTempoLine, "fast"), "Line 9 (the tempo)"},
      {"tempo too large", with(one.header + kTempoLine, "1" + std::string(40, '0')), "a tempo the program can keep"},
      {"no tracks", with(one.header + kTrackCountLine, "-1"), "not a count"},
      {"too many tracks", with(one.header + kTrackCountLine, "32768"), "at most 32768"},
      {"bar count", with(one.track, "one"), "number of bars"},
      {"channel", with(one.track + 1, "70000"), "16 bits"},
      {"instrument", with(one.track + 2, "piano"), "instrument"},
  };
  for (const auto& row : rows) {
    const Read r(row.bytes);
    EXPECT_FALSE(r.result.Ok) << row.what;
    EXPECT_NE(r.result.Reason.find(row.reason), std::string::npos) << row.what << ": " << r.result.Reason;
  }
}

TEST(LegacyReader, SongsPastTheProgramsLimitsDoNotOpen) {
  // A later track asks for more bars than a track can hold.
  {
    Fl4 f;
    f.Header(1);
    f.Track(0);
    f.Bar(0);
    f.Beat();
    f.Track(40000);
    const Read r(f.Text());
    EXPECT_FALSE(r.result.Ok);
    EXPECT_NE(r.result.Reason.find("at most 32768"), std::string::npos) << r.result.Reason;
  }
  // 32768 tracks of three bars: the padding would pass the bars of a song. The file ends after
  // the first track's record, so every later track reads the empty last line and has no bars.
  {
    Fl4 f;
    f.Header(32767);
    f.Track(2);
    for (int b = 0; b < 3; ++b) {
      f.Bar(0);
      f.Beat();
    }
    // Empty lines, as many as the track count asks for room; the later tracks read them, and then
    // the last of them, as the bar counts they cannot convert.
    f.lines.resize(f.lines.size() + 32768);
    const Read r(f.Text());
    EXPECT_FALSE(r.result.Ok);
    EXPECT_NE(r.result.Reason.find("more bars"), std::string::npos) << r.result.Reason;
  }
}

// A small file that asks for a huge song is refused at the count, before anything is made for it:
// each record takes at least a line of the file, and only the last may be cut off by its end.
TEST(LegacyReader, CountsTheRestOfTheFileCannotHoldAreRefusedBeforeAnythingIsMade) {
  Fl4 tracks;  // 108 bytes that ask for 32767 tracks
  tracks.Header(32766);
  tracks.Track(0);
  std::string small = tracks.Text();
  small.resize(108);
  Fl4 bars;
  bars.Header(0);
  bars.Track(30000);
  bars.Bar(0);
  Fl4 beats;
  beats.Header(0);
  beats.Track(0);
  beats.Bar(30000);
  beats.Beat();
  const struct {
    std::string bytes;
    const char* reason;
  } rows[] = {
      {small, "Line 12 (the number of tracks) asks for 32767, more than the 20 bytes of the file after it can hold."},
      {bars.Text(), "Line 13 (the number of bars of a track) asks for 30001, more than the "},
      {beats.Text(), "Line 26 (the number of beats of a bar) asks for 30001, more than the "},
  };
  for (const auto& row : rows) {
    const Read r(row.bytes);
    EXPECT_FALSE(r.result.Ok) << row.reason;
    EXPECT_EQ(r.result.Reason.rfind(row.reason, 0), 0u) << r.result.Reason;
    EXPECT_EQ(r.doc.Tracks.size(), 1u) << row.reason;
    EXPECT_LE(r.doc.Tracks[0].Bars.size(), 1u) << row.reason;
    EXPECT_LE(std::as_const(r.doc.Tracks[0].Bars[0]).Beats().size(), 1u) << row.reason;
  }
  // The room is counted in lines: a bar that asks for as many beats as the bytes after it hold
  // lines reads them (and the record cut by the end of the file reads the last line again).
  Fl4 fits;
  fits.Header(0);
  fits.Track(0);
  fits.Bar(1);
  fits.Beat();
  EXPECT_TRUE(Read(fits.Text()).result.Ok);
}

TEST(LegacyReader, DamagedDocumentsOpenAsSongsTheProgramCanUseOrAreRefused) {
  // A two-track document, damaged at random lines: whatever opens has one bar count for every
  // track and the bar table, a beat in every bar, a time signature the song can play in every
  // bar, four to seven strings and MIDI channels of 0 to 15.
  Fl4 good;
  good.Header(1);
  for (int t = 0; t < 2; ++t) {
    good.Track(t + 1);
    for (int b = 0; b <= t + 1; ++b) {
      good.Bar(1);
      good.Beat();
      good.Beat();
    }
  }
  const char* const values[] = {"", "-1", "300", "40000", "abc", "D", "5", "22", "k", "0.5", "True", "\xFF\x81", "9"};
  std::mt19937 random(20260101);
  int opened = 0;
  for (int round = 0; round < 300; ++round) {
    Fl4 f = good;
    const int damages = 1 + static_cast<int>(random() % 4);
    for (int d = 0; d < damages; ++d) {
      const std::size_t at = 1 + random() % (f.lines.size() - 1);
      switch (random() % 3) {
        case 0: f.lines[at] = values[random() % std::size(values)]; break;
        case 1: f.lines.erase(f.lines.begin() + static_cast<std::ptrdiff_t>(at)); break;
        default: f.lines.resize(at); break;
      }
    }
    const Read r(f.Text());
    if (!r.result.Ok) {
      EXPECT_FALSE(r.result.Reason.empty()) << round;
      continue;
    }
    ++opened;
    const std::size_t bars = r.doc.BarInfos.size();
    ASSERT_GE(bars, 1u) << round;
    for (const BarInfo& info : r.doc.BarInfos) {
      EXPECT_TRUE(info.TimeSigNumerator >= 1 && info.TimeSigNumerator <= 32) << round;
      EXPECT_TRUE(info.TimeSigDenominator >= 1 && info.TimeSigDenominator <= 32) << round;
    }
    for (const Track& track : r.doc.Tracks) {
      ASSERT_EQ(track.Bars.size(), bars) << round;
      for (const Bar& bar : track.Bars) EXPECT_FALSE(bar.Beats().empty()) << round;
      EXPECT_TRUE(track.Header.StringCount >= 4 && track.Header.StringCount <= 7) << round;
      EXPECT_TRUE(track.Header.Channel >= 0 && track.Header.Channel <= 15) << round;
      EXPECT_NE(track.Header.EffectChannel, 9) << round;
      for (const Track& other : r.doc.Tracks) EXPECT_NE(track.Header.EffectChannel, other.Header.Channel) << round;
    }
  }
  EXPECT_GT(opened, 50) << "most damage past the first track's name still opens";
}

TEST(LegacyReader, OpensAFileAndNamesOneThatCannotBeRead) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "legacyreader_test";
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "old.fl4";
  {
    OneBeat one;
    one.file.lines[one.header + 9] = "Old song";
    std::ofstream(file, std::ios::binary) << one.file.Text();
  }
  Document doc;
  EditState state;
  MemorySettingsStore store;
  NewDocument(doc, state, store, "Arial", 10);
  const LegacyReadResult ok = OpenLegacyDocument(file.string(), doc, state);
  ASSERT_TRUE(ok.Ok) << ok.Reason;
  EXPECT_EQ(doc.Info.Title, "Old song");
  const LegacyReadResult missing = OpenLegacyDocument((folder / "gone.fl4").string(), doc, state);
  EXPECT_FALSE(missing.Ok);
  EXPECT_NE(missing.Reason.find("gone.fl4"), std::string::npos) << missing.Reason;
  std::filesystem::remove_all(folder);
}

}  // namespace legacyreader_test
}  // namespace fl
