#pragma once
// Tip balloons: a box in the tool-tip colour with a shadow and a pointer on its top edge, drawn
// below the cursor beat of the view and, for the hint on adding a track, in the mixer; and the
// choice of which of the sixteen tips the view shows.
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "document/document.h"
#include "document/editstate.h"
#include "render/canvas.h"
#include "render/tracklayout.h"

namespace fl {

// Draws the balloon anchored at (X, Y) with its pointer PointerX right of the anchor. When the text
// would pass the canvas's right edge the balloon opens to the left, its pointer tip where it would
// have been; X and PointerX are then changed. Leaves the canvas in the balloon's font and its fill
// colour in the tool-tip background.
void DrawTipBalloon(Canvas& canvas, const std::string& Text, std::int32_t& X, std::int32_t& Y,
                    std::int32_t& PointerX);

// Numbers in [0, 1) for the tip choice. The program seeds one generator once; tests script it.
// The seed is fixed rather than taken from the clock: the choice still changes two times in ten and
// is uniform over the tips, and the same start shows the same screens, which pictures of the window
// are compared by.
using TipRandom = std::function<double()>;
inline constexpr std::uint32_t kTipSeed = 404;
TipRandom MakeTipRandom(std::uint32_t Seed = kTipSeed);

// The view's tip: two times in ten a new one of the sixteen (uniform), else the last one shown
// (LastTipIndex, which it updates). Drawn below the cursor bar's row, its pointer at the cursor beat.
// The cursor bar's place, drawn spacing and head come from the view's layout.
void DrawViewTip(Canvas& canvas, const Document& doc, const TrackLayout& layout, const EditState& edit,
                 const std::string* TipTexts, int TipCount, int& LastTipIndex, const TipRandom& random);

}  // namespace fl
