/*
 * Holds the drum machine's beat data and the commands that change it. HitGrid keeps on/off hits in
 * one byte vector, column by column, and DrumBeat adds a name and volume for each row and a
 * duration, tuplet and dot code for each column. Each command that changes a size resizes the grid
 * and the matching arrays in the same call, so the array lengths keep following LastColumn and
 * LastRow. The other functions only read: a step's number within its group, a column's length in
 * quarter notes, and counting or finding rows that have hits.
 */
#include "tools/drums/drumbeat.h"

#include <algorithm>
#include <cmath>

#include "tools/drums/drumkit.h"

namespace fl {

HitGrid::HitGrid(int lastColumn, int lastRow)
    : columns_(std::max(lastColumn + 1, 0)), rows_(std::max(lastRow + 1, 0)),
      cells_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0) {
  // When either size is zero, both become zero, so Contains is false for every cell; HitGrid(3,
  // -1), for example, gives an empty 0 × 0 grid.
  if (columns_ == 0 || rows_ == 0) columns_ = rows_ = 0, cells_.clear();
}

bool HitGrid::Get(int column, int row) const {
  if (!Contains(column, row)) return false;
  // The cell index is column * rows + row; with 16 rows, cell (2, 5) is byte 37.
  return cells_[static_cast<std::size_t>(column) * static_cast<std::size_t>(rows_) + static_cast<std::size_t>(row)] != 0;
}

void HitGrid::Set(int column, int row, bool hit) {
  if (!Contains(column, row)) return;
  cells_[static_cast<std::size_t>(column) * static_cast<std::size_t>(rows_) + static_cast<std::size_t>(row)] = hit ? 1 : 0;
}

void HitGrid::Resize(int lastColumn, int lastRow) {
  // The new grid starts clear and only the overlap is copied: going from 32 × 16 to 8 × 20 copies
  // columns 0..7 and rows 0..15, and rows 16..19 stay clear.
  HitGrid resized(lastColumn, lastRow);
  const int columns = std::min(columns_, resized.columns_);
  const int rows = std::min(rows_, resized.rows_);
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < rows; ++r) resized.Set(c, r, Get(c, r));
  }
  *this = std::move(resized);
}

void HitGrid::Clear() { std::fill(cells_.begin(), cells_.end(), std::uint8_t{0}); }

bool HitGrid::Any() const { return std::any_of(cells_.begin(), cells_.end(), [](std::uint8_t v) { return v != 0; }); }

bool HitGrid::RowUsed(int row) const {
  if (row < 0 || row >= rows_) return false;
  for (int c = 0; c < columns_; ++c) {
    if (Get(c, row)) return true;
  }
  return false;
}

long long RoundWhole(double value) { return std::llrint(value); }

void ResizeColumnArrays(DrumBeat& beat, int lastColumn, std::int32_t newDuration) {
  const std::size_t n = static_cast<std::size_t>(std::max(lastColumn + 1, 0));
  // resize keeps the existing entries, so only the added columns take newDuration; a negative
  // lastColumn empties the arrays.
  beat.BeatDuration.resize(n, newDuration);
  beat.BeatTupletKind.resize(n, 0);
  beat.BeatIsTuplet.resize(n, false);
  beat.BeatDotted.resize(n, false);
}

void NewFile(DrumBeat& beat) {
  beat.GridHits = HitGrid(31, static_cast<int>(kDefaultKit.size()) - 1);
  beat.TrackNames.assign(kDefaultKit.begin(), kDefaultKit.end());
  beat.TrackVolumes.assign(kDefaultKit.size(), kDefaultVolume);
  // The arrays are emptied first because the resize keeps old entries; this way every one of the
  // 32 columns gets kDefaultDuration.
  beat.BeatDuration.clear();
  beat.BeatTupletKind.clear();
  beat.BeatIsTuplet.clear();
  beat.BeatDotted.clear();
  ResizeColumnArrays(beat, 31, kDefaultDuration);
  beat.Tempo = kDefaultTempo;
  beat.IsUntitled = 1;
}

