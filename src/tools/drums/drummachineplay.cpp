// The drum machine's playback: one column per tick of the window's Sequencer timer, each column as
// long as its own note length at the beat's tempo.
#include <algorithm>

#include "common/clstimer.h"
#include "tools/drums/drumgrid.h"
#include "tools/drums/drummachine.h"

namespace fl {

std::int32_t ColumnIntervalMs(const DrumBeat& beat, int column) {
  // The sequencer guards the tempo; a beat that reaches here with none plays no length at all.
  if (beat.Tempo < 1) return 0;
  const double sixtyFourth = 3750.0 / beat.Tempo;
  return static_cast<std::int32_t>(RoundWhole(sixtyFourth * ColumnLengthQuarters(beat, column) * 16));
}

bool DrumMachine::Playing() const { return s_.Sequencer.Enabled(); }

void DrumMachine::LockForPlayback(bool Playing) {
  controls_.mnuFile = controls_.mnuEdit = controls_.mnuHelp = !Playing;
  for (int b = 1; b < kDrumToolbarButtons; ++b) controls_.ButtonEnabled[static_cast<std::size_t>(b)] = !Playing;
  controls_.ButtonEnabled[kButtonPlay] = true;
}

void DrumMachine::StartPlayback() {
  // A tempo read from elsewhere than the options panel may be out of its range.
  Beat.Tempo = std::clamp<std::int16_t>(Beat.Tempo, 1, 9999);
  clsTimer stopwatch(s_.Time);
  stopwatch.StartTimer();
  RefreshDocument();
  stopwatch.StopTimer();
  GridRedrawMs = stopwatch.ShownMs();
  if (controls_.Check2) controls_.Marker.Visible = true;
  UpdateToolbarState();
  LockForPlayback(true);
  controls_.PlayShowsStop = true;
  s_.Sequencer.SetInterval(ColumnIntervalMs(Beat, 0));
  PlayColumn = 0;
  s_.Sequencer.SetEnabled(true);
  SetHScrollValue(0);
  UpdateToolbarState();
}

void DrumMachine::StopPlayback() {
  UpdateToolbarState();
  controls_.Marker = ControlLine{false, -10, controls_.Marker.Y1, -10, controls_.Marker.Y2};
  LockForPlayback(false);
  s_.Sequencer.SetEnabled(false);
  controls_.PlayShowsStop = false;
  UpdateToolbarState();
}

void DrumMachine::Sequencer_Timer() {
  if (!Playing()) return;
  if (PlayColumn > Beat.LastColumn()) {
    if (!controls_.Check1) {
      StopPlayback();
      return;
    }
    PlayColumn = 0;
    SetHScrollValue(0);
  }
  if (controls_.Check2) {
    DrumScrollBarState& bar = controls_.HScroller;
    if (controls_.Marker.X1 > controls_.picDocument.Width && bar.Value < bar.Max) {
      const long long page = RoundWhole(static_cast<double>(controls_.picDocument.Width - kDrumLabelsWidth) / kDrumColumnWidth);
      SetHScrollValue(static_cast<int>(std::min<long long>(bar.Value + page, bar.Max)));
    }
    const int x = (PlayColumn - bar.Value) * kDrumColumnWidth + kDrumLabelsWidth;
    controls_.Marker.X1 = controls_.Marker.X2 = x;
    controls_.Marker.Y1 = 0;
    controls_.Marker.Y2 = innerHeight_;
  }
  std::vector<int> rows;
  for (int r = 0; r <= Beat.LastRow(); ++r) {
    if (Beat.GridHits.Get(PlayColumn, r)) rows.push_back(r);
  }
  PlayRows(rows);
  // Column k sounds at the start plus the lengths of the columns before it: the next tick is
  // counted from this one's deadline, so the time this tick took (a page turn's redraw too) does
  // not add up over the beat.
  s_.Sequencer.SetIntervalFromTick(ColumnIntervalMs(Beat, PlayColumn), kDrumLateLimitMs);
  ++PlayColumn;
}

}  // namespace fl
