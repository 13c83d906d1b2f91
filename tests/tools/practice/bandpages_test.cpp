// The band manager's pages as drawn: the diary's header and rows, an empty page's words, and the
// members' cards in their two looks.
#include <gtest/gtest.h>

#include <cmath>

#include "render/recordingcanvas.h"
#include "tools/practice/bandpages.h"

namespace fl {
namespace {

frmBandManagerMessages PageWords() {
  frmBandManagerMessages t;
  t.str_Subject = "Subject";
  t.str_Date = "Date";
  t.str_NoEntries = "No entries";
  t.str_CreateEntry1 = "Click New";
  t.str_CreateEntry2 = "to write one.";
  t.str_NoMembers = "No members";
  t.str_CreateMember1 = "Click New";
  t.str_CreateMember2 = "to add one.";
  return t;
}

// Keeps only the Print calls, in drawing order, as pointers into the canvas's call list.
std::vector<const CanvasCall*> Prints(const RecordingCanvas& canvas) {
  std::vector<const CanvasCall*> prints;
  for (const CanvasCall& c : canvas.Calls()) {
    if (c.Op == CanvasCall::Kind::Print) prints.push_back(&c);
  }
  return prints;
}

// Header texts sit 4 pixels into each cell, and the date column starts at x 170.
TEST(BandPages, TheDiaryHeaderAndARowInTheirCells) {
  RecordingCanvas canvas(345, 355);
  DrawDiaryHeader(canvas, PageWords());
  // Row 2 begins at 21 + 2 × 20 = 61, and its texts sit 3 below that.
  DrawDiaryRow(canvas, 2, "Gig", "12.05.2003", true);
  const auto prints = Prints(canvas);
  ASSERT_EQ(prints.size(), 4u);
  EXPECT_EQ(prints[0]->Text, "Subject");
  EXPECT_EQ(prints[0]->Args, (std::vector<double>{4, 4}));
  EXPECT_EQ(prints[1]->Args, (std::vector<double>{174, 4}));
  EXPECT_EQ(prints[2]->Text, "Gig");
  EXPECT_EQ(prints[2]->Args, (std::vector<double>{4, 64}));  // row 2: 2 × 20 + 21 + 3
  EXPECT_EQ(prints[3]->Text, "12.05.2003");
  EXPECT_EQ(prints[3]->ForeColor, kSysHighlightText);
  EXPECT_EQ(prints[3]->Font.Name, "Tahoma");
  EXPECT_EQ(prints[3]->Font.Size, 8);
  // The selected row's cells: border and face in the highlight colour, from (0, 61) and (170, 61).
  std::vector<std::vector<double>> boxes;
  // A selected row draws each cell twice in the highlight colour: the border, then the face one
  // pixel inside. The cells run 0..170 and 170..322, from y 61 to 81.
  for (const CanvasCall& c : canvas.Calls()) {
    if (c.Op == CanvasCall::Kind::Line && c.Color == kSysHighlight) boxes.push_back(c.Args);
  }
  EXPECT_EQ(boxes, (std::vector<std::vector<double>>{
                       {0, 61, 170, 81}, {1, 62, 169, 80}, {170, 61, 322, 81}, {171, 62, 321, 80}}));
}

TEST(BandPages, EmptyPagesSayHowToStart) {
  for (const bool diary : {true, false}) {
    RecordingCanvas canvas(345, 355);
    if (diary) {
      DrawNoDiaryEntries(canvas, PageWords());
    } else {
      DrawNoMembers(canvas, PageWords());
    }
    const auto prints = Prints(canvas);
    ASSERT_EQ(prints.size(), 3u);
    const double x = diary ? 3 : 10, y = diary ? 25 : 5;
    EXPECT_EQ(prints[0]->Text, diary ? "No entries" : "No members");
    EXPECT_TRUE(prints[0]->Font.Bold);
    EXPECT_EQ(prints[0]->Font.Size, 10);
    EXPECT_EQ(prints[0]->Args, (std::vector<double>{x, y}));
    EXPECT_FALSE(prints[1]->Font.Bold);
    EXPECT_EQ(prints[1]->Args, (std::vector<double>{x, y + 16}));
    EXPECT_EQ(prints[2]->Args[0], x);
    EXPECT_GT(prints[2]->Args[1], y + 16) << "the second line stands below the first";
  }
}

// For a card whose corner is (45, 20), the picture callback gets (46, 22). The filled face spans
// (42, 17) to (115, 91), its border is call 2, and the name is printed at y 93. Only the face, the
// border and the name's colour change with the highlight.
TEST(BandPages, ACardInItsNormalAndItsHighlightedLook) {
  for (const bool hot : {false, true}) {
    RecordingCanvas canvas(345, 355);
    std::vector<std::pair<int, int>> pictures;
    DrawMemberCard(canvas, "Sam", 45, 20, hot, [&](int x, int y) { pictures.emplace_back(x, y); });
    EXPECT_EQ(pictures, (std::vector<std::pair<int, int>>{{46, 22}}));
    const std::vector<CanvasCall>& calls = canvas.Calls();
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(calls[0].Args, (std::vector<double>{42, 17, 115, 91}));
    EXPECT_EQ(calls[0].Form, LineForm::FilledBox);
    EXPECT_EQ(calls[0].Color, hot ? kSysHighlight : 0xFFFFFFu);
    EXPECT_EQ(calls[2].Form, LineForm::Box);
    EXPECT_EQ(calls[2].Color, hot ? kSysHighlight : kSysButtonShadow);
    const auto prints = Prints(canvas);
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0]->Text, "Sam");
    EXPECT_EQ(prints[0]->Args[1], 93);
    EXPECT_EQ(prints[0]->ForeColor, hot ? 0u : kSysAppWorkspace);
    // Centred under the picture: 35 right of the corner, less half the name's width.
    const double width = canvas.Measurer().MeasureIn(prints[0]->Font, "Sam").Width;
    EXPECT_EQ(prints[0]->Args[0], 45 + 35 - std::nearbyint(width / 2));
  }
}

}  // namespace
}  // namespace fl
