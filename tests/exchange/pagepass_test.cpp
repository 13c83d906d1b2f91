// The page pass of printing, the preview and the page pictures: which bars stand on which page,
// that pages not drawn still move the bars on, the header and caption of each page, and that a
// printed page neither marks the cursor nor moves what the document view laid out.
#include <gtest/gtest.h>

#include <vector>

#include "exchange/printing/pagepass.h"
#include "printingtest.h"
#include "render/recordingcanvas.h"

namespace fl::pagepass_tests {

// The bar numbers a drawing shows (the staff frame prints them in Small Fonts in the highlight colour).
std::vector<int> BarNumbersDrawn(const RecordingCanvas& canvas) {
  std::vector<int> bars;
  for (const CanvasCall& c : canvas.Calls()) {
    if (c.Op == CanvasCall::Kind::Print && c.Font.Name == "Small Fonts" && c.ForeColor == kSysHighlight) {
      bars.push_back(std::stoi(c.Text));
    }
  }
  return bars;
}

bool Printed(const RecordingCanvas& canvas, const std::string& text) {
  for (const CanvasCall& c : canvas.Calls()) {
    if (c.Op == CanvasCall::Kind::Print && c.Text == text) return true;
  }
  return false;
}

TEST(PageCaption, NumbersCountFromOne) {
  EXPECT_EQ(PageCaption("Page", 0, 2, "of"), "Page 1 of 3");
  EXPECT_EQ(PageCaption("Seite", 9, 9, "von"), "Seite 10 von 10");
}

TEST(PagePass, EveryBarStandsOnOnePageInOrderAndThePagesAreTheViewsPages) {
  struct Row {
    int bars;
    int beatsPerBar;
    std::int16_t rowSpacing;
  };
  // One page; several pages; bars too dense for a row (32 sixteenths) that stand alone on theirs.
  const Row rows[] = {{3, 4, 0}, {60, 4, 0}, {40, 4, 60}, {9, 32, 0}};
  for (const Row& r : rows) {
    Document doc = test::PrintSong(r.bars, r.beatsPerBar);
    doc.Info.RowSpacing = r.rowSpacing;
    PagePass pass(doc, EditState{}, 0, test::DefaultFrame());
    OwnBarLayout viewRule;
    EXPECT_EQ(pass.LastPage(), NumberOfPages(doc, viewRule, 0, test::DefaultFrame().Page)) << r.bars;
    std::vector<int> all;
    for (int p = 0; p <= pass.LastPage(); ++p) {
      RecordingCanvas canvas(815, 1184);
      const int first = pass.NextBar();
      EXPECT_EQ(first, FirstBarOfPage(doc, viewRule, 0, test::DefaultFrame().Page, p)) << r.bars << " page " << p;
      pass.NextPage(&canvas, PagePlace{10, 0, false, 50, 245}, "x");
      const std::vector<int> drawn = BarNumbersDrawn(canvas);
      ASSERT_FALSE(drawn.empty()) << r.bars << " page " << p;
      EXPECT_EQ(drawn.front(), first + 1);
      all.insert(all.end(), drawn.begin(), drawn.end());
    }
    ASSERT_EQ(static_cast<int>(all.size()), r.bars);
    for (int b = 0; b < r.bars; ++b) EXPECT_EQ(all[static_cast<std::size_t>(b)], b + 1);
    EXPECT_EQ(pass.NextBar(), r.bars);
  }
}

TEST(PagePass, APageThatIsNotDrawnStillMovesTheBarsOn) {
  const Document doc = test::PrintSong(60);
  PagePass drawnAll(doc, EditState{}, 0, test::DefaultFrame());
  PagePass skipped(doc, EditState{}, 0, test::DefaultFrame());
  ASSERT_GE(drawnAll.LastPage(), 2);
  RecordingCanvas a(815, 1184), b(815, 1184);
  drawnAll.NextPage(&a, {}, "1");
  drawnAll.NextPage(&a, {}, "2");
  skipped.NextPage(nullptr, {}, "1");
  skipped.NextPage(nullptr, {}, "2");
  EXPECT_EQ(skipped.NextBar(), drawnAll.NextBar());
  RecordingCanvas thirdA(815, 1184), thirdB(815, 1184);
  drawnAll.NextPage(&thirdA, PagePlace{10, 0, false, 50, 245}, "3");
  skipped.NextPage(&thirdB, PagePlace{10, 0, false, 50, 245}, "3");
  EXPECT_EQ(thirdA.Text(), thirdB.Text());
}

TEST(PagePass, TheHeaderStandsOnTheFirstPageOnlyUnlessTheSongAsksForItOnEvery) {
  for (const bool always : {false, true}) {
    Document doc = test::PrintSong(60);
    doc.Info.AlwaysDrawHeaders = ToTruth(always);
    PagePass pass(doc, EditState{}, 0, test::DefaultFrame());
    for (int p = 0; p <= 1; ++p) {
      RecordingCanvas canvas(815, 1184);
      const std::string caption = PageCaption("Page", p, pass.LastPage(), "of");
      pass.NextPage(&canvas, PagePlace{10, 0, false, 50, 245}, caption);
      EXPECT_EQ(Printed(canvas, "Paper Song"), p == 0 || always) << "page " << p << " always " << always;
      EXPECT_TRUE(Printed(canvas, caption)) << caption;
    }
  }
}

TEST(PagePass, NoNoteIsMarkedAndTheViewsLayoutStaysAsItWas) {
  Document doc = test::PrintSong(6);
  const Document before = doc;
  auto drawFirstPage = [&](const EditState& edit) {
    PagePass pass(doc, edit, 0, test::DefaultFrame());
    RecordingCanvas canvas(815, 1184);
    pass.NextPage(&canvas, PagePlace{10, 0, false, 50, 245}, "Page 1 of 1");
    return canvas.Text();
  };
  EditState onANote;
  onANote.CursorBar = 1;
  onANote.CursorBeat = 2;
  onANote.CursorString = 0;
  EditState elsewhere = onANote;
  elsewhere.CursorString = -1;
  EXPECT_EQ(drawFirstPage(onANote), drawFirstPage(elsewhere));
  EXPECT_EQ(doc, before);
}

}  // namespace fl::pagepass_tests
