/*
 * Turns the document's tracks into the mixer's rows and maps pointer positions in the mixer back
 * to tracks and volumes. DrawMixerRows paints each row from the track's header, using
 * MixerInstrumentText and MixerChannelText for two of its cells. MixerRowAt, VolumeAt and
 * MixerScrollMax work from the same 20-pixel row height and the same gauge that starts at x 485,
 * so a change to the row geometry has to be made in all of them.
 */
#include "mainwindow/core/mixer.h"

#include <algorithm>
#include <cmath>

#include "common/drawing.h"
#include "common/helpers.h"
#include "common/midinotes.h"
#include "document/stringnotes.h"
#include "render/colourscheme.h"

namespace fl {

int MixerRowAt(int FirstTrack, double Y) {
  // With the 10-pixel offset a row's boundaries fall halfway down the rows. Example: FirstTrack 3
  // and Y 35 give 25 ÷ 20 = 1.25, which rounds to 1, so track 4; a Y above the mixer can give an
  // index below FirstTrack.
  return FirstTrack + static_cast<int>(std::nearbyint((Y - 10) / kMixerRowHeight));
}

int MixerScrollMax(std::size_t TrackCount, int MixerScaleHeight) {
  // Example: 10 tracks in a mixer 100 high give upper 9 and shown 5, so 4 + 1 = 5; with no tracks
  // upper is −1 and the result is 1.
  const long long upper = static_cast<long long>(TrackCount) - 1;
  const long long shown = static_cast<long long>(std::floor(MixerScaleHeight / static_cast<double>(kMixerRowHeight)));
  return static_cast<int>(std::max<long long>(upper - shown, 0) + 1);
}

std::string MixerInstrumentText(const Track& track, const std::string& PercussionLabel) {
  if (IsTrue(track.IsPercussion)) return PercussionLabel;
  std::string text = track.Header.InstrumentName;
  // Strings 7, 6 and 5 only where the track has them; 4 to 1 always.
  for (int s = 7; s >= 1; --s) {
    // String s is shown only when StringCount is at least s; with 6 strings, s 7 is skipped and s
    // 6 is kept.
    if (s > 4 && track.Header.StringCount <= s - 1) continue;
    const int pitch = track.Header.TuningOffset[static_cast<std::size_t>(s - 1)] + kStringBaseNotes[s - 1];
    text += " " + PitchToTuningName(s, pitch);
  }
  return text;
}

std::string MixerChannelText(const Track& track) {
  return "Ch." + std::to_string(track.Header.Channel) + " Ef." + std::to_string(track.Header.EffectChannel);
}

bool VolumeAt(double X, std::int16_t& Volume) {
  if (!(X > kVolumeGaugeLeft && X < kVolumeBandRight)) return false;
  // Example: x 505 gives 20 ÷ 40 × 50 = 25; any x from 525 up to 540 is clamped to 50.
  const double v = std::clamp((X - kVolumeGaugeLeft) / 40.0 * 50.0, 0.0, 50.0);
  Volume = static_cast<std::int16_t>(std::floor(v));
  return true;
}

int DrawMixerRows(Canvas& canvas, const Document& doc, std::int16_t CursorTrack, int FirstTrack,
                  const std::string& PercussionLabel, Colour HoverFill) {
  const int upper = static_cast<int>(doc.Tracks.size()) - 1;
  int y = 0;
  // A row is drawn while its top is within the canvas height, so the last row may be cut off. A
  // negative FirstTrack starts at track 0, and with no tracks nothing is drawn and 0 is returned.
  for (int t = std::max(FirstTrack, 0); t <= upper && y <= canvas.ScaleHeight(); ++t, y += kMixerRowHeight) {
    const Track& track = doc.Tracks[static_cast<std::size_t>(t)];
    const bool current = t == CursorTrack;
    const int h = current ? 19 : 20;
    const Colour fill = current ? kSysHighlight : BlendColors(kSysButtonFace, kSysWindow, 180, canvas.Scheme());
    const Colour border = current ? kSysActiveTitle : kSysButtonShadow;
    const Colour text = current ? kSysHighlightText : kSysButtonShadow;
    SetFont(canvas, false, false, "Small Fonts", 7, false, text);
    auto cell = [&](int left, int width, const std::string& caption) {
      DrawBorderedBox(canvas, left, y, h, width, border, fill);
      SetCurrentXY(canvas, left + 8, y + 5);
      canvas.Print(caption);
    };
    DrawBorderedBox(canvas, 0, y, h, 30, border, fill);
    SetCurrentXY(canvas, 8, y + 5);
    canvas.PrintNumber(t + 1);
    cell(30, 160, track.Header.Name);
    cell(190, 220, MixerInstrumentText(track, PercussionLabel));
    cell(410, 70, MixerChannelText(track));
    DrawBorderedBox(canvas, 480, y, h, 50, border, fill);
    // This is the gauge's filled width out of 40 pixels: volume 25 fills 20 of them.
    const int level = static_cast<int>(std::nearbyint(track.Header.Volume / 50.0 * 40.0));
    if (current) {
      DrawBorderedBox(canvas, kVolumeGaugeLeft, y + 5, 10, 40, 0xFFFFFF, 0xFFFFFF);
      DrawBorderedBox(canvas, kVolumeGaugeLeft, y + 5, 10, level, HoverFill, HoverFill);
    } else {
      DrawBorderedBox(canvas, kVolumeGaugeLeft, y + 5, 10, 40, kSysAppWorkspace, kSysButtonShadow);
      DrawBorderedBox(canvas, kVolumeGaugeLeft, y + 5, 10, level, kSysAppWorkspace, kSysButtonFace);
    }
  }
  return y;
}

}  // namespace fl
