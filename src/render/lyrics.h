#pragma once
// Lyric syllables of the tablature beats.
//
// Each of a track's five lyric lines runs through the whole track: its words, separated by single
// spaces, fall on the track's beats in order, word 0 on beat 0 of bar 0. Inside a word "+" stands for
// a space that does not separate words. Word n (n >= 1) keeps the space that separates it from the
// word before, so it prints one space width right of the beat's x; two spaces in a row put a
// syllable that is a single space on a beat; a space as a line's first character separates nothing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/document.h"
#include "render/rendercontext.h"

namespace fl {

inline constexpr int kLyricLines = 5;

// 12 for each of the track's lyric lines that is not empty.
int LyricsHeight(const Document& doc, std::int16_t Track);

// The number (1..5) of the track's last lyric line that is not empty; 0 when all are empty.
int LastLyricLine(const Document& doc, std::int16_t Track);

// Where the words of a track's lyric lines start and which beat of the track starts each bar, worked
// out for a track the first time one of its syllables is asked for, so that a drawing pass finds
// every syllable without walking the bars before it. An index belongs to one drawing pass: the song
// must not change while it is in use (Clear it, or make a new one, for the next pass).
class LyricIndex {
 public:
  // The syllable of lyric line Line (1..5) on beat Beat of bar Bar, as GetLyricSyllable.
  std::string Syllable(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, int Line);

  void Clear() { tracks_.clear(); }

 private:
  struct TrackIndex {
    std::vector<std::int64_t> BarStarts;  // beat number of each bar's first beat in the track
    std::array<std::vector<std::size_t>, kLyricLines> Separators;  // byte offsets of separating spaces
  };
  const TrackIndex& ForTrack(const Document& doc, std::int16_t Track);
  std::unordered_map<std::int16_t, TrackIndex> tracks_;
};

// The text of lyric line Line (1..5) of a track; empty for any other Line.
const std::string& LyricLine(const Track& track, int Line);

// The word of lyric line Line (1..5) of the track that falls on the beat, with its separating space
// and with "+" shown as a space; empty when the line has no word there. Uses the context's lyric
// index, or, without one, works the answer out from the start of the track.
std::string GetLyricSyllable(const RenderContext& context, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                             int Line);

}  // namespace fl
