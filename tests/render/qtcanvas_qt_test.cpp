// The Canvas on QPainter: the same pixels as the in-memory raster, logical pixels on high-density
// images, the font table, text placement and measurement, and the sampler picture and PDF.
#include <gtest/gtest.h>

#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPalette>
#include <QPdfWriter>
#include <QString>

#include <string>
#include <vector>

#include "common/chorddiagram.h"
#include "render/pixelcanvas.h"
#include "render/qt/fonttable.h"
#include "render/qt/qtcanvas.h"

namespace fl {
namespace {

// Fails the test on any Qt warning (a font of size 0, a painter misused, ...).
std::vector<std::string>* g_messages = nullptr;
// Collects every message other than debug and info. With g_messages null, as outside a test,
// messages are dropped.
void Collect(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type != QtDebugMsg && type != QtInfoMsg && g_messages != nullptr) g_messages->push_back(text.toStdString());
}

// Each test runs with Collect installed, and the fixture fails the test afterwards if Qt reported
// anything.
class QtCanvasTest : public testing::Test {
 protected:
  void SetUp() override {
    g_messages = &messages_;
    previous_ = qInstallMessageHandler(Collect);
  }
  void TearDown() override {
    // The previous handler goes back first, then the pointer is cleared, so Collect never writes
    // into a list that has gone away.
    qInstallMessageHandler(previous_);
    g_messages = nullptr;
    // The first collected message is shown. The streamed text is only evaluated when the
    // expectation fails, which is when messages_ is not empty.
    EXPECT_TRUE(messages_.empty()) << "Qt said: " << messages_.front();
  }
  std::vector<std::string> messages_;
  QtMessageHandler previous_ = nullptr;
};

// Converts a QRgb into the Colour layout that RGBColour builds, so Qt pixels compare directly with
// PixelCanvas::PixelAt.
Colour At(const QImage& image, int x, int y) {
  const QRgb c = image.pixel(x, y);
  return RGBColour(qRed(c), qGreen(c), qBlue(c));
}

// Every non-text primitive, with fractions, system colours, both fill states and shapes that
// leave the canvas.
void Scene(Canvas& c) {
  // The background is a system colour too, so both canvases must resolve it the same way.
  c.SetBackColor(kSysButtonFace);
  // Fractional corners test the half-to-even rounding on the Qt side.
  c.Line(3.5, 2.5, 20.5, 9.5, kSysHighlight, LineForm::FilledBox);
  c.Line(30, 12, 22, 4, 0x0000FF, LineForm::FilledBox);
  c.Line(40, 40, 40, 40, 0xFF00FF, LineForm::FilledBox);
  // The extreme height tests clipping without overflow.
  c.Line(-500, 115, 500, 1e6, 0x808000, LineForm::FilledBox);
  c.Line(5, 30, 25, 45, kSysWindowText, LineForm::Box);
  c.FillStyle = kFillSolid;
  c.FillColor = kSysInfoBackground;
  // The corners come in reverse order, and .4 and .6 round to the nearest pixel without being
  // halves.
  c.Line(50.5, 47.5, 30.4, 30.6, 0x00AA00, LineForm::Box);
  c.Line(0, 60, 79, 61.5, 0x0000AA);
  c.Line(10, 70, 11, 119, 0xAA0000);
  c.Line(60, 60, 20, 100, 0x00AAAA);
  c.Line(5, 112, 75, 62, kSysButtonShadow);
  // A zero-length line, which must draw nothing here as it does in the raster.
  c.Line(70.5, 65.5, 70.5, 65.5, 0xFF0000);
  c.Line(-1e6, 50, 1e6, 52, 0x333333);
  c.PSet(1.5, 1.5, 0xFF0000);
  c.PSet(2.5, 0.5, 0x00FF00);
  c.PSet(-1, 5, 0xFF0000);
  c.Circle(60, 10, 0.8, 0x0000FF);
  c.Circle(70, 10, 1.8, 0x0000FF);
  c.Circle(60.5, 20.5, 2, 0xFF0000);
  // The radius 7 ring is drawn without fill. Solid fill then returns for the large circle and for
  // the circle cut off at the left edge.
  c.FillStyle = kFillTransparent;
  c.Circle(64, 32, 7, 0x000000);
  c.FillStyle = kFillSolid;
  c.FillColor = 0x88CCFF;
  c.Circle(40, 90, 12.3, kSysHighlight);
  c.Circle(-3, 100, 10, 0x00FF00);
}

TEST_F(QtCanvasTest, GeometryMatchesThePixelCanvas) {
  PixelCanvas expected(80, 120);
  Scene(expected);
  QImage image(80, 120, QImage::Format_RGB32);
  {
    QtCanvas canvas(image);
    EXPECT_EQ(canvas.ScaleWidth(), 80);
    EXPECT_EQ(canvas.ScaleHeight(), 120);
    Scene(canvas);
  }
  int differ = 0;
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 80; ++x) {
      // Only the first ten differing pixels are reported, but every one is counted.
      if (At(image, x, y) != expected.PixelAt(x, y) && differ++ < 10) {
        ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << At(image, x, y) << " vs "
                      << expected.PixelAt(x, y);
      }
    }
  }
  EXPECT_EQ(differ, 0);
}

