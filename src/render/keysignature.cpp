#include "render/keysignature.h"

#include <array>
#include <cstddef>
#include <cstdlib>

#include "document/access.h"
#include "render/glyphs/noteheads.h"

namespace fl {

namespace {

// The rows of a signature's accidentals on the treble staff, from its top line, in the order the
// signature adds them (F C G D A E B for the sharps, B E A D G C F for the flats): each glyph's top,
// so that a sharp's middle and a flat's bowl stand on their note's line or space. On the bass staff
// every one stands a third (7 rows) lower.
constexpr std::array<int, 7> kSharpRows = {-7, 3, -12, -2, 9, -5, 7};
constexpr std::array<int, 7> kFlatRows = {7, -3, 11, 0, 14, 5, 18};
constexpr int kBassShift = 7;
// One column per accidental: a sharp is 5 columns wide, a flat 4, and a column of space between.
constexpr int kSharpStep = 7;
constexpr int kFlatStep = 6;

// One below each altered note, in the order the signature adds them: F C G D A E B for the sharps;
// A D G C F A# D# below B♭ E♭ A♭ D♭ G♭ C♭ F♭ for the flats.
constexpr std::array<int, 7> kSharpReferences = {65, 60, 67, 62, 57, 64, 59};
constexpr std::array<int, 7> kFlatReferences = {57, 62, 55, 60, 53, 58, 51};

const Bar* FindBar(const Document& doc, std::int16_t Track, std::int16_t Bar) {
  if (Track < 0 || static_cast<std::size_t>(Track) >= doc.Tracks.size()) return nullptr;
  const auto& bars = doc.Tracks[static_cast<std::size_t>(Track)].Bars;
  if (Bar < 0 || static_cast<std::size_t>(Bar) >= bars.size()) return nullptr;
  return &bars[static_cast<std::size_t>(Bar)];
}

}  // namespace

int KeySignatureCount(std::int32_t Key) {
  if (Key >= -7 && Key <= 7) return Key;
  if (Key >= 8 && Key <= 22) return Key - 15;
  return 0;
}

void DrawKeySignature(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Bar,
                      std::int16_t Track, bool IsTreble) {
  const int count = KeySignatureCount(BarAt(context.Doc, Track, Bar).Key());
  if (count == 0) return;
  const Colour colour = static_cast<Colour>(context.Doc.Info.LineColor);
  const auto& rows = count > 0 ? kSharpRows : kFlatRows;
  const int step = count > 0 ? kSharpStep : kFlatStep;
  const int kind = count > 0 ? kAccidentalSharp : kAccidentalFlat;
  const int shift = IsTreble ? 0 : kBassShift;
  for (int i = 0; i < std::abs(count); ++i) {
    DrawAccidental(canvas, X + step * i, Y + rows[static_cast<std::size_t>(i)] + shift, kind, colour);
  }
}

bool KeyUsesFlats(const Document& doc, std::int16_t Track, std::int16_t Bar) {
  const fl::Bar* bar = FindBar(doc, Track, Bar);
  return bar && KeySignatureCount(bar->Key()) < 0;
}

bool IsSameNoteName(int Note, int Reference) {
  const int distance = Note - Reference;
  return distance % 12 == 0 && std::abs(distance) <= 120;
}

bool IsNoteInKeySignature(const Document& doc, int Note, std::int16_t Bar, std::int16_t Track) {
  const fl::Bar* bar = FindBar(doc, Track, Bar);
  if (!bar) return false;
  const int count = KeySignatureCount(bar->Key());
  const auto& references = count > 0 ? kSharpReferences : kFlatReferences;
  for (int i = 0; i < std::abs(count); ++i) {
    if (IsSameNoteName(Note, references[static_cast<std::size_t>(i)])) return true;
  }
  return false;
}

}  // namespace fl
