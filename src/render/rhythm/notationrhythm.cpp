#include "render/rhythm/notationrhythm.h"

namespace fl {

void DrawNotationRhythm(Canvas&, const RenderContext&, int, int, std::int16_t, std::int16_t, int, int, int, bool) {}

}  // namespace fl
