/*
 * Moves speed-trainer settings to and from the dialog's text boxes. Bars and loops are stored
 * 0-based and shown 1-based, so each direction adds or subtracts one. SpeedTrainerBoxesOnLoad
 * fills the boxes from saved settings once Initialised is set, or else from the cursor bar and the
 * song tempo. SpeedTrainerBoxesValid checks the texts, and SpeedTrainerFromBoxes converts them.
 * The conversion relies on the validity check having passed, since a text that does not convert
 * falls back to a fixed value.
 */
#include "playback/speedtrainer.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "common/helpers.h"
#include "common/numbertext.h"
#include "document/numbers.h"

namespace fl {

namespace {

// Truncates toward zero. A song tempo of 125 gives an initial tempo of 62 and an increase of 7
// (125 / 16 = 7.8).
std::string WholeText(double value) { return std::to_string(static_cast<long long>(std::trunc(value))); }

// A tempo as the user would write it: the float's shortest decimal form, without exponent.
std::string TempoText(float tempo) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, tempo, std::chars_format::fixed);
  // The fixed form keeps a float such as 120.5 as "120.5". Should the conversion fail, "120" is
  // used.
  return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("120");
}

std::optional<std::int16_t> Converted(const std::string& text) {
  const std::optional<double> value = common::ParseNumber(text);
  if (!value) return std::nullopt;
  // Empty when the text is no number, or when RoundToInt16 yields nothing.
  return RoundToInt16(*value);
}

}  // namespace

SpeedTrainerBoxes SpeedTrainerBoxesOnLoad(const SpeedTrainerSettings& options, std::int16_t CursorBar,
                                          float SongTempo) {
  SpeedTrainerBoxes boxes;
  if (options.Initialised) {
    boxes.txtFromBar = std::to_string(options.FromBar + 1);
    boxes.txtToBar = std::to_string(options.ToBar + 1);
    boxes.txtLoops = std::to_string(options.Loops + 1);
    boxes.txtInitialTempo = std::to_string(options.Tempo);
    boxes.txtFinalTempo = std::to_string(options.FinalTempo);
    boxes.txtTempoIncrease = std::to_string(options.TempoIncrease);
    return boxes;
  }
  // A song tempo that is not finite or is 0 or less is replaced by 120.
  const float tempo = std::isfinite(SongTempo) && SongTempo > 0 ? SongTempo : 120.0f;
  boxes.txtFromBar = std::to_string(CursorBar + 1);
  boxes.txtToBar = boxes.txtFromBar;
  boxes.txtLoops = std::string(1, '0');  // (not = "0": g++ 12 warns wrongly of an overlap there)
  boxes.txtInitialTempo = WholeText(tempo / 2.0);
  boxes.txtFinalTempo = TempoText(tempo);
  boxes.txtTempoIncrease = WholeText(tempo / 2.0 / 8.0);
  return boxes;
}

bool SpeedTrainerBoxesValid(const SpeedTrainerBoxes& boxes, int BarCount) {
  const auto above = [](const std::string& text, double limit) {
    return IsNumberAbove(std::string_view(text), limit) && Converted(text).has_value();
  };
  const auto atMost = [](const std::string& text, double limit) {
    const std::optional<double> v = common::ParseNumber(text);
    return v && *v <= limit;
  };
  if (!above(boxes.txtFromBar, 0) || !atMost(boxes.txtFromBar, BarCount)) return false;
  // The dereference holds because above() succeeded, which needs ParseNumber to succeed. The
  // to-bar must then exceed the from-bar less one, so "3" to "3" passes.
  const std::optional<std::int16_t> fromLessOne = RoundToInt16(*common::ParseNumber(boxes.txtFromBar) - 1);
  if (!fromLessOne || !above(boxes.txtToBar, *fromLessOne) || !atMost(boxes.txtToBar, BarCount)) return false;
  // Above -1 lets 0 loops through.
  if (!above(boxes.txtLoops, -1)) return false;
  if (!above(boxes.txtInitialTempo, 0)) return false;
  const std::optional<std::int16_t> initialLessOne = RoundToInt16(*common::ParseNumber(boxes.txtInitialTempo) - 1);
  // As with the bars, the final tempo may equal the initial tempo but not fall below it.
  if (!initialLessOne || !above(boxes.txtFinalTempo, *initialLessOne)) return false;
  if (!above(boxes.txtTempoIncrease, 0)) return false;
  // What is stored must be playable once rounded: a first bar of 0.4 would become bar -1, an
  // initial tempo of 0.3 a tempo of 0.
  const std::int16_t from = *Converted(boxes.txtFromBar);
  const std::int16_t to = *Converted(boxes.txtToBar);
  return from >= 1 && to >= from && to <= BarCount && *Converted(boxes.txtInitialTempo) >= 1 &&
         *Converted(boxes.txtFinalTempo) >= 1 && *Converted(boxes.txtLoops) >= 0;
}

SpeedTrainerSettings SpeedTrainerFromBoxes(const SpeedTrainerBoxes& boxes) {
  SpeedTrainerSettings s;
  s.FinalTempo = Converted(boxes.txtFinalTempo).value_or(0);
  // The fallbacks 1 - 1 give bar 0 and loop 0.
  s.FromBar = static_cast<std::int16_t>(Converted(boxes.txtFromBar).value_or(1) - 1);
  s.TempoIncrease = Converted(boxes.txtTempoIncrease).value_or(0);
  s.Tempo = Converted(boxes.txtInitialTempo).value_or(0);
  s.Active = true;
  s.Loops = static_cast<std::int16_t>(Converted(boxes.txtLoops).value_or(1) - 1);
  s.ToBar = static_cast<std::int16_t>(Converted(boxes.txtToBar).value_or(1) - 1);
  s.Initialised = true;
  return s;
}

}  // namespace fl
