// The song header block of a page: sheet, link line, title and subtitle, the right-hand column, the
// track column with its tuning circles and capo, the footer; fitting texts to a width.
#include <gtest/gtest.h>

#include <memory>

#include "notationtest.h"
#include "render/fixedmetrics.h"
#include "render/songheader.h"

namespace fl::test {
namespace header_test {

// The export's page: at (10, 35) on the canvas, the default page size and header places.
constexpr int kPageX = 10;
// The expected y values below are built from this origin: for example, the title's 85 is 35 + 54 -
// 4.
constexpr int kPageY = 35;

// The song has a title, subtitle, album and tempo, but no link address and no capo, in the Arial
// 20 header font and colour 0x400000. Tests that expect a link line or a capo line set these
// themselves.
Document HeaderSong() {
  Document doc = MakeSong({false, false, true, false, 6});
  SongInfo& info = doc.Info;
  info.Title = "My Song";
  info.Subtitle = "Live";
  info.Album = "Best Of";
  info.Tempo = 120;
  info.HeaderFont.Name = "Arial";
  info.HeaderFont.Size = 20;
  info.HeaderFont.Color = 0x400000;
  Track& t = doc.Tracks[0];
  t.Header.Name = "Lead";
  t.Header.InstrumentName = "Guitar";
  return doc;
}

// The canvas is returned in a unique_ptr so the caller keeps it alive. The callers hold it as an
// owner and then bind a reference to it. It is 900×1300, large enough for the whole default page
// at the kPageX, kPageY offset.
std::unique_ptr<RecordingCanvas> DrawHeader(const Document& doc, int pageIndex = 0, bool sheet = true,
                                            const char* footer = "Page 1 of 2") {
  Scene scene(doc);
  auto canvas = std::make_unique<RecordingCanvas>(900, 1300);
  DrawSongHeader(*canvas, scene.Context, kPageX, kPageY, false, sheet, footer, pageIndex);
  return canvas;
}

// Fixed metrics: Arial 20 advances 13.5 and is 29 tall, 16 advances 10.5, the detail size 9 advances 6;
// Trebuchet MS 8 advances 5.5.
TEST(SongHeader, TextsOfTheFirstPageAndTheirPlaces) {
  Document doc = HeaderSong();
  // Capo 2 adds the capo line, whose text must read "2nd".
  doc.Tracks[0].Header.Capo = 2;
  const auto owner = DrawHeader(doc);
  const RecordingCanvas& canvas = *owner;
  const std::vector<std::string> expected = {
      "My Song@360,85",      // centred: 397.5 + 10 - 47.25, at PageY + 54 - 4
      "Live@386,115",        // 407.5 - 21 = 386.5, halves to even; under the title's height 29
      "Album: Best Of@671,116",
      "Tempo: 120 bpm@671,158",
      "Lead (Guitar)@60,116",
      "1   E@70,136", "2   B@70,150", "3   G@70,164", "4   D@135,136", "5   A@135,150", "6   E@135,164",
      "(Capo on 2nd fret)@60,184",  // PageY + 54 + 94.5 = 183.5, halves to even
      "Page 1 of 2@374,1109",
  };
  EXPECT_EQ(Prints(canvas), expected);
  const CanvasCall* title = FindPrint(canvas, "My Song");
  EXPECT_EQ(title->Font.Size, 20);
  EXPECT_EQ(title->ForeColor, 0x400000u);
  EXPECT_EQ(FindPrint(canvas, "Live")->Font.Size, 16);
  EXPECT_EQ(FindPrint(canvas, "Page 1 of 2")->Font.Size, 9);
  // The sheet: shadow, frame, white inside.
  EXPECT_EQ(FilledBoxes(canvas, 0x000000), (std::vector<std::string>{"12,37-807,1161", "10,35-805,1159"}));
  EXPECT_EQ(FilledBoxes(canvas, 0xFFFFFF), (std::vector<std::string>{"11,36-804,1158"}));
  // Six rings of radius 7 in the header colour, white inside.
  const auto circles = CallsOf(canvas, CanvasCall::Kind::Circle);
  ASSERT_EQ(circles.size(), 6u);
  // The first and last rings are 65 apart horizontally and 28 vertically, the same steps as
  // between their labels, "1   E@70,136" and "6   E@135,164". Each ring sits 2 right and 7 down
  // from its label.
  EXPECT_EQ(circles[0].Args, (std::vector<double>{72, 143, 7}));
  EXPECT_EQ(circles[5].Args, (std::vector<double>{137, 171, 7}));
  for (const CanvasCall& c : circles) {
    EXPECT_EQ(c.Color, 0x400000u);
    EXPECT_EQ(c.FillStyle, kFillSolid);
    EXPECT_EQ(c.FillColor, 0xFFFFFFu);
  }
}

TEST(SongHeader, FillStateAfterTheHeaderIsAsBefore) {
  const Document doc = HeaderSong();
  Scene scene(doc);
  RecordingCanvas canvas;
  // Unusual starting values make sure the header restores the caller's fill state rather than
  // resetting it to defaults.
  canvas.FillStyle = kFillTransparent;
  canvas.FillColor = 0x123456;
  DrawSongHeader(canvas, scene.Context, 0, 0, false, true, "", 0);
  EXPECT_EQ(canvas.FillStyle, kFillTransparent);
  EXPECT_EQ(canvas.FillColor, 0x123456u);
}

TEST(SongHeader, LinkLine) {
  struct Case {
    const char* Address;
    const char* Text;
    const char* Shown;  // nullptr: no link line
  } cases[] = {
      {"http://example.com/tab", "", "http://example.com/tab@347,70"},
      {"http://example.com/tab", "The tab", "The tab@388,70"},
      {"", "The tab", nullptr},
  };
  // Three rules are checked. An address with no text shows the address; given text replaces the
  // address; and no address shows nothing, even with text. Both pages are checked, so the link
  // line appears on later pages too. On page 0, the 12 other prints are the first test's 13 minus
  // its capo line. On page 1, only the footer is printed.
  for (const Case& c : cases) {
    Document doc = HeaderSong();
    doc.LinkAddress = c.Address;
    doc.LinkText = c.Text;
    for (int page : {0, 1}) {
      const auto prints = Prints(*DrawHeader(doc, page));
      const bool shown = c.Shown && std::find(prints.begin(), prints.end(), c.Shown) != prints.end();
      EXPECT_EQ(shown, c.Shown != nullptr) << c.Address << " page " << page;
      EXPECT_EQ(prints.size(), (c.Shown ? 1u : 0u) + (page == 0 ? 13u - 1u : 1u)) << c.Address << " page " << page;
    }
  }
  Document doc = HeaderSong();
  doc.LinkAddress = "http://example.com";
  const auto owner = DrawHeader(doc);
  const RecordingCanvas& canvas = *owner;
  // Index 3 follows the sheet's two black boxes and one white box, so the link is the first thing
  // drawn after the sheet.
  const CanvasCall& link = canvas.Calls()[3];  // after the sheet's three boxes
  EXPECT_EQ(link.Text, "http://example.com");
  EXPECT_EQ(link.Font.Name, "Trebuchet MS");
  EXPECT_EQ(link.Font.Size, 8);
  EXPECT_TRUE(link.Font.Underline);
  EXPECT_EQ(link.ForeColor, 0xFF0000u);
}

TEST(SongHeader, LongTextsAreShortenedNotDropped) {
  Document doc = HeaderSong();
  doc.Info.Title = std::string(60, 'T');
  doc.Info.Album = std::string(53, 'a');  // "Album: " + 53 = 60 characters, 360 > 318
  doc.LinkAddress = "http://example.com/" + std::string(120, 'p');
  const auto prints = Prints(*DrawHeader(doc));
  // Title: (k + 3) × 13.5 < 625 gives 43 characters and "...", 621 wide.
  EXPECT_EQ(prints[1], std::string(43, 'T') + "...@97,85");
  // The subtitle keeps its place under the whole title.
  EXPECT_EQ(prints[2], "Live@386,115");
  // "Album: " plus 42 characters and "..." fits where the full 60 characters, 360 wide, do not.
  EXPECT_EQ(prints[3], "Album: " + std::string(42, 'a') + "...@443,116");
  // Link: (k + 3) × 5.5 < 615: 108 characters and "...", 610.5 wide.
  EXPECT_EQ(prints[0], ("http://example.com/" + std::string(89, 'p')).substr(0, 108) + "...@102,70");
}

TEST(SongHeader, LaterPagesAndPagesWithoutSheet) {
  Document doc = HeaderSong();
  // Page 1 prints only the footer unless AlwaysDrawHeaders is set. With it set, all 12 prints of
  // the first page come back. Without the sheet, no black or white boxes are drawn.
  EXPECT_EQ(Prints(*DrawHeader(doc, 1)), (std::vector<std::string>{"Page 1 of 2@374,1109"}));
  doc.Info.AlwaysDrawHeaders = kTrue;
  EXPECT_EQ(Prints(*DrawHeader(doc, 1)).size(), 12u);
  const auto printedCanvas = DrawHeader(doc, 0, false);
  const RecordingCanvas& printed = *printedCanvas;
  EXPECT_TRUE(FilledBoxes(printed, 0x000000).empty());
  EXPECT_TRUE(FilledBoxes(printed, 0xFFFFFF).empty());
}

TEST(SongHeader, RightColumnKeepsItsRowsAndTheTempoForm) {
  struct Case {
    float Tempo;
    const char* Text;
  } cases[] = {{120, "Tempo: 120 bpm@671,158"}, {92.5f, "Tempo: 92.5 bpm@665,158"}, {120.1f, "Tempo: 120.1 bpm@659,158"}};
  for (const Case& c : cases) {
    Document doc = HeaderSong();
    doc.Info.Album.clear();
    doc.Info.Author = "Me";
    doc.Info.Tempo = c.Tempo;
    const auto prints = Prints(*DrawHeader(doc));
    // With no subtitle, prints[2] is the author line. Its row 144 stays fixed even though the
    // album row is empty.
    EXPECT_EQ(prints[2], "Author: Me@695,144");  // the rows of album and artist stay empty
    // The tempo text is right-aligned: each extra character, which is 6 wide at the detail size,
    // moves its x left by 6 (671, 665, 659).
    EXPECT_EQ(prints[3], c.Text);
  }
}

// The subtitle is cleared, so prints 0 to 2 are the title, album and tempo, and the track column
// starts at index 3. Strings after the third move to x 135. A capo of 0 prints no capo line. A
// percussion track prints its line count, draws no rings and prints no capo line, even with capo
// 3.
TEST(SongHeader, TrackColumn) {
  struct Case {
    bool Percussion;
    int Strings;
    int Capo;
    std::int16_t LowOffset;
    std::vector<std::string> Lines;  // the prints after the right-hand column, before the footer
  } cases[] = {
      {false, 4, 0, 0, {"Lead (Guitar)@60,116", "1   E@70,136", "2   B@70,150", "3   G@70,164", "4   D@135,136"}},
      {false, 7, 11, -2,
       {"Lead (Guitar)@60,116", "1   E@70,136", "2   B@70,150", "3   G@70,164", "4   D@135,136", "5   A@135,150",
        "6   E@135,164", "7   -A@135,178", "(Capo on 11th fret)@60,184"}},
      {false, 6, 1, 0, {"Lead (Guitar)@60,116", "1   E@70,136", "2   B@70,150", "3   G@70,164", "4   D@135,136",
                        "5   A@135,150", "6   E@135,164", "(Capo on 1st fret)@60,184"}},
      {true, 5, 3, 0, {"Lead@60,116", "Percussion Track (5 Lines)@60,130"}},
  };
  for (const Case& c : cases) {
    Document doc = HeaderSong();
    doc.Info.Subtitle.clear();
    TrackHeader& h = doc.Tracks[0].Header;
    doc.Tracks[0].IsPercussion = ToTruth(c.Percussion);
    h.StringCount = static_cast<std::int16_t>(c.Strings);
    h.Capo = static_cast<std::int16_t>(c.Capo);
    h.TuningOffset[6] = c.LowOffset;
    const auto owner = DrawHeader(doc);
    const RecordingCanvas& canvas = *owner;
    auto prints = Prints(canvas);
    const std::vector<std::string> lines(prints.begin() + 3, prints.end() - 1);
    EXPECT_EQ(lines, c.Lines) << c.Strings;
    EXPECT_EQ(CallsOf(canvas, CanvasCall::Kind::Circle).size(), c.Percussion ? 0u : static_cast<std::size_t>(c.Strings));
  }
  // Drop D: the sixth string reads -D; capos 3 and 4.
  for (auto [capo, text] : {std::pair{3, "(Capo on 3rd fret)@60,184"}, std::pair{4, "(Capo on 4th fret)@60,184"}}) {
    Document doc = HeaderSong();
    doc.Tracks[0].Header.TuningOffset[5] = -2;
    doc.Tracks[0].Header.Capo = static_cast<std::int16_t>(capo);
    const auto prints = Prints(*DrawHeader(doc));
    // With the subtitle present, index 10 is the sixth string and index 11 is the capo line. A -2
    // offset on slot 5 makes that string read -D.
    EXPECT_EQ(prints[10], "6   -D@135,164");
    EXPECT_EQ(prints[11], text);
  }
}

TEST(FitCaption, ShortensToTheLongestBeginningThatFitsWithItsEllipsis) {
  FixedMetricsMeasurer m;
  // Every character is 10 wide here, as the widths in the cases show.
  m.SetMetrics("Arial", 8, 10, 12);
  m.Font.Name = "Arial";
  m.Font.Size = 8;
  struct Case {
    const char* Text;
    int MaxWidth;
    const char* Fitted;
  } cases[] = {
      {"abcdefghi", 100, "abcdefghi"},   // 90 fits
      {"abcdefghij", 100, "abcdef..."},  // 100 is too wide; 6 + 3 characters are 90
      {"abcdefghij", 31, "..."},
      {"abcdefghij", 30, ""},            // not even the ellipsis fits
      {"abc", 0, ""},
      {"abc", -5, ""},
      {"", 0, ""},
      {"", 10, ""},
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 50, "\xC3\xA9..."},  // whole characters, never half a one
  };
  for (const Case& c : cases) EXPECT_EQ(FitCaptionToWidth(m, c.Text, c.MaxWidth), c.Fitted) << c.Text << " " << c.MaxWidth;
  const std::string longText(200, 'w');
  // 58 characters plus "..." make 610, which is below 615. One more would make 620.
  EXPECT_EQ(FitCaptionToWidth(m, longText, 615), std::string(58, 'w') + "...");
}

TEST(TempoText, SevenSignificantDigitsWithoutExponent) {
  struct Case {
    float Tempo;
    const char* Text;
  } cases[] = {{120, "120"},     {92.5f, "92.5"},         {120.1f, "120.1"},       {0, "0"},
               {-0.0f, "0"},     {0.0001234568f, "0.0001234568"}, {1e10f, "10000000000"}, {-60.25f, "-60.25"},
               {123456789.0f, "123456800"}, {9.9999999e6f, "10000000"}, {1.0f / 3, "0.3333333"}};
  // Tempos are rounded to seven significant digits and never use an exponent. For example,
  // 123456789 becomes 123456800, 1e10 prints all its zeros, and -0 prints as "0".
  for (const Case& c : cases) EXPECT_EQ(TempoText(c.Tempo), c.Text) << c.Text;
}

}  // namespace header_test
}  // namespace fl::test
