#pragma once
// Drawing pieces the three rhythm drivers share.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "render/canvas.h"
#include "render/rendercontext.h"

namespace fl::rhythm {

// The separator lines along the beams of the standard and drum staves: they clear one row of
// whatever lies under the beams (the staff lines) so that the beams stand apart from them.
inline constexpr Colour kSeparatorColour = 0xFFFFFF;

// The song's note colour as it stands now: rests, stems, flags, beams, dots and tuplet marks.
inline Colour NoteColour(const RenderContext& context) { return static_cast<Colour>(context.Doc.Info.BodyFont.Color); }

// Every pixel between the two corners, both included.
inline void FillBox(Canvas& canvas, int X1, int Y1, int X2, int Y2, Colour colour) {
  canvas.Line(X1, Y1, X2, Y2, colour, LineForm::FilledBox);
}

// Beams (and flags) of a duration code: 1 for an eighth up to 4 for a sixty-fourth, none otherwise.
inline int BeamCount(int code) { return code >= 3 && code <= 6 ? code - 2 : 0; }

// Whole, half and quarter notes: the durations without a beam.
inline bool IsQuarterOrLongerCode(int code) { return code >= 0 && code <= 2; }

// A pitch bound handed on as a 16-bit pitch.
inline std::int16_t PitchBound(int pitch) {
  return static_cast<std::int16_t>(
      std::clamp<int>(pitch, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

// The rest of a beat with duration code Code in column X of a five-line staff whose top line is Top.
// The whole rest hangs from the second line and the half rest sits on the middle line, the shorter
// rests stand on the staff. Nothing for a code outside 0 .. 6.
void DrawStaffRest(Canvas& canvas, int X, int Top, int Code, Colour colour);

}  // namespace fl::rhythm
