/*
 * Draws the fretboard and piano panels for one track and turns clicks on them into note edits for
 * the cursor beat. Both drawers follow the same path. They paint the picture, then the labels or
 * marks for the scale, the whole bar or the next beat as PanelView.Display picks. Last comes the
 * shown beat, clamped into the track, so its highlighted marks lie on top. A string's pitch is its
 * default note plus the track's tuning offset, and a fret text counts only when it parses as a
 * number. The capo is added when drawing and taken off when a click is read back, and the piano's
 * marks reuse its text-taking key-geometry helpers.
 */
#include "mainwindow/core/panels.h"

#include <algorithm>
#include <cmath>

#include "common/helpers.h"
#include "document/access.h"
#include "document/numbers.h"
#include "document/songlists.h"
#include "document/stringnotes.h"
#include "render/keysignature.h"

namespace fl {

namespace {

// Packs red into the low byte, green into the next and blue above it, so Rgb(255, 255, 142) is
// 0x8EFFFF.
constexpr Colour Rgb(int r, int g, int b) {
  return static_cast<Colour>(r) | (static_cast<Colour>(g) << 8) | (static_cast<Colour>(b) << 16);
}

// Fill of the shown beat's labels and border of a scale's root labels; kOtherFill fills every
// other label.
constexpr Colour kShownFill = Rgb(255, 255, 142);
constexpr Colour kOtherFill = Rgb(55, 55, 55);
constexpr Colour kWhite = 0xFFFFFF;

// Rounds under the current rounding mode; in the default mode halves go to the even neighbour, so
// 2.5 gives 2 and 3.5 gives 4.
int CInt(double v) { return static_cast<int>(std::nearbyint(v)); }

// The open pitch of string s: its default note (0 when GetDefaultStringNote has none) plus the
// track's tuning offset for that string.
int OpenNote(const Track& t, int s) {
  return GetDefaultStringNote(static_cast<std::int16_t>(s)).value_or(0) + t.Header.TuningOffset[static_cast<std::size_t>(s)];
}

// The fret of a note text, or nothing for an empty text, a dead note or a hit symbol.
std::optional<double> FretOf(const std::string& text) { return ParseNumber(text); }

// The header's string count held to 0..kMaxStrings, so a negative or oversized value cannot drive
// the per-string loops past that range.
int StringsOf(const Track& t) { return std::clamp<int>(t.Header.StringCount, 0, kMaxStrings); }

// The beat after (Bar, Beat) for "This Chord & Next": the next beat of the bar, else beat 0 of the
// next bar, none on the song's last beat.
bool NextBeat(const Document& doc, std::int16_t Track, std::int16_t& Bar, std::int16_t& Beat) {
  // NumberOfBeats and NumberOfBars are used as the index of the last beat and bar, not as counts,
  // so a beat below the last simply steps on.
  if (Beat < NumberOfBeats(doc, Track, Bar)) {
    ++Beat;
    return true;
  }
  if (Bar < NumberOfBars(doc, Track)) {
    ++Bar;
    Beat = 0;
    return true;
  }
  return false;
}

// The bar is pulled back to the track's last bar first and only then the beat to that bar's last
// beat, since the beat limit depends on the bar.
void ClampShown(const Document& doc, std::int16_t Track, std::int16_t& Bar, std::int16_t& Beat) {
  const auto lastBar = static_cast<std::int16_t>(NumberOfBars(doc, Track));
  if (Bar > lastBar) Bar = lastBar;
  const std::int16_t lastBeat = NumberOfBeats(doc, Track, Bar);
  if (Beat > lastBeat) Beat = lastBeat;
}

// Per pitch class from C: the white key's place in the octave (0..6), or -1 for a black class.
constexpr int kWhiteIndexOf[12] = {0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6};
// Per pitch class: for a black class, the place of the white key just below it (C# over C gives
// 0), else -1.
constexpr int kBlackBelow[12] = {-1, 0, -1, 1, -1, -1, 3, -1, 4, -1, 5, -1};

// Nothing for a non-number; -1 for a fraction or a value beyond ±1e9, which keeps the int cast in
// range; else the whole value. For example "60.5" gives -1.
std::optional<int> WholePitch(const std::string& text) {
  const auto v = ParseNumber(text);
  if (!v) return std::nullopt;
  if (*v != std::floor(*v) || *v < -1e9 || *v > 1e9) return -1;  // numeric but not a key
  return static_cast<int>(*v);
}

// Black only inside the drawn keys 12..95. For example, 61 has class (61 - 12) % 12 = 1, which
// kBlackBelow marks black.
bool IsBlackPitch(int p) { return p >= 13 && p <= 94 && kBlackBelow[(p - 12) % 12] >= 0; }

}  // namespace

// The class is Note % 12, so 61 gives "C#", or "Db" with UseFlats, and every octave of a class
// names alike.
std::string GetNoteName(int Note, bool UseFlats) {
  if (Note < 0) return "";
  static const std::array<std::string, 12> kSharps = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  static const std::array<std::string, 12> kFlats = {"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"};
  const auto pc = static_cast<std::size_t>(Note % 12);
  return UseFlats ? kFlats[pc] : kSharps[pc];
}

// Moves the fretted pitch down by the key, t = OpenNote + Fret - KeyOffset, then looks for a
// marked cell (row k, string s) whose pitch Tunings[s] + k IsSameNoteName accepts for t. The first
// match ends the search. For example, open 40, fret 5 and offset 5 give t = 40.
bool IsNoteInScale(const ScaleDiagram& Scale, int Fret, int OpenNote, int KeyOffset) {
  const int t = OpenNote + Fret - KeyOffset;
  const int strings = std::clamp<int>(Scale.Strings, 0, 7);
  for (int k = 0; k <= 6; ++k) {
    for (int s = 0; s < strings; ++s) {
      if (Scale.Values[static_cast<std::size_t>(k)][static_cast<std::size_t>(s)] &&
          IsSameNoteName(Scale.Tunings[static_cast<std::size_t>(s)] + k, t)) {
        return true;
      }
    }
  }
  return false;
}

// ---- fretboard ----

void DrawFretboardPicture(Canvas& canvas, int Picture) {
  struct Look {
    Colour Board, Wire, Dot;
  };
  static constexpr Look kLooks[kFretboardPictures] = {
      {Rgb(207, 185, 118), Rgb(55, 50, 35), Rgb(103, 89, 48)},
      {Rgb(56, 56, 56), Rgb(239, 239, 239), Rgb(192, 192, 192)},
      {Rgb(199, 199, 199), Rgb(16, 16, 16), Rgb(63, 63, 63)}};
  // Left x of each two-pixel fret wire; entry fret - 1 is the right edge of that fret's space, and
  // 27 entries cover frets 1..27.
  static constexpr int kWires[27] = {23,  43,  62,  81,  99,  116, 134, 151, 169, 187, 205, 223, 241, 259,
                                     277, 295, 312, 330, 347, 365, 383, 401, 418, 436, 454, 472, 490};
  // Picture indices outside 0..2 fall to the nearest end.
  const Look& look = kLooks[std::clamp(Picture, 0, kFretboardPictures - 1)];
  const int h = kFretboardHeight - 1;
  canvas.Line(0, 0, kFretboardWidth - 1, h, look.Board, LineForm::FilledBox);
  canvas.Line(3, 0, 5, h, look.Wire, LineForm::FilledBox);
  for (int x : kWires) canvas.Line(x, 0, x + 1, h, look.Wire, LineForm::FilledBox);
  // A dot six pixels round: four pixels wide on its first and last row, six between.
  auto dot = [&](int fret, int top) {
    // A fret's space runs from two pixels past the wire before it (x 6, past the nut, for fret 1)
    // to its own wire. Fret 3 gives left 45, right 62 and centre 53, so its dot spans x 50..55.
    const int left = fret == 1 ? 6 : kWires[fret - 2] + 2;
    const int centre = (left + kWires[fret - 1]) / 2;
    canvas.Line(centre - 2, top, centre + 1, top + 5, look.Dot, LineForm::FilledBox);
    canvas.Line(centre - 3, top + 1, centre + 2, top + 4, look.Dot, LineForm::FilledBox);
  };
  // Single dots sit mid-height, on rows 22..27 of 50; frets 12 and 24 get a pair, at rows 12 and
  // 32.
  for (int fret : {3, 5, 7, 9, 15, 17, 19, 21, 27}) dot(fret, 22);
  for (int fret : {12, 24}) {
    dot(fret, 12);
    dot(fret, 32);
  }
}

// The border box spans X - 1..X + 13 by Y - 5..Y + 4, the fill is inset one pixel, and the text
// starts at (X, Y - 5) in the border colour.
void DrawFretboardNoteLabel(Canvas& canvas, Colour Fill, Colour Border, const std::string& Text, int X, int Y) {
  canvas.Line(X - 1, Y - 5, X + 13, Y + 4, Border, LineForm::FilledBox);
  canvas.Line(X, Y - 4, X + 12, Y + 3, Fill, LineForm::FilledBox);
  SetFont(canvas, false, false, "Small Fonts", 6, false, Border);
  SetCurrentXY(canvas, X, Y - 5);
  canvas.Print(Text);
}

void DrawFretboardPanel(Canvas& canvas, const Document& doc, std::int16_t Track, const PanelView& view,
                        int Picture, Colour StringColour) {
  DrawFretboardPicture(canvas, Picture);
  const fl::Track& t = TrackAt(doc, Track);
  const int W = canvas.ScaleWidth(), H = canvas.ScaleHeight();
  const int N = StringsOf(t);
  // With no strings only the picture is drawn, which also keeps H / N from dividing by zero.
  if (N == 0) return;
  // String spacing, rounded: 50 pixels over 6 strings gives 8, so the lines lie at y 3, 11, …, 43
  // and the labels' y is two pixels below each line.
  const int Sp = CInt(static_cast<double>(H) / N);
  for (int s = 0; s < N; ++s) canvas.Line(0, Sp * s + 3, W + 4, Sp * s + 3, StringColour, LineForm::FilledBox);
  // The capo bar uses (W - 50) / 24 per fret, unlike the labels' (W - 65) / 24. With W 492 and
  // capo 2 it is centred on x 37, drawn black over seven pixels.
  const int capoX = CInt((W - 65 + 15) / 24.0 * t.Header.Capo);
  canvas.Line(capoX - 3, 0, capoX + 3, H, 0, LineForm::FilledBox);

  // Label step per fret: with W 492 it is 427 / 24 ≈ 17.8 pixels, and a label's x is that step
  // times the fret, less 3.
  const double d = (W - 65) / 24.0;
  auto label = [&](Colour fill, Colour border, const std::string& text, double fret, int s) {
    DrawFretboardNoteLabel(canvas, fill, border, text, CInt(d * fret - 3), Sp * s + 5);
  };
  std::int16_t bar = view.ShownBar, beat = view.ShownBeat;
  // Sharps or flats come from the key at the shown bar as given, before ClampShown.
  const bool flats = KeyUsesFlats(doc, Track, bar);
  // The labels of one beat's numeric frets, the capo added.
  auto beatLabels = [&](std::int16_t b, std::int16_t n, Colour fill, Colour border) {
    const Beat& shown = BeatAt(doc, Track, b, n);
    for (int s = 0; s < N; ++s) {
      const auto fret = FretOf(shown.Notes[static_cast<std::size_t>(s)].Fret);
      if (!fret) continue;
      const double f = *fret + t.Header.Capo;
      label(fill, border, GetNoteName(CInt(OpenNote(t, s) + f), flats), f, s);
    }
  };

  // Scale mode marks frets 0..29 on as many rows as the scale has strings (clamped to 7), without
  // the capo. A label whose sharp name equals KeyText is the root and gets the kShownFill border.
  if (view.Display == kPanelChordAndScale) {
    // Without a readable scale the panel keeps its strings and capo only.
    if (view.Scale == nullptr) return;
    const int strings = std::clamp<int>(view.Scale->Strings, 0, 7);
    for (int f = 0; f <= 29; ++f) {
      for (int s = 0; s < strings; ++s) {
        const int open = OpenNote(t, s);
        if (!IsNoteInScale(*view.Scale, f, open, view.KeyOffset)) continue;
        const int p = open + f;
        const bool root = GetNoteName(p, false) == view.KeyText;
        label(kOtherFill, root ? kShownFill : kWhite, GetNoteName(p, flats), f, s);
      }
    }
  }
  // The whole bar, shown beat included; that beat's labels are painted again below in kShownFill.
  if (view.Display == kPanelEntireBar) {
    const std::int16_t last = NumberOfBeats(doc, Track, bar);
    for (std::int16_t b = 0; b <= last; ++b) beatLabels(bar, b, kOtherFill, kWhite);
  }
  if (view.Display == kPanelChordAndNext) {
    std::int16_t nextBar = bar, nextBeat = beat;
    // On the song's last beat there is no next beat, and only the shown beat is drawn.
    if (NextBeat(doc, Track, nextBar, nextBeat)) beatLabels(nextBar, nextBeat, kOtherFill, kWhite);
  }
  // Drawn last so the shown beat's labels lie over any other label at the same fret and string.
  try {
    ClampShown(doc, Track, bar, beat);
    beatLabels(bar, beat, kShownFill, 0);
  } catch (const std::exception&) {
    // The shown beat's labels end quietly.
  }
}

// Reverses the label placement. The fret is X over the fret step, rounded, less the capo and held
// to 0..29, and the string is Y over the spacing, rounded and held to the track's strings. For
// example, with Width 492, Height 50, six strings and capo 2, a click at (90, 20) gives fret 3 on
// string 2. The edit writes "3" there, or an empty text when the note text is already exactly "3";
// the match is by text, so "03" is replaced by "3".
std::optional<PanelEdit> FretboardClick(const Document& doc, const EditState& edit, double X, double Y, int Width,
                                        int Height) {
  const Track& t = TrackAt(doc, edit.CursorTrack);
  const int N = StringsOf(t);
  if (N == 0) return std::nullopt;
  const double d = (Width - 65) / 24.0;
  int fret = CInt(X / d) - t.Header.Capo;
  int string = CInt(Y / (static_cast<double>(Height) / N));
  string = std::clamp(string, 0, N - 1);
  fret = std::clamp(fret, 0, 29);
  const Beat& beat = BeatAt(doc, edit.CursorTrack, edit.CursorBar, edit.CursorBeat);
  const std::string text = std::to_string(fret);
  const std::string& now = beat.Notes[static_cast<std::size_t>(string)].Fret;
  return PanelEdit{static_cast<std::int16_t>(string), now == text ? std::string() : text};
}

// ---- piano ----

int GetPianoKeyAt(double X, double Y) {
  // Whole 70-pixel octaves are taken off X first; a negative X keeps octave 0 and finds no key.
  int o = 0;
  while (X >= 70) {
    X -= 70;
    ++o;
  }
  auto white = [&]() -> int {
    static constexpr int kWhite[7] = {12, 14, 16, 17, 19, 21, 23};
    for (int i = 0; i < 7; ++i) {
      if (X >= 10 * i && X < 10 * i + 10) return kWhite[i];
    }
    return -1;
  };
  int found = -1;
  // Past y 37, the black keys' bottom, only white keys lie; above it a black key spanning X wins,
  // else the white key under it.
  if (Y > 37) {
    found = white();
  } else {
    static constexpr int kBlackLeft[5] = {6, 16, 36, 46, 56};
    static constexpr int kBlack[5] = {13, 15, 18, 20, 22};
    for (int i = 0; i < 5 && found < 0; ++i) {
      if (X >= kBlackLeft[i] && X < kBlackLeft[i] + 6) found = kBlack[i];
    }
    if (found < 0) found = white();
  }
  // White C of octave 0 is 12, so X 150 with Y 10 gives octave 2, black key 13 and result 37; with
  // no key the result is -700.
  return found < 0 ? -700 : 12 * o + found;
}

int GetPianoKeyX(const std::string& NoteText) {
  const auto p = WholePitch(NoteText);
  if (!p) return -1000;
  // Pitches outside the drawn keys 12..95, including the -1 that WholePitch gives a fraction, go
  // to x 0; a non-number goes to -1000.
  if (*p < 12 || *p > 95) return 0;
  const int octave = (*p - 12) / 12, pc = (*p - 12) % 12;
  // White keys sit 10 pixels apart and black ones 6 past the white key below, so "60" gives 70 · 4
  // = 280 and "61" gives 286.
  if (kWhiteIndexOf[pc] >= 0) return 70 * octave + 10 * kWhiteIndexOf[pc];
  return 70 * octave + 10 * kBlackBelow[pc] + 6;
}

int GetPianoMarkerY(const std::string& NoteText) {
  const auto p = WholePitch(NoteText);
  if (!p) return -1000;
  return IsBlackPitch(*p) ? 3 : 38;
}

// Black marks are tall and narrow (height 34, right 4), white ones short and wider (8, 7); a
// non-number gets 1.
int GetPianoMarkerHeight(const std::string& NoteText) {
  const auto p = WholePitch(NoteText);
  if (!p) return 1;
  return IsBlackPitch(*p) ? 34 : 8;
}

int GetPianoMarkerRight(const std::string& NoteText) {
  const auto p = WholePitch(NoteText);
  if (!p) return 1;
  return IsBlackPitch(*p) ? 4 : 7;
}

namespace {
// Takes whole 70-pixel octaves off X in place and returns how many were taken; a negative X is
// left as it is, with 0.
int OctavesOf(double& X) {
  int o = 0;
  while (X >= 70) {
    X -= 70;
    ++o;
  }
  return o;
}
constexpr double kBlackLefts[5] = {6, 16, 36, 46, 56};
}  // namespace

// Only a black key whose 6-pixel span within the octave holds X counts; anywhere else, white keys
// included, the name is empty.
std::string GetBlackKeyNameAt(double X) {
  OctavesOf(X);
  static constexpr const char* kNames[5] = {"C#", "D#", "F#", "G#", "A#"};
  for (int i = 0; i < 5; ++i) {
    if (X >= kBlackLefts[i] && X < kBlackLefts[i] + 6) return kNames[i];
  }
  return "";
}

std::string GetWhiteKeyNameAt(double X) {
  OctavesOf(X);
  if (X < 0) return "";
  static constexpr const char* kNames[7] = {"C", "D", "E", "F", "G", "A", "B"};
  // Ten pixels per white key; after the octaves are taken off, X is below 70.
  const int i = std::min(static_cast<int>(X / 10), 6);
  return kNames[i];
}

// The left edge of the black key under X, in whole-keyboard pixels: X 150 gives 70 · 2 + 6 = 146.
int GetBlackKeyXAt(double X) {
  const int o = OctavesOf(X);
  for (double left : kBlackLefts) {
    if (X >= left && X < left + 6) return 70 * o + static_cast<int>(left);
  }
  return -700;
}

bool IsBlackKeyAt(double X) { return !GetBlackKeyNameAt(X).empty(); }

// Fills the frame grey, then draws 49 white keys of 9 pixels, each with a shaded foot and a
// separator. The 35 black keys go over them, each a light left edge and a dark body down to y 37.
void DrawKeyboardPicture(Canvas& canvas) {
  constexpr Colour kFrame = Rgb(128, 128, 128), kKey = Rgb(255, 255, 255), kShade = Rgb(192, 192, 192);
  constexpr Colour kSeparator = Rgb(160, 160, 160), kBlackLight = Rgb(96, 96, 96), kBlackDark = Rgb(24, 24, 24);
  canvas.Line(0, 0, kPianoWidth - 1, kPianoHeight - 1, kFrame, LineForm::FilledBox);
  for (int k = 0; k < 49; ++k) {
    const int x = 10 * k;
    canvas.Line(x, 1, x + 8, 47, kKey, LineForm::FilledBox);
    canvas.Line(x, 48, x + 8, 49, kShade, LineForm::FilledBox);
    canvas.Line(x + 9, 1, x + 9, 49, kSeparator, LineForm::FilledBox);
  }
  for (int o = 0; o < 7; ++o) {
    for (double left : kBlackLefts) {
      const int x = 70 * o + static_cast<int>(left);
      canvas.Line(x, 1, x, 37, kBlackLight, LineForm::FilledBox);
      canvas.Line(x + 1, 1, x + 6, 37, kBlackDark, LineForm::FilledBox);
    }
  }
}

namespace {

// Goes through the pitch's text to reuse the key geometry. The current beat's mark is a solid red
// box and any other mark a blue outline with a white one inside; FillStyle is left transparent
// afterwards.
void PianoMark(Canvas& canvas, int Pitch, bool Current) {
  const std::string text = std::to_string(Pitch);
  const int x = GetPianoKeyX(text), y = GetPianoMarkerY(text);
  const int r = GetPianoMarkerRight(text), h = GetPianoMarkerHeight(text);
  if (Current) {
    canvas.Line(x + 2, y, x + r, y + h, Rgb(255, 0, 0), LineForm::FilledBox);
    return;
  }
  canvas.FillStyle = kFillTransparent;
  canvas.Line(x + 2, y, x + r, y + h, Rgb(0, 0, 255), LineForm::Box);
  canvas.Line(x + 3, y + 1, x + r - 1, y + h - 1, kWhite, LineForm::Box);
}

}  // namespace

void DrawPianoPanel(Canvas& canvas, const Document& doc, std::int16_t Track, const PanelView& view) {
  DrawKeyboardPicture(canvas);
  const fl::Track& t = TrackAt(doc, Track);
  // A track with no strings gives beatMarks nothing to mark, while the scale is still drawn.
  const int N = StringsOf(t);
  auto beatMarks = [&](std::int16_t bar, std::int16_t beat, bool current) {
    const Beat& b = BeatAt(doc, Track, bar, beat);
    for (int s = 0; s < N; ++s) {
      const auto fret = FretOf(b.Notes[static_cast<std::size_t>(s)].Fret);
      if (!fret) continue;
      PianoMark(canvas, CInt(OpenNote(t, s) + *fret + t.Header.Capo), current);
    }
  };
  // Each marked scale cell (row f, string s) marks pitch f + KeyOffset + Tunings[s] in the seven
  // octaves -3..+3; pitches outside 12..95 land at x 0, as GetPianoKeyX gives.
  if (view.Display == kPanelChordAndScale) {
    // A scale that cannot be read leaves the bare keyboard.
    if (view.Scale == nullptr) return;
    const int strings = std::clamp<int>(view.Scale->Strings, 0, 7);
    for (int f = 0; f <= 6; ++f) {
      for (int s = 0; s < strings; ++s) {
        if (!view.Scale->Values[static_cast<std::size_t>(f)][static_cast<std::size_t>(s)]) continue;
        for (int o = -3; o <= 3; ++o) {
          PianoMark(canvas, f + view.KeyOffset + view.Scale->Tunings[static_cast<std::size_t>(s)] + 12 * o, false);
        }
      }
    }
  }
  std::int16_t bar = view.ShownBar, beat = view.ShownBeat;
  if (view.Display == kPanelEntireBar) {
    const std::int16_t last = NumberOfBeats(doc, Track, bar);
    for (std::int16_t b = 0; b <= last; ++b) {
      // The shown beat is skipped here since it is marked red below.
      if (b != beat) beatMarks(bar, b, false);
    }
  } else if (view.Display == kPanelChordAndNext) {
    std::int16_t nextBar = bar, nextBeat = beat;
    if (NextBeat(doc, Track, nextBar, nextBeat)) beatMarks(nextBar, nextBeat, false);
  }
  // Clamped and marked last so the red marks cover the others.
  ClampShown(doc, Track, bar, beat);
  beatMarks(bar, beat, true);
}

// Turns the key back into a fretted pitch by taking off the capo. The pitch is refused above
// string 0's base note plus its tuning plus 29, or below the open note of string N - 1. The first
// string from index 0 whose frets 0..29 reach it is picked. If that string holds any fret text the
// edit clears it, whatever its fret; else it writes q - open, so q 45 on a string open at 40 gives
// "5".
std::optional<PanelEdit> PianoClick(const Document& doc, const EditState& edit, double X, double Y) {
  const Track& t = TrackAt(doc, edit.CursorTrack);
  const int N = StringsOf(t);
  if (N == 0) return std::nullopt;
  const int q = GetPianoKeyAt(X, Y) - t.Header.Capo;
  if (q > t.Header.TuningOffset[0] + kStringBaseNotes[0] + 29 || q < OpenNote(t, N - 1)) return std::nullopt;
  const Beat& beat = BeatAt(doc, edit.CursorTrack, edit.CursorBar, edit.CursorBeat);
  for (int s = 0; s < N; ++s) {
    const int open = OpenNote(t, s);
    if (q < open || q > open + 29) continue;
    const std::string& now = beat.Notes[static_cast<std::size_t>(s)].Fret;
    return PanelEdit{static_cast<std::int16_t>(s), now.empty() ? std::to_string(q - open) : std::string()};
  }
  return std::nullopt;
}

}  // namespace fl
