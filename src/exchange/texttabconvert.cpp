#include "exchange/texttabconvert.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "document/access.h"
#include "document/barlength.h"
#include "document/errors.h"
#include "document/songlists.h"
#include "document/stringnotes.h"
#include "exchange/texttab.h"

namespace fl {

namespace texttabconvert_detail {

// The start of every line after the first, and the start of a new block. They lie outside Unicode,
// so no character of the text, whatever the accepted characters, is ever taken for one.
constexpr char32_t kLineMark = 0x110000;
constexpr char32_t kBlockMark = 0x110001;
constexpr int kMaxBlockLines = 7;
constexpr std::size_t kMaxBlockWidth = 20000;

bool IsConvertDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsMark(char32_t c) { return c == kLineMark || c == kBlockMark; }

TabText MarkLinesAndBlocks(const TabText& text) {
  // Line breaks at either end of the text (the end of a file's last line, the lines of a header
  // that the clean-up emptied) would open empty lines in the first or last block, and a block with
  // an empty line gives nothing.
  std::size_t begin = 0, end = text.size();
  while (end >= begin + 2 && text[end - 2] == U'\r' && text[end - 1] == U'\n') end -= 2;
  while (begin + 2 <= end && text[begin] == U'\r' && text[begin + 1] == U'\n') begin += 2;
  TabText out = text.substr(begin, end - begin);
  std::replace(out.begin(), out.end(), U'-', U' ');
  const char32_t blockStart[2] = {kBlockMark, kLineMark};
  for (int n = 40; n >= 3; --n) {
    TabText run;
    for (int k = 0; k < n; ++k) run += U"\r\n";
    out = ReplaceAllText(out, run, std::u32string_view(blockStart, 2));
  }
  const char32_t lineStart[1] = {kLineMark};
  return ReplaceAllText(out, U"\r\n", std::u32string_view(lineStart, 1));
}

// Where the next note column goes.
struct ConvertCursor {
  std::int16_t Bar = 0;
  std::int16_t Beat = 0;
};

void MoveOn(Document& doc, EditState& state, std::int16_t Track, ConvertCursor& at, std::int16_t& appended) {
  if (BarFillStatus(doc, Track, at.Bar) == kBarUnderfull) {
    const std::int16_t last = NumberOfBeats(doc, Track, at.Bar);
    if (last == std::numeric_limits<std::int16_t>::max()) throw OverflowError("a bar holds at most 32768 beats");
    ResizeBeats(doc, state, Track, at.Bar, static_cast<std::int16_t>(last + 1));
    at.Beat = static_cast<std::int16_t>(last + 1);
    return;
  }
  // The bar is closed. Past the song's last bar a bar is appended to every track; in a song of
  // several tracks the track goes on in its next bar, which the import has cleared.
  if (at.Bar == NumberOfBars(doc, 0)) {
    AppendBar(doc, state);
    if (appended < 0) appended = static_cast<std::int16_t>(at.Bar + 1);
  }
  at.Bar = static_cast<std::int16_t>(at.Bar + 1);
  ResizeBeats(doc, state, Track, at.Bar, 0);
  at.Beat = 0;
}

// The bar from beat From on becomes rests that fill it to its time signature, the longest first.
void FillWithRests(Document& doc, EditState& state, std::int16_t Track, std::int16_t Bar, std::int16_t From) {
  std::vector<Beat>& beats = TrackAt(doc, Track).Bars[static_cast<std::size_t>(Bar)].Beats();
  if (static_cast<std::size_t>(From) < beats.size()) beats.resize(static_cast<std::size_t>(From));
  double room = BarNominalLength(doc, Track, Bar);
  for (const Beat& beat : beats) room -= BeatLength(beat);
  for (std::int32_t code = 0; code <= 6; ++code) {
    const double length = DurationTo64ths(code);
    while (room >= length) {
      Beat rest;
      rest.Duration = code;
      beats.push_back(rest);
      room -= length;
    }
  }
  // A bar keeps at least one beat.
  if (beats.empty()) {
    Beat rest;
    rest.Duration = 6;
    beats.push_back(rest);
  }
  state.RelayoutNeeded = 1;
}

// After the last note column: the beat prepared for a further column goes, and the bar is filled
// with rests; a bar the conversion appended that holds nothing but that beat goes from the song.
// The track's later bars, which the import cleared, become bars of rests.
void CloseTrack(Document& doc, EditState& state, std::int16_t Track, const ConvertCursor& at, std::int16_t appended) {
  const std::int32_t last = NumberOfBars(doc, Track);
  if (at.Beat == 0 && appended >= 0 && at.Bar >= appended && at.Bar == last && at.Bar == NumberOfBars(doc, 0)) {
    for (fl::Track& track : doc.Tracks) track.Bars.pop_back();
    doc.BarInfos.pop_back();
  } else {
    FillWithRests(doc, state, Track, at.Bar, at.Beat);
  }
  for (std::int32_t bar = at.Bar + 1; bar <= NumberOfBars(doc, Track); ++bar) {
    FillWithRests(doc, state, Track, static_cast<std::int16_t>(bar), 0);
  }
}

// A staff of another number of lines than the track has strings: the track takes one string a
// line, tuned as that number of strings usually is (four and five: a bass in E A D G, with a low B
// for five; six and seven: a guitar in E A D G B E, with a low B for seven).
void MatchStringCount(Document& doc, std::int16_t Track, std::int16_t lines) {
  TrackHeader& header = TrackAt(doc, Track).Header;
  if (header.StringCount == lines) return;
  header.StringCount = lines;
  header.TuningOffset = {};
  if (lines <= 5) {
    // Highest string first: G2, D2, A1, E1, B0.
    constexpr std::array<std::int16_t, 5> kBass = {43, 38, 33, 28, 23};
    for (std::size_t s = 0; s < static_cast<std::size_t>(lines); ++s) {
      header.TuningOffset[s] = static_cast<std::int16_t>(kBass[s] - kStringBaseNotes[s]);
    }
  }
}

}  // namespace texttabconvert_detail

namespace tcd = texttabconvert_detail;

std::int32_t ColumnDuration(int gap, const TabConversionSettings& settings) {
  const int index = settings.LengthIndex;
  if (settings.EnforceLength) return index;
  const double g = gap * std::ldexp(1.0, 6 - index);
  constexpr std::array<std::pair<double, std::int32_t>, 6> kLengths = {
      {{64, 0}, {32, 1}, {16, 2}, {8, 3}, {4, 4}, {2, 5}}};
  for (const auto& [least, code] : kLengths) {
    if (g >= least) return code;
  }
  return index;
}

void ConvertTabText(Document& doc, EditState& state, std::int16_t Track, const TabText& text,
                    const TabConversionSettings& settings, const ImportProgress& progress) {
  TrackAt(doc, Track);
  const TabText marked = tcd::MarkLinesAndBlocks(text);
  const std::size_t length = marked.size();
  tcd::ConvertCursor at;
  std::size_t position = 0;
  std::size_t notes = 0;
  int mostLines = 0;
  // The bars the conversion appended to the song.
  std::int16_t appended = -1;
  while (true) {
    if (progress) progress(-1);
    std::array<std::size_t, tcd::kMaxBlockLines> lineStart{};
    lineStart[0] = position;
    const std::size_t blockEnd = std::min(marked.find(tcd::kBlockMark, position), length);
    int lines = 1;
    for (; lines < tcd::kMaxBlockLines; ++lines) {
      const std::size_t mark = marked.find(tcd::kLineMark, lineStart[static_cast<std::size_t>(lines - 1)]);
      if (mark == TabText::npos || mark >= blockEnd) break;
      lineStart[static_cast<std::size_t>(lines)] = mark + 1;
    }
    mostLines = std::max(mostLines, lines);
    std::size_t width = tcd::kMaxBlockWidth;
    for (int k = 0; k < lines; ++k) {
      const std::size_t start = lineStart[static_cast<std::size_t>(k)];
      std::size_t end = start;
      while (end < length && !tcd::IsMark(marked[end])) ++end;
      width = std::min(width, end - start);
    }

    int gap = 0;
    std::size_t column = 0;
    while (column < width) {
      std::size_t step = 1;
      bool hasNote = false;
      for (int k = 0; k < lines; ++k) {
        const std::size_t p = lineStart[static_cast<std::size_t>(k)] + column;
        if (!tcd::IsConvertDigit(marked[p])) continue;
        // Two digits make one fret from 10 to 28; 35 is fret 3 and then fret 5. A two-digit fret
        // on any line moves the whole column on by two, so that the other lines' frets of the
        // column stay in one beat with it.
        std::string fret(1, static_cast<char>(marked[p]));
        if (column + 1 < width && tcd::IsConvertDigit(marked[p + 1])) {
          const int value = (marked[p] - U'0') * 10 + (marked[p + 1] - U'0');
          if (value > 9 && value < 29) {
            fret += static_cast<char>(marked[p + 1]);
            step = 2;
          }
        }
        MutableBeatAt(doc, Track, at.Bar, at.Beat).Notes[static_cast<std::size_t>(k)].Fret = fret;
        hasNote = true;
        ++notes;
      }
      if (hasNote) {
        MutableBeatAt(doc, Track, at.Bar, at.Beat).Duration = ColumnDuration(gap, settings);
        tcd::MoveOn(doc, state, Track, at, appended);
        gap = 0;
      } else {
        ++gap;
      }
      column += step;
    }

    const std::size_t next = marked.find(tcd::kBlockMark, lineStart[static_cast<std::size_t>(lines - 1)]);
    if (next == TabText::npos) break;
    // The block mark is always followed by a line mark.
    position = next + 2;
    if (progress) {
      progress(66 + static_cast<int>(std::nearbyint(static_cast<double>(next) / static_cast<double>(length) * 33)));
    }
  }
  if (notes == 0) {
    throw TextImportError("the text holds no tab to import: no staff of four to seven lines of dashes and fret numbers");
  }
  tcd::CloseTrack(doc, state, Track, at, appended);
  if (mostLines >= 4) tcd::MatchStringCount(doc, Track, static_cast<std::int16_t>(mostLines));
  state.RelayoutNeeded = 1;
}

}  // namespace fl
