#include "render/accidentals.h"

#include "document/pitch.h"
#include "render/keysignature.h"

namespace fl {

namespace {

bool SlotSounds(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, std::int16_t Slot,
                double Pitch) {
  const auto pitch = NotePitchValue(doc, Track, Bar, Beat, Slot);
  return pitch && *pitch == Pitch;
}

}  // namespace

bool IsBlackKey(int Pitch) {
  const int pc = ((Pitch % 12) + 12) % 12;
  return pc == 1 || pc == 3 || pc == 6 || pc == 8 || pc == 10;
}

bool BeatHasPitch(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, double Pitch) {
  return BeatHasPitchOnOtherString(doc, -1, Track, Bar, Beat, Pitch);
}

bool BeatHasPitchOnOtherString(const Document& doc, std::int16_t ExcludedString, std::int16_t Track,
                               std::int16_t Bar, std::int16_t Beat, double Pitch) {
  for (std::int16_t s = 0; s < kMaxStrings; ++s) {
    if (s != ExcludedString && SlotSounds(doc, Track, Bar, Beat, s, Pitch)) return true;
  }
  return false;
}

bool BlackNoteNeedsAccidental(const Document& doc, std::int16_t Beat, std::int16_t Bar, std::int16_t Track,
                              int Note) {
  // A flat key writes the black key on the place of the natural above it, a sharp key on the natural
  // below: an earlier beat with that natural has cancelled the sign.
  const int natural = KeyUsesFlats(doc, Track, Bar) ? Note + 1 : Note - 1;
  for (int i = Beat - 1; i >= 0; --i) {
    const auto beat = static_cast<std::int16_t>(i);
    if (BeatHasPitch(doc, Track, Bar, beat, Note)) return false;
    if (BeatHasPitch(doc, Track, Bar, beat, natural)) return true;
  }
  return !IsNoteInKeySignature(doc, Note - 1, Bar, Track);
}

bool NaturalNoteNeedsNaturalSign(const Document& doc, std::int16_t Beat, std::int16_t Bar, std::int16_t Track,
                                 int Note) {
  const bool flats = KeyUsesFlats(doc, Track, Bar);
  // The black key whose sign would stand on this note's place. Beside E and B in a sharp key, and
  // beside C and F in a flat key, there is none: the neighbour is another natural with a place of its
  // own, and meeting it says nothing about this note.
  const int altered = flats ? Note - 1 : Note + 1;
  const bool hasAltered = IsBlackKey(altered);
  for (int i = Beat - 1; i >= 0; --i) {
    const auto beat = static_cast<std::int16_t>(i);
    if (hasAltered && BeatHasPitch(doc, Track, Bar, beat, altered)) return true;
    if (BeatHasPitch(doc, Track, Bar, beat, Note)) return false;
  }
  return flats ? IsNoteInKeySignature(doc, Note - 2, Bar, Track) : IsNoteInKeySignature(doc, Note, Bar, Track);
}

}  // namespace fl
