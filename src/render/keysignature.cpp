#include "render/keysignature.h"

#include <cstddef>

namespace fl {

void DrawKeySignature(Canvas&, const RenderContext&, int, int, std::int16_t, std::int16_t) {}

bool KeyUsesFlats(const Document& doc, std::int16_t Track, std::int16_t Bar) {
  if (Track < 0 || static_cast<std::size_t>(Track) >= doc.Tracks.size()) return false;
  const auto& bars = doc.Tracks[static_cast<std::size_t>(Track)].Bars;
  if (Bar < 0 || static_cast<std::size_t>(Bar) >= bars.size()) return false;
  const std::int32_t key = bars[static_cast<std::size_t>(Bar)].Key();
  return (key >= -7 && key <= -1) || (key >= 8 && key <= 14);
}

}  // namespace fl
