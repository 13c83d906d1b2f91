/*
 * Drives a valBox, a number box with an arrow strip on its right, through Qt events, with a test
 * prompter in place of message boxes and a manual clock and tick scheduler in place of the repeat
 * timer. Each test first points the program folder at a temporary one through LanguageFolder; the
 * fixture then builds and shows the box and spies on Change. The tests pin the range check on
 * texts and values, the stepping while an arrow is held, the hover highlight read from Surface
 * pixels, and the English fallback for missing language lines.
 */
#include "common/widgets/valbox.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/folders.h"
#include "common/tickscheduler.h"
#include "common/widgets/ctlhipretimer.h"
#include "testprompter.h"

namespace fl {
namespace {

constexpr Colour kBlackRgb = 0x000000;
constexpr Colour kWhiteRgb = 0xFFFFFF;

// A program folder of the test's own, with a current language file of `lines` lines whose lines
// 1622 to 1624 are German (0: no file at all).
class LanguageFolder {
 public:
  // Saves the current program folder so the destructor can put it back.
  explicit LanguageFolder(std::size_t lines) : saved_(ProgramFolder()) {
    // Process id plus a counter shared by all instances keeps parallel test processes and
    // successive fixtures out of each other's folders.
    root_ = std::filesystem::temp_directory_path() /
            ("fl-valbox-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::create_directories(root_ / "Data");
    if (lines > 0) {
      std::ofstream out(root_ / "Data" / "CurrentLanguage.txt", std::ios::binary);
      for (std::size_t n = 1; n <= lines; ++n) {
        // Lines count from 1 and only 1622 to 1624 carry the message texts, so a file shorter than
        // 1624 lines lacks some of them.
        if (n == 1622) out << "Bitte eine Zahl von";
        else if (n == 1623) out << "bis";
        else if (n == 1624) out << "Wert au\xC3\x9F" "erhalb";
        else out << "line " << n;
        out << "\r\n";
      }
    }
    SetProgramFolder(root_);
  }
  // The error_code overload of remove_all reports a failure instead of throwing from the
  // destructor.
  ~LanguageFolder() {
    SetProgramFolder(saved_);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

 private:
  static inline int counter_ = 0;
  std::filesystem::path saved_;
  std::filesystem::path root_;
};

class ValBoxTest : public testing::Test {
 protected:
  // 1700 lines cover 1622 to 1624, so fixture tests see the German texts; language is declared
  // first, so it is set up before the rest of the fixture and torn down after it.
  explicit ValBoxTest(std::size_t languageLines = 1700) : language(languageLines) {}
  void SetUp() override {
    // Messages go to the test prompter and repeat timing to the manual scheduler, so the tests
    // decide every answer and every tick.
    box = std::make_unique<valBox>(nullptr, &prompter, &scheduler);
    // A fixed scheme keeps the strip colours independent of the platform palette, as the palette
    // test shows.
    box->SetColourScheme(ColourScheme::Fixed());
    box->resize(60, 20);
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    changes = std::make_unique<QSignalSpy>(box.get(), &valBox::Change);
  }
  void TearDown() override {
    changes.reset();
    box.reset();
  }

  std::string Text() const { return box->Text1->text().toStdString(); }
  // One auto-repeat tick, delivered.
  void Tick() {
    // Advances by exactly one repeat period, then flushes posted events so the step is visible
    // before the test reads it.
    scheduler.Advance(valBox::kRepeatMs);
    QCoreApplication::sendPostedEvents();
  }
  Colour Pixel(int x, int y) const { return box->Surface().pixel(x, y) & 0xFFFFFF; }
  // The RGB (0xRRGGBB, as QImage gives it) of the up and down arrows' widest rows.
  Colour UpArrow() const { return Pixel(56, 6); }
  Colour DownArrow() const { return Pixel(56, 13); }

  LanguageFolder language;
  ManualClock clock;
  ManualTickScheduler scheduler{clock};
  test::TestPrompter prompter;
  std::unique_ptr<valBox> box;
  std::unique_ptr<QSignalSpy> changes;
};

// Each row starts from 5 in the default range 0 to 127: a refused text brings one message and puts
// 5 back, while an accepted one is rounded, "3.5" to 4 but "2.5" to 2, and "-0.4" to 0 while
// "-0.6" is refused.
TEST_F(ValBoxTest, TextsAreCheckedOnEveryChange) {
  struct Case {
    const char* text;
    bool refused;        // the out-of-range message comes
    std::int16_t value;  // Value afterwards
    const char* shown;   // the text afterwards
  };
  const Case cases[] = {
      {"", true, 5, "5"},       {"-", true, 5, "5"},      {"007", false, 7, "7"},
      {"2.5", false, 2, "2"},   {"3.5", false, 4, "4"},   {"-0.6", true, 5, "5"},
      {"-0.4", false, 0, "0"},  {"127", false, 127, "127"}, {"128", true, 5, "5"},
      {"127.4", true, 5, "5"}, {"126.6", false, 127, "127"}, {"abc", true, 5, "5"}, {" 12 ", false, 12, "12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    box->SetValue(5);
    const std::size_t shownBefore = prompter.shown().size();
    // Queued first because the message comes while setText runs.
    if (c.refused) prompter.answer(PromptAnswer::OK);
    box->Text1->setText(QString::fromUtf8(c.text));
    // The prompter keeps every message so far, so each row counts only what it added.
    EXPECT_EQ(prompter.shown().size() - shownBefore, c.refused ? 1u : 0u);
    EXPECT_EQ(box->Value(), c.value);
    EXPECT_EQ(Text(), c.shown);
  }
  ASSERT_FALSE(prompter.shown().empty());
  const auto& shown = prompter.shown().back();
  EXPECT_EQ(shown.text, "Bitte eine Zahl von 0 bis 127.");
  EXPECT_EQ(shown.title, "Wert au\xC3\x9F" "erhalb");
  EXPECT_EQ(shown.icon, PromptIcon::Information);
  EXPECT_EQ(shown.buttons, PromptButtons::OK);
  EXPECT_EQ(changes->count(), 0) << "only key and mouse releases raise Change";
}

TEST_F(ValBoxTest, TypingRaisesChangeOnEachKeyRelease) {
  // Selected first so the typed digits replace "0"; each key's release raises one Change, so two
  // digits make two.
  box->Text1->setFocus();
  box->Text1->selectAll();
  QTest::keyClicks(box->Text1, "42");
  EXPECT_EQ(box->Value(), 42);
  EXPECT_EQ(changes->count(), 2);
}

TEST_F(ValBoxTest, ValueOutOfRangeFromCodeIsShownAndKept) {
  // Unlike a typed text, an out-of-range value from code brings the message but is kept and shown.
  prompter.answer(PromptAnswer::OK);
  box->SetValue(200);
  EXPECT_EQ(prompter.shown().size(), 1u);
  EXPECT_EQ(box->Value(), 200);
  EXPECT_EQ(Text(), "200");
}

TEST_F(ValBoxTest, AClickReleasedBeforeTheFirstTickOnlyRaisesChange) {
  box->SetValue(10);
  // (57, 5) is on the up arrow; releasing 49 ms after the press comes before the first tick, and
  // the Tick after it shows that nothing repeats.
  QTest::mousePress(box.get(), Qt::LeftButton, {}, QPoint(57, 5));
  scheduler.Advance(49);
  QCoreApplication::sendPostedEvents();
  QTest::mouseRelease(box.get(), Qt::LeftButton, {}, QPoint(57, 5));
  Tick();
  EXPECT_EQ(box->Value(), 10);
  EXPECT_EQ(changes->count(), 1);
}

TEST_F(ValBoxTest, HoldingAnArrowStepsByOneThenByFiveAndStopsAtTheLimit) {
  struct Case {
    const char* what;
    QPoint press;
    std::int16_t min, max, start;
    int ticks;
    std::vector<std::int16_t> expected;  // the values after each tick
  };
  // Up from 0: fifty single steps to 50, fifteen steps of five to 125, then 130 is clamped to 127
  // and the next tick stays there.
  std::vector<std::int16_t> up;
  for (int v = 1; v <= 50; ++v) up.push_back(static_cast<std::int16_t>(v));
  for (int v = 55; v <= 125; v += 5) up.push_back(static_cast<std::int16_t>(v));
  up.insert(up.end(), {127, 127});
  std::vector<std::int16_t> down;
  // Down from 103 likewise: 102 to 53 by one, 48 to 3 by five, then clamped to Min 0.
  for (int v = 102; v >= 53; --v) down.push_back(static_cast<std::int16_t>(v));
  for (int v = 48; v >= 3; v -= 5) down.push_back(static_cast<std::int16_t>(v));
  down.insert(down.end(), {0, 0});
  const Case cases[] = {
      {"up from 0", {57, 5}, 0, 127, 0, static_cast<int>(up.size()), up},
      {"down from 103", {57, 15}, 0, 127, 103, static_cast<int>(down.size()), down},
      {"down within a step of Min", {58, 10}, 2, 127, 3, 2, {2, 2}},
      {"pressed left of the arrows", {53, 5}, 0, 127, 9, 3, {9, 9, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    box->SetMin(c.min);
    box->SetMax(c.max);
    box->SetValue(c.start);
    QTest::mousePress(box.get(), Qt::LeftButton, {}, c.press);
    // The pointer wanders off while the button is held: the press decides the direction.
    QTest::mouseMove(box.get(), QPoint(57, 20 - c.press.y()));
    std::vector<std::int16_t> values;
    for (int i = 0; i < c.ticks; ++i) {
      Tick();
      values.push_back(box->Value());
    }
    QTest::mouseRelease(box.get(), Qt::LeftButton, {}, c.press);
    EXPECT_EQ(values, c.expected);
    Tick();
    EXPECT_EQ(box->Value(), c.expected.back()) << "the release stops the repeat";
  }
  // Each hold ends with one Change on release, even the one left of the arrows that never stepped;
  // clamping brings no message.
  EXPECT_EQ(changes->count(), 4);
  EXPECT_TRUE(prompter.shown().empty());
}

TEST_F(ValBoxTest, TheRepeatStopsAtTheOutOfRangeMessage) {
  prompter.answer(PromptAnswer::OK);
  box->SetValue(200);  // out of range from code: message, kept
  EXPECT_EQ(prompter.shown().size(), 1u);
  // 199 is refused; putting 200 back is a change of the text too, refused in its turn.
  prompter.answer(PromptAnswer::OK).answer(PromptAnswer::OK);
  QTest::mousePress(box.get(), Qt::LeftButton, {}, QPoint(57, 15));
  Tick();
  EXPECT_EQ(prompter.shown().size(), 3u);
  EXPECT_EQ(box->Value(), 200);
  EXPECT_EQ(Text(), "200");
  Tick();
  Tick();
  EXPECT_EQ(prompter.shown().size(), 3u) << "no tick after the message";
  // The message also switches the repeat timer off, not just the stepping.
  EXPECT_FALSE(box->Timer1->Enabled());
  QTest::mouseRelease(box.get(), Qt::LeftButton, {}, QPoint(57, 15));
}

TEST_F(ValBoxTest, HoverHighlightsTheArrowUnderThePointer) {
  EXPECT_EQ(UpArrow(), kBlackRgb);
  EXPECT_EQ(DownArrow(), kBlackRgb);
  struct Step {
    QPoint to;
    Colour up, down;
  };
  const Step steps[] = {
      {{57, 5}, kWhiteRgb, kBlackRgb},   // upper half of the arrow columns
      {{59, 9}, kWhiteRgb, kBlackRgb},
      {{57, 10}, kBlackRgb, kWhiteRgb},  // SH / 2 and below: the down arrow
      {{54, 15}, kBlackRgb, kWhiteRgb},  // x 54 > SW − 7 = 53: still the columns
      {{53, 5}, kBlackRgb, kBlackRgb},   // the uncovered columns left of them
      {{55, 2}, kWhiteRgb, kBlackRgb},
      {{20, 5}, kWhiteRgb, kBlackRgb},   // over the text box: nothing changes
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.to.x() << ", " << s.to.y());
    // What is under the pointer gets the move: the text box covers all but the strip.
    QWidget* under = s.to.x() < box->Text1->width() ? static_cast<QWidget*>(box->Text1) : box.get();
    QTest::mouseMove(under, s.to);
    EXPECT_EQ(UpArrow(), s.up);
    EXPECT_EQ(DownArrow(), s.down);
  }
  box->ResetHighlights();
  EXPECT_EQ(UpArrow(), kBlackRgb);
  EXPECT_EQ(DownArrow(), kBlackRgb);
  // The strip's background around the arrows.
  EXPECT_EQ(Pixel(52, 6), 0xF0F0F0u);
  EXPECT_EQ(Pixel(57, 16), 0xF0F0F0u);
  EXPECT_EQ(Pixel(56, 3), kBlackRgb);
}

TEST_F(ValBoxTest, DesignValuesAreStoredStraightAndShownAtTheNextShow) {
  // As the message below shows, this stores Max 10, Min 2 and Value 50 with no range check and no
  // text update.
  box->ReadProperties(10, 2, 50);
  EXPECT_EQ(box->Value(), 50);
  EXPECT_EQ(Text(), "0") << "nothing shown yet";
  box->hide();
  prompter.answer(PromptAnswer::OK);  // 50 is above Max 10
  box->show();
  EXPECT_EQ(Text(), "50");
  EXPECT_EQ(prompter.shown().size(), 1u);
  EXPECT_EQ(prompter.shown()[0].text, "Bitte eine Zahl von 2 bis 10.");
}

TEST_F(ValBoxTest, LayoutAndPicture) {
  EXPECT_EQ(box->height(), 20);
  // The text box gets the width less 12 and the height less 1: 48 of 60 here, 68 of 80 below.
  EXPECT_EQ(box->Text1->geometry(), QRect(0, 0, 48, 19));
  EXPECT_EQ(box->Text1->text(), "0");
  box->resize(80, 40);
  EXPECT_EQ(box->height(), 20) << "the height is fixed";
  EXPECT_EQ(box->Text1->width(), 68);
  box->resize(60, 20);

  QDir().mkpath("test-output/widgets");
  const QImage picture = box->grab().toImage();
  EXPECT_EQ(picture.size(), QSize(60, 20));
  EXPECT_TRUE(picture.save("test-output/widgets/valbox.png"));
}

TEST(ValBoxPalette, TheStripFollowsThePaletteUnlessGivenAScheme) {
  LanguageFolder language(0);
  test::TestPrompter prompter;
  valBox box(nullptr, &prompter);
  QPalette palette = box.palette();
  palette.setColor(QPalette::Button, QColor(0x12, 0x34, 0x56));
  box.setPalette(palette);
  EXPECT_EQ(box.Surface().pixel(52, 6) & 0xFFFFFF, 0x123456u);
  EXPECT_EQ(box.Surface().pixel(56, 6) & 0xFFFFFF, 0x000000u) << "the arrows are drawn again";
  box.SetColourScheme(ColourScheme::Fixed());
  palette.setColor(QPalette::Button, QColor(0x65, 0x43, 0x21));
  box.setPalette(palette);
  EXPECT_EQ(box.Surface().pixel(52, 6) & 0xFFFFFF, 0xF0F0F0u);
}

class ValBoxLanguageTest : public testing::TestWithParam<std::size_t> {};

// Each text falls back on its own: with 1623 lines the sentence is German and the title English;
// with 0 or 100 lines all of them are English.
TEST_P(ValBoxLanguageTest, MissingLinesGiveTheEnglishTexts) {
  const std::size_t lines = GetParam();
  LanguageFolder language(lines);
  ManualClock clock;
  ManualTickScheduler scheduler(clock);
  test::TestPrompter prompter;
  valBox box(nullptr, &prompter, &scheduler);
  prompter.answer(PromptAnswer::OK);
  box.Text1->setText("-");
  ASSERT_EQ(prompter.shown().size(), 1u);
  const std::string start = lines >= 1622 ? "Bitte eine Zahl von" : "Please enter a number from";
  const std::string middle = lines >= 1623 ? "bis" : "to";
  const std::string title = lines >= 1624 ? "Wert au\xC3\x9F" "erhalb" : "Value out of range";
  EXPECT_EQ(prompter.shown()[0].text, start + " 0 " + middle + " 127.");
  EXPECT_EQ(prompter.shown()[0].title, title);
}

// 0: no language file at all.
INSTANTIATE_TEST_SUITE_P(Lines, ValBoxLanguageTest, testing::Values(0, 100, 1622, 1623, 1624));

}  // namespace
}  // namespace fl
