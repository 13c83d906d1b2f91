// The scale printer: the page's places, its header, the dialog's layout and the batch delete.
#include <gtest/gtest.h>

#include "render/recordingcanvas.h"
#include "scalestest.h"
#include "testprompter.h"
#include "tools/scales/scaleprinter.h"

namespace fl {
namespace {

// Places step 210 across from x = 100 and 110 down from y = 100. The column counts for 1200, 1155
// and 1365 all come out at 6; 1155 and 1365 are exactly 5.5 and 6.5 columns of 210.
TEST(ScalePrinterPage, FiveScalesToARowInTheOrderTheyArePrinted) {
  EXPECT_EQ(ScalePageColumns(1200), 6);
  EXPECT_EQ(ScalePageColumns(1155), 6);  // 5.5: halves to even
  EXPECT_EQ(ScalePageColumns(1365), 6);  // 6.5
  // Although 6 columns are passed, the sixth place (n = 5) already starts the second row at (100,
  // 210), so a row holds five places.
  const ScalePrintPlace want[] = {{100, 100}, {310, 100}, {520, 100}, {730, 100}, {940, 100}, {100, 210}, {310, 210}};
  for (int n = 0; n < 7; ++n) EXPECT_EQ(ScalePrintPosition(n, 6), want[n]) << n;

  RecordingCanvas page(1200, 1200);
  std::vector<std::string> printed;
  // The scales themselves go only to the callback, which gets each place's X and Y and the name;
  // the page canvas records nothing but the header, as the size check below requires.
  PrintScalesPage(page, {"a", "b", "c", "d", "e", "f"}, "Printed with Fretloom",
                  [&printed](int X, int Y, const std::string& name) {
                    printed.push_back(name + "@" + std::to_string(X) + "," + std::to_string(Y));
                  });
  EXPECT_EQ(printed, (std::vector<std::string>{"a@100,100", "b@310,100", "c@520,100", "d@730,100", "e@940,100", "f@100,210"}));
  ASSERT_EQ(page.Calls().size(), 1u);
  const CanvasCall& header = page.Calls()[0];
  EXPECT_EQ(header.Text, "Printed with Fretloom");
  // The header's two arguments are its place, x = 80 and y = 40, left of and above the first scale
  // at (100, 100).
  EXPECT_EQ(header.Args, (std::vector<double>{80, 40}));
  EXPECT_EQ(header.Font.Name, "Tahoma");
  EXPECT_EQ(header.Font.Size, 9);
  EXPECT_TRUE(header.Font.Underline);
  EXPECT_FALSE(header.Font.Bold);
}

TEST(ScalePrinterPage, RowsThatDoNotFitGoOnOverTheNextPages) {
  // Ten rows of five a page: the tenth row's frame ends at 1090 + 71 = 1161, an eleventh would end
  // at 1271, past the page.
  EXPECT_EQ(ScalePrintRowsPerPage(), 10);
  // Each case pairs an index with its place and page. For n = 49, row 49 / 5 = 9 and column 4 give
  // x = 100 + 4 × 210 = 940 and y = 100 + 9 × 110 = 1090 on page 0. For n = 56, the seventh on
  // page 1, row 1 and column 1 give (310, 210).
  const struct {
    int n;
    ScalePrintPlace place;
  } cases[] = {{49, {940, 1090, 0}}, {50, {100, 100, 1}}, {56, {310, 210, 1}}, {100, {100, 100, 2}}};
  for (const auto& c : cases) EXPECT_EQ(ScalePrintPosition(c.n, 6), c.place) << c.n;
  // Fifty scales fit a page (ten rows of five), so 50 still needs one page and 51 needs two; an
  // empty list still counts one page.
  EXPECT_EQ(ScalePrintPageCount(0, 1200), 1);
  EXPECT_EQ(ScalePrintPageCount(50, 1200), 1);
  EXPECT_EQ(ScalePrintPageCount(51, 1200), 2);
  // Each page prints its header and its own scales only.
  std::vector<std::string> names;
  for (int k = 0; k < 52; ++k) names.push_back("s" + std::to_string(k));
  RecordingCanvas second(1200, 1200);
  std::vector<std::string> printed;
  // The trailing 1 picks the second page: of 52 names only s50 and s51 are printed there, at that
  // page's first two places.
  PrintScalesPage(
      second, names, "Printed with Fretloom",
      [&printed](int X, int Y, const std::string& name) { printed.push_back(name + "@" + std::to_string(X) + "," + std::to_string(Y)); },
      1);
  EXPECT_EQ(printed, (std::vector<std::string>{"s50@100,100", "s51@310,100"}));
  ASSERT_EQ(second.Calls().size(), 1u);
  EXPECT_EQ(second.Calls()[0].Text, "Printed with Fretloom");
}

TEST(ScalePrinterWindow, LayoutFollowsTheWindowsSize) {
  const ScalePrinterLayout l = ScalePrinterLayoutOf(6435, 5070, 480, 735, 375);
  EXPECT_EQ(l, (ScalePrinterLayout{6075, 3595, 5475, 4195, 4748, 4195, 3}));
  EXPECT_EQ(ScaleListColumns(3750), 2);  // 1.5: to the even 2
  // At the 2500 per column that 3750 → 1.5 implies, 1000 would round to 0, yet the list still gets
  // 1 column.
  EXPECT_EQ(ScaleListColumns(1000), 1);
  // Only a count of exactly 1 takes the first text; 2 takes the second.
  EXPECT_EQ(ScalesDoneText(1, "one", "more"), "one");
  EXPECT_EQ(ScalesDoneText(2, "one", "more"), "more");
}

class ScaleBatchDelete : public test::ProgramFolderTest {
 protected:
  // CreateAllScales fills the fixture's own scale folder, and the messages are set to short marker
  // strings so that Shown() can be compared line by line.
  ScaleBatchDelete() {
    CreateAllScales();
    texts.str_PleaseChooseOne = "Choose";
    texts.str_Error = "Error";
    texts.str_ConfirmDeleteScales = "Delete?";
    texts.str_ConfirmationRequired = "Confirm";
    texts.str_ScaleDeleted = "Deleted one";
    texts.str_ScalesDeleted = "Deleted them";
    texts.str_Done = "Done";
  }
  // Each prompt shown so far, oldest first, as "text | title".
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (const auto& s : ask.shown()) out.push_back(s.text + " | " + s.title);
    return out;
  }
  frmScalePrinterMessages texts;
  test::TestPrompter ask;
};

// The answers queued before each call match the prompts it shows: OK for the error on an empty
// choice, No for a refused confirmation, and Yes then OK for a confirmation followed by the done
// message.
TEST_F(ScaleBatchDelete, AsksFirstDeletesTheChosenAndSaysHowMany) {
  ask.answer(PromptAnswer::OK);
  // An empty choice shows only the error, asks for no confirmation and returns false.
  EXPECT_FALSE(DeleteChosenScales(ask, texts, {}));
  ask.answer(PromptAnswer::No);
  // No at the confirmation deletes nothing and returns false.
  EXPECT_FALSE(DeleteChosenScales(ask, texts, {"Major"}));
  EXPECT_TRUE(ScaleExists("Major"));
  ask.answer(PromptAnswer::Yes).answer(PromptAnswer::OK);
  EXPECT_TRUE(DeleteChosenScales(ask, texts, {"Major"}));
  // A file that is gone already counts as deleted.
  ask.answer(PromptAnswer::Yes).answer(PromptAnswer::OK);
  // Three names take the plural done text even though Major is already gone.
  EXPECT_TRUE(DeleteChosenScales(ask, texts, {"Major", "Dorian", "Lydian"}));
  EXPECT_FALSE(ScaleExists("Dorian"));
  EXPECT_FALSE(ScaleExists("Lydian"));
  EXPECT_EQ(ListLibraryFiles(ScaleFolder()).size(), 35u);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Choose | Error", "Delete? | Confirm", "Delete? | Confirm", "Deleted one | Done",
                                               "Delete? | Confirm", "Deleted them | Done"}));
  // A name outside the library, and an entry that will not go, are named; no success is told.
  test::WriteFileBytes(root() / "Data" / "Keep", "x");
  // A folder with something inside stands where a scale named Full would be, so it cannot be
  // removed as a single entry.
  std::filesystem::create_directories(ScaleFolder() / "Full" / "inside");
  ask.answer(PromptAnswer::Yes).answer(PromptAnswer::OK);
  // The call still returns true because Phrygian went; the two that stayed are reported in place
  // of the done text.
  EXPECT_TRUE(DeleteChosenScales(ask, texts, {"../Keep", "Full", "Phrygian"}));
  EXPECT_FALSE(ScaleExists("Phrygian"));
  EXPECT_TRUE(std::filesystem::exists(root() / "Data" / "Keep"));
  // The last prompt is the failure report with a critical icon, naming both entries in the order
  // they were chosen.
  EXPECT_EQ(ask.shown().back().icon, PromptIcon::Critical);
  EXPECT_EQ(ask.shown().back().text, "2 of the 3 chosen could not be deleted and are still there: \"../Keep\" and \"Full\".");
}

}  // namespace
}  // namespace fl
