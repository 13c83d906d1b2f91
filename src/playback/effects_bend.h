#pragma once
// The pitch-wheel step shared by string bends and the tremolo bar: the curve value at position p
// (in points) and its high data byte at the bend coefficient.
//
// Everything is single precision, operation by operation, as the wheel values have always been
// computed, so that a curve gives the same bytes on every machine: below point 1 the value is the
// point nearest p (point 0 up to 0.5, point 1 from 0.6); from point 1 on it is interpolated from
// point k - 1 towards point k (k the whole part of p), a = C(k - 1), d = C(k) - C(k - 1),
// v = a + f × d with f = p - k; then w = coefficient × v and the byte is w + 64 rounded, halves to
// even. The files computing this are built with -ffp-contract=off: a fused multiply-add would round
// once where the wheel values round twice.
#include <cstdint>
#include <optional>

namespace fl::effects {

// The high byte at position p (0 <= p < points) of a curve of that many points; nothing when it
// does not fit 16 bits (or is not a number), which ends the curve without centring the wheel.
std::optional<std::int16_t> CurveHighByte(const double* curve, int points, float p, float coefficient);

// The length of one step of a curve in ms: the beat (L sixty-fourths of sixtyFourthMs each)
// divided into segments / 0.1 parts, 0.1 taken in single precision as the positions are.
double CurveStepMs(double sixtyFourthMs, int L, int segments);

}  // namespace fl::effects
