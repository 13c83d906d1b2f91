/*
 * Finds the lyric word that falls on a beat. LyricLine picks one of a track's five lyric lines.
 * LyricIndex caches, per track, the track-wide number of each bar's first beat and the offsets of
 * the word-separating spaces in each line. Syllable turns a bar and beat into that number and cuts
 * out the word between two separators. GetLyricSyllable uses the context's shared index, or builds
 * a new one for a single answer.
 */
#include "render/lyrics.h"

#include <algorithm>

#include "document/access.h"

namespace fl {

namespace {

// Gives LyricLine an empty string whose reference outlives the call when Line is out of range.
const std::string kNoLine;

}  // namespace

const std::string& LyricLine(const Track& track, int Line) {
  const TrackLyrics& l = track.Header.Lyrics;
  switch (Line) {
    case 1: return l.Line1;
    case 2: return l.Line2;
    case 3: return l.Line3;
    case 4: return l.Line4;
    case 5: return l.Line5;
    default: return kNoLine;
  }
}

int LyricsHeight(const Document& doc, std::int16_t Track) {
  const fl::Track& t = TrackAt(doc, Track);
  int h = 0;
  for (int line = 1; line <= kLyricLines; ++line) h += LyricLine(t, line).empty() ? 0 : 12;
  return h;
}

int LastLyricLine(const Document& doc, std::int16_t Track) {
  const fl::Track& t = TrackAt(doc, Track);
  for (int line = kLyricLines; line >= 1; --line) {
    if (!LyricLine(t, line).empty()) return line;
  }
  return 0;
}

// Once a track is cached, later changes to the song are not seen until Clear.
const LyricIndex::TrackIndex& LyricIndex::ForTrack(const Document& doc, std::int16_t Track) {
  auto found = tracks_.find(Track);
  if (found != tracks_.end()) return found->second;
  const fl::Track& t = TrackAt(doc, Track);
  TrackIndex index;
  index.BarStarts.reserve(t.Bars.size());
  std::int64_t beats = 0;
  for (const fl::Bar& bar : t.Bars) {
    index.BarStarts.push_back(beats);
    // For bars of 4 and 3 beats, BarStarts becomes {0, 4}.
    beats += static_cast<std::int64_t>(bar.Beats().size());
  }
  for (int line = 1; line <= kLyricLines; ++line) {
    const std::string& text = LyricLine(t, line);
    auto& separators = index.Separators[static_cast<std::size_t>(line - 1)];
    // A space as the first character separates nothing: word 0 begins with it.
    for (std::size_t i = 1; i < text.size(); ++i) {
      if (text[i] == ' ') separators.push_back(i);
    }
  }
  // The returned reference stays valid until Clear, because unordered_map keeps element references
  // across rehashing.
  return tracks_.emplace(Track, std::move(index)).first->second;
}

std::string LyricIndex::Syllable(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                                 int Line) {
  if (Line < 1 || Line > kLyricLines || Bar < 0 || Beat < 0) return {};
  const std::string& text = LyricLine(TrackAt(doc, Track), Line);
  if (text.empty()) return {};
  const TrackIndex& index = ForTrack(doc, Track);
  if (static_cast<std::size_t>(Bar) >= index.BarStarts.size()) return {};
  const std::int64_t n = index.BarStarts[static_cast<std::size_t>(Bar)] + Beat;
  const auto& separators = index.Separators[static_cast<std::size_t>(Line - 1)];
  // When n equals the separator count, it names the last word, which runs to the end of the line.
  if (n > static_cast<std::int64_t>(separators.size())) return {};
  // Word 0 runs from the start to the first separator; word n from the n-th separator (kept) to the
  // next one or the end.
  const std::size_t from = n == 0 ? 0 : separators[static_cast<std::size_t>(n - 1)];
  const std::size_t to = static_cast<std::size_t>(n) < separators.size() ? separators[static_cast<std::size_t>(n)]
                                                                          : text.size();
  std::string word = text.substr(from, to - from);
  std::replace(word.begin(), word.end(), '+', ' ');
  return word;
}

std::string GetLyricSyllable(const RenderContext& context, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                             int Line) {
  if (context.Lyrics) return context.Lyrics->Syllable(context.Doc, Track, Bar, Beat, Line);
  // Each call without a shared index scans the whole track again.
  LyricIndex once;
  return once.Syllable(context.Doc, Track, Bar, Beat, Line);
}

}  // namespace fl
