#pragma once
// The drum machine's clip buffer: whole columns copied or cut from the grid and inserted again at
// a column boundary. It lives in the window only; it is not the system clipboard.
#include <cstdint>
#include <vector>

#include "tools/drums/drumbeat.h"

namespace fl {

struct DrumClip {
  bool ClipValid = false;
  HitGrid ClipHits;  // as many rows as the grid had when it was filled
  std::vector<std::int16_t> ClipDuration;
  std::vector<std::int32_t> ClipTupletKind;
  std::vector<bool> ClipIsTuplet;
  std::vector<bool> ClipDotted;

  int Columns() const { return ClipHits.Columns(); }
};

// Replaces the buffer by the columns first .. end - 1 (their hits and four column codes) and marks
// it valid. The range must lie within the grid.
void CopyColumns(const DrumBeat& beat, int first, int end, DrumClip& clip);

// Takes the columns first .. end - 1 out of the grid, moving the later columns to the left.
void RemoveColumns(DrumBeat& beat, int first, int end);

// Inserts every clip column at the boundary before column c (LastColumn + 1 appends), moving the
// later columns to the right: the inserted columns take the clip's hits in the rows that exist in
// both (other rows clear) and its column codes. False, and no change, when c lies outside
// 0 .. LastColumn + 1, the buffer is empty, or the grid would grow past its column limit.
bool InsertClipColumns(DrumBeat& beat, const DrumClip& clip, int c);

}  // namespace fl
