#pragma once
// The drum beat and the song's percussion tracks: writing the beat into a track, and taking a
// percussion track into the grid.
//
// Into the song: every row with a hit becomes one percussion line (at most seven), whose hit letter
// "x" plays the row's drum (percussion code = key - 34); every column becomes one beat with the
// column's length, and the beats fill the bars from the first on. A bar is never split: a column
// that does not fit what is left of a bar is written all the same, and the next column starts the
// next bar.
//
// From the song: every beat of the track becomes one column with the beat's length; every hit
// letter on a line becomes a hit in the row of the drum that the line gives that letter, rows being
// matched by drum name; drums without a row get one below the others.
#include <cstdint>

#include "document/document.h"
#include "document/editstate.h"
#include "tools/drums/drumbeat.h"

namespace fl {

// A track of a song holds at most seven percussion lines, and a written track at least four.
inline constexpr int kMaxPercussionLines = 7;
inline constexpr int kMinPercussionLines = 4;

// Trk's string count and tuning offsets: Tune0 goes to TuningOffset[0] .. Tune6 to [6] (the lowest
// string comes first among the arguments). Nothing else.
void SetTrackRecordTuning(Track& Trk, std::int16_t Tune6, std::int16_t Tune5, std::int16_t Tune4, std::int16_t Tune3,
                          std::int16_t Tune2, std::int16_t Tune1, std::int16_t Tune0, std::int16_t NumStrings);

// The line count a beat is written with: its used rows, at least four.
int PercussionLineCount(const DrumBeat& beat);

// Writes the grid into track t of the song with StringCount lines: the header of a new percussion
// track, the line assignments, a hit letter "x" per hit, and each column's length into the beat it
// lands on; bars are appended to every track when the beat runs past the song's last bar. The
// cursor goes to the track's first beat and the view is laid out anew.
void WriteFileToTrack(Document& doc, EditState& state, const DrumBeat& beat, std::int16_t t, int StringCount);

// Appends a percussion track with as many bars as track 0, each holding one sixty-fourth rest, and
// writes the beat into it. Returns the new track's index.
std::int16_t AddBeatAsNewTrack(Document& doc, EditState& state, const DrumBeat& beat);

// Writes the beat over track t: the track keeps its name, instrument, volumes, channel, lyrics and
// staves; its lines, tuning and every beat of its bars are replaced by the beat's.
void OverwriteTrackWithBeat(Document& doc, EditState& state, const DrumBeat& beat, std::int16_t t);

// Replaces the beat by track t of the song (a percussion track): a new default beat first, a row for
// every drum the track's lines assign, one column per beat of the track (at most the grid's column
// limit), then the rows without a hit are dropped and the columns cut to the track's beats.
// Returns false when the track has no hit at all (then no row is dropped). Tempo and IsUntitled are
// those of the new beat; BeatInterval is left to the caller.
bool LoadBeatFromTrack(const Document& doc, std::int16_t t, DrumBeat& beat);

}  // namespace fl
