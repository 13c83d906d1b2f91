#include "render/notegeometry.h"

#include <array>

namespace fl {

namespace {

constexpr int kLowestPlaced = 23;
constexpr int kHighestPlaced = 105;

// Base offsets of the naturals 23 .. 105 (E 52 at 0). The steps alternate 3 and 4 pixels unevenly,
// so the rows are a table and not a formula.
struct Natural {
  int Pitch;
  int Offset;
};
constexpr Natural kNaturals[] = {
    {23, 59},   {24, 56},   {26, 52},    {28, 49},   {29, 45},   {31, 42},   {33, 38},  {35, 35},
    {36, 31},   {38, 28},   {40, 24},    {41, 21},   {43, 17},   {45, 14},   {47, 10},  {48, 7},
    {50, 3},    {52, 0},    {53, -3},    {55, -7},   {57, -10},  {59, -13},  {60, -17}, {62, -20},
    {64, -24},  {65, -27},  {67, -31},   {69, -34},  {71, -38},  {72, -41},  {74, -45}, {76, -48},
    {77, -52},  {79, -55},  {81, -59},   {83, -62},  {84, -66},  {86, -69},  {88, -73}, {89, -76},
    {91, -80},  {93, -83},  {95, -87},   {96, -90},  {98, -94},  {100, -97}, {101, -101},
    {103, -104}, {105, -108},
};

struct Row {
  int Offset = 0;
  bool Black = false;
};

// Every pitch of the range with its row: a black key copies the natural below it.
constexpr std::array<Row, kHighestPlaced - kLowestPlaced + 1> MakeRows() {
  std::array<Row, kHighestPlaced - kLowestPlaced + 1> rows{};
  std::size_t next = 0;
  for (int p = kLowestPlaced; p <= kHighestPlaced; ++p) {
    auto& row = rows[static_cast<std::size_t>(p - kLowestPlaced)];
    if (next < std::size(kNaturals) && kNaturals[next].Pitch == p) {
      row = {kNaturals[next].Offset, false};
      ++next;
    } else {
      row = {rows[static_cast<std::size_t>(p - 1 - kLowestPlaced)].Offset, true};
    }
  }
  return rows;
}

constexpr auto kRows = MakeRows();

}  // namespace

std::int16_t GetNoteY(std::int16_t Pitch, bool UseFlats) {
  int base = 0;
  if (Pitch >= kLowestPlaced && Pitch <= kHighestPlaced) {
    const Row& row = kRows[static_cast<std::size_t>(Pitch - kLowestPlaced)];
    // A flat is always raised by 3, also where the natural above lies 4 higher: such a flat then sits
    // one pixel below its natural, as the score has always shown it.
    base = row.Offset - (UseFlats && row.Black ? 3 : 0);
  }
  return static_cast<std::int16_t>(base + 21);
}

int StaffStep(std::int16_t Pitch, bool UseFlats) {
  const int pitch = Pitch >= kLowestPlaced && Pitch <= kHighestPlaced ? Pitch : 52;
  // The letter of each pitch class: C C# D D# E F F# G G# A A# B, a black key on the letter below.
  static constexpr int kLetter[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
  static constexpr bool kBlack[12] = {false, true, false, true, false, false, true, false, true, false, true, false};
  const int pc = pitch % 12;
  return pitch / 12 * 7 + kLetter[pc] + (UseFlats && kBlack[pc] ? 1 : 0);
}

std::optional<std::int16_t> GetNoteYVariant(std::int16_t Pitch, bool UseFlats) { return GetNoteY(Pitch, UseFlats); }

std::int16_t GetNoteAtY(int Y) {
  // The naturals run upwards with falling offsets: the first one whose place is at or above Y (an
  // offset not larger than Y) has the next larger offset, so the one before it is the answer.
  if (Y > kNaturals[0].Offset) return 0;
  for (std::size_t i = 1; i < std::size(kNaturals); ++i) {
    if (kNaturals[i].Offset < Y) return static_cast<std::int16_t>(kNaturals[i - 1].Pitch);
  }
  return static_cast<std::int16_t>(kHighestPlaced);
}

}  // namespace fl
