#include "mainwindow/core/toolbaricons.h"

#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "mainwindow/core/toolbars.h"

namespace fl {
namespace {

constexpr std::array<std::string_view, kToolbarButtonCount> kPictures = {
    // 0 New, Open, Save, File Properties, Print, Print Preview: drawn only where the icon theme
    // lacks its own
    "K 1;F 5 2 16 19;K 0;R 5 2 16 19;L 12 2 16 6",
    "K 2;F 3 7 17 17;K 0;R 3 7 17 17;R 3 5 9 7",
    "K 3;F 3 3 18 18;K 1;F 6 3 15 8;F 6 12 15 18;K 0;R 3 3 18 18",
    "K 1;F 5 2 16 19;K 0;R 5 2 16 19;F 7 6 14 6;F 7 9 14 9;F 7 12 14 12;F 7 15 12 15",
    "K 1;F 6 3 15 9;K 0;R 6 3 15 9;K 4;F 3 9 18 15;K 0;R 3 9 18 15;R 6 15 15 19",
    "K 1;F 4 2 13 17;K 0;R 4 2 13 17;O 14 14 4;L 17 17 20 20",
    // 6 Fretboard, Piano, Insert a Beat, Delete the Beat
    "F 2 5 19 5;F 2 9 19 9;F 2 13 19 13;F 2 17 19 17;K 4;F 6 4 6 18;F 12 4 12 18;F 18 4 18 18",
    "K 1;F 2 4 19 18;K 0;R 2 4 19 18;F 6 4 7 12;F 12 4 13 12;F 9 12 9 18;F 15 12 15 18",
    "N 7 16 2;K 3;F 13 5 19 5;F 16 2 16 8",
    "N 7 16 2;K 2;F 13 5 19 5",
    // 10 to 17 the volumes from the softest, ppp, to fff; 18 Apply Dynamic to Whole Chord, 19 Ghost Note
    "I ppp", "I pp", "I p", "I mp", "I mf", "I f", "I ff", "I fff",
    "H 5 5;H 5 11;H 5 17;L 9 3 9 19;J 10 15 11 f",
    "Q 8 4 3 11 8 18;Q 14 4 19 11 14 18;H 11 11",
    // 20 Play, Stop, Speed Training
    "K 3;> 7 5 15 16",
    "K 2;F 6 6 15 15",
    "K 3;> 3 5 10 16;> 11 5 18 16",
    // 23 Let Ring (a tie to no note), Accentuate
    "H 6 15;Q 8 12 14 6 20 11",
    "P 6 3 16 6 6 9;H 10 16",
    // 25 the seven harmonics: natural, artificial +5, +7, +12, tapped, pitch, semi
    "D 11 11 8",
    "D 7 7 5;S 6 14 16 +5",
    "D 7 7 5;S 6 14 16 +7",
    "D 7 7 5;S 6 13 16 +12",
    "D 7 7 5;S 7 15 15 T",
    "D 7 7 5;S 7 15 15 P",
    "D 7 7 5;S 7 15 15 S",
    // 32 Staccato, the three tremolo pickings, the five slides, Hammer On / Pull Off
    "C 11 5 1;H 11 15",
    "H 8 17;L 11 16 11 3;L 7 10 15 6",
    "H 8 17;L 11 16 11 3;L 7 8 15 4;L 7 12 15 8",
    "H 8 17;L 11 16 11 3;L 7 6 15 2;L 7 10 15 6;L 7 14 15 10",
    "L 3 17 18 4",
    "L 3 4 18 17",
    "L 3 18 18 11;Q 3 10 10 1 18 6",
    "L 3 18 10 11;H 14 9",
    "L 3 3 10 10;H 14 13",
    "H 5 16;H 16 16;Q 5 12 10.5 4 16 12",
    // 42 the play selector: from here, from the start, this bar
    "K 3;> 9 5 16 16;K 0;F 5 5 6 16",
    "K 3;> 9 5 16 16;K 0;F 4 5 5 16;F 6 5 7 16",
    "K 3;> 8 6 14 15;K 0;F 4 4 4 17;F 17 4 17 17",
    // 45 Tie, the two fingerings (the score's ringed figure and letter), Shift Note Up and Down
    // (to the next string), Note Up and Down (a semitone: sharp and flat)
    "H 5 9;H 16 9;Q 5 12 10.5 19 16 12",
    "O 11 11 7;S 8 11 11 1",
    "S 8 11 11 i",
    "K 4;F 2 4 19 4;F 2 17 19 17;K 3;A 11 15 11 6",
    "K 4;F 2 4 19 4;F 2 17 19 17;K 3;A 11 6 11 15",
    "L 8 4 8 18;L 13 3 13 17;L 5 9 16 7;L 5 9.5 16 7.5;L 5 14 16 12;L 5 14.5 16 12.5",
    "L 8 2 8 18;Q 8 12 18 9 8 18",
    // 52 the seven note lengths
    "N 11 11 0", "N 8 17 1", "N 8 17 2", "N 7 17 3", "N 7 17 4", "N 7 17 5", "N 7 18 6",
    // 59 Xtuplet, Dotted Beat, Text
    "H 4 17;H 11 17;H 18 17;P 3 11 3 8 7 8;P 15 8 19 8 19 11;S 7 11 8 3",
    "N 7 17 2;C 15 16 1",
    "T Abc",
    // 62 Upstroke, Downstroke: the score's stroke marks
    "P 5 4 11 18 17 3",
    "F 4 4 17 6;F 4 4 5 18;F 16 4 17 18",
    // 64 Vibrato, Wide Vibrato, Palm Muting, Tap, Slap, Pop
    "P 2 12 5 9 8 12 11 9 14 12 17 9 20 12",
    "P 2 14 5 7 8 14 11 7 14 14 17 7 20 14",
    "T P.M.", "T T", "T S", "T P",
    // 70 Cut, Copy, Paste, Clear
    "O 6 16 3;O 15 16 3;L 8 13 16 3;L 13 13 5 3",
    "K 1;F 3 3 12 14;K 0;R 3 3 12 14;K 1;F 8 7 18 19;K 0;R 8 7 18 19",
    "K 4;F 4 4 16 19;K 0;R 4 4 16 19;K 1;F 9 8 18 19;K 0;R 9 8 18 19",
    "K 2;L 5 5 17 17;L 17 5 5 17",
    // 74 First, Previous, Next and Last Bar
    "F 5 5 6 16;< 7 5 15 16",
    "< 7 5 15 16",
    "> 7 5 15 16",
    "> 6 5 14 16;F 15 5 16 16",
    // 78 Time Signature, Key Signature (a sharp and a flat), Repeat Open, Repeat Close
    "S 8 11 6 4;S 8 11 15 4",
    "L 4 5 4 17;L 7 4 7 16;L 2 9 9 8;L 2 13 9 12;L 14 3 14 18;Q 14 13 20 10 14 18",
    "F 5 3 6 18;F 8 3 8 18;C 12 8 1;C 12 14 1",
    "C 9 8 1;C 9 14 1;F 13 3 13 18;F 15 3 16 18",
    // 82 the track commands: Track Properties, First to Last Track, New Track, Delete This Track
    "K 4;F 2 5 19 5;F 2 16 19 16;K 0;S 7 11 11 TAB",
    "F 5 4 16 5;^ 5 7 16 16",
    "^ 5 5 16 15",
    "v 5 6 16 16",
    "v 5 5 16 14;F 5 16 16 17",
    "F 2 11 12 11;F 2 14 12 14;F 2 17 12 17;F 2 20 12 20;K 3;F 13 5 19 5;F 16 2 16 8",
    "F 2 11 12 11;F 2 14 12 14;F 2 17 12 17;F 2 20 12 20;K 2;F 13 5 19 5",
    // 89 Move Up, Move Down, Move Back, Move Forward
    "^ 5 6 16 15", "v 5 6 16 15", "< 6 5 15 16", "> 6 5 15 16",
    // 93 the tuplet selector: the figure under the score's tuplet bracket
    "P 3 15 3 12 6 12;P 16 12 19 12 19 15;J 10 11 12 3", "P 3 15 3 12 6 12;P 16 12 19 12 19 15;J 10 11 12 5",
    "P 3 15 3 12 6 12;P 16 12 19 12 19 15;J 10 11 12 6", "P 3 15 3 12 6 12;P 16 12 19 12 19 15;J 10 11 12 7",
    "P 3 15 3 12 6 12;P 16 12 19 12 19 15;J 10 11 12 9", "P 2 15 2 12 4 12;P 18 12 20 12 20 15;J 10 11 12 10",
    "P 2 15 2 12 4 12;P 18 12 20 12 20 15;J 10 11 12 11", "P 2 15 2 12 4 12;P 18 12 20 12 20 15;J 10 11 12 12",
    "P 2 15 2 12 4 12;P 18 12 20 12 20 15;J 10 11 12 13",
    // 102 the left-hand finger selector, finger 4 up to the thumb at 106, in the score's rings;
    // 107 the right-hand one, the score's letters
    "O 11 11 7;S 8 11 11 4", "O 11 11 7;S 8 11 11 3", "O 11 11 7;S 8 11 11 2", "O 11 11 7;S 8 11 11 1",
    "O 11 11 7;S 8 11 11 T",
    "S 9 11 11 T", "S 9 11 11 I", "S 9 11 11 M", "S 9 11 11 A", "S 9 11 11 O",
    // 112 Trill, Grace Note, Bend, Tremolo Bar; 116 hidden
    "J 10 9 8 tr;P 3 16 6 13 9 16 12 13 15 16 18 13",
    "C 5 15 2;L 7 15 7 5;L 7 5 10 8;L 4 11 10 7;H 15 15;L 18 14 18 3",
    "B 3 18 16 18 16 3",
    "P 2 7 7 7 11 16 15 7 20 7",
    "",
};

// The standard icons the desktop's theme offers for the file, edit, play and moving buttons.
struct ThemeIcon {
  int Button;
  std::string_view Name;
};
constexpr ThemeIcon kThemeIcons[] = {
    {0, "document-new"},       {1, "document-open"},         {2, "document-save"},      {3, "document-properties"},
    {4, "document-print"},     {5, "document-print-preview"}, {20, "media-playback-start"}, {21, "media-playback-stop"},
    {70, "edit-cut"},          {71, "edit-copy"},            {72, "edit-paste"},        {73, "edit-clear"},
    {74, "go-first"},          {75, "go-previous"},          {76, "go-next"},           {77, "go-last"},
    {83, "go-top"},            {84, "go-up"},                {85, "go-down"},           {86, "go-bottom"},
    {89, "go-up"},             {90, "go-down"},              {91, "go-previous"},       {92, "go-next"},
};

// The number of values each command takes; -1 for "two or more points", -2 for a text command
// (its values come before the text), 0 for an unknown command.
int ValuesOf(char op) {
  switch (op) {
    case 'K':
      return 1;
    case 'F':
    case 'R':
    case 'L':
    case 'A':
    case '>':
    case '<':
    case '^':
    case 'v':
      return 4;
    case 'Q':
    case 'B':
      return 6;
    case 'C':
    case 'O':
    case 'D':
    case 'N':
      return 3;
    case 'H':
    case 'h':
      return 2;
    case 'P':
      return -1;
    default:
      return 0;
  }
}

// How many values a text command takes before its text.
int TextValuesOf(char op) {
  switch (op) {
    case 'T':
    case 'I':
      return 0;
    case 'S':
    case 'J':
      return 3;
    default:
      return -1;
  }
}

// Reads up to count numbers (all when count is negative) from the front of text; at is left after
// the last one read.
std::vector<double> Numbers(std::string_view text, int count, std::size_t& at) {
  std::vector<double> values;
  while (at < text.size() && (count < 0 || static_cast<int>(values.size()) < count)) {
    std::size_t from = at;
    while (from < text.size() && text[from] == ' ') ++from;
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data() + from, text.data() + text.size(), v);
    if (ec != std::errc() || (end != text.data() + text.size() && *end != ' ')) break;
    values.push_back(v);
    at = static_cast<std::size_t>(end - text.data());
  }
  return values;
}

}  // namespace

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

