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

// The header area of page page: above its first row (less 50), and below the last row of the page
// before (more 60). firstBar is the page's first bar.
bool HeaderOfPage(const Document& doc, const Track& t, const TrackLayout& layout, std::int16_t track, int perPage,
                  int page, float Y, int& firstBar) {
  const int pageFirst = layout.Rows().FirstBarOfPage(page, perPage);
  int first = pageFirst;
  if (first < 0) return false;
  const int lastIndex = static_cast<int>(std::min(doc.BarInfos.size(), t.Bars.size())) - 1;
  if (first > lastIndex) first = lastIndex;
  if (first < 0) return false;
  const auto b = static_cast<std::int16_t>(first);
  // A page the latest pass did not reach has no header on screen.
  if (!layout.IsPlaced(track, b)) return false;
  auto top = [&](int bar) { return static_cast<float>(layout.PlaceOf(track, static_cast<std::int16_t>(bar)).Top); };
  if (!(Y < top(first) - 50)) return false;
  firstBar = first;
  if (pageFirst == 0) return true;
  return first > 0 && Y > top(first - 1) + 60;
}

}  // namespace

std::array<std::int16_t, 12> PercussionAssistantNotes(const Track& track, std::int16_t Line) {
  static constexpr int kOrder[12] = {2, 1, 3, 4, 6, 8, 10, 0, 5, 9, 11, 7};
  std::array<std::int16_t, 12> notes{};
  if (Line < 0 || Line >= static_cast<std::int16_t>(track.Header.PercussionLines.size())) return notes;
  const PercussionLine& line = track.Header.PercussionLines[static_cast<std::size_t>(Line)];
  for (std::size_t i = 0; i < notes.size(); ++i) notes[i] = line.DrumNote[static_cast<std::size_t>(kOrder[i])];
  return notes;
}

PressOutcome PressInView(const Document& doc, const TrackLayout& layout, const PressView& view, EditState& edit,
                         double X, double Y) {
  PressOutcome out;
  const std::int16_t track = edit.CursorTrack;
  const Track& t = TrackAt(doc, track);
  const float x = static_cast<float>(X);
  const float y = static_cast<float>(Y);

  // Page headers.
  const int perPage = RowsPerPage(doc, track, view.Page);
  const int lastPage = layout.Rows().LastPage(perPage);
  for (int p = 0; p <= lastPage; ++p) {
    int h = 0;
    if (!HeaderOfPage(doc, t, layout, track, perPage, p, y, h)) continue;
    out.Page = p;
    // The link line where the song header drew it.
    const HitBand* link = layout.Regions().LinkLineOf(p);
    if (link != nullptr && link->Contains(y)) {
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
    const auto b = static_cast<std::int16_t>(i);
    const int spacing = layout.BeatSpacing(track, b);
    if (spacing == 0) continue;
    if (!layout.IsPlaced(track, b)) continue;
    const BarPlace& bar = layout.PlaceOf(track, b);
    const int w = GetBarWidth(doc, layout, track, b, spacing);
    if (x > bar.Left && x < static_cast<float>(bar.Left + w) && y > static_cast<float>(bar.Top) - 50 &&
        y < static_cast<float>(bar.Top) + rowHeight + 40) {
      hit = i;
      break;
    }
  }
  if (hit < 0) {
    out.Kind = PressKind::NoBar;
    out.SendRightKey = edit.CursorBar == lastBar;
    return out;
  }

  out.Kind = PressKind::OnBar;
  const auto b = static_cast<std::int16_t>(hit);
  const BarPlace& bar = layout.PlaceOf(track, b);
  const int spacing = layout.BeatSpacing(track, b);
  edit.CursorBar = b;
  // Half a spacing either side of a beat is that beat's, the first one 9 in and the head's width more.
  const int d = Nearest(x - static_cast<float>(bar.Left)) - 9 - BarHeadWidth(doc, track, b, layout.RowStart(track, b));
  const int beat = Nearest(static_cast<float>(d) / static_cast<float>(spacing));
  edit.CursorBeat = static_cast<std::int16_t>(std::clamp<int>(beat, 0, std::max<int>(0, NumberOfBeats(doc, track, b))));

  if (IsTrue(t.ShowTab)) {
    const int dy = Nearest(y - static_cast<float>(bar.Top));
    const int s = Nearest(static_cast<float>(dy - GetTabStaffOffset(doc, track) - 5) / 10.0f);
    if (s >= 0 && s < t.Header.StringCount) {
      edit.CursorInTab = 1;
      edit.CursorString = static_cast<std::int16_t>(s);
      out.RowHit = true;
    }
  }
  if (!IsTrue(t.ShowTreble) && !IsTrue(t.ShowBass)) return out;

  if (IsTrue(t.IsPercussion)) {
    const double v = static_cast<double>(y) - bar.Top - 24;
    const std::int16_t code = GetPercussionNoteAtOffset(v);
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
    dy = dy > GetNoteY(47, KeyUsesFlats(doc, track, b)) ? dy - 85 : dy - 3;
  } else if (bass) {
    dy += 38;
  }
  const int note = GetNoteAtY(dy);
  const int lowest = GetDefaultStringNote(static_cast<std::int16_t>(t.Header.StringCount - 1)).value_or(0);
  if (note >= lowest && note <= kStringBaseNotes[0] + 29) {
    edit.CursorInTab = 0;
    edit.CursorDrumRow = static_cast<std::int16_t>(note);
    out.RowHit = true;
  }
  return out;
}

}  // namespace fl
