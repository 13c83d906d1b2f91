#include "render/rhythm/tabrhythm.h"

namespace fl {

void DrawTabRhythm(Canvas&, const RenderContext&, int, int, std::int16_t, std::int16_t, int) {}

}  // namespace fl
