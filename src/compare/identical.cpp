#include "compare/identical.h"

#include <array>
#include <cstddef>
#include <limits>

#include "document/access.h"
#include "document/errors.h"
#include "document/songlists.h"

namespace fl {
namespace {

// Both notes are located, every index checked, before any value is compared. The const access
// never unshares a bar's content.
const Note& LocateNote(const Document& doc, std::int16_t track, std::int16_t bar, std::int16_t beat,
                       std::int16_t string) {
  const Beat& b = BeatAt(doc, track, bar, beat);
  CheckStringIndex(string);
  return b.Notes[static_cast<std::size_t>(string)];
}

// One rule for every double: equal unless one is ordered below the other. So +0 equals -0, and a
// NaN on either side equals whatever stands on the other.
bool Differs(double a, double b) { return a < b || b < a; }

template <std::size_t N>
bool CurvesDiffer(const std::array<double, N>& a, const std::array<double, N>& b) {
  for (std::size_t i = 0; i < N; ++i)
    if (Differs(a[i], b[i])) return true;
  return false;
}

// Truth values and integers compare as stored; strings by character code, case included. The
// order is the order in which the fields have always been compared.
bool NotesIdentical(const Note& a, const Note& b) {
  if (a.Accent != b.Accent) return false;
  if (a.Bend->Shape != b.Bend->Shape) return false;
  if (a.Bend->Amount != b.Bend->Amount) return false;
  if (CurvesDiffer(a.Bend->Curve, b.Bend->Curve)) return false;
  if (a.Ghost != b.Ghost) return false;
  if (a.Grace->Length != b.Grace->Length) return false;
  if (a.Grace->Dynamic != b.Grace->Dynamic) return false;
  if (a.Grace->Fret != b.Grace->Fret) return false;
  if (a.Grace->Transition != b.Grace->Transition) return false;
  if (a.Harmonic != b.Harmonic) return false;
  if (a.HasBend != b.HasBend) return false;
  if (a.HasGrace != b.HasGrace) return false;
  if (a.HasTrill != b.HasTrill) return false;
  if (a.LeftFinger != b.LeftFinger) return false;
  if (a.LetRing != b.LetRing) return false;
  if (a.Tie != b.Tie) return false;
  if (a.Fret != b.Fret) return false;
  if (a.RightFinger != b.RightFinger) return false;
  if (a.Technique != b.Technique) return false;
  if (a.Trill.Fret != b.Trill.Fret) return false;
  if (a.Trill.Period != b.Trill.Period) return false;
  // Volume deliberately takes no part.
  return true;
}

bool BeatsIdentical(const Beat& a, const Beat& b) {
  if (a.Dotted != b.Dotted) return false;
  if (a.GotoPoint != b.GotoPoint) return false;
  if (a.HasChord != b.HasChord) return false;
  if (a.HasTremoloBar != b.HasTremoloBar) return false;
  if (a.IsTuplet != b.IsTuplet) return false;
  if (a.Duration != b.Duration) return false;
  for (std::size_t s = 0; s < kMaxStrings; ++s)
    if (!NotesIdentical(a.Notes[s], b.Notes[s])) return false;
  if (a.TupletKind != b.TupletKind) return false;
  if (a.Stroke != b.Stroke) return false;
  if (a.ChordTechnique != b.ChordTechnique) return false;
  // The chord diagram and the tremolo bar count even while HasChord / HasTremoloBar are off: the
  // leftover settings come back when the effect is switched on again.
  const ChordDiagram& ca = a.Chord;
  const ChordDiagram& cb = b.Chord;
  if (ca.Barre != cb.Barre) return false;
  if (ca.Fingers != cb.Fingers) return false;
  if (ca.MinFret != cb.MinFret) return false;
  if (ca.Name != cb.Name) return false;
  if (ca.StringCount != cb.StringCount) return false;
  if (ca.OpenNotes != cb.OpenNotes) return false;
  if (ca.Frets != cb.Frets) return false;
  if (a.Text != b.Text) return false;
  if (a.TremoloBar->Shape != b.TremoloBar->Shape) return false;
  if (a.TremoloBar->Depth != b.TremoloBar->Depth) return false;
  if (CurvesDiffer(a.TremoloBar->Curve, b.TremoloBar->Curve)) return false;
  return true;
}

}  // namespace

std::uint8_t AreNotesIdentical(const Document& doc, std::int16_t Track, std::int16_t Bar1, std::int16_t Beat1,
                               std::int16_t String1, std::int16_t Bar2, std::int16_t Beat2, std::int16_t String2) {
  const Note& a = LocateNote(doc, Track, Bar1, Beat1, String1);
  const Note& b = LocateNote(doc, Track, Bar2, Beat2, String2);
  return NotesIdentical(a, b) ? 1 : 0;
}

std::uint8_t AreBeatsIdentical(const Document& doc, std::int16_t Track, std::int16_t Bar1, std::int16_t Beat1,
                               std::int16_t Bar2, std::int16_t Beat2) {
  const Beat& a = BeatAt(doc, Track, Bar1, Beat1);
  const Beat& b = BeatAt(doc, Track, Bar2, Beat2);
  return BeatsIdentical(a, b) ? 1 : 0;
}

std::uint8_t AreBarsIdentical(const Document& doc, std::int16_t Track, std::int16_t Bar1, std::int16_t Bar2) {
  const Bar& a = BarAt(doc, Track, Bar1);
  const Bar& b = BarAt(doc, Track, Bar2);
  if (a.Key() != b.Key()) return 0;
  if (a.KeyIsMinor() != b.KeyIsMinor()) return 0;
  const std::int16_t last = NumberOfBeats(doc, Track, Bar1);
  if (last != NumberOfBeats(doc, Track, Bar2)) return 0;
  // NumberOfBeats answers 0 for a bar without beats, so such a bar meets AreBeatsIdentical's index
  // check on beat 0 rather than passing as empty.
  for (std::int32_t i = 0; i <= last; ++i)
    if (!AreBeatsIdentical(doc, Track, Bar1, static_cast<std::int16_t>(i), Bar2, static_cast<std::int16_t>(i)))
      return 0;
  // The beat counter is a 16-bit value: stepping it past the last beat of a full 32768-beat bar
  // overflows, so such a comparison ends in an error rather than a result.
  if (last == std::numeric_limits<std::int16_t>::max()) throw OverflowError("beat counter passes 32767");
  return 1;
}

std::int16_t FindIdenticalBar(const Document& doc, std::int16_t Track, std::int16_t Bar) {
  if (Bar == std::numeric_limits<std::int16_t>::min()) throw OverflowError("bar index -32768 - 1");
  const std::int16_t last = static_cast<std::int16_t>(Bar - 1);
  // Earlier bars only, lowest first, the earlier bar always in first place.
  for (std::int16_t i = 0; i <= last; ++i)
    if (AreBarsIdentical(doc, Track, i, Bar)) return i;
  return -1;
}

}  // namespace fl
