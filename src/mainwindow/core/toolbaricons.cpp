#include "mainwindow/core/toolbaricons.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "common/helpers.h"
#include "mainwindow/core/toolbars.h"

namespace fl {
namespace {

constexpr std::array<std::string_view, kToolbarButtonCount> kPictures = {
    // 0 New, Open, Save, File Properties, Print, Print Preview
    "K 1;F 5 2 16 19;K 0;R 5 2 16 19;L 12 2 16 6",
    "K 2;F 3 7 17 17;K 0;R 3 7 17 17;R 3 5 9 7",
    "K 3;F 3 3 18 18;K 1;F 6 3 15 8;F 6 12 15 18;K 0;R 3 3 18 18",
    "K 1;F 5 2 16 19;K 0;R 5 2 16 19;F 7 6 14 6;F 7 9 14 9;F 7 12 14 12;F 7 15 12 15",
    "K 1;F 6 3 15 9;K 0;R 6 3 15 9;K 4;F 3 9 18 15;K 0;R 3 9 18 15;R 6 15 15 19",
    "K 1;F 4 2 13 17;K 0;R 4 2 13 17;O 14 14 4;L 17 17 21 21",
    // 6 Fretboard, Piano, Insert a Beat, Delete the Beat
    "F 2 5 19 5;F 2 9 19 9;F 2 13 19 13;F 2 17 19 17;K 4;F 6 4 6 18;F 12 4 12 18;F 18 4 18 18",
    "K 1;F 2 4 19 18;K 0;R 2 4 19 18;F 6 4 7 12;F 12 4 13 12;F 9 12 9 18;F 15 12 15 18",
    "T +b",
    "T -b",
    // 10 to 17 the volumes from the softest, ppp, to fff; 18 Apply Dynamic to Whole Chord, 19 Ghost Note
    "T ppp", "T pp", "T p", "T mp", "T mf", "T f", "T ff", "T fff",
    "T all",
    "T (x)",
    // 20 Play, Stop, Speed Training
    "K 3;> 7 5 15 16",
    "K 2;F 6 6 15 15",
    "K 3;> 3 5 10 16;> 11 5 18 16",
    // 23 Let Ring, Accentuate, the seven harmonics
    "T L.R.",
    "T >",
    "T NH", "T AH5", "T AH7", "T AH12", "T TH", "T PH", "T SH",
    // 32 Staccato, the three tremolo pickings, the five slides, Hammer On / Pull Off
    "C 11 11 2",
    "T tp8", "T tp16", "T tp32",
    "L 3 17 18 4",
    "L 3 4 18 17",
    "L 3 15 18 6;T ~",
    "L 3 18 11 10",
    "L 3 3 11 11",
    "T H/P",
    // 42 the play selector: from here, from the start, this bar
    "K 3;> 9 5 16 16;K 0;F 5 5 6 16",
    "K 3;> 9 5 16 16;K 0;F 4 5 5 16;F 6 5 7 16",
    "K 3;> 8 6 14 15;K 0;F 4 4 4 17;F 17 4 17 17",
    // 45 Tie, the two fingerings, Shift Note Up and Down, Note Up and Down
    "L 4 11 7 14;F 7 14 14 14;L 14 14 18 10",
    "T LH", "T RH",
    "^ 6 3 15 9;T S",
    "v 6 13 15 19;T S",
    "T +1", "T -1",
    // 52 the seven note lengths
    "T 1", "T 1/2", "T 1/4", "T 1/8", "T 1/16", "T 1/32", "T 1/64",
    // 59 Xtuplet, Dotted Beat, Text
    "T 3:2",
    "C 8 11 3;C 15 13 1",
    "T Abc",
    // 62 Upstroke, Downstroke
    "^ 6 3 15 9;F 10 9 11 19",
    "v 6 13 15 19;F 10 3 11 13",
    // 64 Vibrato, Wide Vibrato, Palm Muting, Tap, Slap, Pop
    "T ~~", "T ~~~", "T PM", "T T", "T S", "T P",
    // 70 Cut, Copy, Paste, Clear
    "O 6 16 3;O 15 16 3;L 8 13 16 3;L 13 13 5 3",
    "K 1;F 3 3 12 14;K 0;R 3 3 12 14;K 1;F 8 7 18 19;K 0;R 8 7 18 19",
    "K 4;F 4 4 16 19;K 0;R 4 4 16 19;K 1;F 9 8 18 19;K 0;R 9 8 18 19",
    "K 2;L 5 5 17 17;L 16 5 4 17",
    // 74 First, Previous, Next and Last Bar
    "F 5 5 6 16;< 7 5 15 16",
    "< 7 5 15 16",
    "> 7 5 15 16",
    "> 6 5 14 16;F 15 5 16 16",
    // 78 Time Signature, Key Signature, Repeat Open, Repeat Close
    "T 4/4",
    "T #b",
    "F 5 3 6 18;F 8 3 8 18;C 12 8 1;C 12 14 1",
    "C 9 8 1;C 9 14 1;F 13 3 13 18;F 15 3 16 18",
    // 82 the track commands
    "T Trk",
    "F 5 4 16 5;^ 5 7 16 16",
    "^ 5 5 16 15",
    "v 5 6 16 16",
    "v 5 5 16 14;F 5 16 16 17",
    "T +Trk",
    "T -Trk",
    // 89 Move Up, Move Down, Move Back, Move Forward
    "^ 5 6 16 15", "v 5 6 16 15", "< 6 5 15 16", "> 6 5 15 16",
    // 93 the tuplet selector
    "T 3", "T 5", "T 6", "T 7", "T 9", "T 10", "T 11", "T 12", "T 13",
    // 102 the left-hand finger selector, 107 the right-hand one
    "T T", "T 1", "T 2", "T 3", "T 4",
    "T T", "T I", "T M", "T A", "T O",
    // 112 Trill, Grace Note, Bend, Tremolo Bar; 116 hidden
    "T tr",
    "C 7 14 2;C 14 11 3;L 5 6 10 11",
    "L 3 17 9 17;L 9 17 14 9;L 14 9 14 4;^ 11 3 17 7",
    "L 2 8 7 14;L 7 14 12 8;L 12 8 17 14;L 17 14 20 10",
    "",
};

Colour PictureColour(int c) {
  switch (c) {
    case 1:
      return 0xFFFFFF;
    case 2:
      return 0x0000C0;
    case 3:
      return 0xA04000;
    case 4:
      return kSysButtonShadow;
    default:
      return 0;
  }
}

std::vector<int> Numbers(std::string_view text) {
  std::vector<int> values;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && text[at] == ' ') ++at;
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data() + at, text.data() + text.size(), v);
    if (ec != std::errc()) break;
    values.push_back(v);
    at = static_cast<std::size_t>(end - text.data());
  }
  return values;
}

