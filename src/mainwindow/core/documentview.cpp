#include "mainwindow/core/documentview.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/drawing.h"
#include "document/access.h"
#include "document/songlists.h"
#include "document/stringnotes.h"
#include "language/tiptexts.h"
#include "mainwindow/core/mixer.h"
#include "mainwindow/core/viewglobals.h"
#include "platform/shell.h"
#include "render/bar.h"
#include "render/barmetrics.h"
#include "render/lyrics.h"
#include "render/rulers.h"
#include "render/songheader.h"

namespace fl {

namespace {

std::int16_t ToInt16Clamped(long long v) {
  return static_cast<std::int16_t>(
      std::clamp<long long>(v, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

// Keeps a scroll bar's value within its range; true when it had to move.
bool ClampValue(ScrollBarState& bar) {
  const int v = std::clamp(bar.Value, bar.Min, std::max(bar.Min, bar.Max));
  if (v == bar.Value) return false;
  bar.Value = v;
  return true;
}

// The pages a view scrolled to y0 (the first page's top) shows: from the first whose header can
// show (its top below -(PageHeight + 55)) to the last whose frame starts at most Bottom down, both
// within 0..LastPage. Damaged page settings (a pitch of 0 or less) show every page.
struct ShownPages {
  int First = 0;
  int Last = -1;
};

long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

ShownPages ShownPagesOf(long long y0, long long pitch, int PageHeight, long long Bottom, int LastPage) {
  if (pitch <= 0) return {0, LastPage};
  const long long first = FloorDiv(-(PageHeight + 55LL) - y0, pitch) + 1;
  const long long last = FloorDiv(Bottom + kPageGap - y0, pitch);
  return {static_cast<int>(std::clamp<long long>(first, 0, LastPage + 1LL)),
          static_cast<int>(std::clamp<long long>(last, -1, LastPage))};
}

// Runs a step whose failure the caller skips, as the wheel and the panel clicks do.
template <class F>
void Skipping(F&& f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}

}  // namespace

DocumentView::DocumentView(Document& doc, EditState& edit, const Settings& settings, const frmMainMessages& messages,
                           DocumentViewHost& host)
    : doc_(doc), edit_(edit), settings_(settings), m_(messages), host_(host), layout_(doc), random_(MakeTipRandom()) {
  hscroll_.LargeChange = 80;
  hscroll_.Visible = false;
}

// ---- page layout ----

PageGeometry DocumentView::Geometry() const {
  return {PageWidth, PageHeight, PageLeftMargin, PageReservedHeight, settings_.MinTabX};
}

int DocumentView::RowsPerPage() const { return fl::RowsPerPage(doc_, edit_.CursorTrack, Geometry()); }

int DocumentView::CommonSpacing(std::int16_t Track, std::int16_t FirstBar, std::int16_t& LastBar) const {
  return fl::CommonSpacing(doc_, layout_, Track, FirstBar, LastBar, Geometry());
}

const PageRows& DocumentView::Rows() {
  rows_.Update(doc_, layout_, edit_.CursorTrack, Geometry());
  return rows_;
}

int DocumentView::NumberOfPages() {
  const PageGeometry page = Geometry();
  const std::int16_t track = edit_.CursorTrack;
  Rows();  // the head flags as well, whether rows fit or not
  if (fl::RowsPerPage(doc_, track, page) <= 0) {
    NoRowKey key{page, GetTrackRowHeight(doc_, track) + doc_.Info.RowSpacing};
    // A stretched page follows every resize of the window: it counts as one geometry.
    if (settings_.AutoPageStretch) key.Page.PageWidth = key.Page.PageHeight = 0;
    // Once per geometry, and not from inside the redraw: a box there would let resize and paint
    // events run the redraw again, and show the box again.
    if (noRowWarned_ != key) {
      noRowWarned_ = key;
      host_.PostNoRowMessage();
    }
    host_.ShowStatusPanel(7, PageCountText(m_, 1));
    return 0;
  }
  noRowWarned_.reset();
  const int last = rows_.LastPage(fl::RowsPerPage(doc_, track, page));
  host_.ShowStatusPanel(7, PageCountText(m_, last + 1));
  return last;
}

int DocumentView::FirstBarOfPage(int Page) { return Rows().FirstBarOfPage(Page, RowsPerPage()); }

int DocumentView::PageLeftX() const {
  Canvas& c = host_.DocumentCanvas();
  return fl::PageLeftX(c.ScaleWidth(), c.ScaleWidth(), PageWidth, hscroll_.Value);
}

// ---- the redraw ----

void DocumentView::DrawDocument() {
  if (settings_.AutoPageStretch) {
    const PageSize s = StretchedPageSize(ViewWidth(), ViewHeight());
    PageWidth = ToInt16Clamped(s.Width);
    PageHeight = ToInt16Clamped(s.Height);
  }
  if (!DrawingEnabled) return;
  // Start-up lays the window out before it has made the first song.
  if (doc_.Tracks.empty()) return;
  if (vscroll_.Value == 0) edit_.RelayoutNeeded = 1;
  try {
    UpdateScrollBars();
    const bool playing = Playing();
    if (!playing) {
      host_.RefreshChordSearch();
      UpdateStatusBar();
      host_.UpdateToolbarButtons();
      DrawPiano();
      DrawFretboard();
      host_.SetWindowCaption();
    }
    DrawMixTable();
    DrawPages(playing);
    if (!playing && settings_.AutoScroll) ScrollToBar(edit_.CursorBar);
    host_.UpdateMenuChecks();
    if (settings_.ShowTips) DrawTips();
  } catch (const std::exception&) {
    // The redraw ends here; what it had done stays, and so does a pending relayout request.
  }
  host_.ShowDocument();
}

void DocumentView::DrawPages(bool playing) {
  Canvas& canvas = host_.DocumentCanvas();
  const int scaleHeight = canvas.ScaleHeight();
  const std::int16_t track = edit_.CursorTrack;
  const int y0 = kPageGap - kVScrollPixels * vscroll_.Value;
  canvas.Cls();
  const int x0 = PageLeftX();
  const int lastPage = NumberOfPages();
  const int lastBar = NumberOfBars(doc_, track);
  const PageGeometry page = Geometry();
  const int rowsPerPage = fl::RowsPerPage(doc_, track, page);
  const int cursorPage = rows_.PageOfBar(edit_.CursorBar, rowsPerPage);

  // A cursor bar without a position of the latest pass (it moved onto a page that pass did not
  // reach) is laid out too: the follow scroll below and the tip go by the cursor bar's position.
  const bool cursorPlaced = placement_.IsPlaced(track, edit_.CursorBar);
  const bool relayout = playing || thumbScrolling_ || edit_.RelayoutNeeded == 1 || !cursorPlaced;
  const long long h = playing ? 400000000LL : scaleHeight;
  const long long pitch = static_cast<long long>(PageHeight) + kPageGap;
  auto pageTopOf = [&](long long p) { return y0 + p * pitch; };

  LyricIndex lyrics;
  RenderContext context{doc_};
  context.ButtonHoverFill = ButtonHoverFill;
  context.Edit = edit_;
  context.MaxTabX = settings_.MaxTabX;
  context.Layout = &layout_;
  context.Lyrics = &lyrics;
  context.PageWidth = PageWidth;
  context.PageHeight = PageHeight;
  context.PageLeftMargin = PageLeftMargin;
  context.PageScaleMode = PageScaleMode;
  context.HeaderTopOffset = SongHeaderTextTop;
  context.HeaderColumnLeft = SongHeaderTextLeft;
  context.HeaderDetailFontSize = SongHeaderDetailFontSize;

  const int rowHeight = GetTrackRowHeight(doc_, track);
  const int rowPitch = rowHeight + doc_.Info.RowSpacing;
  if (relayout) placement_.BeginPass(track, TrackAt(doc_, track).Bars.size());

  // The pages the view shows, from the first whose header can show down to the last whose frame
  // starts within reach of the view. A relayout pass lays out those, the page above them (a click's
  // header test and the follow scroll look at the bars before a page's first) and the cursor's page
  // with the one before it (the view follows the cursor); pages out of view are only laid out, not
  // drawn. A playing pass lays out every page, so that the follow scroll finds any bar.
  const ShownPages shown = ShownPagesOf(y0, pitch, PageHeight, h, lastPage);
  std::vector<std::pair<int, bool>> visits;  // page, laid out
  for (int p = shown.First; p <= shown.Last; ++p) visits.push_back({p, false});
  auto layOut = [&](int from, int to) {
    for (int p = std::max(from, 0); p <= std::min(to, lastPage); ++p) visits.push_back({p, true});
  };
  if (playing) {
    layOut(0, lastPage);
  } else if (relayout) {
    layOut(shown.First - 1, shown.Last);
    // Below the view, the page under it too: its header test reaches up into the view's last page.
    if (cursorPage > shown.Last) layOut(shown.Last + 1, shown.Last + 1);
    layOut(cursorPage - 1, cursorPage);
  }
  std::sort(visits.begin(), visits.end());
  for (std::size_t i = 0; i < visits.size(); ++i) {
    const int p = visits[i].first;
    // Sorted, a page's laid-out entry comes after its shown one.
    if (i + 1 < visits.size() && visits[i + 1].first == p) continue;
    const bool laidOut = visits[i].second;
    const long long pageTop = pageTopOf(p);
    if (scaleHeight > pageTop && pageTop > -(PageHeight + 55LL)) {
      const std::string label = m_.str_Page + " " + std::to_string(p + 1) + " " + m_.str_Of + " " +
                                std::to_string(lastPage + 1);
      DrawSongHeader(canvas, context, x0, static_cast<int>(pageTop), false, true, label, p);
    }
    if (!laidOut) continue;
    const long long firstRow = static_cast<long long>(p) * rowsPerPage;
    long long rowY = pageTop + PageReservedHeight;
    for (long long r = firstRow; r < firstRow + rowsPerPage && r < rows_.RowCount(); ++r) {
      const PageRow& row = rows_.Row(static_cast<int>(r));
      int rowWidth = 0;
      for (int b = row.FirstBar; b <= row.LastBar; ++b) {
        rowWidth += GetBarWidth(doc_, layout_, track, static_cast<std::int16_t>(b), row.Spacing);
      }
      if (scaleHeight > rowY && rowY > 0) {
        DrawStaves(canvas, context, x0 + PageLeftMargin, static_cast<int>(rowY), track, rowWidth, 0);
      }
      int x = 0;
      for (int b = row.FirstBar; b <= row.LastBar; ++b) {
        const auto bar = static_cast<std::int16_t>(b);
        const int w = GetBarWidth(doc_, layout_, track, bar, row.Spacing);
        if (scaleHeight >= rowY && rowY >= -rowHeight) {
          DrawBar(canvas, context, PageLeftMargin + x0 + x, static_cast<int>(rowY), track, bar, w);
        }
        Bar& stored = BarAt(doc_, track, bar);
        stored.Left = ToInt16Clamped(static_cast<long long>(PageLeftMargin) + x0 + x);
        stored.Top = static_cast<std::int32_t>(std::clamp<long long>(rowY, std::numeric_limits<std::int32_t>::min(),
                                                                     std::numeric_limits<std::int32_t>::max()));
        stored.ViewWidth = ToInt16Clamped(w);
        placement_.Place(bar);
        x += w;
      }
      rowY += rowPitch;
    }
  }

  if (!relayout) {
    const auto& bars = TrackAt(doc_, track).Bars;
    // Bars of pages above the one before the view lie too far up to reach it.
    const int from = shown.First > 1 ? rows_.FirstBarOfPage(shown.First - 1, rowsPerPage) : 0;
    for (int b = from; b <= lastBar; ++b) {
      const auto bar = static_cast<std::int16_t>(b);
      // A bar the latest pass did not reach has no position of this layout.
      if (!placement_.IsPlaced(track, bar)) continue;
      const Bar& stored = bars[static_cast<std::size_t>(b)];
      if (stored.Top > scaleHeight) break;
      if (stored.Top > -(rowHeight + 40)) {
        DrawBar(canvas, context, stored.Left, stored.Top, track, bar, stored.ViewWidth);
      }
    }
  }

  // One frame from the first page down: the rulers draw only what meets the canvas, and frames
  // started at any later page would leave the same picture.
  DrawPageFrame(canvas, PageScaleMode, x0, PageWidth, y0 - kPageGap, PageHeight);

  if (edit_.RelayoutNeeded == 1 && !thumbScrolling_) edit_.RelayoutNeeded = 0;
}

// ---- status bar ----

void DocumentView::UpdateStatusBar() {
  const StatusTexts texts = ComputeStatusTexts(doc_, edit_, m_, host_.DecimalSeparator(), &times_);
  for (int i = 0; i < 6; ++i) {
    host_.ShowStatusPanel(i + 1, texts.Panels[i]);
    if (i == 1) host_.ShowFillPicture(texts.Picture);
  }
}

void DocumentView::StatusBar1_PanelClick(int Index) {
  if (Index != 2) return;
  const FillStateMessage msg = FillStateMessageOf(doc_, edit_, m_, host_.DecimalSeparator());
  host_.ShowMessage(msg.Text, msg.Title);
}

// ---- scrolling ----

void DocumentView::UpdateScrollBars() {
  const int lastPage = NumberOfPages();
  const ScrollRanges r = ComputeScrollRanges(lastPage, PageWidth, PageHeight, ViewWidth(), ViewHeight());
  vscroll_.Max = r.VMax;
  vscroll_.SmallChange = r.VSmallChange;
  vscroll_.LargeChange = r.VLargeChange;
  hscroll_.Max = r.HMax;
  hscroll_.Visible = r.HVisible;
  // A new maximum below the position moves the bar, and that is a change like any other.
  const bool vMoved = ClampValue(vscroll_);
  const bool hMoved = ClampValue(hscroll_);
  host_.ShowScrollBars(vscroll_, hscroll_);
  if (vMoved) VScroll1_Change();
  if (hMoved) HScroll1_Change();
}

void DocumentView::ScrollToBar(std::int16_t Bar) {
  if (thumbScrolling_) return;
  const std::optional<int> next = ScrollToBarValue(doc_, edit_.CursorTrack, Bar, ViewHeight(), vscroll_);
  if (!next) return;
  SetVScrollValue(*next);
  // The player keeps its own deadlines, so the redraw this scroll made costs it no time; the play
  // marker goes until the next beat places it again.
  if (Playing() && settings_.FollowPlayback) host_.HidePlayMarker();
}

void DocumentView::FollowPlayback(std::int16_t Bar) {
  edit_.RelayoutNeeded = 1;
  ScrollToBar(Bar);
}

void DocumentView::MouseWheel(std::int32_t, std::int32_t Delta, std::int32_t, std::int32_t) {
  if (wheelTarget_ == 1 && !PlayingOrCounting()) {
    Skipping([&] { SetVScrollValue(WheelStep(vscroll_, vscroll_.SmallChange, Delta)); });
  }
  if (wheelTarget_ == 2) {
    Skipping([&] { SetVScroll2Value(WheelStep(vscroll2_, vscroll2_.LargeChange, Delta)); });
  }
}

void DocumentView::SetVScrollValue(int Value) {
  const int v = std::clamp(Value, vscroll_.Min, std::max(vscroll_.Min, vscroll_.Max));
  if (v == vscroll_.Value) return;
  vscroll_.Value = v;
  host_.ShowScrollBars(vscroll_, hscroll_);
  VScroll1_Change();
}

void DocumentView::SetHScrollValue(int Value) {
  const int v = std::clamp(Value, hscroll_.Min, std::max(hscroll_.Min, hscroll_.Max));
  if (v == hscroll_.Value) return;
  hscroll_.Value = v;
  host_.ShowScrollBars(vscroll_, hscroll_);
  HScroll1_Change();
}

void DocumentView::SetVScroll2Value(int Value) {
  const int v = std::clamp(Value, vscroll2_.Min, std::max(vscroll2_.Min, vscroll2_.Max));
  if (v == vscroll2_.Value) return;
  vscroll2_.Value = v;
  host_.ShowMixerScrollBar(vscroll2_);
  VScroll2_Change();
}

void DocumentView::VScroll1_UserChange(int Value) {
  if (Value == vscroll_.Value) return;
  vscroll_.Value = Value;
  VScroll1_Change();
}

void DocumentView::HScroll1_UserChange(int Value) {
  if (Value == hscroll_.Value) return;
  hscroll_.Value = Value;
  HScroll1_Change();
}

void DocumentView::VScroll2_UserChange(int Value) {
  if (Value == vscroll2_.Value) return;
  vscroll2_.Value = Value;
  VScroll2_Change();
}

void DocumentView::VScroll1_Change() {
  if (!mixerSelecting_) VScroll1_Scroll();
}

void DocumentView::VScroll1_Scroll() {
  // No pending window messages are run here: ThumbScrolling itself keeps the nested redraw from
  // scrolling again.
  const bool outer = thumbScrolling_;
  thumbScrolling_ = true;
  edit_.RelayoutNeeded = 1;
  Skipping([&] { host_.FocusDocument(); });
  DrawDocument();
  thumbScrolling_ = outer;
}

void DocumentView::HScroll1_Change() {
  edit_.RelayoutNeeded = 1;
  DrawDocument();
  Skipping([&] { host_.FocusDocument(); });
}

void DocumentView::VScroll2_Change() {
  DrawMixTable();
  host_.FocusMixer();
}

void DocumentView::EnableScrollBars(bool Enabled) {
  vscroll_.Enabled = hscroll_.Enabled = Enabled;
  host_.ShowScrollBars(vscroll_, hscroll_);
}

// ---- the mouse in the view ----

void DocumentView::picDocument_MouseDown(int Button, int, double X, double Y) {
  if (!vscroll_.Enabled) return;
  host_.StopAudition();
  edit_.RelayoutNeeded = 1;
  if (rightMenuVisible_) HideRightMenu();
  if (doc_.Tracks.empty()) return;

  PressView view{Geometry(), PageLeftX(), &placement_, &Rows()};
  const PressOutcome press = PressInView(doc_, layout_, view, edit_, X, Y);
  switch (press.Kind) {
    case PressKind::HeaderLink:
      // The link comes from a file: only a web address with a host goes to the desktop.
      if (!doc_.LinkAddress.empty() && IsWebAddress(doc_.LinkAddress)) host_.OpenLink(doc_.LinkAddress);
      return;
    case PressKind::FileProperties:
      host_.mnuFileProperties_Click();
      return;
    case PressKind::TrackProperties:
      host_.mnuTrackProperties_Click();
      return;
    case PressKind::NoBar:
      if (press.SendRightKey) host_.SendKey(39, 0);
      break;
    case PressKind::OnBar:
      break;
  }
  DrawDocument();
  const Track& t = TrackAt(doc_, edit_.CursorTrack);
  if (IsTrue(t.IsPercussion)) {
    host_.SetPercussionAssistantStrings(PercussionAssistantNotes(t, edit_.CursorString));
    if (!host_.PercussionAssistantVisible() && settings_.AlwaysShowPercussionAssistant) host_.mnuViewPercAss_Click();
  }
  if (press.RowHit && Button == 2) ShowRightMenu(static_cast<int>(std::nearbyint(X)), static_cast<int>(std::nearbyint(Y)));
}

void DocumentView::picDocument_MouseMove(int, int, double, double) {
  if (Playing()) return;
  host_.UnhighlightToolbars(true);
  host_.HideAllSelectors();
  wheelTarget_ = 1;
}

// Placing the cursor on a staff is view state, not an edit: the edit lock is not asked. Opening a
// protected song or changing tracks brings up no password prompt, and the cursor always stands on
// a staff the track shows (a refused prompt would have left it on a tablature staff the track does
// not have, where the keys would write notes nobody sees).
void DocumentView::MoveCursorToNotation() {
  const Track& t = TrackAt(doc_, edit_.CursorTrack);
  if (!IsTrue(t.ShowTreble) && !IsTrue(t.ShowBass)) {
    edit_.CursorInTab = 1;
    DrawDocument();
    return;
  }
  edit_.CursorInTab = 0;
  edit_.CursorDrumRow = IsTrue(t.IsPercussion) ? 1 : ToInt16Clamped(kStringBaseNotes[0] + t.Header.Capo);
  DrawDocument();
}

void DocumentView::MoveCursorToTab() {
  edit_.CursorInTab = IsTrue(TrackAt(doc_, edit_.CursorTrack).ShowTab) ? 1 : 0;
  DrawDocument();
}

// ---- the right-click menu ----

void DocumentView::ShowRightMenu(int X, int Y) {
  highlightTop_ = 360;
  host_.MoveMenuHighlight(highlightTop_);
  host_.ShowRightMenu(RightMenuPlace(X, Y, ViewWidth(), ViewHeight()));
  rightMenuVisible_ = true;
}

void DocumentView::HideRightMenu() {
  host_.HideRightMenu();
  rightMenuVisible_ = false;
}

void DocumentView::lblMenu_MouseMove(int Index) {
  const int top = RightMenuHighlightTop(Index);
  if (highlightTop_ == top) return;
  highlightTop_ = top;
  host_.MoveMenuHighlight(top);
}

void DocumentView::picRightMenu_MouseMove(double Y) { lblMenu_MouseMove(RightMenuItemAt(Y)); }

void DocumentView::lblMenu_MouseUp(int Index) {
  if (Index < 0 || Index >= kRightMenuItems) return;
  // An item whose command the program does not have yet is shown disabled and does nothing.
  if (!host_.MenuItemAvailable(static_cast<RightMenuItem>(Index))) return;
  HideRightMenu();
  RunMenuItem(Index);
  Skipping([&] { host_.FocusDocument(); });
}

void DocumentView::picRightMenu_MouseUp(double Y) { lblMenu_MouseUp(RightMenuItemAt(Y)); }

void DocumentView::RunMenuItem(int Index) {
  const auto item = static_cast<RightMenuItem>(Index);
  if (item == RightMenuItem::AddChord) {
    host_.SendKey(67, 0);
    return;
  }
  if (item != RightMenuItem::MoreChords) {
    host_.RunMenuItem(item);
    return;
  }
  if (IsTrue(TrackAt(doc_, edit_.CursorTrack).IsPercussion)) return;
  host_.ShowChordSearch(ChordSearchBoxes(doc_, edit_));
}

// ---- the mixer ----

void DocumentView::DrawMixTable() {
  Canvas* canvas = host_.MixerCanvas();
  if (canvas == nullptr) return;
  canvas->Cls();
  vscroll2_.Max = MixerScrollMax(doc_.Tracks.size(), canvas->ScaleHeight());
  ClampValue(vscroll2_);
  host_.ShowMixerScrollBar(vscroll2_);
  std::int32_t y = DrawMixerRows(*canvas, doc_, edit_.CursorTrack, vscroll2_.Value, m_.str_PercussionTrack,
                                 ButtonHoverFill);
  y += 8;
  if (y + 34 <= canvas->ScaleHeight() && settings_.ShowTips && !PlayingOrCounting()) {
    std::int32_t x = 20, pointer = 10;
    DrawTipBalloon(*canvas, m_.str_ToAddTrack, x, y, pointer);
  }
  host_.ShowPanels();
}

void DocumentView::picMixTable_MouseDown(int Button, int, double, double Y) {
  if (Button == 2) {
    if (!PlayingOrCounting()) host_.mnuTrackProperties_Click();
    return;
  }
  const int upper = static_cast<int>(doc_.Tracks.size()) - 1;
  const int t = MixerRowAt(vscroll2_.Value, Y);
  if (t >= 0 && t <= upper && t != edit_.CursorTrack) {
    edit_.CursorString = 0;
    edit_.CursorBar = 0;
    edit_.CursorBeat = 0;
    edit_.CursorTrack = static_cast<std::int16_t>(t);
    placement_.Clear();
    mixerSelecting_ = true;
    SetVScrollValue(0);
    mixerSelecting_ = false;
    host_.TrackChanged();
    edit_.RelayoutNeeded = 1;
    DrawDocument();
    const ViewPlayback play = host_.Playback();
    if (play.Playing || play.Counting) {
      const auto& bars = TrackAt(doc_, edit_.CursorTrack).Bars;
      if (play.PlayBar >= 0 && static_cast<std::size_t>(play.PlayBar) < bars.size()) {
        SetVScrollValue(static_cast<int>(std::nearbyint(bars[static_cast<std::size_t>(play.PlayBar)].Top /
                                                        static_cast<double>(kVScrollPixels))));
      }
      DrawDocument();
    }
  }
  mixerButtonDown_ = true;
  mixerPressedTrack_ = t;
  dragAsked_ = dragRefused_ = false;
}

void DocumentView::picMixTable_MouseMove(int, int, double X, double Y) {
  const int upper = static_cast<int>(doc_.Tracks.size()) - 1;
  const int t = MixerRowAt(vscroll2_.Value, Y);
  MixerPointer pointer = MixerPointer::Default;
  if (X < host_.MixerScrollBarLeft() - 2 && t <= upper) {
    pointer = X > kVolumeGaugeLeft && X < kVolumeBandRight ? MixerPointer::Sizing : MixerPointer::Hand;
  }
  host_.SetMixerPointer(pointer);
  wheelTarget_ = 2;
  std::int16_t volume = 0;
  if (!mixerButtonDown_ || t < 0 || t > upper || t != mixerPressedTrack_ || !VolumeAt(X, volume)) return;
  host_.SetMixerPointer(MixerPointer::Sizing);
  TrackHeader& header = TrackAt(doc_, static_cast<std::int16_t>(t)).Header;
  if (header.Volume != volume && !dragRefused_) {
    // The volume is saved with the song: the drag opens the edit lock at its first change and
    // keeps one undo step for the whole drag.
    bool first = false;
    if (!dragAsked_) {
      dragAsked_ = true;
      dragRefused_ = !host_.PasswordCorrect();
      first = true;
    }
    if (!dragRefused_) {
      // The mixer draws itself; the volume moves no bar.
      ChangeSong(SongTarget(first), [&] {
        header.Volume = volume;
        return SongChanged::Yes;
      }, {.Layout = Relayout::Never, .Redraw = false});
    }
  }
  DrawMixTable();
}

void DocumentView::picMixTable_MouseUp(int, int, double, double) {
  mixerButtonDown_ = false;
  dragAsked_ = dragRefused_ = false;
}

void DocumentView::picMixTable_DblClick() {
  if (!PlayingOrCounting()) host_.mnuTrackProperties_Click();
}

// ---- tips ----

void DocumentView::DrawTips() {
  if (PlayingOrCounting()) return;
  // A cursor bar the latest pass did not reach has no place on screen to point at: its stored
  // position is an older pass's, or none.
  if (!placement_.IsPlaced(edit_.CursorTrack, edit_.CursorBar)) return;
  DrawViewTip(host_.DocumentCanvas(), doc_, edit_, TipTexts.data(), kShownTipTexts, lastTipIndex_, random_);
}

// ---- panels ----

PanelView DocumentView::MakePanelView(const PanelSelection& selection, std::optional<ScaleDiagram>& scale) {
  PanelView view;
  view.Display = selection.Display;
  view.KeyText = selection.KeyText;
  view.KeyOffset = selection.KeyOffset;
  if (view.Display == kPanelChordAndScale) {
    scale = scales_.Find(selection.ScaleName);
    view.Scale = scale ? &*scale : nullptr;
  }
  const ViewPlayback play = host_.Playback();
  if (play.Playing) {
    view.ShownBar = play.PlayBar;
    const auto t = static_cast<std::size_t>(edit_.CursorTrack);
    view.ShownBeat = t < play.PlayBeats.size() ? std::max<std::int16_t>(play.PlayBeats[t], 0) : 0;
  } else {
    view.ShownBar = edit_.CursorBar;
    view.ShownBeat = edit_.CursorBeat;
  }
  return view;
}

void DocumentView::DrawFretboard() {
  Canvas* canvas = host_.FretboardCanvas();
  if (canvas == nullptr) return;
  host_.SetPanelChecks(false);
  host_.EnsureKeySelected();
  std::optional<ScaleDiagram> scale;
  const PanelView view = MakePanelView(host_.Selection(), scale);
  DrawFretboardPanel(*canvas, doc_, edit_.CursorTrack, view, host_.FretboardPicture(), host_.FretboardColour());
  host_.ShowPanels();
}

void DocumentView::DrawPiano() {
  Canvas* canvas = host_.PianoCanvas();
  if (canvas == nullptr) return;
  host_.SetPanelChecks(true);
  host_.EnsureDisplaySelected();
  std::optional<ScaleDiagram> scale;
  const PanelView view = MakePanelView(host_.Selection(), scale);
  DrawPianoPanel(*canvas, doc_, edit_.CursorTrack, view);
  host_.ShowPanels();
}

SongChangeTarget DocumentView::SongTarget(bool keepStep) {
  std::function<void(UndoRecord)> store;
  if (keepStep) store = [this](UndoRecord step) { host_.StoreUndoStep(std::move(step)); };
  return SongChangeTarget{doc_, edit_, std::move(store), {}, {}};
}

void DocumentView::ApplyPanelEdit(const PanelEdit& e) {
  // The click that made it draws the view after it.
  ChangeSong(SongTarget(true), [&] {
    MutableBeatAt(doc_, edit_.CursorTrack, edit_.CursorBar, edit_.CursorBeat).Notes[static_cast<std::size_t>(e.String)].Fret =
        e.Fret;
    return SongChanged::Yes;
  }, {.Layout = Relayout::Never, .Redraw = false});
}

void DocumentView::picFretboard_MouseDown(int, int, double X, double Y) {
  if (!host_.PasswordCorrect()) return;
  const Track& t = TrackAt(doc_, edit_.CursorTrack);
  // A fret has no place in a drum line.
  if (IsTrue(t.IsPercussion)) {
    host_.ShowMessage(m_.str_CantAddPitch, m_.str_Error);
    return;
  }
  Canvas* canvas = host_.FretboardCanvas();
  const int w = canvas != nullptr ? canvas->ScaleWidth() : kFretboardWidth;
  const int h = canvas != nullptr ? canvas->ScaleHeight() : kFretboardHeight;
  if (const auto e = FretboardClick(doc_, edit_, X, Y, w, h)) ApplyPanelEdit(*e);
  Skipping([&] { host_.FocusDocument(); });
  Skipping([&] { DrawDocument(); });
  if (settings_.PlayNotesWhileTyping) {
    Skipping([&] { host_.Audition(edit_.CursorTrack, edit_.CursorBar, edit_.CursorBeat); });
  }
}

void DocumentView::picPiano_MouseDown(int, int, double X, double Y) {
  if (!host_.PasswordCorrect()) return;
  if (IsTrue(TrackAt(doc_, edit_.CursorTrack).IsPercussion)) {
    host_.ShowMessage(m_.str_CantAddPitch, m_.str_Error);
    return;
  }
  if (const auto e = PianoClick(doc_, edit_, X, Y)) ApplyPanelEdit(*e);
  Skipping([&] { host_.FocusDocument(); });
  if (settings_.PlayNotesWhileTyping) {
    Skipping([&] { host_.Audition(edit_.CursorTrack, edit_.CursorBar, edit_.CursorBeat); });
  }
  Skipping([&] { DrawDocument(); });
}

}  // namespace fl
