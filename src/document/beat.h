#pragma once
// The two lowest levels of the song: a beat of one bar of one track, and what each string plays on
// it. Plain value records; fields in their declared order.
//
// A song holds a beat record for every beat of every track, and most of them use none of the large
// parts: grace notes, bend and tremolo-bar curves, chord diagrams, beat texts and go-to point names
// are held out of line (Boxed), so a plain beat is a few hundred bytes instead of over 3 KB. Read
// them as `note.Bend->Shape` or through a `const Bend&`; write them as `note.Bend.mut().Shape = 3`
// or by assigning a whole value. A trill is two small numbers, no larger than the pointer that
// would hold it, so it stays in line.
#include <array>
#include <cstdint>
#include <string>

#include "document/boxed.h"
#include "document/truth.h"

namespace fl {

// The codes below are stored in the song's files as these numbers; a file may hold any other
// number, which is kept as it is.

// The length of a grace note (GraceNote.Length).
enum GraceLength : std::int32_t { kGraceSixteenth = 0, kGraceThirtySecond = 1, kGraceSixtyFourth = 2 };

// How a grace note goes over to its note (GraceNote.Transition).
enum GraceTransition : std::int32_t { kGraceNoTransition = 0, kGraceSlide = 1, kGraceBend = 2, kGraceHammerPull = 3 };

// The strum of a beat (Beat.Stroke).
enum StrokeDirection : std::int32_t { kStrokeNone = 0, kStrokeUp = 1, kStrokeDown = 2 };

// The technique of a whole beat (Beat.ChordTechnique).
enum ChordTechniqueCode : std::int32_t {
  kNoChordTechnique = 0,
  kChordVibrato = 1,
  kChordWideVibrato = 2,
  kChordPalmMute = 3,
  kChordTapping = 4,
  kChordSlapping = 5,
  kChordPopping = 6,
  kChordFadeIn = 7,
};

// Grace note before a note (Note.Grace).
struct GraceNote {
  std::string Fret;          // decimal fret text, or "x" for a dead grace note
  GraceLength Length = kGraceSixteenth;
  std::int32_t Dynamic = 0;  // as Note.Volume
  GraceTransition Transition = kGraceNoTransition;
  bool operator==(const GraceNote&) const = default;
};

struct Trill {
  std::int16_t Fret = 0;    // the fret that alternates with the note's own
  std::int32_t Period = 0;  // 0 eighth, 1 sixteenth, 2 thirty-second
  bool operator==(const Trill&) const = default;
};

inline constexpr int kBendPoints = 26;
inline constexpr int kTremoloBarPoints = 25;

// String bend: the curve is played, shape and amount are drawn.
struct Bend {
  std::array<double, kBendPoints> Curve{};  // quarter steps at 26 points over the beat
  std::int32_t Shape = 0;                   // 0..4, the outline drawn
  std::int32_t Amount = 0;                  // full height is Amount + 1 quarter steps
  bool operator==(const Bend&) const = default;
};

// Tremolo-bar curve of a beat: the curve is played, shape and depth are drawn.
struct TremoloBar {
  std::array<double, kTremoloBarPoints> Curve{};  // signed quarter steps at 25 points
  std::int32_t Shape = 0;                         // 0..5
  std::string Depth;                              // "½" .. "6" semitones
  bool operator==(const TremoloBar&) const = default;
};

// Chord box attached to a beat.
struct ChordDiagram {
  std::int16_t MinFret = 0;
  std::int16_t StringCount = 0;
  TruthValue Barre = kFalse;
  std::array<std::string, 7> Frets{};
  std::array<std::string, 7> Fingers{};
  std::array<std::int16_t, 7> OpenNotes{};
  std::string Name;
  bool operator==(const ChordDiagram&) const = default;
};

// What one string (or, on a percussion track, one percussion line) plays on one beat.
struct Note {
  std::string Fret;  // empty: silent; a decimal number: fret; "x": dead note; or a hit symbol
  std::int32_t Volume = 0;  // 0 mf, 1 f, 2 ff, 3 fff, 4 mp, 5 p, 6 pp, 7 ppp
  TruthValue LetRing = kFalse;
  TruthValue Accent = kFalse;
  std::int32_t Harmonic = 0;
  TruthValue Tie = kFalse;
  std::int32_t Technique = 0;
  Boxed<GraceNote> Grace;
  TruthValue HasGrace = kFalse;
  fl::Trill Trill;
  TruthValue HasTrill = kFalse;
  Boxed<fl::Bend> Bend;
  TruthValue HasBend = kFalse;
  std::int32_t LeftFinger = 0;
  std::int32_t RightFinger = 0;
  TruthValue Ghost = kFalse;
  bool operator==(const Note&) const = default;
};

inline constexpr int kMaxStrings = 7;

// One rhythmic position of one track in one bar.
struct Beat {
  std::array<Note, kMaxStrings> Notes{};
  std::int32_t Duration = 0;  // 0 whole .. 6 sixty-fourth
  ChordTechniqueCode ChordTechnique = kNoChordTechnique;
  Boxed<fl::TremoloBar> TremoloBar;
  TruthValue HasTremoloBar = kFalse;
  StrokeDirection Stroke = kStrokeNone;
  Boxed<std::string> Text;
  std::int32_t TupletKind = 0;  // 0..8: 3, 5, 6, 7, 9, 10, 11, 12, 13 in the time of 2
  TruthValue IsTuplet = kFalse;
  TruthValue Dotted = kFalse;
  TruthValue HasChord = kFalse;
  Boxed<ChordDiagram> Chord;
  Boxed<std::string> GotoPoint;
  bool operator==(const Beat&) const = default;
};

}  // namespace fl
