// The effect generators of the MIDI export. Each spends its beat: the deltas of its events add up to
// the beat's length (or to a little more or less where a count of repeated notes is made whole),
// and the driver lets no further time pass for that beat.
//
// Bends, the tremolo bar and vibrato move the pitch wheel's high byte (64 the centre) in steps over
// the beat and centre it at the end. The other effects are made of note cells: a cell of pitch p
// and length T is a note-on, its note-off T - 1 ticks later and a rest of one tick on the track's
// main channel.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "document/numbers.h"
#include "document/pitch.h"
#include "document/stringnotes.h"
#include "exchange/midiexportwriter.h"
#include "playback/playqueries.h"
#include "playback/songaccess.h"

namespace fl::midiexport {

namespace effects_detail {

struct NoteOfBeat {
  const fl::Track* track = nullptr;
  const fl::Beat* beat = nullptr;
  const fl::Note* note = nullptr;
  double length = 0;  // the beat's length in sixty-fourths
};

NoteOfBeat Find(const EventWriter& w, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, std::int16_t String) {
  NoteOfBeat found;
  found.track = playback::FindTrack(w.Song(), Track);
  found.beat = playback::FindBeat(w.Song(), Track, Bar, Beat);
  if (found.beat == nullptr) return found;
  if (String >= 0 && String < kMaxStrings) found.note = &found.beat->Notes[static_cast<std::size_t>(String)];
  found.length = GetNumOf64ths(found.beat->Duration, found.beat->TupletKind, IsTrue(found.beat->IsTuplet),
                               IsTrue(found.beat->Dotted));
  return found;
}

// The pitch of fret value f on the string: f + octave shift + the open string with the capo.
double PitchOfFret(const TrackHeader& header, std::int16_t String, double f, std::int16_t OctaveShift) {
  return f + OctaveShift + kStringBaseNotes[String] + header.TuningOffset[static_cast<std::size_t>(String)] +
         header.Capo;
}

void Cell(EventWriter& w, double pitch, double T, double velocity, std::int16_t NoteChannel,
          std::int16_t TrackChannel) {
  w.AddNoteOnEvent(NoteChannel, pitch, velocity, 0);
  w.AddNoteOffEvent(NoteChannel, pitch, T - 1);
  w.AddRestEvent(1, TrackChannel);
}

// A count made whole, halves to the even neighbour, and kept to what a beat can take.
int WholeCount(double value) {
  if (!(value > 0)) return 0;
  return static_cast<int>(std::fmin(std::nearbyint(value), 100000.0));
}

// A pitch-wheel run of points over the beat: step i at (i + 1) / points of the beat.
template <class Curve>
void CurveRun(EventWriter& w, const Curve& curve, double length, std::int16_t NoteChannel) {
  const double step = w.SixtyFourthsToTicks(length / static_cast<double>(curve.size()));
  const double coefficient = w.Settings().BendCoefficient;
  for (double point : curve) w.AddPitchBendEvent(NoteChannel, 64 + coefficient * point, step);
  w.AddPitchBendEvent(NoteChannel, 64, 0);
}

}  // namespace effects_detail

using namespace effects_detail;

void WriteBendEvents(EventWriter& w, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, std::int16_t String,
                     std::int16_t NoteChannel, std::int16_t OctaveShift) {
  const NoteOfBeat n = Find(w, Track, Bar, Beat, String);
  const auto fret = n.note != nullptr ? ParseNumber(n.note->Fret) : std::nullopt;
  if (!fret || n.track == nullptr) return;
  const double p = PitchOfFret(n.track->Header, String, *fret, OctaveShift);
  w.AddNoteOnEvent(NoteChannel, p, GetVolume(w.Song(), Track, Bar, Beat, String), 0);
  CurveRun(w, n.note->Bend->Curve, n.length, NoteChannel);
  w.AddNoteOffEvent(NoteChannel, p, 0);
}

void WriteTremoloBarEvents(EventWriter& w, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                           std::int16_t NoteChannel, std::int16_t /*OctaveShift*/) {
  const NoteOfBeat n = Find(w, Track, Bar, Beat, 0);
  if (n.beat == nullptr) return;
  CurveRun(w, n.beat->TremoloBar->Curve, n.length, NoteChannel);
  w.AddRestEvent(1, 0);
}

void WriteVibratoEvents(EventWriter& w, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                        std::int16_t NoteChannel, std::int16_t /*OctaveShift*/, std::uint8_t Wide) {
  const NoteOfBeat n = Find(w, Track, Bar, Beat, 0);
  const int count = w.Settings().VibratoCount;
  // A vibrato of no steps has no step length: it writes nothing.
  if (n.beat == nullptr || count < 1) return;
  const int depth = Wide == 1 ? w.Settings().WideVibratoBend : w.Settings().NormalVibratoBend;
  const double step = w.SixtyFourthsToTicks(n.length / count);
  // The swing is centred two steps above the wheel's centre and starts upwards.
  for (int i = 0; i < count; ++i) w.AddPitchBendEvent(NoteChannel, i % 2 == 0 ? 66 + depth : 66 - depth, step);
  w.AddPitchBendEvent(NoteChannel, 64, 0);
  w.AddRestEvent(1, 0);
}

void WriteTrillEvents(EventWriter& w, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, std::int16_t String,
                      std::int16_t NoteChannel, std::int16_t OctaveShift, std::int16_t TrackChannel) {
  const NoteOfBeat n = Find(w, Track, Bar, Beat, String);
  const auto fret = n.note != nullptr ? ParseNumber(n.note->Fret) : std::nullopt;
  if (!fret || n.track == nullptr) return;
  // The period names the length of one pair of notes.
  static constexpr int kCell[3] = {4, 2, 1};
  const std::int32_t period = n.note->Trill.Period;
  if (period < 0 || period > 2) return;
  const int U = kCell[period];
  const int pairs = WholeCount(n.length / U / 2);
  const double T = w.SixtyFourthsToTicks(U);
  const double main = PitchOfFret(n.track->Header, String, *fret, OctaveShift);
  const double trill = PitchOfFret(n.track->Header, String, n.note->Trill.Fret, OctaveShift);
  for (int k = 0; k < pairs; ++k) {
    Cell(w, main, T, GetVolume(w.Song(), Track, Bar, Beat, String), NoteChannel, TrackChannel);
    Cell(w, trill, T, GetVolume(w.Song(), Track, Bar, Beat, String), NoteChannel, TrackChannel);
  }
}

void WriteTremoloPickingEvents(EventWriter& w, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                               std::int16_t String, std::int16_t NoteChannel, std::int16_t OctaveShift,
                               std::int16_t TrackChannel) {
  const NoteOfBeat n = Find(w, Track, Bar, Beat, String);
  const auto fret = n.note != nullptr ? ParseNumber(n.note->Fret) : std::nullopt;
  if (!fret || n.track == nullptr || n.note->Technique < 2 || n.note->Technique > 4) return;
  static constexpr int kCell[3] = {8, 4, 2};  // eighths, sixteenths, thirty-seconds
  const int U = kCell[n.note->Technique - 2];
  const int cells = WholeCount(n.length / U);
  const double T = w.SixtyFourthsToTicks(U);
  const double p = PitchOfFret(n.track->Header, String, *fret, OctaveShift);
  for (int k = 0; k < cells; ++k) Cell(w, p, T, GetVolume(w.Song(), Track, Bar, Beat, String), NoteChannel, TrackChannel);
}

void WriteLegatoSlideEvents(EventWriter& w, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                            std::int16_t String, std::int16_t OctaveShift, std::int16_t NoteChannel,
                            std::int16_t TrackChannel) {
  const NoteOfBeat n = Find(w, Track, Bar, Beat, String);
  const auto fret = n.note != nullptr ? ParseNumber(n.note->Fret) : std::nullopt;
  if (!fret || n.track == nullptr) return;
  // Frets far outside the fretboard are kept to a range whose steps still fit an int.
  const auto whole = [](double f) { return static_cast<long>(std::nearbyint(std::fmax(-100000.0, std::fmin(f, 100000.0)))); };
  const long a = whole(*fret);
  const std::int16_t nextBar = GetNextBeatBar(w.Song(), Track, Bar, Beat);
  const std::int16_t nextBeat = GetNextBeatIndex(w.Song(), Track, Bar, Beat);
  const NoteOfBeat next = Find(w, Track, nextBar, nextBeat, String);
  const auto target = next.note != nullptr ? ParseNumber(next.note->Fret) : std::nullopt;
  const long b = target ? whole(*target) : a;
  const long D = b - a;
  // The frets strictly between the note and its target, as playback slides: a slide stops one fret
  // short of the note it goes to, and one to the same fret (or to no fretted note) is the note alone.
  const long steps = std::max(std::labs(D) - 1, 0L);
  const long U = static_cast<long>(std::nearbyint(n.length)) / (steps + 1);
  const int velocity = GetVolume(w.Song(), Track, Bar, Beat, String);
  if (U == 0) {
    // More steps than sixty-fourths in the beat: the slide has no time to move, the note is played.
    Cell(w, PitchOfFret(n.track->Header, String, static_cast<double>(a), OctaveShift), w.SixtyFourthsToTicks(n.length),
         velocity, NoteChannel, TrackChannel);
    return;
  }
  const double T = w.SixtyFourthsToTicks(static_cast<double>(U));
  for (long k = 0; k <= steps; ++k) {
    const long f = D >= 0 ? a + k : a - k;
    Cell(w, PitchOfFret(n.track->Header, String, static_cast<double>(f), OctaveShift), T,
         GetVolume(w.Song(), Track, Bar, Beat, String), NoteChannel, TrackChannel);
  }
}

void WriteHarmonicEvents(EventWriter& w, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, std::int16_t String,
                         std::int16_t NoteChannel, std::int16_t OctaveShift, std::int16_t TrackChannel) {
  const NoteOfBeat n = Find(w, Track, Bar, Beat, String);
  const auto fret = n.note != nullptr ? ParseNumber(n.note->Fret) : std::nullopt;
  if (!fret || n.track == nullptr) return;
  // Semitones above the fretted note: natural, artificial +5, +7, +12, tapped, pitch, semi. A kind
  // the program does not know sounds as a natural harmonic.
  static constexpr int kRaise[8] = {0, 0, 19, 24, 12, 12, 12, 0};
  const std::int32_t kind = n.note->Harmonic;
  const int raise = kind >= 1 && kind <= 7 ? kRaise[kind] : 0;
  const double P = std::floor(*fret + OctaveShift) + raise;
  const double open =
      kStringBaseNotes[String] + n.track->Header.TuningOffset[static_cast<std::size_t>(String)] + n.track->Header.Capo;
  const double velocity = GetVolume(w.Song(), Track, Bar, Beat, String) / 1.2;
  const double T = w.SixtyFourthsToTicks(n.length);
  if (kind != 7) {
    Cell(w, P + open, T, velocity, NoteChannel, TrackChannel);
    return;
  }
  // A semi harmonic sounds the note and the octave above it together.
  w.AddNoteOnEvent(NoteChannel, P + 12 + open, velocity, 0);
  w.AddNoteOnEvent(NoteChannel, P + open, velocity, 0);
  w.AddNoteOffEvent(NoteChannel, P + 12 + open, T - 1);
  w.AddNoteOffEvent(NoteChannel, P + open, 0);
  w.AddRestEvent(1, TrackChannel);
}

}  // namespace fl::midiexport
