#include "render/percussion.h"

#include "document/numbers.h"
#include "document/stringnotes.h"

namespace fl {

void DrawPercussionBeat(Canvas&, const RenderContext&, int, int, std::int16_t, std::int16_t, std::int16_t) {}

std::int16_t DrumStaffOffsetOfCode(std::int16_t Code) {
  // The rows of the staff places, as offsets from the staff's third line (21 below its top).
  int raw = -19;
  switch (Code) {
    case 1: case 10: raw = 3; break;
    case 2: raw = 7; break;
    case 3: case 4: raw = -13; break;
    case 7: case 22: raw = -3; break;
    case 8: case 12: raw = -31; break;
    case 9: case 11: raw = -7; break;
    case 13: case 14: raw = -20; break;
    case 15: case 17: case 18: raw = -34; break;
    case 16: case 20: raw = -24; break;
    case 19: raw = -38; break;
    default: break;
  }
  return static_cast<std::int16_t>(raw + 21);
}

std::int16_t GetDrumStaffOffset(const Document& doc, std::string_view Text, std::int16_t StringIndex,
                                std::int16_t Track, bool IsLetter) {
  if (IsLetter) return DrumStaffOffsetOfCode(GetPercussionNote(doc, Track, StringIndex, Text));
  const auto value = ParseNumber(Text);
  const auto code = value ? RoundToInt16(*value) : std::nullopt;
  return DrumStaffOffsetOfCode(code.value_or(0));
}

}  // namespace fl
