/*
 * Draws fingering marks from constant stroke lists: a left-hand code becomes a figure inside a
 * ring, and a right-hand code becomes a capital letter. DrawBeatFingerings looks up the beat and
 * keeps only as many notes as the track has strings. It then walks those notes twice, left hand
 * first and right hand second. Both passes share one cursor that moves down one kFingeringSlot for
 * each mark drawn.
 */
#include "render/glyphs/fingerings.h"

#include <algorithm>
#include <span>

#include "document/access.h"
#include "render/glyphs/strokes.h"

namespace fl {

namespace {

using glyphs::Box;
using glyphs::Dot;
using glyphs::Stroke;

// Centred on column 2, drawn for every code.
constexpr Stroke kRing[] = {
    Box(1, 0, 3, 0),   Box(4, 1, 5, 1), Box(-1, 1, 0, 1), Box(-2, 2, -2, 3), Box(6, 2, 6, 3),  Box(-3, 4, -3, 6),
    Box(7, 4, 7, 6),   Box(-2, 7, -2, 8), Box(6, 7, 6, 8), Box(-1, 9, 0, 9),  Box(4, 9, 5, 9),  Box(1, 10, 3, 10),
};

// The figures inside the ring, columns 0 .. 4.
constexpr Stroke kLeftT[] = {Box(0, 3, 4, 3), Box(2, 4, 2, 7)};
constexpr Stroke kLeft1[] = {Dot(1, 4), Box(2, 3, 2, 7)};
constexpr Stroke kLeft2[] = {Box(1, 3, 3, 3), Box(3, 4, 3, 5), Box(1, 5, 2, 5), Box(1, 6, 1, 7), Box(2, 7, 3, 7)};
constexpr Stroke kLeft3[] = {Box(3, 3, 3, 7), Box(1, 3, 2, 3), Box(1, 5, 2, 5), Box(1, 7, 2, 7)};
constexpr Stroke kLeft4[] = {Box(2, 3, 2, 7), Dot(1, 4), Dot(3, 6), Box(0, 5, 0, 6), Dot(1, 6)};
// Indexed by Code - 1, so code 1 gives kLeftT and code 3 gives kLeft2, the figure for finger 2.
constexpr std::span<const Stroke> kLeftFigures[] = {kLeftT, kLeft1, kLeft2, kLeft3, kLeft4};

// Capital letters five rows high.
constexpr Stroke kRightT[] = {Box(0, 0, 4, 0), Box(2, 1, 2, 4)};
constexpr Stroke kRightI[] = {Box(0, 0, 2, 0), Box(0, 4, 2, 4), Box(1, 1, 1, 3)};
constexpr Stroke kRightM[] = {Box(0, 0, 4, 0), Box(0, 1, 0, 4), Box(2, 1, 2, 4), Box(4, 1, 4, 4)};
constexpr Stroke kRightA[] = {Box(1, 0, 2, 0), Box(0, 1, 0, 4), Box(3, 1, 3, 4), Box(1, 3, 2, 3)};
constexpr Stroke kRightO[] = {Box(1, 0, 2, 0), Box(3, 1, 3, 3), Box(0, 1, 0, 3), Box(1, 4, 2, 4)};
constexpr std::span<const Stroke> kRightLetters[] = {kRightT, kRightI, kRightM, kRightA, kRightO};

// One bound serves both tables, and each of them has exactly five entries.
constexpr int kFingerCodes = 5;

}  // namespace

void DrawBeatFingerings(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track,
                        std::int16_t Bar, std::int16_t Beat) {
  const fl::Beat& beat = BeatAt(context.Doc, Track, Bar, Beat);
  // The string count comes from the file; it must not reach past the seven notes of a beat.
  const int strings = std::clamp<int>(TrackAt(context.Doc, Track).Header.StringCount, 0, kMaxStrings);
  // first() needs a count no larger than the span, which the clamp above guarantees.
  const auto notes = std::span<const Note>(beat.Notes).first(static_cast<std::size_t>(strings));
  // One cursor for both loops puts the letters under the rings. For example, with Y 100, two left
  // codes and one right code, the rings go at rows 100 and 112 and the letter at row 124.
  int cursor = Y;
  for (const Note& note : notes) {
    // Code 0 marks no fingering and takes no slot, so the marks stay packed with no gaps.
    if (note.LeftFinger == 0) continue;
    DrawLeftHandFingering(canvas, context, X, cursor, note.LeftFinger);
    cursor += kFingeringSlot;
  }
  for (const Note& note : notes) {
    if (note.RightFinger == 0) continue;
    DrawRightHandFingering(canvas, context, X, cursor, note.RightFinger);
    cursor += kFingeringSlot;
  }
}

void DrawLeftHandFingering(Canvas& canvas, const RenderContext& context, int X, int Y, int Code) {
  const Colour colour = glyphs::LineColour(context);
  glyphs::DrawStrokes(canvas, X, Y, kRing, colour);
  // The ring is drawn for any code. Only a code from 1 to 5 adds a figure inside it.
  if (Code >= 1 && Code <= kFingerCodes) glyphs::DrawStrokes(canvas, X, Y, kLeftFigures[Code - 1], colour);
}

void DrawRightHandFingering(Canvas& canvas, const RenderContext& context, int X, int Y, int Code) {
  // Unlike the left hand, an out-of-range code draws nothing here, not even an empty slot.
  if (Code < 1 || Code > kFingerCodes) return;
  glyphs::DrawStrokes(canvas, X, Y, kRightLetters[Code - 1], glyphs::LineColour(context));
}

}  // namespace fl
