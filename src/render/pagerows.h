#pragma once
// The rows of one track kept from one pass to the next, so that a long song's view finds a page's
// first bar, the page of a bar and the page count without forming every row from bar 0 again.
//
// Update compares what forming a row reads of each bar (beat count, key, time signature: RowInput)
// and of the track with what it read the time before, keeps the rows that no changed bar can touch
// and forms the rest again with FormRow, from the first row that looked at a changed bar. So an edit
// costs the rows from the edited bar onward, and a redraw of an unchanged song one look at each bar
// (a bar whose content the rows still share with a copy they keep is known unchanged).
// A rule for forming rows that reads more of a bar or a track must add it to RowInput (or TrackInput)
// in pagerows.cpp.
//
// The row-start flags in the caller's layout are left as forming every row in order leaves them: a
// row kept puts back the flags its forming gave, as something else (an undo that brought older bars
// back, a new track) may have written the song's own flags meanwhile.
#include <cstdint>
#include <vector>

#include "document/document.h"
#include "render/barlayout.h"
#include "render/pagelayout.h"

namespace fl {

class PageRows {
 public:
  // Brings the rows in line with the track of the song and the page geometry.
  void Update(const Document& doc, BarLayout& layout, std::int16_t Track, const PageGeometry& page);
  // Forgets every row: the next Update forms them all.
  void Clear();

  int RowCount() const { return static_cast<int>(rows_.size()); }
  const PageRow& Row(int Index) const { return rows_[static_cast<std::size_t>(Index)]; }
  // The row that holds Bar: the last row whose first bar is at most Bar; -1 before the first row.
  int RowOfBar(int Bar) const;

  // For RowsPerPage rows a page, as NumberOfPages and FirstBarOfPage give them.
  int LastPage(int RowsPerPage) const;
  int FirstBarOfPage(int Page, int RowsPerPage) const;
  // The last page, up to LastPage, whose first bar is at most Bar; -1 for a Bar below 0.
  int PageOfBar(int Bar, int RowsPerPage) const;

  // The number of rows the last Update formed (the rest it kept); for tests.
  int RowsFormed() const { return formed_; }

 private:
  struct RowInput {
    std::int32_t Beats = 0;
    std::int32_t Key = 0;
    std::int32_t Minor = 0;
    std::int32_t Numerator = 0;
    std::int32_t Denominator = 0;
    bool operator==(const RowInput&) const = default;
  };
  struct TrackInput {
    std::int16_t Track = -1;
    std::int32_t ShowTreble = 0, ShowBass = 0, ShowTab = 0, IsPercussion = 0, StringCount = 0;
    PageGeometry Page;
    bool operator==(const TrackInput&) const = default;
  };
  static RowInput RowInputOf(const Document& doc, std::int16_t Track, std::int16_t Bar);
  static TrackInput TrackInputOf(const Document& doc, std::int16_t Track, const PageGeometry& page);

  TrackInput track_;
  std::vector<RowInput> inputs_;  // per bar, as the rows were formed
  std::vector<bool> heads_;       // per bar, the row-start flag forming left
  std::vector<Bar> kept_;         // per bar, a copy sharing the content its inputs were read from
  std::vector<PageRow> rows_;
  int formed_ = 0;
};

}  // namespace fl