TEST_F(QtCanvasTest, HighDensityImageWorksInLogicalPixels) {
  PixelCanvas expected(80, 120);
  Scene(expected);
  QImage image(160, 240, QImage::Format_RGB32);
  // At a ratio of 2, the 160 by 240 image is 80 by 120 logical pixels. Each logical pixel must
  // fill a 2 by 2 block, hence the comparison with x / 2 and y / 2.
  image.setDevicePixelRatio(2);
  {
    QtCanvas canvas(image);
    EXPECT_EQ(canvas.ScaleWidth(), 80);
    EXPECT_EQ(canvas.ScaleHeight(), 120);
    Scene(canvas);
  }
  int differ = 0;
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 160; ++x) differ += At(image, x, y) != expected.PixelAt(x / 2, y / 2);
  }
  EXPECT_EQ(differ, 0);
}

// The faces the font table maps, shared by the text and sampler tests.
const char* const kTableFaces[] = {"Arial", "Times New Roman", "Courier", "Courier New",
                                   "Tahoma", "Small Fonts", "Trebuchet MS"};

TEST_F(QtCanvasTest, FontTable) {
  const std::pair<const char*, const char*> cases[] = {
      {"Arial", "Liberation Sans"},
      {"ARIAL", "Liberation Sans"},
      {"Times New Roman", "Liberation Serif"},
      {"Courier", "Liberation Mono"},
      {"courier new", "Liberation Mono"},
      {"Tahoma", "DejaVu Sans Condensed"},
      {"Small Fonts", "DejaVu Sans Condensed"},
      {"Trebuchet MS", "DejaVu Sans Condensed"},
      {"DejaVu Serif", "DejaVu Serif"},  // installed, not in the table
      {"dejavu serif", "DejaVu Serif"},
      {"No Such Face 4711", "Liberation Sans"},
      {"", "Liberation Sans"},
  };
  // Names match without regard to case, and unknown or empty names fall back to Liberation Sans.
  // QFontInfo checks which family the system actually resolved, so the test depends on those fonts
  // being installed.
  for (auto [face, family] : cases) {
    EXPECT_EQ(FontFamilyFor(face).toStdString(), family) << face;
    const QFont f = MakeQFont(CanvasFont{face, 8});
    EXPECT_EQ(QFontInfo(f).family().toStdString(), family) << face;
    // 8 points gives 11 pixels, the same as FontPixelSize.
    EXPECT_EQ(f.pixelSize(), 11);
    EXPECT_EQ(f.hintingPreference(), QFont::PreferNoHinting);
  }
  const std::pair<int, int> sizes[] = {{5, 7}, {6, 8}, {7, 9}, {8, 11}, {13, 17}, {0, 1}, {-3, 1}};
  for (auto [pt, px] : sizes) EXPECT_EQ(MakeQFont(CanvasFont{"Arial", static_cast<std::int16_t>(pt)}).pixelSize(), px);
  // With all four flags after the size set, all four styles are on.
  const QFont styled = MakeQFont(CanvasFont{"Arial", 8, true, true, true, true});
  EXPECT_TRUE(styled.bold() && styled.italic() && styled.underline() && styled.strikeOut());
}