void ResizeFileTo(DrumBeat& beat, int X, int Y) {
  // A size out of range returns before anything is touched, so the beat is never left half
  // resized.
  if (X < 0 || Y < 0 || X > kMaxLastColumn || Y > kMaxLastRow) return;
  beat.GridHits.Resize(X, Y);
  ResizeColumnArrays(beat, X, 0);
  // Names added here are empty strings; shrinking drops the trailing names and volumes.
  beat.TrackNames.resize(static_cast<std::size_t>(Y) + 1);
  // A row added here sounds, as the rows of a new beat do: velocity 0 would be a note-off.
  beat.TrackVolumes.resize(static_cast<std::size_t>(Y) + 1, kDefaultVolume);
}

void SetTimingStatusTo(DrumBeat& beat, int X, int T) {
  // Only codes 0..6 are accepted, the range ColumnLengthQuarters can look up.
  if (T < 0 || T > 6 || X < 0 || X > beat.LastColumn()) return;
  beat.BeatDuration[static_cast<std::size_t>(X)] = T;
}

void SetFileStatusTo(DrumBeat& beat, int X, int Y, bool s) { beat.GridHits.Set(X, Y, s); }

void SetTrackNameTo(DrumBeat& beat, int Y, const std::string& Nm) {
  if (Y < 0 || Y >= static_cast<int>(beat.TrackNames.size())) return;
  beat.TrackNames[static_cast<std::size_t>(Y)] = Nm;
}

void ClearFile(DrumBeat& beat) { beat.GridHits.Clear(); }

void ResetAllTiming(DrumBeat& beat) {
  std::fill(beat.BeatDuration.begin(), beat.BeatDuration.end(), kDefaultDuration);
  std::fill(beat.BeatTupletKind.begin(), beat.BeatTupletKind.end(), 0);
  std::fill(beat.BeatIsTuplet.begin(), beat.BeatIsTuplet.end(), false);
  std::fill(beat.BeatDotted.begin(), beat.BeatDotted.end(), false);
  std::fill(beat.TrackVolumes.begin(), beat.TrackVolumes.end(), kDefaultVolume);
}

int GetBeatNumber(int XCoord, int MaxBeatNumber) {
  if (MaxBeatNumber < 1) return 1;
  int v = XCoord + 1;
  // Example with groups of 4: column 5 gives (6 - 1) % 4 + 1 = 2, and column 3 gives 4 rather than
  // 0 because of the shift by one.
  if (v > MaxBeatNumber) v = (v - 1) % MaxBeatNumber + 1;
  return v >= 1 ? v : MaxBeatNumber + v;
}

bool IsEvenBeatGroup(int Column, int GroupSize) {
  if (GroupSize < 1) return false;
  int v = Column + 1;
  // Columns fold into cycles of two groups. With GroupSize 4: column 5 gives v = 6 > 4, which is
  // true; column 9 folds to v = 2, which is false.
  if (v > 2 * GroupSize) v = (v - 1) % (2 * GroupSize) + 1;
  return v > GroupSize;
}

namespace drumbeat_detail {

constexpr double kQuarters[7] = {4, 2, 1, 0.5, 0.25, 0.125, 0.0625};
constexpr int kTupletNotes[9] = {3, 5, 6, 7, 9, 10, 11, 12, 13};
constexpr const char* kTupletLabels[9] = {"3", "5", "6", "7", "9", "10", "11", "12", "13"};

}  // namespace drumbeat_detail

double ColumnLengthQuarters(const DrumBeat& beat, int column) {
  if (column < 0 || column > beat.LastColumn() || column >= static_cast<int>(beat.BeatDuration.size())) return 0;
  const auto c = static_cast<std::size_t>(column);
  const std::int32_t code = beat.BeatDuration[c];
  // Example: code 4 is 0.25 quarters; as a triplet (kind 0) it becomes 2 / 3 × 0.25 ≈ 0.167. Code
  // 2 dotted becomes 1.5.
  double length = code >= 0 && code <= 6 ? drumbeat_detail::kQuarters[code] : 0;
  const std::int32_t kind = beat.BeatTupletKind[c];
  if (beat.BeatIsTuplet[c] && kind >= 0 && kind <= 8) length = 2.0 / drumbeat_detail::kTupletNotes[kind] * length;
  if (beat.BeatDotted[c]) length = 1.5 * length;
  return length;
}

const char* TupletLabel(std::int32_t kind) { return kind >= 0 && kind <= 8 ? drumbeat_detail::kTupletLabels[kind] : ""; }

