#pragma once
// The two instrument panels below the document view: the virtual fretboard (a neck with the cursor
// track's strings, its capo and note labels) and the virtual piano (seven octaves with marks on the
// keys). Both show the notes of the shown beat (the cursor beat, or the beat being played), and as
// the display selector asks the next beat, the whole bar or a scale in a key; a click on either
// enters a note on the cursor beat, or takes it away when it is there already.
//
// The pictures behind them (three necks, one keyboard) are drawn here too, by code.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "document/document.h"
#include "document/editstate.h"
#include "render/canvas.h"
#include "tools/scales/scalefile.h"

namespace fl {

inline constexpr int kFretboardWidth = 492;
inline constexpr int kFretboardHeight = 50;
inline constexpr int kPianoWidth = 490;
inline constexpr int kPianoHeight = 50;
inline constexpr int kFretboardPictures = 3;

// The display selector's entries.
inline constexpr int kPanelThisChord = 0;
inline constexpr int kPanelChordAndNext = 1;
inline constexpr int kPanelEntireBar = 2;
inline constexpr int kPanelChordAndScale = 3;

// What the selectors and the playback say for one drawing of a panel.
struct PanelView {
  int Display = kPanelThisChord;
  std::string KeyText;  // the key selector's text ("A", "A#", …)
  int KeyOffset = 0;    // semitones of the key above E
  const ScaleDiagram* Scale = nullptr;  // the chosen scale; none when it cannot be read
  std::int16_t ShownBar = 0;   // the cursor's, or the bar being played
  std::int16_t ShownBeat = 0;
};

// Name of a MIDI note's pitch class: "C", "C#" or "Db", …; empty for a negative note.
std::string GetNoteName(int Note, bool UseFlats);
// Whether fret Fret of a string whose open pitch is OpenNote lies in the scale shifted KeyOffset
// semitones above E.
bool IsNoteInScale(const ScaleDiagram& Scale, int Fret, int OpenNote, int KeyOffset);

// The three neck pictures (0 tan wood, 1 dark grey, 2 light grey), filling a 492 × 50 canvas: nut,
// 27 fret wires, inlay dots.
void DrawFretboardPicture(Canvas& canvas, int Picture);
// The fretboard panel on its picture; StringColour is the string lines' colour.
void DrawFretboardPanel(Canvas& canvas, const Document& doc, std::int16_t Track, const PanelView& view,
                        int Picture, Colour StringColour);
// One note label: a 15 × 10 box with a border and text in Border on Fill, at fret position X, Y.
void DrawFretboardNoteLabel(Canvas& canvas, Colour Fill, Colour Border, const std::string& Text, int X, int Y);

// The keyboard picture, 490 × 50: 49 white keys of 10 pixels, black keys above them.
void DrawKeyboardPicture(Canvas& canvas);
void DrawPianoPanel(Canvas& canvas, const Document& doc, std::int16_t Track, const PanelView& view);

// The key geometry, for a pitch written as text.
int GetPianoKeyAt(double X, double Y);  // −700 when there is none
int GetPianoKeyX(const std::string& NoteText);
int GetPianoMarkerY(const std::string& NoteText);
int GetPianoMarkerHeight(const std::string& NoteText);
int GetPianoMarkerRight(const std::string& NoteText);
std::string GetBlackKeyNameAt(double X);
std::string GetWhiteKeyNameAt(double X);
int GetBlackKeyXAt(double X);  // −700 when no black key holds X
bool IsBlackKeyAt(double X);

// What a click on a panel does to the cursor beat: the string it writes and the fret text it leaves
// there (empty: the note is taken away). Nothing when the click enters nothing.
struct PanelEdit {
  std::int16_t String = 0;
  std::string Fret;
  bool operator==(const PanelEdit&) const = default;
};
// A click at (X, Y) on a fretboard of Width × Height.
std::optional<PanelEdit> FretboardClick(const Document& doc, const EditState& edit, double X, double Y, int Width,
                                        int Height);
std::optional<PanelEdit> PianoClick(const Document& doc, const EditState& edit, double X, double Y);

}  // namespace fl
