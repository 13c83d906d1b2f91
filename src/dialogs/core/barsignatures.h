#pragma once
// The time signature, key signature and repeat count windows of the Bar menu.
//
// A time signature belongs to a bar index (BarInfos, shared by every track); a key signature to
// each track's own bars (Bar::Key, Bar::KeyIsMinor). Beats already in the bars are left as they
// are, even when a bar becomes under-full or over-full.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "document/document.h"
#include "document/editstate.h"
#include "render/canvas.h"

namespace fl {

// Which bars a signature goes to, counted from the cursor bar.
enum class BarScope : std::uint8_t {
  ThisBar,      // the cursor bar only
  FromThisBar,  // the cursor bar and every later bar
  AllBars,      // every bar of the song
};

// The first and last bar index of a scope in the cursor track; first > last when there is none.
struct BarSpan {
  std::int32_t First = 0;
  std::int32_t Last = -1;
};
BarSpan BarsOfScope(const Document& doc, const EditState& edit, BarScope scope);

// ---- time signature ----

// The entries of the numerator and denominator lists, and the entry each list falls back to when
// what is typed into it is no entry ("4").
inline constexpr int kNumeratorEntries = 32;  // "1" to "32"
inline constexpr std::array<std::int32_t, 6> kDenominatorEntries = {1, 2, 4, 8, 16, 32};
inline constexpr int kNumeratorFallback = 3;
inline constexpr int kDenominatorFallback = 2;

// Stores Numerator/Denominator in the BarInfos entries of the scope and asks for a relayout.
void ApplyTimeSignature(Document& doc, EditState& edit, std::int32_t Numerator, std::int32_t Denominator,
                        BarScope scope);

// ---- repeat count ----

// The counts the repeat window's box takes.
inline constexpr std::int16_t kFewestRepeats = 1;
inline constexpr std::int16_t kMostRepeats = 127;
// The count the repeat window opens with: the cursor bar's own, or 1 when it closes no repeat. A
// count the box cannot hold (a damaged file's) is brought into its range, so that OK never writes
// it back.
std::int16_t ProposedRepeatCount(const Document& doc, const EditState& edit);
// Stores the count as the cursor bar's closing repeat and asks for a relayout.
void ApplyRepeatCount(Document& doc, EditState& edit, std::int16_t Count);

// ---- key signature ----

// The fifteen keys of each list, from seven flats (entry 0) to seven sharps (entry 14); entries
// with the same index are relative keys. A major key's code is entry - 7, a minor key's entry + 8.
extern const std::array<std::string_view, 15> kMajorKeyEntries;
extern const std::array<std::string_view, 15> kMinorKeyEntries;
inline constexpr int kKeyEntries = 15;

// The entry a bar's key shows: for a major bar Key + 7, for a minor bar Key - 8. A code that no
// entry stands for (the window never writes one) shows the key without accidentals, C or Am.
int KeyEntryOfBar(std::int32_t Key, bool KeyIsMinor);

// Stores the key of entry Entry of the major or minor list in the cursor track's bars of the scope
// and asks for a relayout. The other tracks keep their keys.
void ApplyKeySignature(Document& doc, EditState& edit, bool Minor, int Entry, BarScope scope);

// The preview of the key list's entry: a treble clef on a five-line staff (lines at y = 15, 22,
// 29, 36 and 43, closed on the left at x = 2) with the entry's flats or sharps, in black, on a
// 76 x 58 canvas.
inline constexpr int kKeyPreviewWidth = 76;
inline constexpr int kKeyPreviewHeight = 58;
void DrawKeyPreviewBackground(Canvas& canvas);
// Only the accidentals, at the places of the tables below, in order: 7 - Entry flats for entries
// 0 to 6, Entry - 7 sharps for entries 8 to 14, none for any other entry.
void DrawKeyPreviewAccidentals(Canvas& canvas, int Entry);
struct PreviewPoint {
  int X;
  int Y;
};
inline constexpr std::array<PreviewPoint, 7> kPreviewFlats = {
    {{23, 22}, {25, 12}, {28, 26}, {30, 15}, {33, 29}, {35, 20}, {38, 33}}};
inline constexpr std::array<PreviewPoint, 7> kPreviewSharps = {
    {{21, 8}, {25, 18}, {29, 3}, {33, 13}, {37, 24}, {41, 10}, {45, 22}}};

}  // namespace fl
