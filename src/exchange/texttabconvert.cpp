#include "exchange/texttabconvert.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "document/access.h"
#include "document/barlength.h"
#include "document/errors.h"
#include "document/songlists.h"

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

void MoveOn(Document& doc, EditState& state, std::int16_t Track, ConvertCursor& at) {
  if (BarFillStatus(doc, Track, at.Bar) == kBarUnderfull) {
    const std::int16_t last = NumberOfBeats(doc, Track, at.Bar);
    if (last == std::numeric_limits<std::int16_t>::max()) throw OverflowError("a bar holds at most 32768 beats");
    ResizeBeats(doc, state, Track, at.Bar, static_cast<std::int16_t>(last + 1));
    at.Beat = static_cast<std::int16_t>(last + 1);
    return;
  }
  // The bar is closed. Past the song's last bar a bar is appended to every track; in a song of
  // several tracks the track goes on in its next bar, which the import has cleared.
  if (at.Bar == NumberOfBars(doc, 0)) AppendBar(doc, state);
  at.Bar = static_cast<std::int16_t>(at.Bar + 1);
  ResizeBeats(doc, state, Track, at.Bar, 0);
  at.Beat = 0;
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
        // Two digits make one fret from 10 to 28; 35 is fret 3 and then fret 5.
        std::string fret(1, static_cast<char>(marked[p]));
        step = 1;
        if (p + 1 < length && tcd::IsConvertDigit(marked[p + 1])) {
          const int value = (marked[p] - U'0') * 10 + (marked[p + 1] - U'0');
          if (value > 9 && value < 29) {
            fret += static_cast<char>(marked[p + 1]);
            step = 2;
          }
        }
        MutableBeatAt(doc, Track, at.Bar, at.Beat).Notes[static_cast<std::size_t>(k)].Fret = fret;
        hasNote = true;
      }
      if (hasNote) {
        MutableBeatAt(doc, Track, at.Bar, at.Beat).Duration = ColumnDuration(gap, settings);
        tcd::MoveOn(doc, state, Track, at);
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
  state.RelayoutNeeded = 1;
}

}  // namespace fl
