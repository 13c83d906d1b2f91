/*
 * Backs the Bar menu's time, key and repeat windows. BarsOfScope turns a scope into a bar span of
 * the cursor track, which the time and key apply functions walk. The repeat functions read and
 * write the cursor bar's BarInfo entry. The key helpers map list entries to key codes and back,
 * and the preview functions draw a staff with the entry's accidentals. ApplyTimeSignature and
 * ApplyKeySignature always ask for a relayout, even over an empty span; ApplyRepeatCount asks only
 * when the cursor bar has an entry.
 */
#include "dialogs/core/barsignatures.h"

#include <algorithm>

#include "document/access.h"
#include "document/songlists.h"
#include "document/truth.h"
#include "render/glyphs/clefs.h"
#include "render/glyphs/noteheads.h"

namespace fl {

const std::array<std::string_view, 15> kMajorKeyEntries = {
    "Cb (bbbbbbb)", "Gb (bbbbbb)", "Db (bbbbb)", "Ab (bbbb)",  "Eb (bbb)",   "Bb (bb)",     "F (b)",       "C ",
    "G (#)",        "D (##)",      "A (###)",    "E (####)",   "B (#####)",  "F# (######)", "C# (#######)"};
const std::array<std::string_view, 15> kMinorKeyEntries = {
    "Abm (bbbbbbb)", "Ebm (bbbbbb)", "Bbm (bbbbb)", "Fm (bbbb)",    "Cm (bbb)",     "Gm (bb)",      "Dm (b)",
    "Am ",           "Em (#)",       "Bm (##)",     "F#m (###)",    "C#m (####)",   "G#m (#####)",  "D#m (######)",
    "A#m (#######)"};

// An invalid cursor track, or one without bars, gives {0, -1}, which every loop below skips. For
// example, with last 9 and cursor 4: ThisBar gives {4,4}, FromThisBar {4,9} and AllBars {0,9}.
BarSpan BarsOfScope(const Document& doc, const EditState& edit, BarScope scope) {
  if (edit.CursorTrack < 0 || static_cast<std::size_t>(edit.CursorTrack) >= doc.Tracks.size() ||
      doc.Tracks[static_cast<std::size_t>(edit.CursorTrack)].Bars.empty()) {
    return {};
  }
  const std::int32_t last = NumberOfBars(doc, edit.CursorTrack);
  switch (scope) {
    case BarScope::ThisBar:
      // The min makes a cursor past the end give an empty span: cursor 12 with last 9 gives
      // {12,9}.
      return {edit.CursorBar, std::min<std::int32_t>(edit.CursorBar, last)};
    case BarScope::FromThisBar:
      return {edit.CursorBar, last};
    case BarScope::AllBars:
      return {0, last};
  }
  // Reached only for a scope value outside the enum.
  return {};
}

void ApplyTimeSignature(Document& doc, EditState& edit, std::int32_t Numerator, std::int32_t Denominator,
                        BarScope scope) {
  const BarSpan span = BarsOfScope(doc, edit, scope);
  // The span is also bounded by BarInfos, where the signature is stored per bar index. A negative
  // first bar starts at 0.
  const std::int32_t last = std::min<std::int32_t>(span.Last, static_cast<std::int32_t>(doc.BarInfos.size()) - 1);
  for (std::int32_t b = std::max<std::int32_t>(span.First, 0); b <= last; ++b) {
    SetTimeSignature(doc, edit.CursorTrack, static_cast<std::int16_t>(b), Numerator, Denominator);
  }
  edit.RelayoutNeeded = 1;
}

std::int16_t ProposedRepeatCount(const Document& doc, const EditState& edit) {
  if (edit.CursorBar < 0 || static_cast<std::size_t>(edit.CursorBar) >= doc.BarInfos.size()) return 1;
  const std::int16_t count = BarInfoAt(doc, edit.CursorBar).RepeatCount;
  // For example, a stored 0 opens as 1, and a stored 300 as 127.
  return std::clamp(count, kFewestRepeats, kMostRepeats);
}

void ApplyRepeatCount(Document& doc, EditState& edit, std::int16_t Count) {
  // An out-of-range cursor bar changes nothing and asks for no relayout; otherwise Count is stored
  // as given.
  if (edit.CursorBar < 0 || static_cast<std::size_t>(edit.CursorBar) >= doc.BarInfos.size()) return;
  BarInfoAt(doc, edit.CursorBar).RepeatCount = Count;
  edit.RelayoutNeeded = 1;
}

int KeyEntryOfBar(std::int32_t Key, bool KeyIsMinor) {
  // This inverts ApplyKeySignature's codes. Major Key -3 gives entry 4 (Eb), minor Key 15 gives
  // entry 7 (Am), and minor Key 0 gives -8, which is out of range and shows as 7.
  const std::int32_t entry = KeyIsMinor ? Key - 8 : Key + 7;
  return entry >= 0 && entry < kKeyEntries ? static_cast<int>(entry) : 7;
}

void ApplyKeySignature(Document& doc, EditState& edit, bool Minor, int Entry, BarScope scope) {
  const BarSpan span = BarsOfScope(doc, edit, scope);
  // For example, major entry 9 (D) stores Key 2, and minor entry 10 (F#m) stores Key 18.
  for (std::int32_t b = std::max<std::int32_t>(span.First, 0); b <= span.Last; ++b) {
    Bar& bar = BarAt(doc, edit.CursorTrack, static_cast<std::int16_t>(b));
    bar.KeyIsMinor() = ToTruth(Minor);
    bar.Key() = Minor ? Entry + 8 : Entry - 7;
  }
  edit.RelayoutNeeded = 1;
}

void DrawKeyPreviewBackground(Canvas& canvas) {
  constexpr Colour kBlack = 0;
  // White fills the whole canvas first, so a redraw leaves nothing of the previous preview.
  canvas.Line(0, 0, kKeyPreviewWidth - 1, kKeyPreviewHeight - 1, 0xFFFFFF, LineForm::FilledBox);
  for (int y = 15; y <= 43; y += 7) canvas.Line(2, y, kKeyPreviewWidth, y, kBlack);
  canvas.Line(2, 15, 2, 44, kBlack);
  // The clef stands at its height on the staff (top line row 15), as close to the staff's left
  // edge as it goes: the first accidental's place is column 21.
  DrawClef(canvas, 1, 15 - 8, kClefTreble, kBlack);
}

// For example, entry 4 draws 3 flats at the first three flat points, and entry 11 draws 4 sharps.
// Entry 7 and entries outside 0..14 draw nothing.
void DrawKeyPreviewAccidentals(Canvas& canvas, int Entry) {
  if (Entry >= 0 && Entry <= 6) {
    for (int k = 0; k < 7 - Entry; ++k) {
      DrawAccidental(canvas, kPreviewFlats[static_cast<std::size_t>(k)].X, kPreviewFlats[static_cast<std::size_t>(k)].Y,
                     kAccidentalFlat, 0);
    }
  } else if (Entry >= 8 && Entry <= 14) {
    for (int k = 0; k < Entry - 7; ++k) {
      DrawAccidental(canvas, kPreviewSharps[static_cast<std::size_t>(k)].X,
                     kPreviewSharps[static_cast<std::size_t>(k)].Y, kAccidentalSharp, 0);
    }
  }
}

}  // namespace fl