std::string_view ToolbarButtonPicture(int Button) {
  return Button >= 0 && Button < kToolbarButtonCount ? kPictures[static_cast<std::size_t>(Button)] : std::string_view();
}

std::string_view ToolbarThemeIconName(int Button) {
  for (const ThemeIcon& icon : kThemeIcons) {
    if (icon.Button == Button) return icon.Name;
  }
  return {};
}

std::vector<PictureStep> PictureSteps(std::string_view picture) {
  std::vector<PictureStep> steps;
  Colour ink = 0;
  while (!picture.empty()) {
    const std::size_t end = picture.find(';');
    const std::string_view command = picture.substr(0, end);
    picture = end == std::string_view::npos ? std::string_view() : picture.substr(end + 1);
    if (command.empty()) continue;
    const char op = command.front();
    const std::string_view rest = command.size() > 2 ? command.substr(2) : std::string_view();
    std::size_t at = 0;
    if (const int before = TextValuesOf(op); before >= 0) {
      PictureStep step{op, ink, Numbers(rest, before, at), {}};
      while (at < rest.size() && rest[at] == ' ') ++at;
      step.Text = std::string(rest.substr(at));
      if (static_cast<int>(step.N.size()) == before && !step.Text.empty()) steps.push_back(std::move(step));
      continue;
    }
    const int wanted = ValuesOf(op);
    const std::vector<double> n = Numbers(rest, -1, at);
    if (at != rest.size() && rest.find_first_not_of(' ', at) != std::string_view::npos) continue;
    if (op == 'K') {
      if (n.size() == 1) ink = PictureColour(static_cast<int>(n[0]));
      continue;
    }
    const bool fits = wanted > 0 ? static_cast<int>(n.size()) == wanted
                                 : wanted == -1 && n.size() >= 4 && n.size() % 2 == 0;
    if (fits) steps.push_back({op, ink, n, {}});
  }
  return steps;
}

}  // namespace fl
