#pragma once
// The drum beat of the drum machine: a step grid whose rows are drums and whose columns are the
// steps of the beat, each column with its own note length.
//
// Rows are called tracks and columns beats in the names (TrackNames, BeatDuration), as the drum
// machine has always called them. The per-column arrays always have LastColumn + 1 entries and the
// per-row arrays LastRow + 1: every procedure that changes a size changes all of them together.
#include <cstdint>
#include <string>
#include <vector>

namespace fl {

// The commands keep a beat within these sizes: 1 to 32001 columns, 1 to 128 rows.
inline constexpr int kMaxLastColumn = 32000;
inline constexpr int kMaxLastRow = 127;

// Column codes: the song's duration codes (0 whole .. 6 sixty-fourth) and tuplet codes (0 .. 8 for
// 3, 5, 6, 7, 9, 10, 11, 12, 13 notes in the time of 2).
inline constexpr std::int32_t kDefaultDuration = 4;  // sixteenth
inline constexpr std::int16_t kDefaultVolume = 127;
inline constexpr std::int16_t kDefaultTempo = 120;

// The hits of a beat, column by row; cells outside the grid read as clear.
class HitGrid {
 public:
  HitGrid() = default;
  // Columns 0 .. lastColumn by rows 0 .. lastRow, every cell clear; a negative bound gives none.
  HitGrid(int lastColumn, int lastRow);

  int LastColumn() const { return columns_ - 1; }
  int LastRow() const { return rows_ - 1; }
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }

  bool Contains(int column, int row) const { return column >= 0 && row >= 0 && column < columns_ && row < rows_; }
  bool Get(int column, int row) const;
  // Outside the grid: nothing.
  void Set(int column, int row, bool hit);

  // Gives the grid the bounds (0 .. lastColumn, 0 .. lastRow), keeping every cell whose indexes
  // exist in both sizes; new cells are clear, cells that no longer fit are dropped.
  void Resize(int lastColumn, int lastRow);
  void Clear();
  bool Any() const;
  bool RowUsed(int row) const;

  bool operator==(const HitGrid&) const = default;

 private:
  int columns_ = 0;
  int rows_ = 0;
  std::vector<std::uint8_t> cells_;  // column by column
};

struct DrumBeat {
  HitGrid GridHits;
  std::vector<std::string> TrackNames;     // the drum of each row, by name (drumkit.h)
  std::vector<std::int16_t> TrackVolumes;  // note-on velocity of each row
  std::vector<std::int32_t> BeatDuration;  // duration code of each column
  std::vector<std::int32_t> BeatTupletKind;
  std::vector<bool> BeatIsTuplet;
  std::vector<bool> BeatDotted;
  std::int16_t Tempo = kDefaultTempo;  // quarter notes per minute
  std::int16_t BeatInterval = 4;       // columns per numbered group, 1 .. 7
  std::uint8_t IsUntitled = 1;         // 1: the beat has no file of its own yet

  int LastColumn() const { return GridHits.LastColumn(); }
  int LastRow() const { return GridHits.LastRow(); }
  bool operator==(const DrumBeat&) const = default;
};

// The default beat: 32 columns of sixteenths, the 16 rows of the default kit at volume 127, no hit,
// tempo 120, untitled. BeatInterval is not touched.
void NewFile(DrumBeat& beat);

// Makes X the last column and Y the last row, keeping what fits; new columns are whole notes
// (duration 0) without tuplet or dot, new rows have the name "" and volume 127 (they sound). Sizes
// outside the limits above change nothing.
void ResizeFileTo(DrumBeat& beat, int X, int Y);
// The per-column arrays to 0 .. lastColumn, keeping values; new columns get newDuration.
void ResizeColumnArrays(DrumBeat& beat, int lastColumn, std::int32_t newDuration);

// The generator's setters: an index outside the grid changes nothing.
void SetTimingStatusTo(DrumBeat& beat, int X, int T);  // only codes 0 .. 6
void SetFileStatusTo(DrumBeat& beat, int X, int Y, bool s);
void SetTrackNameTo(DrumBeat& beat, int Y, const std::string& Nm);
// Every cell clear; sizes, names, volumes and column codes stay.
void ClearFile(DrumBeat& beat);
// Every column a sixteenth without tuplet or dot, every row volume 127.
void ResetAllTiming(DrumBeat& beat);

// 1-based place of a column within its group of MaxBeatNumber columns (MaxBeatNumber >= 1).
int GetBeatNumber(int XCoord, int MaxBeatNumber);
// True for the 2nd, 4th, 6th ... group of GroupSize columns, groups counted from column 0.
bool IsEvenBeatGroup(int Column, int GroupSize);

// The length of a column in quarter notes: its duration code (0 for a code outside 0 .. 6), times
// 2 / n in a tuplet of n notes (an unknown tuplet code leaves it), times 3 / 2 when dotted.
double ColumnLengthQuarters(const DrumBeat& beat, int column);
// The tuplet label of a code ("3" .. "13"), "" for another code.
const char* TupletLabel(std::int32_t kind);

// The four grid-size commands. False when the limit refuses the command (nothing changes then).
bool AddColumn(DrumBeat& beat);     // a quarter-note column at the end, no hits
bool RemoveColumn(DrumBeat& beat);  // the last column; never the only one
bool AddRow(DrumBeat& beat);        // a copy of the last row's drum and volume, no hits
bool RemoveRow(DrumBeat& beat);     // the last row; never the only one

// Drops every row without a hit, keeping the order of the others; false (and no change) when the
// grid has no hit at all.
bool RemoveRedundantTracks(DrumBeat& beat);

// The alternating pattern on one row: from column M - 1 on, every N-th column set and the others
// cleared; the columns before keep their hits. N and M are 1 .. 9, fractions rounded half to even.
void ApplyAlternatingPattern(DrumBeat& beat, int row, double N, double M);
// Clears the row in every column.
void ClearRow(DrumBeat& beat, int row);

// Rows with at least one hit.
int CountUsedTracks(const DrumBeat& beat);
// The row of used row number Nth (from 0); LastRow + 1 when there are fewer used rows.
int GetUsedTrackIndex(const DrumBeat& beat, int Nth);

// The nearest whole number, halves to the even neighbour.
long long RoundWhole(double value);

}  // namespace fl
