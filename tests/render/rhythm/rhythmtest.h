#pragma once
// Songs, bars and canvas readings for the rhythm tests.
//
// A bar is written as a line of beats: "8 8. 16 4r 8t0 8x". The number is the note value (1 whole,
// 2 half … 64), then any of: "." dotted, "t<k>" a tuplet of kind k, "r" a rest (no note), "~" the
// beat's notes tied into the next beat. Unless it is a rest, a beat holds one note, fret 0 on the
// bar's default string; tests put other notes in with SetNote.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "document/document.h"
#include "render/recordingcanvas.h"
#include "render/rendercontext.h"

namespace fl::test {

inline constexpr Colour kNote = 0x203040;  // the note colour of the test songs
inline constexpr Colour kLine = 0x000000;
inline constexpr Colour kWhite = 0xFFFFFF;

struct SongOptions {
  int Strings = 6;
  int Numerator = 4;
  int Denominator = 4;
  bool Treble = true;
  bool Bass = false;
  bool Tab = false;
  bool Percussion = false;
  int Bars = 1;
  Colour NoteColour = kNote;
};

inline Document MakeSong(const SongOptions& o = {}) {
  Document doc;
  Track track;
  track.Header.StringCount = static_cast<std::int16_t>(o.Strings);
  track.ShowTreble = o.Treble ? kTrue : kFalse;
  track.ShowBass = o.Bass ? kTrue : kFalse;
  track.ShowTab = o.Tab ? kTrue : kFalse;
  track.IsPercussion = o.Percussion ? kTrue : kFalse;
  track.Bars.resize(static_cast<std::size_t>(o.Bars));
  for (Bar& bar : track.Bars) bar.Beats().assign(1, Beat{});
  doc.Tracks.push_back(track);
  for (int b = 0; b < o.Bars; ++b) doc.BarInfos.push_back(BarInfo{o.Numerator, o.Denominator});
  doc.Info.BodyFont.Color = static_cast<std::int32_t>(o.NoteColour);
  doc.Info.LineColor = static_cast<std::int32_t>(kLine);
  return doc;
}

inline std::int32_t CodeOfValue(int value) {
  for (int code = 0; code <= 6; ++code) {
    if ((1 << code) == value) return code;
  }
  return value;  // anything else stays as given, for the tests of unknown codes
}

// The beats of bar Bar of track 0, from the notation above; the note of a sounding beat goes on
// string NoteString.
inline void SetBeats(Document& doc, const std::string& line, int Bar = 0, int NoteString = 2) {
  std::vector<Beat>& beats = doc.Tracks[0].Bars[static_cast<std::size_t>(Bar)].Beats();
  beats.clear();
  std::istringstream in(line);
  std::string token;
  while (in >> token) {
    Beat beat;
    std::size_t used = 0;
    beat.Duration = CodeOfValue(std::stoi(token, &used));
    bool rest = false;
    for (std::size_t i = used; i < token.size(); ++i) {
      switch (token[i]) {
        case '.': beat.Dotted = kTrue; break;
        case 'r': rest = true; break;
        case '~':
          for (Note& n : beat.Notes) n.Tie = kTrue;
          break;
        case 't': {
          std::size_t digits = 0;
          beat.IsTuplet = kTrue;
          beat.TupletKind = std::stoi(token.substr(i + 1), &digits);
          i += digits;
          break;
        }
        default: break;
      }
    }
    if (!rest) beat.Notes[static_cast<std::size_t>(NoteString)].Fret = "0";
    beats.push_back(beat);
  }
}

inline Beat& BeatOf(Document& doc, int beat, int Bar = 0) {
  return doc.Tracks[0].Bars[static_cast<std::size_t>(Bar)].Beats()[static_cast<std::size_t>(beat)];
}

// Puts Fret on string String of a beat; the empty text clears it.
inline void SetNote(Document& doc, int beat, int String, const std::string& Fret, int Bar = 0) {
  BeatOf(doc, beat, Bar).Notes[static_cast<std::size_t>(String)].Fret = Fret;
}

// Clears a beat and gives it one note of a pitch in standard tuning, on the lowest string that can
// play it (fret pitch − open pitch).
inline void SetPitch(Document& doc, int beat, int pitch, int Bar = 0) {
  for (Note& n : BeatOf(doc, beat, Bar).Notes) n.Fret.clear();
  static constexpr int kOpen[7] = {64, 59, 55, 50, 45, 40, 35};
  const int strings = doc.Tracks[0].Header.StringCount;
  for (int s = std::min(strings, 7) - 1; s >= 0; --s) {
    if (pitch >= kOpen[s]) {
      SetNote(doc, beat, s, std::to_string(pitch - kOpen[s]), Bar);
      return;
    }
  }
}

// A filled box as drawn, its corners put in order.
struct Box {
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  Colour Color = 0;
  bool operator==(const Box&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.X1 << "," << b.Y1 << ")-(" << b.X2 << "," << b.Y2 << ") " << ColourText(b.Color);
}

inline Box BoxOf(const CanvasCall& c) {
  const auto x1 = static_cast<int>(c.Args[0]), y1 = static_cast<int>(c.Args[1]);
  const auto x2 = static_cast<int>(c.Args[2]), y2 = static_cast<int>(c.Args[3]);
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), c.Color};
}

