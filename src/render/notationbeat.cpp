#include "render/notationbeat.h"

namespace fl {

void DrawNotationBeat(Canvas&, const RenderContext&, int, int, std::int16_t, std::int16_t, std::int16_t, int, int,
                      bool) {}

}  // namespace fl