// The box starts inverted, so the first ink pixel sets all four sides. right staying -1 means that
// no ink was found.
struct Ink {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool any() const { return right >= 0; }
};

Ink InkOf(const QImage& image) {
  Ink ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // The tests that use InkOf set a white back colour, so white counts as background.
      if (At(image, x, y) == 0xFFFFFF) continue;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
    }
  }
  return ink;
}

// For each table face at sizes 5 to 13, the printed ink must lie within the measured cell placed
// at the position. The right edge may be within 2 pixels of the measured width, and the left may
// overhang by 1.
TEST_F(QtCanvasTest, TextLandsWhereItIsMeasured) {
  const std::string text = "0123456789 Tempo";
  for (const char* face : kTableFaces) {
    for (int size = 5; size <= 13; ++size) {
      QImage image(320, 60, QImage::Format_RGB32);
      QtCanvas canvas(image);
      canvas.SetBackColor(0xFFFFFF);
      canvas.Font = CanvasFont{face, static_cast<std::int16_t>(size)};
      canvas.ForeColor = 0;
      canvas.CurrentX = 10;
      canvas.CurrentY = 20;
      canvas.Print(text);
      // The text is measured with the canvas's own font before End.
      const TextSize m = canvas.Measurer().MeasureIn(canvas.Font, text);
      canvas.End();
      const Ink ink = InkOf(image);
      ASSERT_TRUE(ink.any()) << face << " " << size;
      EXPECT_NEAR(ink.right + 1, 10 + m.Width, 2.0) << face << " " << size;
      EXPECT_GE(ink.top, 20) << face << " " << size;
      EXPECT_LE(ink.bottom, 20 + m.Height) << face << " " << size;
      EXPECT_GE(ink.left, 9) << face << " " << size;
      // The position stays.
      EXPECT_EQ(canvas.CurrentX, 10);
    }
  }
}

// With size 0 or -3 the font comes out 1 pixel high, so the measured height falls between 0 and 3.
// The fixture also fails the test if Qt warns about the size.
TEST_F(QtCanvasTest, TinyAndNegativeSizesDrawAtOnePixel) {
  for (std::int16_t size : {std::int16_t{0}, std::int16_t{-3}}) {
    QImage image(100, 20, QImage::Format_RGB32);
    QtCanvas canvas(image);
    canvas.SetBackColor(0xFFFFFF);
    canvas.Font.Size = size;
    canvas.CurrentX = 5;
    canvas.CurrentY = 5;
    canvas.Print("Tempo");
    const TextSize m = canvas.Measurer().MeasureIn(canvas.Font, "Tempo");
    EXPECT_GT(m.Height, 0);
    EXPECT_LT(m.Height, 3);
  }
}

TEST_F(QtCanvasTest, TextPartlyAboveTheCanvasIsClipped) {
  QImage image(60, 20, QImage::Format_RGB32);
  QtCanvas canvas(image);
  canvas.SetBackColor(0xFFFFFF);
  canvas.Font = CanvasFont{"Small Fonts", 6};
  canvas.CurrentX = 2;
  // The top rows of the number fall off the canvas, and the rest must still be drawn from row 0.
  canvas.CurrentY = -5;  // a bar number above a row scrolled to the top
  canvas.PrintNumber(12);
  // A coordinate this far off must neither draw nor make Qt complain.
  canvas.CurrentY = -1e12;  // far off: nothing, and no failure
  canvas.Print("far");
  canvas.End();
  const Ink ink = InkOf(image);
  ASSERT_TRUE(ink.any());
  EXPECT_EQ(ink.top, 0);
  EXPECT_LT(ink.bottom, 8);
}

