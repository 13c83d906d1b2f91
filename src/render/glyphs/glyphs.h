#pragma once
// Every symbol glyph of the score, for callers that use several kinds.
#include "render/glyphs/clefs.h"
#include "render/glyphs/fingerings.h"
#include "render/glyphs/flags.h"
#include "render/glyphs/markers.h"
#include "render/glyphs/noteglyphs.h"
#include "render/glyphs/noteheads.h"
#include "render/glyphs/rests.h"
#include "render/glyphs/ties.h"
