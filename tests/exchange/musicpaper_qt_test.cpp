// The music-paper generator: its texts, the staves always holding one, the strings following the
// tablature, the colour, and the pages it prints.
#include <gtest/gtest.h>

#include "exchange/qt/frmmusicpaper.h"
#include "languageconformance.h"
#include "printingtest.h"
#include "printwindowtest.h"
#include "testprompter.h"

namespace fl::musicpaperwindow_tests {

struct Dialog {
  test::TestPrompter ask;
  test::RecordingPagePrinter printer;
  std::vector<std::optional<Colour>> colours;  // what the colour dialog answers, in turn
  std::vector<Colour> offered;
  std::unique_ptr<frmMusicPaper> window;
  // The colour callback records the colour it was offered and pops the front answer of colours, so
  // each colour dialog call needs one answer queued beforehand.
  Dialog() {
    window = std::make_unique<frmMusicPaper>(
        nullptr, MusicPaperContext{ask, printer, [] { return test::DefaultFrame(); }, [this](Colour current) {
                                     offered.push_back(current);
                                     // std::nullopt plays the part of a cancelled colour dialog.
                                     const std::optional<Colour> answer = colours.front();
                                     colours.erase(colours.begin());
                                     return answer;
                                   }});
    // Form_Load runs before any test reads the options or clicks a control.
    window->Form_Load();
  }
  frmMusicPaper& w() { return *window; }
};

TEST(frmMusicPaper, TakesItsTextsFromTheLanguageFile) {
  ExpectLanguageConformance("frmMusicPaper", [] {
    // The prompter and printer are static because the context holds them by reference and the
    // window outlives this lambda; no colour callback is given.
    static test::TestPrompter ask;
    static test::RecordingPagePrinter printer;
    auto window = std::make_unique<frmMusicPaper>(nullptr,
                                                  MusicPaperContext{ask, printer, [] { return test::DefaultFrame(); }, {}});
    window->Form_Load();
    return window;
  });
}

TEST(frmMusicPaper, OpensWithTrebleAndSixStringTablatureSeventyApart) {
  Dialog d;
  const MusicPaperOptions o = d.w().Options();
  EXPECT_TRUE(o.ShowTreble);
  EXPECT_FALSE(o.ShowBass);
  EXPECT_TRUE(o.ShowTab);
  EXPECT_EQ(o.Strings, 6);
  EXPECT_EQ(o.Separation, 70);
  EXPECT_EQ(o.LineColour, 0u);
  EXPECT_EQ(d.w().tPages->Value(), 1);
  EXPECT_EQ(d.w().tPages->Max(), 999);
  EXPECT_EQ(d.w().txtSep->Min(), 35);
  EXPECT_FALSE(d.w().picBMP2->Picture().isNull());
}

TEST(frmMusicPaper, TheLastStaffCannotBeUntickedAndTheStringsFollowTheTablature) {
  Dialog d;
  // Of the three staves only treble (0) and tablature (2) start ticked, so unticking treble leaves
  // tablature as the last one.
  d.w().chkStaff[0]->click();  // treble off: tablature alone
  EXPECT_FALSE(d.w().chkStaff[0]->isChecked());
  d.w().chkStaff[2]->click();  // the only one left: ticked again at once
  EXPECT_TRUE(d.w().chkStaff[2]->isChecked());

  d.w().tbString[3]->click();
  // Ticking bass first is what lets tablature be unticked next.
  d.w().chkStaff[1]->click();
  d.w().chkStaff[2]->click();  // tablature off, bass holds the set
  EXPECT_FALSE(d.w().chkStaff[2]->isChecked());
  for (QRadioButton* option : d.w().tbString) EXPECT_FALSE(option->isEnabled());
  EXPECT_TRUE(d.w().tbString[3]->isChecked()) << "the choice stays";
  d.w().chkStaff[2]->click();
  for (QRadioButton* option : d.w().tbString) EXPECT_TRUE(option->isEnabled());
  // String choice 3 gives seven strings, and it counts again once tablature returns.
  EXPECT_EQ(d.w().Options().Strings, 7);
}

TEST(frmMusicPaper, ACancelledColourDialogGivesTheColourLastChosenInIt) {
  Dialog d;
  // The answers in turn are cancel, 0x0000FF, cancel: the first cancel keeps black and the last
  // keeps the blue chosen before.
  d.colours = {std::nullopt, 0x0000FF, std::nullopt};
  d.w().PIcCol_Click();
  EXPECT_EQ(d.w().SwatchColour(), 0u) << "black before any choice";
  d.w().PIcCol_Click();
  EXPECT_EQ(d.w().SwatchColour(), 0x0000FFu);
  d.w().PIcCol_Click();
  EXPECT_EQ(d.w().SwatchColour(), 0x0000FFu);
  // Each call offers the swatch as it stands: black twice, then the chosen blue.
  EXPECT_EQ(d.offered, (std::vector<Colour>{0, 0, 0x0000FF}));
  EXPECT_EQ(d.w().Options().LineColour, 0x0000FFu);
}

TEST(frmMusicPaper, OkPrintsThePageAsOftenAsAskedCancelPrintsNothing) {
  Dialog d;
  d.w().tPages->SetValue(3);
  d.w().Command3_Click();
  ASSERT_EQ(d.printer.jobs.size(), 3u);
  EXPECT_EQ(d.printer.jobs[0].Width, 815);
  EXPECT_EQ(d.printer.jobs[0].Height, 1184);
  // Every copy prints the same drawing as the first page.
  EXPECT_EQ(d.printer.jobs[1].Drawing, d.printer.jobs[0].Drawing);
  EXPECT_EQ(d.printer.jobs[2].Drawing, d.printer.jobs[0].Drawing);
  EXPECT_FALSE(d.printer.jobs[0].Drawing.empty());

  Dialog e;
  e.w().Command2_Click();
  EXPECT_TRUE(e.printer.jobs.empty());
}

TEST(frmMusicPaper, APrinterThatIsMissingOrFailsIsTold) {
  struct Case {
    bool available;
    int failAt;
    std::size_t jobs;
    const char* told;
  };
  // With no printer nothing prints; with failAt 2 two pages print before the failure stops the
  // job, and either way one critical message is shown.
  for (const Case& c : {Case{false, -1, 0, "Nothing was printed"}, Case{true, 2, 2, "Printing stopped after 2 pages"}}) {
    Dialog d;
    d.printer.available = c.available;
    d.printer.failAt = c.failAt;
    d.w().tPages->SetValue(3);
    d.ask.answer(PromptAnswer::OK);
    d.w().Command3_Click();
    EXPECT_EQ(d.printer.jobs.size(), c.jobs);
    ASSERT_EQ(d.ask.shown().size(), 1u) << c.told;
    // rfind with position 0 checks only whether the text starts with the expected words.
    EXPECT_EQ(d.ask.shown()[0].text.rfind(c.told, 0), 0u) << d.ask.shown()[0].text;
    EXPECT_EQ(d.ask.shown()[0].icon, PromptIcon::Critical);
  }
}

}  // namespace fl::musicpaperwindow_tests
