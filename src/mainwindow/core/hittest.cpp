/*
 * Turns a press in the document view into what it hit and moves the edit cursor there. Page
 * headers are tried first, then the bars of the cursor track in order. Inside a bar the x position
 * gives the beat, and the y position gives a tab string, a drum row or a staff note. Page starts
 * come from the PressView's PageRows when it has them, else from the layout. When a ViewPlacement
 * is given, bars the latest draw pass did not place are skipped. PercussionAssistantNotes reorders
 * a percussion line's drum notes for the percussion assistant.
 */
#include "mainwindow/core/hittest.h"

#include <algorithm>
#include <cmath>

#include "document/access.h"
#include "document/songlists.h"
#include "document/stringnotes.h"
#include "render/barhead.h"
#include "render/barmetrics.h"
#include "render/keysignature.h"
#include "render/notegeometry.h"
#include "render/percussion.h"

namespace fl {

namespace {

// A single-precision value to the nearest integer, halves to even, as a press point is converted.
int Nearest(float v) { return static_cast<int>(std::nearbyint(v)); }

// Both paths index pages the same way, so HeaderOfPage and PressInView agree on the page count.
int FirstBarOf(const Document& doc, BarLayout& layout, std::int16_t track, const PressView& view, int page) {
  if (view.Rows != nullptr) return view.Rows->FirstBarOfPage(page, RowsPerPage(doc, track, view.Page));
  return FirstBarOfPage(doc, layout, track, view.Page, page);
}

bool HeaderOfPage(const Document& doc, const Track& t, BarLayout& layout, std::int16_t track,
                  const PressView& view, int page, float Y, int& firstBar) {
  // A negative first bar means the page has none, so it has no header.
  int first = FirstBarOf(doc, layout, track, view, page);
  if (first < 0) return false;
  // The bar is clamped to the last index valid in both BarInfos and the track's bars, so the Top
  // reads below stay in range.
  const int lastIndex = static_cast<int>(std::min(doc.BarInfos.size(), t.Bars.size())) - 1;
  if (first > lastIndex) first = lastIndex;
  if (first < 0) return false;
  const auto b = static_cast<std::int16_t>(first);
  // A page the latest pass did not reach has no header on screen.
  if (view.Placement != nullptr && !view.Placement->IsPlaced(track, b)) return false;
  const auto& bars = t.Bars;
  if (!(Y < static_cast<float>(bars[static_cast<std::size_t>(first)].Top) - 50)) return false;
  firstBar = first;
  // Page 0 has no bar above it, so any Y above its first bar counts. On a later page, Y must also
  // lie more than 60 below the top of the previous page's last bar.
  if (FirstBarOf(doc, layout, track, view, page) == 0) return true;
  return first > 0 && Y > static_cast<float>(bars[static_cast<std::size_t>(first - 1)].Top) + 60;
}

}  // namespace

std::array<std::int16_t, 12> PercussionAssistantNotes(const Track& track, std::int16_t Line) {
  static constexpr int kOrder[12] = {2, 1, 3, 4, 6, 8, 10, 0, 5, 9, 11, 7};
  std::array<std::int16_t, 12> notes{};
  // A line out of range gives twelve zeros.
  if (Line < 0 || Line >= static_cast<std::int16_t>(track.Header.PercussionLines.size())) return notes;
  const PercussionLine& line = track.Header.PercussionLines[static_cast<std::size_t>(Line)];
  for (std::size_t i = 0; i < notes.size(); ++i) notes[i] = line.DrumNote[static_cast<std::size_t>(kOrder[i])];
  return notes;
}

PressOutcome PressInView(const Document& doc, BarLayout& layout, const PressView& view, EditState& edit, double X,
                         double Y) {
  PressOutcome out;
  const std::int16_t track = edit.CursorTrack;
  const Track& t = TrackAt(doc, track);
  const float x = static_cast<float>(X);
  const float y = static_cast<float>(Y);

  // Page headers.
  const int lastPage = view.Rows != nullptr ? view.Rows->LastPage(RowsPerPage(doc, track, view.Page))
                                            : NumberOfPages(doc, layout, track, view.Page);
  for (int p = 0; p <= lastPage; ++p) {
    int h = 0;
    if (!HeaderOfPage(doc, t, layout, track, view, p, y, h)) continue;
    out.Page = p;
    const float top = static_cast<float>(t.Bars[static_cast<std::size_t>(h)].Top);
    // An 18-unit band, between 170 and 152 above the first bar's Top, is the link. The rest of the
    // header splits at a third of the page width. For example, PageLeftX 40 and PageWidth 900 put
    // the split at x 340: left of it opens track properties, right of it file properties.
    if (top - 170 < y && y < top - 152) {
      out.Kind = PressKind::HeaderLink;
    } else if (x > static_cast<float>(view.PageLeftX + view.Page.PageWidth / 3.0)) {
      out.Kind = PressKind::FileProperties;
    } else {
      out.Kind = PressKind::TrackProperties;
    }
    return out;
  }

  // Bars.
  const int rowHeight = GetTrackRowHeight(doc, track);
  const int lastBar = static_cast<int>(t.Bars.size()) - 1;
  int hit = -1;
  for (int i = 0; i <= lastBar; ++i) {
    const Bar& bar = t.Bars[static_cast<std::size_t>(i)];
    const auto b = static_cast<std::int16_t>(i);
    // A bar with spacing 0 has no beats to hit, and skipping it keeps the beat division below from
    // dividing by zero.
    if (bar.BeatSpacing == 0) continue;
    if (view.Placement != nullptr && !view.Placement->IsPlaced(track, b)) continue;
    const int w = GetBarWidth(doc, layout, track, b, bar.BeatSpacing);
    // The hit box reaches 50 above the bar's Top and 40 below its row height. The first bar that
    // matches wins.
    if (x > bar.Left && x < static_cast<float>(bar.Left + w) && y > static_cast<float>(bar.Top) - 50 &&
        y < static_cast<float>(bar.Top) + rowHeight + 40) {
      hit = i;
      break;
    }
  }
  if (hit < 0) {
    out.Kind = PressKind::NoBar;
    // A miss while the cursor is on the last bar asks the caller to send the right-arrow key.
    out.SendRightKey = edit.CursorBar == lastBar;
    return out;
  }

  out.Kind = PressKind::OnBar;
  const auto b = static_cast<std::int16_t>(hit);
  const Bar& bar = t.Bars[static_cast<std::size_t>(hit)];
  edit.CursorBar = b;
  // The first beat stands 17 in, and the head's width more; half a spacing either side of a beat is
  // that beat's.
  const int d = Nearest(x - static_cast<float>(bar.Left)) - 9 - BarHeadWidth(doc, track, b, IsTrue(bar.RowStart));
  // Example: Left 100, x 160, head width 11, spacing 20 gives d = 60 − 9 − 11 = 40, so beat 2,
  // then clamped to 0 through the bar's beat count.
  const int beat = Nearest(static_cast<float>(d) / static_cast<float>(bar.BeatSpacing));
  edit.CursorBeat = static_cast<std::int16_t>(std::clamp<int>(beat, 0, std::max<int>(0, NumberOfBeats(doc, track, b))));

  if (IsTrue(t.ShowTab)) {
    const int dy = Nearest(y - static_cast<float>(bar.Top));
    // Tab strings lie 10 apart. With a staff offset of 60 and dy 87, (87 − 65) / 10 = 2.2 rounds
    // to string 2.
    const int s = Nearest(static_cast<float>(dy - GetTabStaffOffset(doc, track) - 5) / 10.0f);
    if (s >= 0 && s < t.Header.StringCount) {
      edit.CursorInTab = 1;
      edit.CursorString = static_cast<std::int16_t>(s);
      out.RowHit = true;
    }
  }
  // A staff hit below sets CursorInTab back to 0, so it overrides a tab hit from the step above.
  if (!IsTrue(t.ShowTreble) && !IsTrue(t.ShowBass)) return out;

  if (IsTrue(t.IsPercussion)) {
    const double v = static_cast<double>(y) - bar.Top - 24;
    const std::int16_t code = GetPercussionNoteAtOffset(v);
    // The value −1 means the offset is on no drum row, and the cursor stays as it was.
    if (code != -1) {
      edit.CursorInTab = 0;
      edit.CursorDrumRow = code;
      out.RowHit = true;
    }
    return out;
  }

  int dy = Nearest(y - static_cast<float>(bar.Top) - 24);
  const bool treble = IsTrue(t.ShowTreble), bass = IsTrue(t.ShowBass);
  if (treble && bass) {
    // With both staves shown, a point below note 47's height is read against the bass staff, 85
    // lower.
    dy = dy > GetNoteY(47, KeyUsesFlats(doc, track, b)) ? dy - 85 : dy - 3;
  } else if (bass) {
    dy += 38;
  }
  const int note = GetNoteAtY(dy);
  const int lowest = GetDefaultStringNote(static_cast<std::int16_t>(t.Header.StringCount - 1)).value_or(0);
  // Only notes from the lowest string's default note up to 29 above the first string's base note
  // are taken.
  if (note >= lowest && note <= kStringBaseNotes[0] + 29) {
    edit.CursorInTab = 0;
    edit.CursorDrumRow = static_cast<std::int16_t>(note);
    out.RowHit = true;
  }
  return out;
}

}  // namespace fl