TEST_F(QtCanvasTest, MeasurerFollowsTheFontAndIsCached) {
  QImage image(10, 10, QImage::Format_RGB32);
  QtCanvas canvas(image);
  TextMeasurer& m = canvas.Measurer();
  m.Font = CanvasFont{"Small Fonts", 6};
  // The measurer uses its own Font, so changing it between calls changes the result, and switching
  // back restores the earlier one.
  const TextSize a = m.Measure("12");
  m.Font.Bold = true;
  const TextSize b = m.Measure("12");
  EXPECT_GE(b.Width, a.Width);
  m.Font.Bold = false;
  EXPECT_EQ(m.Measure("12"), a);
  // An empty string has no width but keeps the font's height.
  EXPECT_EQ(m.Measure("").Width, 0);
  EXPECT_EQ(m.Measure("").Height, a.Height);
  const QFontMetricsF qm(MakeQFont(CanvasFont{"Small Fonts", 6}));
  // The results equal Qt's own metrics: the width is the horizontal advance, and the height is
  // ascent plus descent.
  EXPECT_DOUBLE_EQ(a.Width, qm.horizontalAdvance("12"));
  EXPECT_DOUBLE_EQ(a.Height, qm.ascent() + qm.descent());
}

TEST_F(QtCanvasTest, RotatedTextReadsUpwardAndKeepsTheFont) {
  QImage image(100, 300, QImage::Format_RGB32);
  QtCanvas canvas(image);
  canvas.SetBackColor(0xFFFFFF);
  canvas.Font = CanvasFont{"Arial", 8};
  // The three characters must run upward from (5, 200): ink ends at or above y = 200, rises by
  // more than 8 and less than 40 pixels, and stays within x = 5 to 16.
  canvas.PrintRotated(5, 200, " 12", RotatedFont{"Tahoma", 11, 400, 900});
  EXPECT_EQ(canvas.Font, (CanvasFont{"Arial", 8}));
  EXPECT_EQ(canvas.CurrentX, 5);
  EXPECT_EQ(canvas.CurrentY, 200);
  canvas.End();
  const Ink ink = InkOf(image);
  ASSERT_TRUE(ink.any());
  EXPECT_GE(ink.left, 5);
  EXPECT_LE(ink.right, 16);
  EXPECT_LE(ink.bottom, 200);
  EXPECT_LT(ink.top, 200 - 8);  // runs upward: two digits and a blank
  EXPECT_GT(ink.top, 200 - 40);
}

TEST_F(QtCanvasTest, PaletteGivesTheScreensSystemColours) {
  QPalette p;
  const struct {
    QPalette::ColorRole role;
    QColor colour;
    std::vector<int> entries;
  } roles[] = {
      {QPalette::Highlight, QColor(1, 2, 3), {0x02, 0x0D}}, {QPalette::Base, QColor(4, 5, 6), {0x05}},
      {QPalette::Text, QColor(7, 8, 9), {0x08}},           {QPalette::HighlightedText, QColor(10, 11, 12), {0x09, 0x0E}},
      {QPalette::Mid, QColor(13, 14, 15), {0x0C}},         {QPalette::Button, QColor(16, 17, 18), {0x0F}},
      {QPalette::Dark, QColor(19, 20, 21), {0x10}},        {QPalette::Light, QColor(22, 23, 24), {0x14}},
      {QPalette::ToolTipBase, QColor(25, 26, 27), {0x18}},
  };
  // The colours are set for the Active group only, and the scheme must pick them up from there.
  for (const auto& r : roles) p.setColor(QPalette::Active, r.role, r.colour);
  const ColourScheme scheme = PaletteColourScheme(p);
  for (const auto& r : roles) {
    for (int e : r.entries) {
      // Setting the top bit over an entry number forms the system-colour reference that Resolve
      // looks up. Several entries can map to one role.
      EXPECT_EQ(scheme.Resolve(0x80000000u | static_cast<Colour>(e)),
                RGBColour(r.colour.red(), r.colour.green(), r.colour.blue()))
          << e;
    }
  }
  // A value without the top bit passes through unchanged, and an entry not in the table gives 0.
  EXPECT_EQ(scheme.Resolve(0x00123456), 0x00123456u);
  EXPECT_EQ(scheme.Resolve(0x80000013), 0u);
}

