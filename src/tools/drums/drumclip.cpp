/*
 * Copies, takes out and inserts whole columns of a beat's grid, each column carrying its hits and
 * its four codes (duration, tuplet kind, tuplet flag, dotted flag). CopyColumns fills a DrumClip
 * from a range of columns. RemoveColumns shifts later columns left and then shrinks the grid and
 * arrays. InsertClipColumns grows them first and then shifts right to open a gap it fills from the
 * clip. MoveColumn copies one column's hits and codes and serves both shifts.
 */
#include "tools/drums/drumclip.h"

#include <algorithm>

namespace fl {

void CopyColumns(const DrumBeat& beat, int first, int end, DrumClip& clip) {
  const int n = end - first;
  // HitGrid takes last indices, so n - 1 gives exactly n columns, with as many rows as the beat.
  clip.ClipHits = HitGrid(n - 1, beat.LastRow());
  // The clamp at 0 makes a reversed range give empty arrays instead of a huge size_t count.
  clip.ClipDuration.assign(static_cast<std::size_t>(std::max(n, 0)), 0);
  clip.ClipTupletKind.assign(clip.ClipDuration.size(), 0);
  clip.ClipIsTuplet.assign(clip.ClipDuration.size(), false);
  clip.ClipDotted.assign(clip.ClipDuration.size(), false);
  for (int k = 0; k < n; ++k) {
    const int c = first + k;
    const auto from = static_cast<std::size_t>(c);
    const auto to = static_cast<std::size_t>(k);
    for (int r = 0; r <= beat.LastRow(); ++r) clip.ClipHits.Set(k, r, beat.GridHits.Get(c, r));
    clip.ClipDuration[to] = static_cast<std::int16_t>(beat.BeatDuration[from]);
    clip.ClipTupletKind[to] = beat.BeatTupletKind[from];
    clip.ClipIsTuplet[to] = beat.BeatIsTuplet[from];
    clip.ClipDotted[to] = beat.BeatDotted[from];
  }
  clip.ClipValid = true;
}

namespace drumclip_detail {

void MoveColumn(DrumBeat& beat, int from, int to) {
  for (int r = 0; r <= beat.LastRow(); ++r) beat.GridHits.Set(to, r, beat.GridHits.Get(from, r));
  const auto f = static_cast<std::size_t>(from);
  const auto t = static_cast<std::size_t>(to);
  beat.BeatDuration[t] = beat.BeatDuration[f];
  beat.BeatTupletKind[t] = beat.BeatTupletKind[f];
  beat.BeatIsTuplet[t] = beat.BeatIsTuplet[f];
  beat.BeatDotted[t] = beat.BeatDotted[f];
}

}  // namespace drumclip_detail

void RemoveColumns(DrumBeat& beat, int first, int end) {
  const int n = end - first;
  // n > LastColumn refuses removing every column, so the grid keeps at least one column.
  if (n <= 0 || first < 0 || end > beat.LastColumn() + 1 || n > beat.LastColumn()) return;
  // Runs left to right so each source column is read before anything overwrites it: first 2, end 4
  // moves 4 to 2, then 5 to 3, and so on.
  for (int c = end; c <= beat.LastColumn(); ++c) drumclip_detail::MoveColumn(beat, c, c - n);
  const int last = beat.LastColumn() - n;
  beat.GridHits.Resize(last, beat.LastRow());
  ResizeColumnArrays(beat, last, 0);
}

bool InsertClipColumns(DrumBeat& beat, const DrumClip& clip, int c) {
  const int n = clip.Columns();
  const int oldLast = beat.LastColumn();
  if (n <= 0 || c < 0 || c > oldLast + 1 || oldLast + n > kMaxLastColumn) return false;
  // The grid and arrays grow first so that the targets k + n of the shift exist.
  beat.GridHits.Resize(oldLast + n, beat.LastRow());
  ResizeColumnArrays(beat, oldLast + n, 0);
  // Runs from the end down so no column is overwritten before it moves: oldLast 5, c 2, n 3 moves
  // 5 to 8, 4 to 7, 3 to 6, then 2 to 5.
  for (int k = oldLast; k >= c; --k) drumclip_detail::MoveColumn(beat, k, k + n);
  for (int k = 0; k < n; ++k) {
    const auto to = static_cast<std::size_t>(c + k);
    const auto from = static_cast<std::size_t>(k);
    for (int r = 0; r <= beat.LastRow(); ++r) beat.GridHits.Set(c + k, r, clip.ClipHits.Get(k, r));
    beat.BeatDuration[to] = clip.ClipDuration[from];
    beat.BeatTupletKind[to] = clip.ClipTupletKind[from];
    beat.BeatIsTuplet[to] = clip.ClipIsTuplet[from];
    beat.BeatDotted[to] = clip.ClipDotted[from];
  }
  return true;
}

}  // namespace fl
