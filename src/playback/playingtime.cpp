#include "playback/playingtime.h"

#include <cmath>
#include <cstdint>

#include "document/access.h"
#include "playback/playqueries.h"

namespace fl {

std::string GetTrackPlayingTime(const Document& doc, std::int16_t Track) {
  double total = 0;
  for (const Bar& bar : TrackAt(doc, Track).Bars) {
    for (const Beat& beat : bar.Beats()) {
      total += GetNumOf64ths(beat.Duration, beat.TupletKind, IsTrue(beat.IsTuplet), IsTrue(beat.Dotted));
    }
  }
  return PlayingTimeText(total, doc.Info.Tempo);
}

std::string PlayingTimeText(double Total64ths, double Tempo) {
  std::string unknown = " (-:--)";
  if (!(Tempo > 0) || !std::isfinite(Tempo) || !std::isfinite(Total64ths)) return unknown;
  // Sixteen sixty-fourths make a quarter note. The seconds come from the one rounded total, so that
  // 2.995 minutes read 3:00 and never 2:60.
  const double minutes = Total64ths / 16 / Tempo;
  const double seconds = std::round(minutes * 60);
  if (!(seconds >= 0) || seconds > 1e15) return unknown;
  const auto whole = static_cast<std::int64_t>(seconds);
  const std::int64_t rest = whole % 60;
  return " (" + std::to_string(whole / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest) + ")";
}

}  // namespace fl
