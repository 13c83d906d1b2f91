#pragma once
// Whether two notes, two beats or two bars of one track hold the same values, field by field.
//
// The results are bytes, 1 identical and 0 not; FindIdenticalBar gives a bar index or -1. All four
// only read the song. Every index is checked before any value is compared: an index outside its list
// (or a string outside 0..6) throws IndexError, so a bad position never passes for "different".
//
// This is not Document's operator==: Note::Volume takes no part, truth values compare as their
// stored 16-bit numbers (1 differs from -1), doubles compare numerically with +0 equal to -0 and a
// NaN equal to anything, and the nested records (grace note, trill, bend, chord diagram, tremolo
// bar) take part whatever their presence flags say.
#include <cstdint>

#include "document/document.h"

namespace fl {

// Note String1 of beat Beat1 of bar Bar1 against note String2 of beat Beat2 of bar Bar2, both of
// track Track.
std::uint8_t AreNotesIdentical(const Document& doc, std::int16_t Track, std::int16_t Bar1, std::int16_t Beat1,
                               std::int16_t String1, std::int16_t Bar2, std::int16_t Beat2, std::int16_t String2);

// Beat Beat1 of bar Bar1 against beat Beat2 of bar Bar2, both of track Track: every beat field, the
// seven notes string by string, the chord diagram and the tremolo bar.
std::uint8_t AreBeatsIdentical(const Document& doc, std::int16_t Track, std::int16_t Bar1, std::int16_t Beat1,
                               std::int16_t Bar2, std::int16_t Beat2);

// Bars Bar1 and Bar2 of track Track: key, minor flag, beat count and every beat. The layout state
// of a bar and the bar's BarInfo (time signature, repeats, coda marks) take no part.
std::uint8_t AreBarsIdentical(const Document& doc, std::int16_t Track, std::int16_t Bar1, std::int16_t Bar2);

// The lowest bar index before Bar whose bar is identical to bar Bar of track Track, or -1 when there
// is none. A Bar of 0 or less gives -1 without reading the song (a bad Track is then no error);
// Bar = -32768 throws OverflowError, as Bar - 1 does not fit 16 bits.
std::int16_t FindIdenticalBar(const Document& doc, std::int16_t Track, std::int16_t Bar);

}  // namespace fl
