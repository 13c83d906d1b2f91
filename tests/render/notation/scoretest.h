#pragma once
// Small songs written as text for the tests of how a score reads, and rows of them drawn as a page
// draws them.
//
// A bar is a list of beats separated by blanks; a beat is its note value (1 2 4 8 16 32), "." for a
// dotted one, "t" for a triplet, then ":" and its notes separated by commas. A note is a pitch (60
// middle C), with "~" when it is tied into the next beat, or "=" for the notes tied into this beat
// (their strings stay empty, as the tie leaves them), or "r" for none. Each pitch goes on the highest
// free string that can play it within 24 frets, the highest pitch first.
#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "notationtest.h"
#include "render/bar.h"
#include "render/barmetrics.h"
#include "render/pagelayout.h"

namespace fl::test {

struct ScoreShape {
  TrackSpec Staves;
  int Numerator = 4;
  int Denominator = 4;
  std::int32_t Key = 0;
};

inline int DurationCodeOf(int value) {
  int code = 0;
  for (int v = 1; v < value && code < 6; v *= 2) ++code;
  return code;
}

inline Document Score(const ScoreShape& shape, const std::vector<std::string>& bars) {
  Document doc = MakeSong(shape.Staves, static_cast<int>(bars.size()), 1, kInk, kInk);
  static constexpr int kOpen[7] = {64, 59, 55, 50, 45, 40, 35};
  const int strings = shape.Staves.Strings;
  std::vector<bool> held(7, false);  // strings whose note is tied into the next beat
  for (std::size_t b = 0; b < bars.size(); ++b) {
    doc.BarInfos[b].TimeSigNumerator = shape.Numerator;
    doc.BarInfos[b].TimeSigDenominator = shape.Denominator;
    doc.Tracks[0].Bars[b].Key() = shape.Key;
    auto& beats = doc.Tracks[0].Bars[b].Beats();
    beats.clear();
    std::istringstream in(bars[b]);
    std::string token;
    while (in >> token) {
      Beat beat;
      std::size_t used = 0;
      beat.Duration = DurationCodeOf(std::stoi(token, &used));
      for (; used < token.size() && token[used] != ':'; ++used) {
        if (token[used] == '.') beat.Dotted = kTrue;
        if (token[used] == 't') beat.IsTuplet = kTrue;
      }
      std::vector<bool> taken = held;
      std::vector<bool> tiedOn(7, false);
      std::vector<std::pair<int, bool>> pitches;  // pitch, tied
      std::istringstream notes(token.substr(used + 1));
      std::string note;
      while (std::getline(notes, note, ',')) {
        if (note == "r" || note[0] == '=') continue;
        const bool tied = note.back() == '~';
        pitches.push_back({std::stoi(note), tied});
      }
      std::sort(pitches.begin(), pitches.end(), [](auto a, auto c) { return a.first > c.first; });
      for (const auto& [pitch, tied] : pitches) {
        for (int s = 0; s < strings; ++s) {
          if (taken[static_cast<std::size_t>(s)] || pitch < kOpen[s] || pitch - kOpen[s] > 24) continue;
          taken[static_cast<std::size_t>(s)] = true;
          beat.Notes[static_cast<std::size_t>(s)].Fret = std::to_string(pitch - kOpen[s]);
          if (tied) {
            beat.Notes[static_cast<std::size_t>(s)].Tie = kTrue;
            tiedOn[static_cast<std::size_t>(s)] = true;
          }
          break;
        }
      }
      // A continued note stays tied on when the beat asks for it with "=~".
      if (token.find("=~") != std::string::npos) {
        for (int s = 0; s < 7; ++s) {
          if (held[static_cast<std::size_t>(s)]) {
            beat.Notes[static_cast<std::size_t>(s)].Tie = kTrue;
            tiedOn[static_cast<std::size_t>(s)] = true;
          }
        }
      }
      held = tiedOn;
      beats.push_back(beat);
    }
  }
  return doc;
}

// Draws the track's rows from (X, Y) down, RowPitch apart, as a page lays them out in a row width of
// RowWidth: FormRow, then each bar at its width.
inline void DrawScoreRows(Canvas& canvas, const RenderContext& context, BarLayout& layout, const Document& doc, int X,
                          int Y, int RowWidth, int RowPitch) {
  PageGeometry page;
  page.PageLeftMargin = 0;
  page.PageWidth = RowWidth;
  const int last = static_cast<int>(doc.Tracks[0].Bars.size()) - 1;
  for (int first = 0, y = Y; first <= last; y += RowPitch) {
    const PageRow row = FormRow(doc, layout, 0, static_cast<std::int16_t>(first), page);
    int x = X;
    for (int b = row.FirstBar; b <= row.LastBar; ++b) {
      const auto bar = static_cast<std::int16_t>(b);
      const int w = GetBarWidth(doc, layout, 0, bar, row.Spacing);
      DrawBar(canvas, context, x, y, 0, bar, w);
      x += w;
    }
    first = row.LastBar + 1;
  }
}

}  // namespace fl::test