// A triangle filled row by row (or column by column) inside the box x1..x2, y1..y2.
void Triangle(Canvas& c, char dir, int x1, int y1, int x2, int y2, Colour colour) {
  if (dir == '>' || dir == '<') {
    const double mid = (y1 + y2) / 2.0;
    const double half = (y2 - y1) / 2.0;
    for (int y = y1; y <= y2; ++y) {
      const double t = half == 0 ? 1 : 1 - std::fabs(y - mid) / half;
      const int len = static_cast<int>(std::lround(t * (x2 - x1)));
      if (dir == '>') c.Line(x1, y, x1 + len, y, colour, LineForm::FilledBox);
      else c.Line(x2 - len, y, x2, y, colour, LineForm::FilledBox);
    }
    return;
  }
  const double mid = (x1 + x2) / 2.0;
  const double half = (x2 - x1) / 2.0;
  for (int x = x1; x <= x2; ++x) {
    const double t = half == 0 ? 1 : 1 - std::fabs(x - mid) / half;
    const int len = static_cast<int>(std::lround(t * (y2 - y1)));
    if (dir == 'v') c.Line(x, y1, x, y1 + len, colour, LineForm::FilledBox);
    else c.Line(x, y2 - len, x, y2, colour, LineForm::FilledBox);
  }
}

}  // namespace

std::string_view ToolbarButtonPicture(int Button) {
  return Button >= 0 && Button < kToolbarButtonCount ? kPictures[static_cast<std::size_t>(Button)] : std::string_view();
}

void DrawToolbarButtonFace(Canvas& c, int Button) {
  c.SetBackColor(kSysButtonFace);
  c.Cls();
  DrawToolbarButtonPicture(c, Button);
}

void DrawToolbarButtonPicture(Canvas& c, int Button) {
  Colour colour = 0;
  std::string_view picture = ToolbarButtonPicture(Button);
  while (!picture.empty()) {
    const std::size_t end = picture.find(';');
    std::string_view command = picture.substr(0, end);
    picture = end == std::string_view::npos ? std::string_view() : picture.substr(end + 1);
    if (command.empty()) continue;
    const char op = command.front();
    const std::string_view rest = command.size() > 2 ? command.substr(2) : std::string_view();
    if (op == 'T') {
      SetFont(c, true, false, "Arial", 7, false, colour);
      const TextSize size = c.Measurer().Measure(rest);
      SetCurrentXY(c, std::floor((c.ScaleWidth() - size.Width) / 2), std::floor((c.ScaleHeight() - size.Height) / 2));
      c.Print(rest);
      continue;
    }
    const std::vector<int> n = Numbers(rest);
    switch (op) {
      case 'K':
        if (n.size() == 1) colour = PictureColour(n[0]);
        break;
      case 'F':
      case 'R':
      case 'L':
        if (n.size() == 4) {
          const LineForm form = op == 'F' ? LineForm::FilledBox : op == 'R' ? LineForm::Box : LineForm::Plain;
          c.FillStyle = kFillTransparent;
          c.Line(n[0], n[1], n[2], n[3], colour, form);
        }
        break;
      case 'C':
      case 'O':
        if (n.size() == 3) {
          c.FillStyle = op == 'C' ? kFillSolid : kFillTransparent;
          c.FillColor = colour;
          c.Circle(n[0], n[1], n[2], colour);
          c.FillStyle = kFillTransparent;
        }
        break;
      case '>':
      case '<':
      case '^':
      case 'v':
        if (n.size() == 4) Triangle(c, op, n[0], n[1], n[2], n[3], colour);
        break;
      default:
        break;
    }
  }
}

}  // namespace fl
