// The page frame on QPainter: one frame begun at the first page leaves the same pixels as the
// frames of the cursor's page and of every page from there to the view, drawn one after the other,
// whatever the distance; and pages far above the canvas cost no drawing.
#include <gtest/gtest.h>

#include <QImage>

#include "render/qt/qtcanvas.h"
#include "render/recordingcanvas.h"
#include "render/rulers.h"

namespace fl {
namespace {

constexpr int kWidth = 900, kHeight = 700, kPageX = 52, kPageWidth = 795, kPageHeight = 1124;
constexpr int kPitch = kPageHeight + 35;

// The frames a view scrolled to Top (frame top of page 0) with the cursor on page Cursor draws when
// it frames the cursor's page, the pages above it up to the view and those below it down to the view.
void FramesFromCursorPage(Canvas& canvas, std::int32_t mode, long long Top, int Cursor) {
  auto frameTop = [&](long long p) { return p * kPitch + Top; };
  auto frame = [&](long long p) {
    DrawPageFrame(canvas, mode, kPageX, kPageWidth, static_cast<int>(frameTop(p)), kPageHeight);
  };
  frame(Cursor);
  long long p = Cursor;
  while (frameTop(p) >= 0 && p != 0) frame(--p);
  p = Cursor;
  while (frameTop(p) <= canvas.ScaleHeight()) frame(++p);
}

TEST(RulersOnQt, OneFrameFromTheFirstPageLeavesThePictureOfFramesFromTheCursorsPage) {
  struct Case {
    long long top;
    int cursor;
  } cases[] = {
      {0, 0},                        // the first page in view
      {-3 * kPitch - 500, 0},        // the view on page 3, the cursor on page 0
      {-12 * kPitch - 1100, 0},      // far down, the view across two pages
      {-12 * kPitch - 1100, 15},     // the cursor below the view
      {-2 * kPitch + 300, 1},        // the cursor's page in view
  };
  for (std::int32_t mode : {kScaleCentimetres, kScaleInches, kScaleMillimetres, kScalePixels}) {
    for (const Case& c : cases) {
      QImage one(kWidth, kHeight, QImage::Format_RGB32), many(kWidth, kHeight, QImage::Format_RGB32);
      one.fill(Qt::gray);
      many.fill(Qt::gray);
      {
        QtCanvas canvas(one);
        DrawPageFrame(canvas, mode, kPageX, kPageWidth, static_cast<int>(c.top), kPageHeight);
      }
      {
        QtCanvas canvas(many);
        FramesFromCursorPage(canvas, mode, c.top, c.cursor);
      }
      EXPECT_TRUE(one == many) << "mode " << mode << ", top " << c.top << ", cursor page " << c.cursor;
    }
  }
}

TEST(RulersOnQt, PagesFarAboveTheCanvasDrawNothing) {
  RecordingCanvas near(kWidth, kHeight), far(kWidth, kHeight);
  DrawPageFrame(near, kScaleMillimetres, kPageX, kPageWidth, -kPitch - 300, kPageHeight);
  DrawPageFrame(far, kScaleMillimetres, kPageX, kPageWidth, -500 * kPitch - 300, kPageHeight);
  EXPECT_EQ(far.Calls().size(), near.Calls().size());
}

}  // namespace
}  // namespace fl
