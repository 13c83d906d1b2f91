#include "render/songheader.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "common/helpers.h"
#include "common/midinotes.h"
#include "document/access.h"
#include "document/stringnotes.h"
#include "render/hitregions.h"
#include "render/drawsupport.h"

namespace fl {

namespace {

constexpr Colour kBlack = 0x000000;
constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kLinkBlue = 0xFF0000;

using drawsupport::Rounded;

bool ContinuesCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A font applied alike to the canvas and to its measurer.
struct HeaderFont {
  bool Bold = false, Italic = false;
  std::string Name;
  int Size = 0;
  bool Underline = false;
  Colour Colour_ = 0;
};

void Apply(Canvas& canvas, const HeaderFont& f) {
  SetFont(canvas, f.Bold, f.Italic, f.Name, f.Size, f.Underline, f.Colour_);
  SetFont(canvas.Measurer(), f.Bold, f.Italic, f.Name, f.Size, f.Underline, f.Colour_);
}

// The pieces of the block that share the page and its fonts.
struct HeaderDraw {
  Canvas& canvas;
  const RenderContext& context;
  int PageX, PageY;

  double Width(std::string_view text) const { return canvas.Measurer().Measure(text).Width; }

  void PrintAt(std::string_view text, int x, int y) {
    SetCurrentXY(canvas, x, y);
    canvas.Print(text);
  }
  void PrintCentred(std::string_view text, int y) {
    PrintAt(text, Rounded(context.PageWidth / 2.0 + PageX - Width(text) / 2), y);
  }
  void PrintRightAligned(std::string_view text, int y) {
    PrintAt(text, Rounded(PageX + context.PageWidth - Width(text) - context.PageLeftMargin), y);
  }
};

std::string CapoText(int capo) {
  const char* suffix = capo == 1 ? "st fret)" : capo == 2 ? "nd fret)" : capo == 3 ? "rd fret)" : "th fret)";
  return "(Capo on " + std::to_string(capo) + suffix;
}

// The string rows of the track column: a ring with the string's number and tuning name beside it,
// strings 1 to 3 in the first column and 4 to 7 in the second.
void DrawTuningCircles(HeaderDraw& d, const TrackHeader& header) {
  Canvas& canvas = d.canvas;
  const int left = d.PageX + d.context.HeaderColumnLeft;
  const int top = d.PageY + d.context.HeaderTopOffset;
  const Colour ring = static_cast<Colour>(d.context.Doc.Info.HeaderFont.Color);
  const int strings = header.StringCount >= 7 ? 7 : header.StringCount >= 4 ? header.StringCount : 4;

  // The rings are white discs; the fill is put back afterwards, so that a box or circle drawn later on
  // this canvas is filled as its own code asks.
  const std::int16_t fillStyle = canvas.FillStyle;
  const Colour fillColour = canvas.FillColor;
  canvas.FillStyle = kFillSolid;
  canvas.FillColor = kWhite;
  for (int n = 1; n <= strings; ++n) {
    const int column = n <= 3 ? 0 : 65;
    const int row = n <= 3 ? n - 1 : n - 4;
    const int cy = top + 54 + 14 * row;
    canvas.Circle(left + 12 + column, cy, 7, ring);
    const int pitch = kStringBaseNotes[n - 1] + header.TuningOffset[static_cast<std::size_t>(n - 1)];
    d.PrintAt(std::to_string(n) + "   " + PitchToTuningName(n, pitch), left + 10 + column, cy - 7);
  }
  canvas.FillStyle = fillStyle;
  canvas.FillColor = fillColour;
}

}  // namespace

std::string TempoText(float Tempo) {
  const double value = Tempo;
  if (!std::isfinite(value)) return "-";  // a damaged song: no tempo to show
  if (value == 0) return "0";
  // Seven significant digits and their decimal exponent, as the scientific form rounds them; the
  // text is laid out from those, so that no digit beyond the seventh is ever shown.
  std::array<char, 32> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                 std::chars_format::scientific, 6).ptr;
  const std::string scientific(buffer.data(), end);  // "d.dddddde+XX"
  const std::string digits = scientific.substr(0, 1) + scientific.substr(2, 6);
  const int exponent = std::stoi(scientific.substr(scientific.find('e') + 1));
  std::string text;
  if (exponent >= 6) {
    text = digits + std::string(static_cast<std::size_t>(exponent - 6), '0');
  } else if (exponent >= 0) {
    text = digits.substr(0, static_cast<std::size_t>(exponent) + 1) + "." +
           digits.substr(static_cast<std::size_t>(exponent) + 1);
  } else {
    text = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return value < 0 ? "-" + text : text;
}

void DrawShadowedBox(Canvas& canvas, int X, int Y, int Width, int Height) {
  canvas.Line(X + 2, Y + 2, X + 2 + Width, Y + 2 + Height, kBlack, LineForm::FilledBox);
  canvas.Line(X, Y, X + Width, Y + Height, kBlack, LineForm::FilledBox);
  canvas.Line(X + 1, Y + 1, X + Width - 1, Y + Height - 1, kWhite, LineForm::FilledBox);
}

std::string FitCaptionToWidth(const TextMeasurer& measurer, std::string_view Text, int MaxWidth) {
  if (measurer.Measure(Text).Width < MaxWidth) return std::string(Text);
  // The beginnings that end on a character boundary, shortest first; the whole text is too wide.
  std::vector<std::size_t> lengths{0};
  for (std::size_t i = 1; i < Text.size(); ++i) {
    if (!ContinuesCharacter(Text[i])) lengths.push_back(i);
  }
  auto fits = [&](std::size_t length) {
    std::string candidate(Text.substr(0, length));
    candidate += "...";
    return measurer.Measure(candidate).Width < MaxWidth;
  };
  if (!fits(0)) return {};
  // A longer beginning is never narrower, so the longest that fits is found by halving.
  std::size_t low = 0, high = lengths.size() - 1;
  while (low < high) {
    const std::size_t mid = (low + high + 1) / 2;
    if (fits(lengths[mid])) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  return std::string(Text.substr(0, lengths[low])) + "...";
}

void DrawSongHeader(Canvas& canvas, const RenderContext& context, int PageX, int PageY, bool, bool DrawSheet,
                    std::string_view FooterText, int PageIndex) {
  const Document& doc = context.Doc;
  const SongInfo& info = doc.Info;
  const Track& track = TrackAt(doc, context.Edit.CursorTrack);
  const int T = context.HeaderTopOffset;
  const int rowWidth = context.PageWidth - 2 * context.PageLeftMargin;
  HeaderDraw d{canvas, context, PageX, PageY};
  const TextMeasurer& sizer = canvas.Measurer();

  const FontInfo& hf = info.HeaderFont;
  const HeaderFont title{IsTrue(hf.Bold), IsTrue(hf.Italic), hf.Name, hf.Size, false, static_cast<Colour>(hf.Color)};
  HeaderFont subtitle = title;
  subtitle.Size = hf.Size - 4;
  HeaderFont detail = title;
  detail.Size = context.HeaderDetailFontSize;

  if (DrawSheet) DrawShadowedBox(canvas, PageX, PageY, context.PageWidth, context.PageHeight);

  // The link line. A press opens the link in a band of 18 pixels from 5 below the top of its text;
  // the band is recorded for the hit test whether or not the song has a link (a press there on a
  // song without one does nothing).
  const int linkY = PageY + T - 19;
  if (context.Regions) context.Regions->AddLinkLine(PageIndex, linkY + 5, linkY + 23);
  if (!doc.LinkAddress.empty()) {
    Apply(canvas, {false, false, "Trebuchet MS", 8, true, kLinkBlue});
    const std::string& link = doc.LinkText.empty() ? doc.LinkAddress : doc.LinkText;
    d.PrintCentred(FitCaptionToWidth(sizer, link, rowWidth - 80), linkY);
  }

  if (PageIndex == 0 || IsTrue(info.AlwaysDrawHeaders)) {
    Apply(canvas, title);
    // The subtitle keeps its place below the whole title, however the title is shortened.
    const int titleHeight = Rounded(sizer.Measure(info.Title).Height);
    d.PrintCentred(FitCaptionToWidth(sizer, info.Title, rowWidth - 70), PageY + T - 4);

    if (!info.Subtitle.empty()) {
      Apply(canvas, subtitle);
      d.PrintCentred(FitCaptionToWidth(sizer, info.Subtitle, rowWidth - 80), PageY + T + titleHeight - 3);
    }

    // Right-hand column: an empty field leaves its line out and the lines below keep their places.
    Apply(canvas, detail);
    const int columnWidth = Rounded(context.PageWidth / 2.0 - 80);
    const std::pair<const char*, const std::string*> fields[] = {
        {"Album: ", &info.Album}, {"Artist: ", &info.Artist}, {"Author: ", &info.Author}};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
      if (fields[i].second->empty()) continue;
      d.PrintRightAligned(FitCaptionToWidth(sizer, fields[i].first + *fields[i].second, columnWidth),
                          PageY + T + 27 + 14 * static_cast<int>(i));
    }
    d.PrintRightAligned(FitCaptionToWidth(sizer, "Tempo: " + TempoText(info.Tempo) + " bpm", columnWidth),
                        PageY + T + 69);

    // Left-hand column: the cursor track.
    const TrackHeader& header = track.Header;
    const int left = PageX + context.HeaderColumnLeft;
    if (IsTrue(track.IsPercussion)) {
      d.PrintAt(header.Name, left, PageY + T + 27);
      d.PrintAt("Percussion Track (" + std::to_string(header.StringCount) + " Lines)", left, PageY + T + 41);
    } else {
      d.PrintAt(header.Name + " (" + header.InstrumentName + ")", left, PageY + T + 27);
      Apply(canvas, detail);
      DrawTuningCircles(d, header);
      if (header.Capo > 0) {
        Apply(canvas, detail);
        d.PrintAt(CapoText(header.Capo), left, Rounded(PageY + T + 94.5));
      }
    }
  }

  Apply(canvas, detail);
  d.PrintCentred(FooterText, PageY + context.PageHeight - 50);
}

}  // namespace fl
