#include "render/percussion.h"

namespace fl {

void DrawPercussionBeat(Canvas&, const RenderContext&, int, int, std::int16_t, std::int16_t, std::int16_t) {}

}  // namespace fl
