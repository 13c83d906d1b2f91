/*
 * Builds the named test songs by editing documents from BlankPlaybackSong: each builder fills bars
 * with beats from NoteBeat and sets the track and bar fields its song needs. PlaybackFixture maps
 * a name to its builder and returns nothing for an unknown one. Duration codes as the header's
 * songs use them: 0 a whole note, 2 a quarter, 3 an eighth.
 */
#include "playback/offline/playfixtures.h"

#include <functional>
#include <string>

#include "document/songlists.h"
#include "platform/settingsstore.h"

namespace fl {

namespace {

// One note per beat: the fret text on the given string, the other strings left at their defaults.
Beat NoteBeat(std::int32_t duration, int string, const std::string& fret) {
  Beat b;
  b.Duration = duration;
  b.Notes[static_cast<std::size_t>(string)].Fret = fret;
  return b;
}

std::vector<Beat>& BeatsOf(Document& doc, int track, int bar) {
  return doc.Tracks[static_cast<std::size_t>(track)].Bars[static_cast<std::size_t>(bar)].Beats();
}

Document Scale4() {
  Document doc = BlankPlaybackSong(1, 4, 120);
  for (int bar = 0; bar < 4; ++bar) {
    BeatsOf(doc, 0, bar) = {NoteBeat(2, 0, "0"), NoteBeat(2, 0, "2"), NoteBeat(2, 0, "4"), NoteBeat(2, 0, "5")};
  }
  return doc;
}

Document Repeats() {
  Document doc = BlankPlaybackSong(1, 5, 120);
  // Each bar's fret text is its own index, so every bar can be told apart in what is played.
  for (int bar = 0; bar < 5; ++bar) BeatsOf(doc, 0, bar) = {NoteBeat(0, 0, std::to_string(bar))};
  doc.BarInfos[1].RepeatOpen = kTrue;
  doc.BarInfos[3].RepeatCount = 2;
  return doc;
}

// Curve point 0 at 0, points 1 to 25 at 4: the wheel climbs to high byte 96 (a semitone at the
// synthesizer's default range) within the first tenth of the beat and holds it.
Bend FullStepBend() {
  Bend bend;
  for (int p = 1; p < kBendPoints; ++p) bend.Curve[static_cast<std::size_t>(p)] = 4;
  bend.Shape = 1;
  bend.Amount = 3;
  return bend;
}

// One bar at 120 of a quarter on string 0, fret 5 (A4), then three quarter rests.
Document EffectBar(const std::function<void(Beat&)>& effect) {
  Document doc = BlankPlaybackSong(1, 1, 120);
  Beat b = NoteBeat(2, 0, "5");
  // The effect is applied to the note beat before it is copied into the bar.
  effect(b);
  Beat rest;
  rest.Duration = 2;
  BeatsOf(doc, 0, 0) = {b, rest, rest, rest};
  return doc;
}

Document A4Flute() {
  Document doc = BlankPlaybackSong(1, 1, 60);
  doc.Tracks[0].Header.Instrument = 73;
  BeatsOf(doc, 0, 0) = {NoteBeat(0, 0, "5")};
  return doc;
}

Document BendFlute() {
  Document doc = A4Flute();
  Note& a = BeatsOf(doc, 0, 0)[0].Notes[0];
  a.HasBend = kTrue;
  a.Bend = FullStepBend();
  return doc;
}

Document Song3Min() {
  Document doc = BlankPlaybackSong(2, 90, 120);
  Track& drums = doc.Tracks[1];
  drums.IsPercussion = kTrue;
  drums.Header.Channel = 9;
  drums.Header.StringCount = 3;
  // Line 0 hi-hat (42 = code 8), line 1 snare (38 = code 4), line 2 bass drum (36 = code 2), all on "x".
  drums.Header.PercussionLines[0].DrumNote[2] = 8;
  drums.Header.PercussionLines[1].DrumNote[2] = 4;
  drums.Header.PercussionLines[2].DrumNote[2] = 2;
  // Row bar % 4 gives each bar's diagram, one fret text per string.
  static const char* const kChordFrets[4][6] = {
      {"0", "1", "0", "2", "3", "x"}, {"3", "0", "0", "0", "2", "3"}, {"0", "1", "2", "2", "0", "x"}, {"0", "0", "0", "2", "2", "0"}};
  // Read back to front below, so diagram string 0 gets open note 40 and string 5 gets 64.
  static const int kOpen[6] = {64, 59, 55, 50, 45, 40};
  for (int bar = 0; bar < 90; ++bar) {
    std::vector<Beat>& guitar = BeatsOf(doc, 0, bar);
    guitar.clear();
    for (int i = 0; i < 8; ++i) {
      Beat b = NoteBeat(3, i % 6, std::to_string((bar + i) % 12));
      // The second note's string (i + 3) % 6 always differs from i % 6: bar 0, i = 2 puts fret "2"
      // on string 2 and fret "2" on string 5.
      b.Notes[static_cast<std::size_t>((i + 3) % 6)].Fret = std::to_string((bar * 3 + i) % 10);
      if (i == 2) {
        Note& bent = b.Notes[static_cast<std::size_t>(i % 6)];
        bent.HasBend = kTrue;
        bent.Bend = FullStepBend();
      }
      if (i == 5) b.ChordTechnique = kChordVibrato;
      if (i == 0) {
        b.HasChord = kTrue;
        ChordDiagram& c = b.Chord.mut();
        c.StringCount = 6;
        for (int s = 0; s < 6; ++s) {
          c.Frets[static_cast<std::size_t>(s)] = kChordFrets[bar % 4][s];
          // Example: bar 1 uses row 1, so string 0's fret "3" over open note 40 sounds 43.
          c.OpenNotes[static_cast<std::size_t>(s)] = static_cast<std::int16_t>(kOpen[5 - s]);
        }
      }
      guitar.push_back(b);
    }
    std::vector<Beat>& kit = BeatsOf(doc, 1, bar);
    kit.clear();
    for (int i = 0; i < 8; ++i) {
      Beat b;
      b.Duration = 3;
      b.Notes[0].Fret = "x";
      if (i % 4 == 2) b.Notes[1].Fret = "x";
      if (i % 4 == 0) b.Notes[2].Fret = "x";
      kit.push_back(b);
    }
  }
  return doc;
}

}  // namespace

Document BlankPlaybackSong(int tracks, int bars, float tempo) {
  Document doc;
  EditState state;
  MemorySettingsStore settings;
  NewDocument(doc, state, settings, "Times New Roman", 22);
  // Appends bars - 1 bars, counting the new document's own bar as the first.
  for (int b = 1; b < bars; ++b) AppendBar(doc, state);
  for (int t = 1; t < tracks; ++t) {
    // Each extra track copies track 0 with its bars, then gets its own name and channels: track
    // index 1 takes channel 2 and effect channel 3.
    doc.Tracks.push_back(doc.Tracks[0]);
    doc.Tracks.back().Header.Name = "Track " + std::to_string(t + 1);
    doc.Tracks.back().Header.Channel = static_cast<std::int16_t>(2 * t);
    doc.Tracks.back().Header.EffectChannel = static_cast<std::int16_t>(2 * t + 1);
  }
  doc.Info.Tempo = tempo;
  return doc;
}

std::vector<std::string> PlaybackFixtureNames() {
  return {"scale4", "repeats", "a4-flute", "song3min", "trill", "bend", "bend-flute", "vibrato"};
}

std::optional<Document> PlaybackFixture(std::string_view name) {
  if (name == "scale4") return Scale4();
  if (name == "repeats") return Repeats();
  if (name == "a4-flute") return A4Flute();
  if (name == "song3min") return Song3Min();
  if (name == "trill") {
    return EffectBar([](Beat& b) {
      b.Notes[0].HasTrill = kTrue;
      b.Notes[0].Trill.Fret = 7;
      b.Notes[0].Trill.Period = 0;
    });
  }
  if (name == "bend") {
    return EffectBar([](Beat& b) {
      b.Notes[0].HasBend = kTrue;
      b.Notes[0].Bend = FullStepBend();
    });
  }
  if (name == "bend-flute") return BendFlute();
  if (name == "vibrato") return EffectBar([](Beat& b) { b.ChordTechnique = kChordVibrato; });
  // Any name not matched above, including one outside PlaybackFixtureNames, gives nothing.
  return std::nullopt;
}

}  // namespace fl