// The sampler: geometry, a chord box and a line of text in every table face, as one picture and as
// a PDF page, for a person (and the outside checks) to look at.
void Sampler(Canvas& c) {
  c.Line(10, 20, 30, 20, 0x0000FF, LineForm::FilledBox);
  c.Line(10, 30, 10, 58, 0xFF0000, LineForm::FilledBox);
  c.Line(40, 30, 60, 30, 0x000000);
  c.FillStyle = kFillTransparent;
  c.Line(70, 20, 90, 40, 0x000000, LineForm::Box);
  ChordDiagram am;
  am.StringCount = 6;
  am.MinFret = 0;
  am.Frets = {"0", "1", "2", "2", "0", "x", ""};
  am.Name = "Am";
  DrawChordDiagram(c, 140, 40, 0, 0, 0, 0, am);
  // One line per face, 15 apart from y = 62, so the seventh starts at 152 and stays inside the
  // 180-high image.
  int y = 62;
  for (const char* face : kTableFaces) {
    c.Font = CanvasFont{face, 8};
    c.ForeColor = 0;
    c.CurrentX = 10;
    c.CurrentY = y;
    c.Print("0123456789 Tempo");
    y += 15;
  }
}

// Samples fixed points as RRGGBB hex. (30, 20) and (10, 58) are the filled boxes' last pixels,
// (31, 20) lies just past one, (59, 30) and (60, 30) are the plain line's last drawn pixel and its
// omitted end, and (80, 30) lies inside the unfilled box.
std::string Probe(const QImage& image) {
  const std::pair<int, int> points[] = {{30, 20}, {31, 20}, {10, 58}, {59, 30},
                                        {60, 30}, {80, 30}, {160, 38}, {162, 38}};
  std::string out;
  for (auto [x, y] : points) {
    const QRgb c = image.pixel(x, y);
    char buf[8];
    // Six hex digits and the terminator fit in the 8 bytes.
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", qRed(c), qGreen(c), qBlue(c));
    if (!out.empty()) out += ' ';
    out += buf;
  }
  return out;
}

TEST_F(QtCanvasTest, SamplerPictureAndPdf) {
  // The output goes under test-output/render, relative to the working directory.
  ASSERT_TRUE(QDir().mkpath("test-output/render"));
  QImage image(240, 180, QImage::Format_RGB888);
  {
    QtCanvas canvas(image);
    canvas.SetBackColor(0xFFFFFF);
    Sampler(canvas);
  }
  EXPECT_EQ(Probe(image), "FF0000 FFFFFF 0000FF 000000 FFFFFF FFFFFF FFFFFF 000000");
  ASSERT_TRUE(image.save("test-output/render/canvas-sampler.png"));

  QPdfWriter pdf(QStringLiteral("test-output/render/canvas-sampler.pdf"));
  pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  pdf.setResolution(1200);
  {
    QPainter painter(&pdf);
    // The page comes back in 96-dpi pixels: 595 × 96 / 72 = 793.3 gives 793, and 842 × 96 / 72 =
    // 1122.7 gives 1123.
    const QSize page = ScalePainterTo96Dpi(painter);
    EXPECT_EQ(page, QSize(793, 1123));  // A4, 595 × 842 points, at 96 per inch
    QtCanvas canvas(painter, page.width(), page.height());
    canvas.SetBackColor(0xFFFFFF);
    Sampler(canvas);
  }
  // Reading the saved PNG back checks that the file keeps the size and the probed pixels.
  const QImage reread("test-output/render/canvas-sampler.png");
  EXPECT_EQ(reread.size(), QSize(240, 180));
  EXPECT_EQ(Probe(reread), Probe(image));
}

}  // namespace
}  // namespace fl
