/*
 * Turns a track's staff flags into row geometry. Staves stack from the row's top in the order
 * treble, bass, tablature, and a gap below a staff is added only when another staff follows it.
 * GetTrackRowHeight and DrawStaves walk that same order, so drawn lines and reported height agree,
 * and GetBarWidth adds the head width from barhead.
 */
#include "render/barmetrics.h"

#include <algorithm>

#include "common/drawing.h"
#include "document/access.h"
#include "render/barhead.h"

namespace fl {

namespace {

constexpr int kStaffLineGap = 7;
constexpr int kTabLineGap = 10;
constexpr int kGapBelowTreble = 95;  // bottom line of the treble staff to the next staff's top
constexpr int kGapBelowBass = 80;    // bottom line of the bass staff to the tablature's top

// Six strings give 10 × 5 = 50; no strings give 0 rather than a negative height.
int TabHeight(const Track& t) { return kTabLineGap * std::max(0, TabLineCount(t) - 1); }

}  // namespace

int StaffHeight() { return 28; }

int TabLineCount(const Track& track) { return std::clamp<int>(track.Header.StringCount, 0, kMaxStrings); }

int GetTrackRowHeight(const Document& doc, std::int16_t Track) {
  const fl::Track& t = TrackAt(doc, Track);
  const bool treble = IsTrue(t.ShowTreble), bass = IsTrue(t.ShowBass), tab = IsTrue(t.ShowTab);
  int h = 0;
  // Treble with tablature of six strings: 28 + 95 = 123, then + 50 = 173.
  if (treble) h += (bass || tab) ? StaffHeight() + kGapBelowTreble : StaffHeight();
  if (bass) h += tab ? StaffHeight() + kGapBelowBass : StaffHeight();
  if (tab) h += TabHeight(t);
  return h;
}

int GetBassStaffOffset(const Document& doc, std::int16_t Track) {
  const fl::Track& t = TrackAt(doc, Track);
  const int bassTop = IsTrue(t.ShowTreble) ? StaffHeight() + kGapBelowTreble : 0;
  // With treble: 123 - 28 - 14 = 81; without it: 0 - 28 - 14 = -42.
  return bassTop - StaffHeight() - kStaffLineGap - kStaffLineGap;
}

int GetTabStaffOffset(const Document& doc, std::int16_t Track) {
  const fl::Track& t = TrackAt(doc, Track);
  int top = 0;
  if (IsTrue(t.ShowTreble)) top += StaffHeight() + kGapBelowTreble;
  if (IsTrue(t.ShowBass)) top += StaffHeight() + kGapBelowBass;
  // Treble and bass both shown: 123 + 108 - 6 = 225. ShowTab is not read.
  return top - 6;
}

int GetBarWidth(const Document& doc, const BarLayout& layout, std::int16_t Track, std::int16_t Bar, int Spacing) {
  const int beats = static_cast<int>(BarAt(doc, Track, Bar).Beats().size());
  // Eight beats at spacing 20 in a bar without a head: 160 + 9 = 169.
  return beats * Spacing + 9 + BarHeadWidth(doc, Track, Bar, layout.RowStart(Track, Bar));
}

void DrawStaves(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track, int Width,
                Colour colour) {
  const fl::Track& t = TrackAt(context.Doc, Track);
  const bool treble = IsTrue(t.ShowTreble), bass = IsTrue(t.ShowBass), tab = IsTrue(t.ShowTab);
  int offset = 0;
  if (treble) {
    DrawStaffLines(canvas, X, Y, 5, kStaffLineGap, Width, colour);
    // The offset grows only when a lower staff follows, matching GetTrackRowHeight.
    if (bass || tab) offset = StaffHeight() + kGapBelowTreble;
  }
  if (bass) {
    DrawStaffLines(canvas, X, Y + offset, 5, kStaffLineGap, Width, colour);
    if (tab) offset += StaffHeight() + kGapBelowBass;
  }
  if (tab) DrawStaffLines(canvas, X, Y + offset, TabLineCount(t), kTabLineGap, Width, colour);
}

}  // namespace fl
