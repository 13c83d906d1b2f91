#pragma once
// The track mixer: one row of boxed cells per track (number, name, instrument and tuning, MIDI
// channels, volume gauge), 20 pixels apart, the current track's row highlighted; the row under a
// pointer, the volume a drag along the gauge sets, and the scroll range.
#include <cstdint>
#include <string>

#include "document/document.h"
#include "render/canvas.h"

namespace fl {

inline constexpr int kMixerRowHeight = 20;
inline constexpr int kVolumeGaugeLeft = 485;
inline constexpr int kVolumeBandRight = 540;  // the drag works for 485 < x < 540

// The track index under a pointer y, with the first shown track FirstTrack: (y − 10) ÷ 20 rounded
// half to even, so y 20, 60, 100 … fall to the upper row and 40, 80 … to the lower.
int MixerRowAt(int FirstTrack, double Y);

// VScroll2's maximum: the tracks that do not fit, plus one (the bar can always move one row).
int MixerScrollMax(std::size_t TrackCount, int MixerScaleHeight);

// The instrument cell: the percussion label, or the instrument's name and the tuning name of each
// string from the lowest to the highest, each after a blank.
std::string MixerInstrumentText(const Track& track, const std::string& PercussionLabel);
// "Ch." channel " Ef." effect channel.
std::string MixerChannelText(const Track& track);

// The volume a drag at x sets: (x − 485) ÷ 40 × 50, kept within 0..50, whole part; nothing outside
// the gauge band (x ≤ 485 or x ≥ 540).
bool VolumeAt(double X, std::int16_t& Volume);

// Draws rows from track FirstTrack at y 0 while they start inside the mixer; returns the y below the
// last row drawn. CursorTrack's row is highlighted; HoverFill is the toolbars' blended highlight.
int DrawMixerRows(Canvas& canvas, const Document& doc, std::int16_t CursorTrack, int FirstTrack,
                  const std::string& PercussionLabel, Colour HoverFill);

}  // namespace fl
