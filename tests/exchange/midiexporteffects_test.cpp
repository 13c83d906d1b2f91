// The MIDI export's effect generators, at 96 ticks per quarter note, on string 0 (open pitch 64)
// of a track on channel 0 with effects on channel 1, at velocity 100.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "exchange/midiexport.h"
#include "midiexporttest.h"

namespace fl::midiexporteffects_tests {

using test::BeatLines;
using test::BeatsOf;
using test::ExportSong;
using test::Frets;
using test::Ticks96;
using Strings = std::vector<std::string>;

// The lines of a one-bar song whose first beat is `effect` and whose second is a quarter rest.
Strings EffectBeat(const Beat& effect, MidiExportSettings settings = Ticks96()) {
  // One track of one bar on channel 0 with effects on channel 1, whose single quarter rest the
  // next line replaces.
  Document doc = ExportSong(1, 1);
  // The quarter rest after the effect gives the effect's run a following beat to start at, and its
  // lines come after the effect's own.
  BeatsOf(doc, 0, 0) = {effect, Frets(2)};
  return BeatLines(BuildMidiExport(doc, settings), 0);
}

// Fret 5 on string 0 sounds pitch 64 + 5 = 69; `set` can change the note and its beat before the
// beat is returned.
Beat Note5(std::int32_t duration, const std::function<void(Note&, Beat&)>& set, bool dotted = false) {
  Beat b = Frets(duration, {{0, "5"}});
  b.Dotted = ToTruth(dotted);
  set(b.Notes[0], b);
  return b;
}

// Times and values of the pitch-wheel events among the lines.
std::vector<std::pair<int, int>> Bends(const Strings& lines) {
  std::vector<std::pair<int, int>> bends;
  for (const std::string& l : lines) {
    // Only pitch-wheel lines on the effects channel match, and for those Lines prints the wheel's
    // high byte (Data2) alone.
    const auto at = l.find(" bend 1 ");
    // The tick is the text before the match; at + 8 skips the eight characters of " bend 1 " to
    // reach the value.
    if (at != std::string::npos) bends.emplace_back(std::stoi(l.substr(0, at)), std::stoi(l.substr(at + 8)));
  }
  return bends;
}

TEST(MidiExportEffects, ABendFollowsItsCurveOverTheBeatAndCentresTheWheel) {
  const Beat bend = Note5(2, [](Note& n, Beat&) {
    n.HasBend = kTrue;
    // Points 1 to 25 rise by 4, while point 0 keeps its default and should sound as the centred
    // wheel.
    for (int i = 1; i < 26; ++i) n.Bend.mut().Curve[static_cast<std::size_t>(i)] = 4;
    n.Bend.mut().Curve[25] = 20;  // beyond what the wheel's byte holds
  });
  const Strings lines = EffectBeat(bend);
  // One note-on, one wheel event for each of the 26 points, the reset to centre and the note-off.
  ASSERT_EQ(lines.size(), 1u + 26 + 1 + 1);
  EXPECT_EQ(lines[0], "0 on 1 69 100");
  const auto bends = Bends(lines);
  ASSERT_EQ(bends.size(), 27u);
  for (int i = 0; i < 26; ++i) {
    // Point i sounds (i + 1) / 26 of the beat after the note-on, on whole ticks without drift.
    EXPECT_EQ(bends[static_cast<std::size_t>(i)].first, static_cast<int>(std::nearbyint((i + 1) * 96.0 / 26))) << i;
  }
  EXPECT_EQ(bends[0].second, 64) << "point 0";
  // Each curve unit moves the wheel by about 7.9 from the centre of 64, rounded to a whole value.
  EXPECT_EQ(bends[1].second, 96) << "64 + 7.9 × 4 = 95.6";
  EXPECT_EQ(bends[25].second, 127) << "kept within the byte";
  EXPECT_EQ(bends[26], (std::pair{96, 64})) << "the reset";
  // The note-off comes after the reset, both at tick 96, the end of the quarter.
  EXPECT_EQ(lines.back(), "96 off 1 69");
}

TEST(MidiExportEffects, TheTremoloBarAndVibratoRunWhenTheBeatAfterThemBegins) {
  Beat bar = Frets(2, {{0, "5"}});
  bar.HasTremoloBar = kTrue;
  // Every point of the bar's curve is -2, so each wheel event should carry 48.
  bar.TremoloBar.mut().Curve.fill(-2);
  Strings lines = EffectBeat(bar);
  // The tremolo bar has 25 points, not the bend's 26, so its steps are 96 / 25 = 3.84 ticks apart.
  ASSERT_EQ(lines.size(), 1u + 25 + 1 + 1);
  EXPECT_EQ(lines[0], "0 on 1 69 100") << "the beat's own note, struck by the run";
  auto bends = Bends(lines);
  ASSERT_EQ(bends.size(), 26u);
  EXPECT_EQ(bends[0], (std::pair{4, 48})) << "3.84 ticks, 64 - 7.9 × 2";
  EXPECT_EQ(bends[24].first, 96);
  EXPECT_EQ(bends[25], (std::pair{96, 64}));
  EXPECT_EQ(lines.back(), "97 off 1 69") << "one tick after the run the rest ends the note";

  // Technique 1 swings the wheel 6 either side of 64 and technique 2 swings it 14; VibratoCount
  // steps share the 96 ticks, 16 apart for 6 and 32 apart for 3, each run ending in a reset to 64.
  const struct {
    std::int32_t technique;
    std::int16_t count;
    std::vector<std::pair<int, int>> bends;
  } vibratos[] = {
      {1, 6, {{16, 70}, {32, 62}, {48, 70}, {64, 62}, {80, 70}, {96, 62}, {96, 64}}},
      {2, 6, {{16, 78}, {32, 54}, {48, 78}, {64, 54}, {80, 78}, {96, 54}, {96, 64}}},
      {1, 3, {{32, 70}, {64, 62}, {96, 70}, {96, 64}}},
      {1, 0, {}},  // no steps, no vibrato
  };
  for (const auto& v : vibratos) {
    // String 1 at fret 5 sounds 59 + 5 = 64, so the two notes are told apart by pitch.
    Beat vibrato = Frets(2, {{0, "5"}, {1, "5"}});
    vibrato.ChordTechnique = static_cast<ChordTechniqueCode>(v.technique);
    MidiExportSettings settings = Ticks96();
    settings.VibratoCount = v.count;
    lines = EffectBeat(vibrato, settings);
    EXPECT_EQ(Bends(lines), v.bends) << v.technique << " " << v.count;
    // String 1's plain note at the beat's start, string 0 struck by the vibrato's run.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "0 on 1 64 100");
    EXPECT_EQ(lines[1], "0 on 1 69 100");
  }
}

TEST(MidiExportEffects, TrillsAndTremoloPickingAreCellsOfRepeatedNotes) {
  // The trill alternates fret 5 (pitch 69) with fret 7 (pitch 71).
  const auto trill = [](std::int32_t duration, bool dotted, std::int32_t period) {
    return Note5(
        duration,
        [period](Note& n, Beat&) {
          n.HasTrill = kTrue;
          n.Trill.Fret = 7;
          n.Trill.Period = period;
        },
        dotted);
  };
  // Period 0 makes 24-tick (sixteenth) cells, each ending one tick before the next begins.
  EXPECT_EQ(EffectBeat(trill(2, false, 0)),
            (Strings{"0 on 1 69 100", "23 off 1 69", "24 on 1 71 100", "47 off 1 71", "48 on 1 69 100",
                     "71 off 1 69", "72 on 1 71 100", "95 off 1 71"}));
  const Strings fast = EffectBeat(trill(3, false, 2));  // 4 pairs of 6-tick cells
  ASSERT_EQ(fast.size(), 8u * 2);
  EXPECT_EQ(fast[1], "5 off 1 69");
  EXPECT_EQ(fast.back(), "47 off 1 71");
  // A dotted eighth (12 sixty-fourths): 1.5 pairs made whole to 2, 16 sixty-fourths of sound.
  EXPECT_EQ(EffectBeat(trill(3, true, 0)).back(), "95 off 1 71");
  // A sixteenth holds one 24-tick cell, half a pair, and then the beat exports no lines at all,
  // not even the plain note.
  EXPECT_EQ(EffectBeat(trill(4, false, 0)), Strings{}) << "half a pair makes none";

  const auto picking = [](std::int32_t duration, std::int32_t technique) {
    return Note5(duration, [technique](Note& n, Beat&) { n.Technique = technique; });
  };
  // Technique 3 repeats pitch 69 in 24-tick cells, four of them over the quarter.
  const Strings sixteenths = EffectBeat(picking(2, 3));
  ASSERT_EQ(sixteenths.size(), 4u * 2);
  EXPECT_EQ(sixteenths[0], "0 on 1 69 100");
  EXPECT_EQ(sixteenths[1], "23 off 1 69");
  EXPECT_EQ(sixteenths.back(), "95 off 1 69");
  // Eighth cells of 48 ticks do not fit a 24-tick sixteenth, so nothing is exported.
  EXPECT_EQ(EffectBeat(picking(4, 2)), Strings{}) << "eighths on a sixteenth";
  // Thirty-second cells of 12 ticks give four cells on a 48-tick eighth.
  EXPECT_EQ(EffectBeat(picking(3, 4)).size(), 4u * 2) << "thirty-seconds on an eighth";
}

TEST(MidiExportEffects, ALegatoSlideRunsChromaticallyTowardsTheNextNote) {
  const struct {
    const char* what;
    const char* from;
    const char* to;
    std::vector<int> frets;
    // The cell is a whole number of sixty-fourths: 16 sixty-fourths shared among 3 steps gives 5
    // each, 5 × 6 = 30 ticks, and the last 6 ticks stay silent.
    int cell;  // ticks
  } rows[] = {
      {"5 to 7", "5", "7", {5, 6}, 48},
      {"7 to 5: one fret short of the target, as upwards", "7", "5", {7, 6}, 48},
      {"5 to 8: the remainder is not played", "5", "8", {5, 6, 7}, 30},
      {"5 to 6", "5", "6", {5}, 96},
      {"5 to 5: the note alone", "5", "5", {5}, 96},
      {"to a dead note", "5", "x", {5}, 96},
      {"to an empty string", "5", "", {5}, 96},
      {"more steps than sixty-fourths: the note alone", "0", "20", {0}, 96},
  };
  for (const auto& r : rows) {
    Document doc = ExportSong(1, 1);
    Beat slide = Frets(2, {{0, r.from}});
    // Technique 8 marks the legato slide.
    slide.Notes[0].Technique = 8;
    // The slide's target is the next beat's note on the same string.
    BeatsOf(doc, 0, 0) = {slide, Frets(2, {{0, r.to}})};
    const Strings lines = BeatLines(BuildMidiExport(doc, Ticks96()), 0);
    Strings expected;
    int at = 0;
    for (int f : r.frets) {
      const std::string pitch = std::to_string(64 + f);
      expected.push_back(std::to_string(at) + " on 1 " + pitch + " 100");
      // Each step's note-off comes one tick before the next step's note-on.
      expected.push_back(std::to_string(at + r.cell - 1) + " off 1 " + pitch);
      at += r.cell;
    }
    ASSERT_GE(lines.size(), expected.size()) << r.what;
    // Only the first lines are compared, because the next beat's own lines follow the slide.
    EXPECT_EQ(Strings(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected)
        << r.what;
  }
  // On the song's last beat the slide has nowhere to go: the note alone.
  Document doc = ExportSong(1, 1);
  Beat last = Frets(2, {{0, "3"}});
  last.Notes[0].Technique = 8;
  BeatsOf(doc, 0, 0) = {last};
  const Strings lines = BeatLines(BuildMidiExport(doc, Ticks96()), 0);
  EXPECT_EQ(lines, (Strings{"0 on 1 67 100", "95 off 1 67"}));
}

TEST(MidiExportEffects, HarmonicsSoundAboveTheFrettedNoteAndSofter) {
  const struct {
    std::int32_t kind;
    int note;
  } rows[] = {{1, 66}, {2, 85}, {3, 90}, {4, 78}, {5, 78}, {6, 78}, {9, 66}};
  for (const auto& r : rows) {
    Beat b = Frets(2, {{0, "2"}});
    b.Notes[0].Harmonic = r.kind;
    const std::string note = std::to_string(r.note);
    EXPECT_EQ(EffectBeat(b), (Strings{"0 on 1 " + note + " 83", "95 off 1 " + note}))
        << r.kind;
  }
  Beat semi = Frets(2, {{0, "5"}});
  // Kind 7 on fret 5 sounds two notes, 81 (69 + 12) and 69, both at velocity 83.
  semi.Notes[0].Harmonic = 7;
  EXPECT_EQ(EffectBeat(semi),
            (Strings{"0 on 1 81 83", "0 on 1 69 83", "95 off 1 81", "95 off 1 69"}));
}

TEST(MidiExportEffects, ANoteWithTwoEffectsGetsBothRunsAndTheBeatsAfterCatchUpAtARest) {
  Document doc = ExportSong(1, 1);
  Beat both = Note5(2, [](Note& n, Beat&) {
    n.HasBend = kTrue;
    n.HasTrill = kTrue;
    n.Trill.Fret = 7;
  });
  // A quarter with bend and trill, an eighth on string 1 (pitch 59), an eighth rest, then a
  // quarter on string 1 (pitch 60), the plain notes on channel 0.
  BeatsOf(doc, 0, 0) = {both, Frets(3, {{1, "0"}}), Frets(3), Frets(2, {{1, "1"}})};
  const Strings lines = BeatLines(BuildMidiExport(doc, Ticks96()), 0);
  // The bend, then the trill from tick 96; the eighth after them starts late, at 192, and the rest
  // after it lets no time pass, so the quarter starts on time, at 192.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "96 on 1 69 100"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "192 on 0 59 100"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "192 on 0 60 100"), lines.end());
  // The last quarter starts at 192 and lasts 96 ticks.
  EXPECT_EQ(lines.back(), "288 off 0 60");
}

}  // namespace fl::midiexporteffects_tests
