#pragma once
// The MIDI export: the song as a standard MIDI file, with its playing effects.
//
// The file's first track is the conductor track: the song's tempo and every tempo mark of a beat
// text ("t=96") where that beat plays, and the time signature and key of every played bar that
// changes them (the keys of the first track that is not a percussion track). Then comes one track
// per song track, in track order: its program changes (effect channel, then main channel; none on a
// percussion track), its name, its own key signatures when its keys differ from the conductor
// track's, and then, beat by beat in the order playback plays the bars (playorder.h), the notes of
// each beat. Plain notes go to the track's main channel; every note of a beat that holds an effect
// note goes to its effect channel, written by the effect generators (midiexporteffects.cpp); a
// percussion hit plays on channel 9 and lasts its beat. Every note-on has one note-off; no event is
// written only to let time pass.
//
// Time. Bar k of every track starts at the same tick, as in playback: a bar lasts its time
// signature's length, or its longest track bar where one is over-full (BarPlayLength); a shorter
// track bar is silent for the rest of it. Inside a bar every beat starts where the beats before it
// end (in exact sixty-fourths, so tuplets and dots keep their length), whatever the events of the
// beat before took: an effect run that lasts longer than its beat only delays the beats after it
// until the time line catches up. Fractional times become whole ticks where an event is written, on
// the track's absolute time, so a run of short steps keeps the length of its beat. Every track ends
// where the song does.
//
// The export changes nothing in the song.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "document/document.h"
#include "exchange/midifile.h"
#include "playback/playbacksettings.h"

namespace fl {

struct MidiExportSettings {
  float BendCoefficient = 7.9f;   // high-byte steps of the pitch wheel per unit of a curve point
  std::int16_t NormalVibratoBend = 4;
  std::int16_t WideVibratoBend = 12;
  std::int16_t VibratoCount = 6;  // pitch-wheel steps of a vibrato over one beat
  std::uint16_t TicksPerQuarter = 480;
};

// The effect settings as playback has them.
MidiExportSettings MidiExportSettingsOf(const PlaybackSettings& playback);

// Thrown when the song makes more events than a MIDI file of the program holds (kMaxMidiEvents).
class MidiExportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The song as a MIDI file in memory.
MidiFile BuildMidiExport(const Document& doc, const MidiExportSettings& settings);
// Writes the song to FileName, replacing a file of that name only once the new one is complete;
// the reason of a failure, or the empty text.
std::string MakeMIDIFile(const Document& doc, const MidiExportSettings& settings, const std::string& FileName);

// --- The note queries of the export. None fails on a position that does not exist. ---

// Ticks for a length in sixty-fourths, unrounded: ticks per quarter × Count / 16.
double SixtyFourthsToTicks(double Count, std::uint16_t TicksPerQuarter);
// Kind × 16 + channel from their hexadecimal digits ("9" and "A" give 154): the text read as a
// hexadecimal number, one to four digits as a signed 16-bit value, five to eight as a signed 32-bit
// one; 0 for any other text.
double HexTextToNumber(std::string_view Text);

// The percussion note code of the hit symbol in the note's fret text (compared exactly: "x" and "X"
// differ) on that line of the track, or -1 for a text that is no hit symbol.
std::int16_t GetNotePercussionCode(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                                   std::int16_t String);
// Whether the note carries an effect that goes to the effect channel: a harmonic, bend, trill,
// grace note, legato slide or tremolo picking, or a tremolo bar or vibrato on its beat (which make
// every string of the beat an effect note). False for Bar or Beat -1.
bool IsEffectNote(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, std::int16_t String);
// IsEffectNote for any string below the track's string count; false for Bar or Beat -1.
bool BeatHasEffectNote(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat);
// The lowest such string, or -1.
std::int16_t GetFirstEffectNoteString(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat);
// The lowest string with a fret text (the string count when none), and the highest (-1 when none).
std::int16_t GetFirstNoteString(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat);
std::int16_t GetLastNoteString(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat);
// 9 on a percussion track; else the effect channel when the note or its beat has an effect note,
// else the main channel.
std::int16_t GetNoteChannel(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                            std::int16_t String);
// Bar 0's time signature when the file can hold it: a numerator 1 to 32 and a denominator 1, 2, 4,
// 8, 16 or 32; else 0.
std::int16_t GetTimeSigNumerator(const Document& doc);
std::int16_t GetTimeSigDenominator(const Document& doc);

// The beat after a position in the score (the first of the next bar after a bar's last), the
// position itself at the track's last beat: where a legato slide looks for the note it goes to.
std::int16_t GetNextBeatIndex(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat);
std::int16_t GetNextBeatBar(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat);

}  // namespace fl
