#include "render/keysignature.h"

namespace fl {

void DrawKeySignature(Canvas&, const RenderContext&, int, int, std::int16_t, std::int16_t) {}

}  // namespace fl