inline bool IsBox(const CanvasCall& c) { return c.Op == CanvasCall::Kind::Line && c.Form == LineForm::FilledBox; }

// Every filled box drawn, in order.
inline std::vector<Box> Boxes(const RecordingCanvas& canvas) {
  std::vector<Box> boxes;
  for (const CanvasCall& c : canvas.Calls()) {
    if (IsBox(c)) boxes.push_back(BoxOf(c));
  }
  return boxes;
}

// The boxes of one colour that lie in columns X1 .. X2 (wholly).
inline std::vector<Box> BoxesIn(const RecordingCanvas& canvas, int X1, int X2, Colour colour) {
  std::vector<Box> boxes;
  for (const Box& b : Boxes(canvas)) {
    if (b.Color == colour && b.X1 >= X1 && b.X2 <= X2) boxes.push_back(b);
  }
  return boxes;
}

// The one-pixel-wide vertical boxes at least MinLength tall: the stems. The strokes of the rest glyphs
// are shorter than 10.
inline std::vector<Box> Stems(const RecordingCanvas& canvas, int MinLength = 10, Colour colour = kNote) {
  std::vector<Box> stems;
  for (const Box& b : Boxes(canvas)) {
    if (b.Color == colour && b.X1 == b.X2 && b.Y2 - b.Y1 + 1 >= MinLength) stems.push_back(b);
  }
  return stems;
}

// The texts printed: "x,y text" with the position unrounded.
inline std::vector<std::string> Prints(const RecordingCanvas& canvas) {
  std::vector<std::string> texts;
  for (const CanvasCall& c : canvas.Calls()) {
    if (c.Op != CanvasCall::Kind::Print) continue;
    texts.push_back(CoordinateText(c.Args[0]) + "," + CoordinateText(c.Args[1]) + " " + c.Text);
  }
  return texts;
}

// Whether the calls of expected appear, one after the other, among the calls of actual: a glyph drawn
// at a given anchor.
inline bool ContainsRun(const RecordingCanvas& actual, const RecordingCanvas& expected) {
  const auto& a = actual.Calls();
  const auto& e = expected.Calls();
  if (e.empty()) return true;
  auto same = [](const CanvasCall& x, const CanvasCall& y) {
    return x.Op == y.Op && x.Args == y.Args && x.Color == y.Color && x.Form == y.Form && x.Text == y.Text;
  };
  return std::search(a.begin(), a.end(), e.begin(), e.end(), same) != a.end();
}

// The same on a canvas a helper made (canvases cannot be copied or moved).
using Recording = std::unique_ptr<RecordingCanvas>;
inline std::vector<Box> Boxes(const Recording& canvas) { return Boxes(*canvas); }
inline std::vector<Box> Stems(const Recording& canvas, int MinLength = 10, Colour colour = kNote) {
  return Stems(*canvas, MinLength, colour);
}
inline std::vector<std::string> Prints(const Recording& canvas) { return Prints(*canvas); }
inline bool ContainsRun(const RecordingCanvas& actual, const Recording& expected) { return ContainsRun(actual, *expected); }

}  // namespace fl::test
