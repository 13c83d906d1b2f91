// The beat record of an FL4 document: what each string plays, its dynamic and its effect, the
// beat's length, stroke, effect, text and rhythm. The old format numbers most of these values
// differently from the song; the tables below translate them.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/windows1252.h"
#include "document/access.h"
#include "exchange/legacylines.h"
#include "exchange/legacyreader.h"

namespace fl {

namespace legacy {
namespace {

// Volume lines count the dynamics from loudest to softest.
constexpr std::array<double, 8> kVolumeLineValues = {0, 1, 2, 3, 4, 5, 6, 7};
constexpr std::array<std::int32_t, 8> kVolumeOfLineValue = {3, 2, 1, 0, 4, 5, 6, 7};  // fff ff f mf mp p pp ppp

// Duration lines count from the sixty-fourth: code d is the song's duration 6 - d.
constexpr std::array<double, 7> kDurationLineValues = {0, 1, 2, 3, 4, 5, 6};
constexpr std::array<double, 3> kStrokeLineValues = {0, 1, 2};  // none, up, down: as the song
constexpr std::array<double, 2> kRhythmLineValues = {1, 2};     // triplet, dotted

// The bend codes: "9" to "e" bend by a half tone to three tones, "f" to "k" the same with the
// other drawn shape.
constexpr std::string_view kBendCodes = "9abcdefghijk";
constexpr std::int32_t kBendCodesPerShape = 6;
constexpr std::int32_t kSecondBendShape = 3;

constexpr std::int32_t kTechniqueStaccato = 1;
constexpr std::int32_t kTechniqueLegatoSlide = 8;
constexpr std::int32_t kTechniqueHammerOn = 11;
constexpr std::int32_t kHarmonicNatural = 1;
constexpr std::int32_t kHarmonicArtificial = 4;

Beat* FindBeat(Document& doc, std::int16_t t, std::int16_t b, std::int16_t k) {
  if (t < 0 || static_cast<std::size_t>(t) >= doc.Tracks.size()) return nullptr;
  std::vector<Bar>& bars = doc.Tracks[static_cast<std::size_t>(t)].Bars;
  if (b < 0 || static_cast<std::size_t>(b) >= bars.size()) return nullptr;
  Bar& bar = bars[static_cast<std::size_t>(b)];
  if (k < 0 || static_cast<std::size_t>(k) >= std::as_const(bar).Beats().size()) return nullptr;
  return &bar.Beats()[static_cast<std::size_t>(k)];
}

// An effect-code line: the whole line, exactly as it stands, is the code.
void ApplyEffectCode(std::string_view code, Document& doc, Beat& beat, std::int16_t t, std::int16_t b,
                     std::int16_t k, std::int16_t s) {
  Note& note = beat.Notes[static_cast<std::size_t>(s)];
  if (code.empty()) {
    note.Technique = 0;
  } else if (code.size() != 1) {
    return;
  } else if (const std::size_t bend = kBendCodes.find(code[0]); bend != std::string_view::npos) {
    const auto step = static_cast<std::int32_t>(bend) % kBendCodesPerShape;
    const std::int32_t shape = static_cast<std::int32_t>(bend) < kBendCodesPerShape ? 0 : kSecondBendShape;
    const std::int32_t amount = 2 * step + 1;
    note.HasBend = kTrue;
    SetLegacyNoteField(doc, t, b, k, s, static_cast<std::int16_t>(amount + 1), shape, amount);
  } else if (code[0] == '8') {
    note.Technique = kTechniqueHammerOn;
  } else if (code[0] == 'l') {
    note.Technique = kTechniqueLegatoSlide;
  } else if (code[0] == 'm') {
    note.Technique = kTechniqueStaccato;
  } else if (code[0] == 'n') {
    note.Harmonic = kHarmonicArtificial;
  } else if (code[0] == 'o') {
    note.Harmonic = kHarmonicNatural;
  }
}

// The tremolo-bar dip of beat code "5": a V from 0 down to two half steps at the middle point and
// back up to 0.
void SetTremoloDip(Beat& beat) {
  const std::int16_t depth = 4;
  TremoloBar& bar = beat.TremoloBar.mut();
  for (int j = 0; j < kTremoloBarPoints; ++j) {
    double v = j < 12 ? (j / 12.0) * depth : ((24 - j) / 12.0) * depth;
    v = v / 2;
    v = -v;
    bar.Curve[static_cast<std::size_t>(j)] = v;
  }
  beat.HasTremoloBar = kTrue;
  bar.Shape = 1;
  bar.Depth = std::string("1");  // a move: GCC 12 warns falsely (-Wrestrict) on assigning the literal
}

// The beat code line: one effect for the whole beat, the whole line exactly as it stands.
void ApplyBeatCode(std::string_view code, Beat& beat) {
  // The old codes of the chord techniques, by the song's value: 1 vibrato, 2 wide vibrato,
  // 4 tapping, 5 slapping, 6 popping, 7 fade in. Palm mute (3) has no code.
  struct ChordCode {
    std::string_view Code;
    std::int32_t Technique;
  };
  static constexpr ChordCode kChordCodes[] = {{"", 0}, {"1", 7}, {"2", 4}, {"3", 5}, {"4", 6}, {"6", 1}, {"7", 2}};
  for (const ChordCode& c : kChordCodes) {
    if (code == c.Code) {
      beat.ChordTechnique = static_cast<ChordTechniqueCode>(c.Technique);
      return;
    }
  }
  if (code == "0") {
    for (Note& note : beat.Notes) note.LetRing = kTrue;
  } else if (code == "22") {
    for (Note& note : beat.Notes) note.Tie = kTrue;
  } else if (code == "5") {
    SetTremoloDip(beat);
  }
}

}  // namespace

void ReadBeatRecord(LineSource& lines, Document& doc, std::int16_t t, std::int16_t b, std::int16_t k) {
  Beat* beat = FindBeat(doc, t, b, k);
  // The next line, or nothing: for a beat that does not exist and past the end of the file.
  const auto next = [&]() -> std::optional<std::string_view> {
    if (!lines.Next() || beat == nullptr) return std::nullopt;
    return lines.Line();
  };
  // Lines 1-7: what each string plays. A line with a capital D is not a note (the old editor's
  // mark for a string it did not store) and leaves the string as it was.
  for (std::size_t s = 0; s < kMaxStrings; ++s) {
    const auto line = next();
    if (line && line->find('D') == std::string_view::npos) beat->Notes[s].Fret = Windows1252ToUtf8(*line);
  }
  // Lines 8-14: the dynamic of each string.
  for (std::size_t s = 0; s < kMaxStrings; ++s) {
    if (const auto line = next()) {
      Compared(*line, kVolumeLineValues, [&](std::size_t i) { beat->Notes[s].Volume = kVolumeOfLineValue[i]; });
    }
  }
  // Lines 15-21: the effect of each string.
  for (std::int16_t s = 0; s < kMaxStrings; ++s) {
    if (const auto line = next()) ApplyEffectCode(*line, doc, *beat, t, b, k, s);
  }
  // Line 22: the length.
  if (const auto line = next()) {
    Compared(*line, kDurationLineValues, [&](std::size_t i) { beat->Duration = 6 - static_cast<std::int32_t>(i); });
  }
  // Line 23: the stroke.
  if (const auto line = next()) {
    Compared(*line, kStrokeLineValues, [&](std::size_t i) { beat->Stroke = static_cast<StrokeDirection>(i); });
  }
  // Line 24: the beat's own effect.
  if (const auto line = next()) ApplyBeatCode(*line, *beat);
  // Line 25: the text over the beat.
  if (const auto line = next()) beat->Text = Windows1252ToUtf8(*line);
  // Line 26: triplet or dotted. The line only ever sets these flags.
  if (const auto line = next()) {
    Compared(*line, kRhythmLineValues, [&](std::size_t i) {
      if (i == 0) {
        beat->IsTuplet = kTrue;
        beat->TupletKind = 0;
      } else {
        beat->Dotted = kTrue;
      }
    });
  }
}

}  // namespace legacy

void SetLegacyNoteField(Document& doc, std::int16_t TrackIndex, std::int16_t BarIndex, std::int16_t BeatIndex,
                        std::int16_t StringIndex, std::int16_t Peak, std::int32_t Shape, std::int32_t Amount) {
  Beat& beat = MutableBeatAt(doc, TrackIndex, BarIndex, BeatIndex);
  CheckStringIndex(StringIndex);
  Bend& bend = beat.Notes[static_cast<std::size_t>(StringIndex)].Bend.mut();
  bend.Shape = Shape;
  bend.Amount = Amount;
  for (int i = 0; i <= 12; ++i) bend.Curve[static_cast<std::size_t>(i)] = (i / 12.0) * Peak;
  for (int i = 12; i < kBendPoints; ++i) bend.Curve[static_cast<std::size_t>(i)] = Peak;
}

}  // namespace fl
