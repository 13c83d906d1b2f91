/*
 * Builds the songs the document-file tests share: a new empty document, a plain song of a given
 * size, a large song with no two bars alike, and a kitchen-sink song. PlainSong is the base of
 * LargeSong and of most writer tests, which edit copies of it. KitchenSinkSong assembles its lead
 * and bass tracks from the file-local EverythingBar and SimpleBar, and repeats bars on purpose so
 * the writer has equal bars to refer to.
 */
#include "testsongs.h"

#include "docfile/passworddigest.h"
#include "document/songlists.h"
#include "platform/settingsstore.h"

namespace fl::testsongs {

// NewDocument fills doc from an in-memory settings store that starts empty; when state is null, a
// local EditState takes the edits and is dropped on return.
Document FreshDocument(EditState* state) {
  MemorySettingsStore settings;
  Document doc;
  EditState local;
  NewDocument(doc, state != nullptr ? *state : local, settings, "Times New Roman", 14);
  return doc;
}

Document PlainSong(int tracks, int bars, int beats) {
  Document doc;
  Beat rest;
  rest.Duration = 2;
  Bar bar;
  // Each bar holds beats copies of one rest, so every bar of every track starts equal.
  bar.Beats().assign(static_cast<std::size_t>(beats), rest);
  Track track;
  track.Header.StringCount = 6;
  track.Header.Name = "Track";
  track.Bars.assign(static_cast<std::size_t>(bars), bar);
  for (Bar& b : track.Bars) b.Beats();  // every bar its own content, as an edited song has
  doc.Tracks.assign(static_cast<std::size_t>(tracks), track);
  BarInfo info;
  info.TimeSigNumerator = 4;
  info.TimeSigDenominator = 4;
  // One BarInfo per bar index for the whole song, the same count as each track's bars.
  doc.BarInfos.assign(static_cast<std::size_t>(bars), info);
  doc.Info.Title = "Untitled";
  doc.Info.Tempo = 120;
  return doc;
}

Document LargeSong() {
  // Two tracks of 160 bars of 16 beats give 2 × 160 × 16 × 6 = 30720 fretted, bent notes.
  Document song = PlainSong(2, 160, 16);
  for (Track& track : song.Tracks)
    for (std::size_t b = 0; b < track.Bars.size(); ++b)
      for (Beat& beat : track.Bars[b].Beats())
        for (int s = 0; s < 6; ++s) {
          Note& n = beat.Notes[s];
          // The fret cycles through 0 to 23 with bar and string: bar 22, string 3 gives (22 + 3) %
          // 24 = 1, written "1".
          n.Fret = std::to_string((b + s) % 24);
          n.HasBend = kTrue;
          // Only curve point s of each bend changes, to a quarter of the bar index (bar 8 sets
          // 2.0); since the value grows with b, no two bars of a track have equal content.
          n.Bend.mut().Curve[s] = 0.25 * static_cast<double>(b);
        }
  return song;
}

namespace {

void FillCurve(double* curve, int n, double step) {
  // Points repeat in fives as -2, -1, 0, 1, 2 times step; with step 0.25 that is -0.5, -0.25, 0,
  // 0.25, 0.5.
  for (int i = 0; i < n; ++i) curve[i] = (i % 5 - 2) * step;
}

// The first bar of the lead track: every beat field and every note field once.
Bar EverythingBar() {
  Bar bar;
  bar.Key() = 12;
  bar.KeyIsMinor() = kTrue;
  std::vector<Beat>& beats = bar.Beats();
  // The second beat holds only a fret and a volume on string 1.
  beats.resize(2);
  Beat& e = beats[0];
  e.GotoPoint = "Verse 1";
  e.Dotted = kTrue;
  e.HasTremoloBar = kTrue;
  e.TremoloBar.mut().Shape = 2;
  e.TremoloBar.mut().Depth = "\xC2\xBD";  // ½
  FillCurve(e.TremoloBar.mut().Curve.data(), kTremoloBarPoints, 0.25);
  e.IsTuplet = kTrue;
  e.TupletKind = 3;
  e.Stroke = kStrokeDown;
  e.ChordTechnique = kChordPalmMute;
  e.Text = " intro ";
  e.Duration = 3;
  e.HasChord = kTrue;
  ChordDiagram& c = e.Chord.mut();
  c.Name = "Am";
  c.Barre = kTrue;
  c.MinFret = 1;
  c.StringCount = 6;
  c.OpenNotes = {64, 59, 55, 50, 45, 40, 0};
  c.Frets = {"0", "1", "2", "2", "0", "x", ""};
  c.Fingers = {"", "1", "3", "2", "", "", ""};
  Note& n = e.Notes[0];
  n.Fret = "12";
  n.Volume = 5;
  n.Accent = kTrue;
  n.Ghost = kTrue;
  n.Harmonic = 1;
  n.LeftFinger = 2;
  n.RightFinger = 3;
  n.LetRing = kTrue;
  n.Tie = kTrue;
  n.Technique = 11;
  n.HasBend = kTrue;
  n.Bend.mut().Shape = 1;
  n.Bend.mut().Amount = 4;
  FillCurve(n.Bend.mut().Curve.data(), kBendPoints, 0.5);
  n.HasGrace = kTrue;
  n.Grace = {"7", kGraceThirtySecond, 3, kGraceBend};
  n.HasTrill = kTrue;
  n.Trill = {14, 1};
  e.Notes[3].Fret = "x";
  beats[1].Duration = 3;
  beats[1].Notes[1].Fret = "3";
  beats[1].Notes[1].Volume = 1;
  return bar;
}

// Two equal beats with the given fret on string 2 and the given key, so these bars differ only by
// fret text or key.
Bar SimpleBar(const char* fret, int key) {
  Bar bar;
  bar.Key() = key;
  Beat beat;
  beat.Duration = 1;
  beat.Notes[2].Fret = fret;
  bar.Beats().assign(2, beat);
  return bar;
}

}  // namespace

Document KitchenSinkSong() {
  Document doc;
  doc.LinkText = "Home page";
  doc.LinkAddress = "https://example.org/song";
  SongInfo& info = doc.Info;
  info.Title = "Kitchen Sink";
  info.Subtitle = "Every tag once";
  info.Author = "A. Writer";
  info.Artist = "The Testers";
  info.Album = "Round Trips";
  info.Copyright = "\xC2\xA9 2026";  // ©
  info.Transcriber = "T. Ranscriber";
  info.Instructions = "Play it\r\nslowly";
  info.Notice = "Notice";
  info.Notes = "Notes";
  info.HasPassword = kTrue;
  // The password is stored as its digest, not as the plain word.
  info.Password = PasswordDigest("secret");
  info.Tempo = 92.5f;
  info.Shuffle = kTrue;
  info.RowSpacing = 120;
  info.AlwaysDrawChordCharts = kTrue;
  info.AlwaysDrawHeaders = kTrue;
  info.HeaderFont = {kTrue, kFalse, "Times New Roman", 22, kFalse, kTrue, 255};
  info.BodyFont = {kFalse, kTrue, "Arial", 8, kTrue, kFalse, 0x00FF00};
  info.LineColor = 0x808080;

  doc.BarInfos.resize(4);
  // The chained assignment sets both numerator and denominator to 4 before single bars change.
  for (BarInfo& b : doc.BarInfos) b.TimeSigNumerator = b.TimeSigDenominator = 4;
  doc.BarInfos[0].RepeatOpen = kTrue;
  doc.BarInfos[1].TimeSigNumerator = 3;
  doc.BarInfos[1].DSAlCoda = kTrue;
  doc.BarInfos[1].Coda = kTrue;
  doc.BarInfos[2].ToCoda = kTrue;
  doc.BarInfos[2].Segno = kTrue;
  doc.BarInfos[3].RepeatCount = 3;

  doc.Tracks.resize(3);
  {
    Track& lead = doc.Tracks[0];
    TrackHeader& h = lead.Header;
    h.Reverb = kTrue;
    h.Lyrics.Line1 = "la la|la";
    h.Lyrics.Line3 = " third ";
    h.OctaveDown = kTrue;
    h.Capo = 2;
    h.ChordVolume = 30;
    h.Channel = 0;
    h.EffectChannel = 1;
    h.Instrument = 25;
    h.InstrumentName = "Steel Guitar";
    h.Name = "Lead";
    h.StringCount = 6;
    h.TuningOffset = {0, 0, 0, 0, 0, -2, 0};
    h.Volume = 90;
    lead.ShowTab = kTrue;
    lead.ShowTreble = kTrue;
    // Built once and copied into three of the four bars, so bars 2 and 3 equal earlier bars and
    // the writer can refer back.
    const Bar a = EverythingBar();
    lead.Bars = {a, SimpleBar("5", 1), a, a};  // A, B, A, A
  }
  {
    Track& bass = doc.Tracks[1];
    TrackHeader& h = bass.Header;
    h.OctaveUp = kTrue;
    h.Lyrics.Line2 = "second";
    h.Lyrics.Line4 = "fourth";
    h.Lyrics.Line5 = "fifth";
    h.Channel = 2;
    h.EffectChannel = 3;
    h.Instrument = 33;
    h.InstrumentName = "Bass";
    h.Name = "Bass";
    h.StringCount = 4;
    h.TuningOffset = {0, 0, 0, 0, 0, 0, 0};
    h.Volume = 80;
    h.ChordVolume = 20;
    bass.ShowBass = kTrue;
    const Bar b = SimpleBar("3", 0);
    bass.Bars = {SimpleBar("0", 0), b, SimpleBar("7", -3), b};  // the last bar a reference
  }
  {
    Track& drums = doc.Tracks[2];
    TrackHeader& h = drums.Header;
    h.Name = "Drums";
    h.StringCount = 6;
    h.Channel = 9;
    h.EffectChannel = 9;
    h.Volume = 100;
    for (int line = 0; line < 7; ++line)
      for (int k = 0; k < 12; ++k) h.PercussionLines[line].DrumNote[k] = static_cast<std::int16_t>(line * 12 + k);
    drums.IsPercussion = kTrue;
    drums.ShowTab = kTrue;
    for (int b = 0; b < 4; ++b) {
      Bar bar;
      Beat beat;
      beat.Duration = 3;
      beat.Notes[0].Fret = "X";
      beat.Notes[1].Fret = b % 2 == 0 ? "o" : "x";
      // Bar b holds 2 + b beats, 2 to 5, so no two drum bars are equal even though bars 0 and 2
      // share the "o" fret.
      bar.Beats().assign(static_cast<std::size_t>(2 + b), beat);
      drums.Bars.push_back(bar);
    }
  }
  return doc;
}

}  // namespace fl::testsongs
