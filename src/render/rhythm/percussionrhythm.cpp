#include "render/rhythm/percussionrhythm.h"

namespace fl {

void DrawPercussionRhythm(Canvas&, const RenderContext&, int, int, std::int16_t, std::int16_t, int) {}

}  // namespace fl
