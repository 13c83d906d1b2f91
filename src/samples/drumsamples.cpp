/*
 * Builds the sample drum beats as named DrumBeat files. MakeBeat starts a new file, sizes it to 12
 * or 16 columns, sets each column's duration and tuplet flags, and then, for each Part, finds the
 * kit row with the same track name and sets the cells of its steps. SampleDrumBeats defines the
 * step patterns, builds one beat per groove in listing order, adds ".k4d" to each name, and
 * afterwards lowers the bass drum volume of the Jazz beats. An unknown drum name or a step outside
 * the bar throws std::logic_error.
 */
#include "samples/drumsamples.h"

#include <initializer_list>
#include <stdexcept>
#include <string_view>

namespace fl::samples {
namespace {

// These names are compared exactly with the kit's track names in MakeBeat; a name that matches no
// track makes it throw.
constexpr std::string_view kCrash = "Crash Cymbal 1";
constexpr std::string_view kRide = "Ride Cymbal 2";
constexpr std::string_view kRideBell = "Ride Bell";
constexpr std::string_view kOpenHat = "Open High-Hat";
constexpr std::string_view kHat = "Closed High-Hat";
constexpr std::string_view kPedalHat = "Pedal High-Hat";
constexpr std::string_view kSnare = "Acoustic Snare";
constexpr std::string_view kKick = "Acoustic Bass Drum";

struct Part {
  std::string_view Drum;
  std::initializer_list<int> Steps;  // the columns it hits
};

// A beat of one 4/4 bar on the kit of a new beat: sixteen sixteenth columns, or for a swung groove
// twelve triplet eighths (three to the quarter).
DrumBeat MakeBeat(std::int16_t tempo, bool triplets, std::initializer_list<Part> parts) {
  DrumBeat beat;
  NewFile(beat);
  const int columns = triplets ? 12 : 16;
  // The file is resized to the last column index, columns - 1, and keeps its row count from
  // LastRow.
  ResizeFileTo(beat, columns - 1, beat.LastRow());
  for (int c = 0; c < columns; ++c) {
    beat.BeatDuration[static_cast<std::size_t>(c)] = triplets ? 3 : kDefaultDuration;
    beat.BeatIsTuplet[static_cast<std::size_t>(c)] = triplets;
    beat.BeatTupletKind[static_cast<std::size_t>(c)] = 0;
    beat.BeatDotted[static_cast<std::size_t>(c)] = false;
  }
  // Columns per beat: 12 / 3 and 16 / 4 both give four beats to the bar.
  beat.BeatInterval = triplets ? 3 : 4;
  beat.Tempo = tempo;
  for (const Part& part : parts) {
    int row = -1;
    // The loop does not stop at the first match, so when two rows share a name, the last one is
    // used.
    for (int r = 0; r <= beat.LastRow(); ++r) {
      if (beat.TrackNames[static_cast<std::size_t>(r)] == part.Drum) row = r;
    }
    if (row < 0) throw std::logic_error("the kit has no " + std::string(part.Drum));
    for (int step : part.Steps) {
      // On a triplet groove step 12 throws, since it has only columns 0 to 11.
      if (step < 0 || step >= columns) throw std::logic_error("a step outside the bar");
      SetFileStatusTo(beat, step, row, true);
    }
  }
  beat.IsUntitled = 0;
  return beat;
}

}  // namespace

std::vector<NamedDrumBeat> SampleDrumBeats() {
  // Steps count sixteenths from beat 1: 0, 4, 8 and 12 are the four beats, the even steps the eighths.
  const std::initializer_list<int> quarters = {0, 4, 8, 12};
  // Even steps are the eighths: step 2 is the "and" of beat 1.
  const std::initializer_list<int> eighths = {0, 2, 4, 6, 8, 10, 12, 14};
  const std::initializer_list<int> offEighths = {2, 6, 10, 14};
  const std::initializer_list<int> sixteenths = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  const std::initializer_list<int> offSixteenths = {1, 3, 5, 7, 9, 11, 13, 15};
  const std::initializer_list<int> oneThree = {0, 8};
  const std::initializer_list<int> twoFour = {4, 12};
  // Swung grooves, in triplet eighths: beats at 0, 3, 6 and 9.
  const std::initializer_list<int> swingRide = {0, 3, 5, 6, 9, 11};  // "ding, ding-a ding, ding-a"
  // The first and third triplet of each beat: 0 and 2, 3 and 5, 6 and 8, 9 and 11.
  const std::initializer_list<int> shuffle = {0, 2, 3, 5, 6, 8, 9, 11};
  const std::initializer_list<int> swingQuarters = {0, 3, 6, 9};
  const std::initializer_list<int> swingTwoFour = {3, 9};

  std::vector<NamedDrumBeat> beats;
  // The beats are stored in the order of the add calls below.
  auto add = [&beats](const char* name, DrumBeat beat) { beats.push_back({std::string(name) + ".k4d", std::move(beat)}); };

  // Quarter-note grooves: the high-hat on every beat.
  add("4ths Basic - 2 Bass", MakeBeat(100, false, {{kHat, quarters}, {kSnare, twoFour}, {kKick, {0, 2, 8, 10}}}));
  add("4ths Basic - 2 Snare", MakeBeat(100, false, {{kHat, quarters}, {kSnare, {4, 6, 12, 14}}, {kKick, oneThree}}));
  // Step 11 adds the last sixteenth before beat 4.
  add("4ths Basic - 3 Bass", MakeBeat(100, false, {{kHat, quarters}, {kSnare, twoFour}, {kKick, {0, 2, 8, 10, 11}}}));
  add("4ths Basic - Alternating", MakeBeat(100, false, {{kHat, {0, 8}}, {kOpenHat, {4, 12}}, {kSnare, twoFour}, {kKick, oneThree}}));
  add("4ths Basic", MakeBeat(100, false, {{kHat, quarters}, {kSnare, twoFour}, {kKick, oneThree}}));
  // Punk: bass drum and snare in turn on every eighth, a cymbal on every beat.
  add("4ths Fast Punk Alternating",
      MakeBeat(200, false, {{kHat, {0, 8}}, {kOpenHat, {4, 12}}, {kSnare, offEighths}, {kKick, quarters}}));
  add("4ths Fast Punk", MakeBeat(200, false, {{kCrash, quarters}, {kSnare, offEighths}, {kKick, quarters}}));
  add("4ths Punk", MakeBeat(160, false, {{kCrash, quarters}, {kSnare, twoFour}, {kKick, oneThree}}));

  // Eighth-note grooves.
  add("8ths Basic - 2 Bass", MakeBeat(110, false, {{kHat, eighths}, {kSnare, twoFour}, {kKick, {0, 2, 8, 10}}}));
  add("8ths Basic - 2 Snare", MakeBeat(110, false, {{kHat, eighths}, {kSnare, {4, 6, 12, 14}}, {kKick, oneThree}}));
  add("8ths Basic - 3 Bass", MakeBeat(110, false, {{kHat, eighths}, {kSnare, twoFour}, {kKick, {0, 2, 8, 10, 11}}}));
  add("8ths Basic - Alternating",
      MakeBeat(110, false, {{kHat, quarters}, {kOpenHat, offEighths}, {kSnare, twoFour}, {kKick, oneThree}}));
  add("8ths Basic - Off-Beat", MakeBeat(110, false, {{kHat, offEighths}, {kSnare, twoFour}, {kKick, oneThree}}));
  add("8ths Basic", MakeBeat(110, false, {{kHat, eighths}, {kSnare, twoFour}, {kKick, oneThree}}));
  // The crash marks beat 1, and the high-hat takes the three other beats.
  add("8ths Double Bass", MakeBeat(110, false, {{kCrash, {0}}, {kHat, {4, 8, 12}}, {kSnare, twoFour}, {kKick, eighths}}));
  add("8ths Off-Beat Snare", MakeBeat(110, false, {{kHat, eighths}, {kSnare, offEighths}, {kKick, quarters}}));
  // The d-beat: bass drum on 1, the and of 2, and 3; snare on 2 and 4; a trashy open high-hat.
  add("8ths Punk", MakeBeat(170, false, {{kOpenHat, eighths}, {kSnare, twoFour}, {kKick, {0, 6, 8}}}));

  // Sixteenth-note grooves.
  add("16ths Basic - 2 Bass", MakeBeat(90, false, {{kHat, sixteenths}, {kSnare, twoFour}, {kKick, {0, 1, 8, 9}}}));
  add("16ths Basic - 2 Snare", MakeBeat(90, false, {{kHat, sixteenths}, {kSnare, {4, 5, 12, 13}}, {kKick, oneThree}}));
  add("16ths Basic - 3 Bass", MakeBeat(90, false, {{kHat, sixteenths}, {kSnare, twoFour}, {kKick, {0, 1, 8, 9, 10}}}));
  add("16ths Basic - Alternating",
      MakeBeat(90, false, {{kHat, eighths}, {kOpenHat, offSixteenths}, {kSnare, twoFour}, {kKick, oneThree}}));
  add("16ths Basic - Off-Beat", MakeBeat(90, false, {{kHat, offSixteenths}, {kSnare, twoFour}, {kKick, oneThree}}));
  add("16ths Basic", MakeBeat(90, false, {{kHat, sixteenths}, {kSnare, twoFour}, {kKick, oneThree}}));
  add("16ths Double Bass", MakeBeat(90, false, {{kCrash, {0}}, {kHat, {4, 8, 12}}, {kSnare, twoFour}, {kKick, sixteenths}}));
  add("16ths Off-Beat Snare", MakeBeat(90, false, {{kHat, sixteenths}, {kSnare, {4, 7, 12, 15}}, {kKick, oneThree}}));

  // The rest: shuffles, half-time punk, swing and off-beat cymbals.
  add("Blues Rock", MakeBeat(96, true, {{kHat, shuffle}, {kSnare, swingTwoFour}, {kKick, {0, 5, 6}}}));
  add("Halfs - Punk (2 & 4)", MakeBeat(160, false, {{kCrash, oneThree}, {kSnare, twoFour}, {kKick, oneThree}}));
  add("Halfs - Punk(1 & 3)", MakeBeat(160, false, {{kCrash, oneThree}, {kSnare, oneThree}, {kKick, twoFour}}));
  add("Jazz - Hi-Hat", MakeBeat(140, true, {{kHat, swingRide}, {kPedalHat, swingTwoFour}, {kKick, swingQuarters}}));
  add("Jazz - Ride", MakeBeat(140, true, {{kRide, swingRide}, {kPedalHat, swingTwoFour}, {kKick, swingQuarters}}));
  add("Off-Beat Hi-Hat - 2 Bass", MakeBeat(120, false, {{kOpenHat, offEighths}, {kSnare, twoFour}, {kKick, quarters}}));
  add("Off-Beat Hi-Hat", MakeBeat(120, false, {{kOpenHat, offEighths}, {kSnare, twoFour}, {kKick, oneThree}}));
  add("Off-Beat Ride Bell", MakeBeat(120, false, {{kRideBell, offEighths}, {kSnare, twoFour}, {kKick, oneThree}}));

  // Jazz feathers the bass drum: it is felt more than heard.
  for (NamedDrumBeat& b : beats) {
    // rfind with position 0 only tests whether the name starts with "Jazz", which holds for the
    // two Jazz beats.
    if (b.FileName.rfind("Jazz", 0) != 0) continue;
    for (std::size_t r = 0; r < b.Beat.TrackNames.size(); ++r) {
      // Only the rows named kKick are changed; every other row keeps the volume it was given.
      if (b.Beat.TrackNames[r] == kKick) b.Beat.TrackVolumes[r] = 60;
    }
  }
  return beats;
}

}  // namespace fl::samples
