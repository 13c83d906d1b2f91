#pragma once
// Whether any string of a beat carries a playing effect, and the label of its harmonic. Only the
// track's strings 0..StringCount - 1 are looked at; whether a string is played does not matter.
// IndexError for a missing track, bar or beat, or a scan that reaches past string 6.
#include <cstdint>
#include <string>

#include "document/document.h"

namespace fl {

bool BeatHasTremoloPicking8ths(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat);
bool BeatHasTremoloPicking16ths(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat);
bool BeatHasTremoloPicking32nds(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat);
bool BeatHasTrill(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat);
bool BeatHasAccent(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat);
bool BeatHasHarmonic(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat);

// "N.H.", "A.H.5", "A.H.7", "A.H.12", "T.H.", "P.H." or "S.H." for the harmonic on the
// highest-numbered string that carries one; empty text when none does, or when that string's kind
// is none of these.
std::string BeatHarmonicLabel(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat);

}  // namespace fl
