#pragma once
// The last step of the text-tablature import: the cleaned text becomes the beats of a track.
//
// Staff lines are grouped in blocks (two or more empty lines apart, as KeepStaffLines parts the
// staves); every column of a block in which a line shows a fret number becomes one beat, the line
// deciding the string (the first line the highest). The beat's length follows the blank columns
// before it, or is fixed. Bars come from the time signature alone: a beat that fills or overfills
// its bar closes it, and the next beat goes into the next bar of the song, which is appended past
// the song's last bar. After the last beat its bar is filled with rests, so that no bar but an
// over-full one is left longer or shorter than its time signature. Line breaks at the very start
// and end of the text open no lines.
#include <cstdint>

#include "document/document.h"
#include "document/editstate.h"
#include "exchange/texttab.h"

namespace fl {

struct TabConversionSettings {
  int LengthIndex = 4;         // duration code of one column: 0 whole .. 6 sixty-fourth
  bool EnforceLength = false;  // every beat gets LengthIndex
};

// The duration code of a note column after gap blank column steps.
std::int32_t ColumnDuration(int gap, const TabConversionSettings& settings);

// Writes the cleaned text (CR LF line breaks) into the track, from bar 0 and its first beat on; the
// track is the one PrepareImportTrack has made ready. A staff of four to seven lines that differs
// from the track's number of strings gives the track one string a line, in the usual tuning of
// that many strings. Progress moves through the last third (66 to 99 percent), once per block.
// Sets RelayoutNeeded. A text without a single fret number is a TextImportError (the caller keeps
// the song as it was).
void ConvertTabText(Document& doc, EditState& state, std::int16_t Track, const TabText& text,
                    const TabConversionSettings& settings, const ImportProgress& progress = {});

}  // namespace fl