bool AddColumn(DrumBeat& beat) {
  if (beat.LastColumn() >= kMaxLastColumn) return false;
  const int last = beat.LastColumn() + 1;
  beat.GridHits.Resize(last, beat.LastRow());
  // A new column gets code 2, one quarter note, while columns added by ResizeFileTo get code 0.
  ResizeColumnArrays(beat, last, 2);
  return true;
}

bool RemoveColumn(DrumBeat& beat) {
  if (beat.LastColumn() <= 0) return false;
  const int last = beat.LastColumn() - 1;
  beat.GridHits.Resize(last, beat.LastRow());
  // Shrinking drops the last entry, so the duration passed here is never used.
  ResizeColumnArrays(beat, last, 0);
  return true;
}

bool AddRow(DrumBeat& beat) {
  if (beat.LastRow() >= kMaxLastRow) return false;
  // The last row's name and volume are read before the resize so the new row can copy them.
  const std::string name = beat.TrackNames.empty() ? std::string() : beat.TrackNames.back();
  const std::int16_t volume = beat.TrackVolumes.empty() ? std::int16_t{0} : beat.TrackVolumes.back();
  beat.GridHits.Resize(beat.LastColumn(), beat.LastRow() + 1);
  beat.TrackNames.push_back(name);
  beat.TrackVolumes.push_back(volume);
  return true;
}

bool RemoveRow(DrumBeat& beat) {
  if (beat.LastRow() <= 0) return false;
  beat.GridHits.Resize(beat.LastColumn(), beat.LastRow() - 1);
  beat.TrackNames.pop_back();
  beat.TrackVolumes.pop_back();
  return true;
}

bool RemoveRedundantTracks(DrumBeat& beat) {
  // A beat with no hits is left alone, so this never removes every row.
  if (!beat.GridHits.Any()) return false;
  std::vector<int> kept;
  for (int r = 0; r <= beat.LastRow(); ++r) {
    if (beat.GridHits.RowUsed(r)) kept.push_back(r);
  }
  // The new grid has one row per kept row, and kept row k is copied into row k.
  HitGrid hits(beat.LastColumn(), static_cast<int>(kept.size()) - 1);
  std::vector<std::string> names;
  std::vector<std::int16_t> volumes;
  for (std::size_t k = 0; k < kept.size(); ++k) {
    const int r = kept[k];
    for (int c = 0; c <= beat.LastColumn(); ++c) hits.Set(c, static_cast<int>(k), beat.GridHits.Get(c, r));
    names.push_back(beat.TrackNames[static_cast<std::size_t>(r)]);
    volumes.push_back(beat.TrackVolumes[static_cast<std::size_t>(r)]);
  }
  beat.GridHits = std::move(hits);
  beat.TrackNames = std::move(names);
  beat.TrackVolumes = std::move(volumes);
  return true;
}

void ApplyAlternatingPattern(DrumBeat& beat, int row, double N, double M) {
  const long long every = RoundWhole(N);
  if (every < 1) return;
  // Example: N = 2, M = 3 and last column 7 run i from 0 to 5 over columns 2..7; columns 2, 4 and
  // 6 are set and columns 3, 5 and 7 cleared.
  for (long long i = 0; static_cast<double>(i) <= beat.LastColumn() - (M - 1); ++i) {
    const long long column = RoundWhole(M - 1 + static_cast<double>(i));
    // An M below 1 can give a column left of the grid, and that column is skipped; a row outside
    // the grid is ignored by Set.
    if (column < 0 || column > beat.LastColumn()) continue;
    beat.GridHits.Set(static_cast<int>(column), row, i % every == 0);
  }
}

void ClearRow(DrumBeat& beat, int row) {
  for (int c = 0; c <= beat.LastColumn(); ++c) beat.GridHits.Set(c, row, false);
}

int CountUsedTracks(const DrumBeat& beat) {
  int used = 0;
  for (int r = 0; r <= beat.LastRow(); ++r) used += beat.GridHits.RowUsed(r) ? 1 : 0;
  return used;
}

int GetUsedTrackIndex(const DrumBeat& beat, int Nth) {
  int count = 0;
  for (int r = 0; r <= beat.LastRow(); ++r) {
    if (!beat.GridHits.RowUsed(r)) continue;
    // Example: with hits only in rows 0, 3 and 7, Nth 1 gives row 3, and Nth 3 runs past the end
    // and gives LastRow + 1.
    if (count == Nth) return r;
    ++count;
  }
  return beat.LastRow() + 1;
}

}  // namespace fl
