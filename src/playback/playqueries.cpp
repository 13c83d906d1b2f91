/*
 * Answers read-only questions about the song from range-checked lookups, turning any missing
 * position into a neutral value. Beat lengths come in two forms. GetNumOf64ths gives a double, and
 * ExactLengthUnits gives a whole count of 1/360360 tick; BeatTickStarts, BarPlayLength and
 * BarPlayTicks build on the exact count so sums of tuplets do not drift. Sign and coda lookups
 * scan BarInfos. The velocity, tie and tempo queries read single notes and beat texts.
 */
#include "playback/playqueries.h"

#include <algorithm>
#include <cmath>

#include "common/helpers.h"
#include "common/numbertext.h"
#include "document/numbers.h"
#include "playback/songaccess.h"

namespace fl {

using playback::FindBeat;
using playback::FindTrack;
using playback::StringCountOf;

namespace {

int BaseOf64ths(std::int32_t duration) {
  static constexpr int kBase[7] = {64, 32, 16, 8, 4, 2, 1};
  // Codes outside 0..6 give 0, so such a beat has no length.
  return duration >= 0 && duration <= 6 ? kBase[duration] : 0;
}

int TupletNotes(std::int32_t kind) {
  static constexpr int kNotes[9] = {3, 5, 6, 7, 9, 10, 11, 12, 13};
  return kind >= 0 && kind <= 8 ? kNotes[kind] : 0;
}

// Beat lengths are kept exactly as whole units of 1/360360 tick: 360360 is twice the least common
// multiple of every tuplet's note count, so each length (base × 2/n × 3/2) is a whole number of them.
constexpr std::int64_t kUnitsPerTick = 360360;

std::int64_t ExactLengthUnits(const Beat& beat) {
  std::int64_t units = static_cast<std::int64_t>(BaseOf64ths(beat.Duration)) * kUnitsPerTick;
  if (IsTrue(beat.IsTuplet)) {
    const int n = TupletNotes(beat.TupletKind);
    // Exact because units is a multiple of 360360. A quarter-note triplet: 16 × 360360 × 2 / 3 =
    // 3843840 units, which is 10.666… ticks.
    if (n != 0) units = units * 2 / n;
  }
  if (IsTrue(beat.Dotted)) units = units * 3 / 2;
  return units;
}

bool AnyStringHas(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                  TruthValue Note::*flag) {
  // -1 is checked first as the documented beat before the first; any other missing position is
  // caught by the lookups.
  if (Bar == -1 || Beat == -1) return false;
  const fl::Track* track = FindTrack(doc, Track);
  const fl::Beat* beat = FindBeat(doc, Track, Bar, Beat);
  if (track == nullptr || beat == nullptr) return false;
  // StringCountOf keeps s below kMaxStrings, so the index into Notes stays within the beat.
  const int strings = StringCountOf(*track);
  for (int s = 0; s < strings; ++s) {
    if (IsTrue(beat->Notes[static_cast<std::size_t>(s)].*flag)) return true;
  }
  return false;
}

std::int16_t HighestBarWith(const Document& doc, TruthValue BarInfo::*flag) {
  std::int16_t found = -1;
  // The scan runs in ascending order, so the last match, the highest bar, wins. It is capped at
  // 32768 entries so that the index fits int16_t.
  const std::size_t n = std::min<std::size_t>(doc.BarInfos.size(), 32768);
  for (std::size_t i = 0; i < n; ++i) {
    if (IsTrue(doc.BarInfos[i].*flag)) found = static_cast<std::int16_t>(i);
  }
  return found;
}

}  // namespace

double GetNumOf64ths(std::int32_t Duration, std::int32_t TupletKind, bool IsTuplet, bool Dotted) {
  double length = BaseOf64ths(Duration);
  if (IsTuplet) {
    const int n = TupletNotes(TupletKind);
    // The factor is computed before the multiply, which fixes the rounding of the double result as
    // documented.
    if (n != 0) length = (2.0 / n) * length;
  }
  if (Dotted) length *= 1.5;
  return length;
}

std::int16_t GetOctaveShift(const Document& doc, std::int16_t Track) {
  const fl::Track* track = FindTrack(doc, Track);
  if (track == nullptr) return 0;
  std::int16_t shift = 0;
  if (IsTrue(track->Header.OctaveUp)) shift = 12;
  // Checked after OctaveUp, so it overrides it when both are set.
  if (IsTrue(track->Header.OctaveDown)) shift = -12;
  return shift;
}

std::int16_t GetVolume(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                       std::int16_t String) {
  const fl::Track* track = FindTrack(doc, Track);
  if (track == nullptr) return 0;
  // nearbyint in the default rounding mode rounds halves to even. At volume 50, 63.5 becomes 64.
  const double base = std::nearbyint(track->Header.Volume / 50.0 * 63.5);
  // Level by dynamic code: 0 mf, 1 f, 2 ff, 3 fff, 4 mp, 5 p, 6 pp, 7 ppp.
  static constexpr int kLevel[8] = {4, 5, 6, 7, 3, 2, 1, 0};
  const fl::Beat* beat = FindBeat(doc, Track, Bar, Beat);
  const Note* note = beat != nullptr && String >= 0 && String < kMaxStrings
                         ? &beat->Notes[static_cast<std::size_t>(String)]
                         : nullptr;
  int level = 0;
  if (note != nullptr && note->Volume >= 0 && note->Volume <= 7) level = kLevel[note->Volume];
  // Traces: volume 50 with mf (level 4) gives 64 + 36.29 = 100. With fff (level 7) it gives 64 +
  // 63.5 = 127.5, which rounds to 128 and is capped to 127.
  double velocity = std::nearbyint(base + level / 7.0 * 63.5);
  if (velocity > 127) velocity = 127;
  // A note that cannot be read counts as a ghost note: half the base.
  if (note == nullptr || IsTrue(note->Ghost)) velocity = std::nearbyint(velocity / 2);
  // The clamp keeps a large or negative track volume within int16_t.
  return static_cast<std::int16_t>(std::clamp(velocity, -32768.0, 32767.0));
}

bool IsTie(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat) {
  return AnyStringHas(doc, Track, Bar, Beat, &Note::Tie);
}

bool IsRing(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat) {
  return AnyStringHas(doc, Track, Bar, Beat, &Note::LetRing);
}

std::int16_t TrackWithMostStrumsOnBar(const Document& doc, std::int16_t Bar) {
  std::int16_t best = 0;
  int bestValue = 0;
  const std::size_t n = std::min<std::size_t>(doc.Tracks.size(), 32768);
  for (std::size_t t = 0; t < n; ++t) {
    const int count = playback::BeatCountOf(doc, static_cast<int>(t), Bar);
    // Bars that do not exist (-1) or are empty are skipped.
    if (count <= 0) continue;
    // The last beat index, not the count: a bar of one beat counts 0.
    if (count - 1 > bestValue) {
      bestValue = count - 1;
      best = static_cast<std::int16_t>(t);
    }
  }
  return best;
}

std::int16_t GetSignLocation(const Document& doc) { return HighestBarWith(doc, &BarInfo::Segno); }

std::int16_t GetCodaLocation(const Document& doc) { return HighestBarWith(doc, &BarInfo::Coda); }

std::string ReplaceText(std::string_view Text, std::string_view NewText, std::string_view OldText) {
  if (OldText.empty()) return std::string(Text);
  std::string out;
  out.reserve(Text.size());
  std::size_t at = 0;
  for (;;) {
    const std::size_t found = Text.find(OldText, at);
    if (found == std::string_view::npos) break;
    out.append(Text.substr(at, found - at));
    out.append(NewText);
    // Scanning resumes after the replaced text, so NewText is never rescanned. Replacing "a" by
    // "aa" ends.
    at = found + OldText.size();
  }
  out.append(Text.substr(at));
  return out;
}

std::int16_t GetBeatTempo(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat) {
  const fl::Beat* beat = FindBeat(doc, Track, Bar, Beat);
  if (beat == nullptr) return 0;
  std::string text = beat->Text;
  // The "t=" test is made with the blanks removed, so "t = 96" also matches. The stripping then
  // removes every "t", "=" and blank anywhere in the text.
  if (ReplaceText(text, "", " ").find("t=") != std::string::npos) {
    text = ReplaceText(text, "", "t");
    text = ReplaceText(text, "", "=");
    text = ReplaceText(text, "", " ");
  }
  if (!IsNumberAbove(std::string_view(text), 0)) return 0;
  const std::optional<double> value = common::ParseNumber(text);
  if (!value) return 0;
  // A value that RoundToInt16 does not yield, or one that rounds to 0 or less, gives 0.
  const std::optional<std::int16_t> tempo = RoundToInt16(*value);
  return tempo && *tempo > 0 ? *tempo : 0;
}

std::vector<std::int32_t> BeatTickStarts(const Document& doc, std::int16_t Track, std::int16_t Bar) {
  const fl::Bar* bar = playback::FindBar(doc, Track, Bar);
  if (bar == nullptr) return {};
  const auto& beats = bar->Beats();
  std::vector<std::int32_t> starts;
  starts.reserve(beats.size() + 1);
  std::int64_t sum = 0;
  std::int64_t previous = -1;
  for (std::size_t j = 0; j <= beats.size(); ++j) {
    // Rounds up the exact start. Three triplet eighths start at 0, 6 (5.33) and 11 (10.67), and
    // the bar ends at 16.
    std::int64_t start = (sum + kUnitsPerTick - 1) / kUnitsPerTick;
    // A zero-length beat, from an unknown duration code, would otherwise share a tick with the
    // beat before it.
    if (start <= previous) start = previous + 1;
    // Capped so an overlong bar cannot overflow int32_t.
    starts.push_back(static_cast<std::int32_t>(std::min<std::int64_t>(start, 0x7fffffff)));
    previous = start;
    if (j < beats.size()) sum += ExactLengthUnits(beats[j]);
  }
  return starts;
}

double BarSignatureLength(const Document& doc, std::int16_t Bar) {
  const BarInfo* info = playback::FindBarInfo(doc, Bar);
  if (info == nullptr) return 0;
  const std::int32_t n = info->TimeSigNumerator;
  const std::int32_t d = info->TimeSigDenominator;
  const bool denominatorOk = d == 1 || d == 2 || d == 4 || d == 8 || d == 16 || d == 32;
  if (n < 1 || n > 32 || !denominatorOk) return 0;
  // Always a whole number, since 64 / d is whole for the allowed denominators. For example, 3/4
  // gives 48 and 7/8 gives 56.
  return static_cast<double>(n) * 64.0 / static_cast<double>(d);
}

double BarPlayLength(const Document& doc, std::int16_t Bar) {
  double longest = BarSignatureLength(doc, Bar);
  for (std::size_t t = 0; t < doc.Tracks.size(); ++t) {
    const fl::Bar* bar = playback::FindBar(doc, static_cast<int>(t), Bar);
    if (bar == nullptr) continue;
    std::int64_t units = 0;
    // The exact sum is divided only once at the end, so tuplets add up without rounding. Twelve
    // triplet eighths give exactly 64.
    for (const Beat& beat : bar->Beats()) units += ExactLengthUnits(beat);
    longest = std::max(longest, static_cast<double>(units) / static_cast<double>(kUnitsPerTick));
  }
  return longest;
}

std::int32_t BarPlayTicks(const Document& doc, std::int16_t Bar) {
  auto longest = static_cast<std::int32_t>(std::ceil(BarSignatureLength(doc, Bar)));
  for (std::size_t t = 0; t < doc.Tracks.size(); ++t) {
    const std::vector<std::int32_t> starts = BeatTickStarts(doc, static_cast<std::int16_t>(t), Bar);
    // The last element is the bar's end on the tick grid, rounded up with each beat at least one
    // tick long.
    if (!starts.empty()) longest = std::max(longest, starts.back());
  }
  return longest;
}

}  // namespace fl
