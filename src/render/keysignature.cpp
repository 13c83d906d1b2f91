#include "render/keysignature.h"

#include <array>
#include <cstddef>
#include <cstdlib>

#include "document/access.h"
#include "render/glyphs/noteheads.h"

namespace fl {

namespace {

// Where each accidental of a signature goes, from the bar's left edge and the staff's top line, in
// the order the signature adds them. The places follow the staff (a sharp's reference stands 7 to 9
// pixels above its note's place, a flat's 5.5 to 7), not a formula.
struct Place {
  int DX, DY;
};
constexpr std::array<Place, 7> kSharpPlaces = {{{21, -7}, {25, 3}, {29, -12}, {33, -2}, {37, 9}, {41, -5}, {45, 7}}};
constexpr std::array<Place, 7> kFlatPlaces = {{{23, 7}, {25, -3}, {28, 11}, {30, 0}, {33, 14}, {35, 5}, {38, 18}}};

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
                      std::int16_t Track) {
  const int count = KeySignatureCount(BarAt(context.Doc, Track, Bar).Key());
  if (count == 0) return;
  const Colour colour = static_cast<Colour>(context.Doc.Info.LineColor);
  const auto& places = count > 0 ? kSharpPlaces : kFlatPlaces;
  const int kind = count > 0 ? kAccidentalSharp : kAccidentalFlat;
  for (int i = 0; i < std::abs(count); ++i) {
    const Place& p = places[static_cast<std::size_t>(i)];
    DrawAccidental(canvas, X + p.DX, Y + p.DY, kind, colour);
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
