// The time signature, repeat count, key signature and coda windows.
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "bardialogtest.h"
#include "dialogs/kvex_frmbarkeysig.h"
#include "dialogs/kvex_frmbartimesig.h"
#include "dialogs/kvex_frmcoda.h"
#include "dialogs/kvex_frmendrepeat.h"
#include "document/truth.h"

namespace fl {
namespace {

using test::Strings;
using MarkWindows = test::BarDialogTest;

// Selects the combo's text and types over it as a user would. This needs an editable combo, since
// it uses the box's lineEdit.
void TypeInto(QComboBox* box, const char* text) {
  box->lineEdit()->selectAll();
  QTest::keyClicks(box->lineEdit(), text);
}

TEST_F(MarkWindows, TimeSignatureListsOnlyHoldTheirEntries) {
  doc.BarInfos[1].TimeSigNumerator = 3;
  edit.CursorBar = 1;
  kvex_frmBarTimeSig w(nullptr, Context());
  Shown(w).Form_Load();
  // The window opens on 4/4, not on the 3/4 of the cursor bar.
  EXPECT_EQ(w.Combo1->currentText(), "4") << "the window does not read the bar's 3/4";
  EXPECT_EQ(w.Combo2->currentText(), "4");
  EXPECT_TRUE(w.Option1[0]->isChecked());
  TypeInto(w.Combo1, "7");
  // Typing "7" is not kept: the text falls back to "4", which is entry index 3.
  EXPECT_EQ(w.Combo1->currentText(), "4") << "typing brings the entry back";
  EXPECT_EQ(w.Combo1->currentIndex(), 3);
  TypeInto(w.Combo2, "3");
  EXPECT_EQ(w.Combo2->currentText(), "4");

  // Index 6 and index 3 choose 7/8, going by the records below. Option1[1] then applies it to the
  // cursor bar and every bar after it, while bar 0 keeps 4/4.
  w.Combo1->setCurrentIndex(6);
  w.Combo2->setCurrentIndex(3);
  w.Option1[1]->setChecked(true);
  Click(w.Command1);
  EXPECT_FALSE(w.isVisible());
  for (std::size_t b = 0; b < 4; ++b) {
    EXPECT_EQ(doc.BarInfos[b].TimeSigNumerator, b == 0 ? 4 : 7) << b;
    EXPECT_EQ(doc.BarInfos[b].TimeSigDenominator, b == 0 ? 4 : 8) << b;
  }
  EXPECT_EQ(draws, (std::vector<int>{1, 1})) << "laid out and drawn twice";
}

TEST_F(MarkWindows, RepeatCountOpensOnTheBarsCountAndChecksTheMenuItem) {
  doc.BarInfos[2].RepeatCount = 3;
  edit.CursorBar = 2;
  int checked = 0;
  kvex_frmEndRepeat w(nullptr, Context(), [&checked] { ++checked; });
  Shown(w).Form_Load();
  // The window opens on bar 2's count of 3. OK writes 5, calls the menu callback once, redraws
  // once and closes the window.
  EXPECT_EQ(w.valBox1->Value(), 3);
  w.valBox1->SetValue(5);
  Click(w.Command1);
  EXPECT_EQ(doc.BarInfos[2].RepeatCount, 5);
  EXPECT_EQ(checked, 1);
  EXPECT_EQ(draws, std::vector<int>{1});
  EXPECT_FALSE(w.isVisible());

  edit.CursorBar = 0;
  kvex_frmEndRepeat fresh(nullptr, Context(), [&checked] { ++checked; });
  fresh.Form_Load();
  EXPECT_EQ(fresh.valBox1->Value(), 1) << "a bar without a closing repeat proposes 1";
  // Command2 leaves bar 0's count at 0 and does not call the callback, so it stays at 1.
  Click(fresh.Command2);
  EXPECT_EQ(doc.BarInfos[0].RepeatCount, 0);
  EXPECT_EQ(checked, 1);
}

// Whether the preview holds ink within a box of its picture.
bool InkIn(const QImage& image, int x, int y, int w, int h) {
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) {
      // Masking off the alpha byte treats any pixel whose colour is not pure white as ink.
      if ((image.pixel(i, j) & 0xFFFFFF) != 0xFFFFFF) return true;
    }
  }
  return false;
}

TEST_F(MarkWindows, KeySignatureOpensOnTheBarsKeyAndKeepsTheAccidentalsAcrossModes) {
  edit.CursorBar = 1;
  doc.Tracks[0].Bars[1].Key() = 16;  // E minor
  doc.Tracks[0].Bars[1].KeyIsMinor() = kTrue;
  kvex_frmBarKeySig w(nullptr, Context());
  Shown(w).Form_Load();
  // A minor key opens with the minor box showing and the major box hidden.
  EXPECT_TRUE(w.optMinor->isChecked());
  EXPECT_TRUE(w.cmbMinor->isVisible());
  EXPECT_FALSE(w.cmbMajor->isVisible());
  EXPECT_EQ(w.cmbMinor->currentText(), "Em (#)");
  EXPECT_TRUE(w.Option1[3]->isChecked());
  EXPECT_TRUE(InkIn(w.PreviewImage(), 21, 8, 5, 16)) << "one sharp at (21, 8)";
  EXPECT_FALSE(InkIn(w.PreviewImage(), 26, 0, 50, 15)) << "and no second one";

  w.optMajor->click();
  // Switching to major selects the relative key; index 4 then maps back to "Cm (bbb)" in minor.
  EXPECT_EQ(w.cmbMajor->currentText(), "G (#)") << "the relative key";
  w.cmbMajor->setCurrentIndex(4);
  w.optMinor->click();
  EXPECT_EQ(w.cmbMinor->currentText(), "Cm (bbb)");

  TypeInto(w.cmbMinor, "D");
  // Typing "D" does not stay as text: the box moves to the seven-flat entry, and the preview shows
  // its seventh flat.
  EXPECT_EQ(w.cmbMinor->currentText(), "Abm (bbbbbbb)") << "typing jumps to seven flats";
  EXPECT_TRUE(InkIn(w.PreviewImage(), 38, 33, 4, 10)) << "the seventh flat";

  w.Option1[2]->setChecked(true);
  Click(w.Command1);
  // With Option1[2] chosen, OK writes key 8 and minor to every bar of track 0 only.
  for (const Bar& bar : doc.Tracks[0].Bars) {
    EXPECT_EQ(bar.Key(), 8);
    EXPECT_TRUE(IsTrue(bar.KeyIsMinor()));
  }
  for (const Bar& bar : doc.Tracks[1].Bars) EXPECT_EQ(bar.Key(), 0) << "the other track keeps its keys";
  EXPECT_EQ(draws, std::vector<int>{1});
}

class CodaWindow : public test::BarDialogTest {
 protected:
  CodaWindow() { doc = test::MarkedSong(1, 10); }
  // Returns the texts of one step's bar box in order.
  Strings Entries(const kvex_frmCoda& w, int step) {
    Strings entries;
    const QComboBox* box = w.cmbBar[static_cast<std::size_t>(step)];
    for (int i = 0; i < box->count(); ++i) entries.push_back(box->itemText(i).toStdString());
    return entries;
  }
  // Chooses the bar numbered Number in the shown step's box and presses Next.
  void Choose(kvex_frmCoda& w, const char* Number) {
    // A missing number makes findText return -1, which the assertion reports before Next is
    // pressed.
    QComboBox* box = w.cmbBar[static_cast<std::size_t>(w.Step())];
    box->setCurrentIndex(box->findText(Number));
    ASSERT_GE(box->currentIndex(), 0) << Number;
    Click(w.cmdNext[static_cast<std::size_t>(w.Step())]);
  }
};

TEST_F(CodaWindow, StepsOfferTheirBarsAndFinishPlacesOneSystem) {
  doc.BarInfos[9].Segno = kTrue;  // a sign alone: no question
  kvex_frmCoda w(nullptr, Context());
  ASSERT_TRUE(Shown(w).Form_Load());
  // Step 0 offers eight of the ten bars, and nothing is selected at first.
  EXPECT_EQ(Entries(w, 0).size(), 8u);
  EXPECT_EQ(w.cmbBar[0]->currentIndex(), -1) << "no bar chosen yet";
  Choose(w, "3");
  // Each step offers only bars allowed by the earlier choices. Boxes show bar numbers from 1,
  // while records are indexed from 0, so "3" is record index 2.
  EXPECT_EQ(Entries(w, 1), (Strings{"4", "5", "6", "7", "8", "9"}));
  Choose(w, "7");
  EXPECT_EQ(Entries(w, 2), (Strings{"3", "4", "5", "6"}));
  Choose(w, "5");
  EXPECT_EQ(Entries(w, 3), (Strings{"7", "8", "9", "10"}));
  EXPECT_TRUE(w.grp[3]->isVisible());
  EXPECT_FALSE(w.grp[2]->isVisible());
  Choose(w, "9");
  EXPECT_FALSE(w.isVisible());
  // Finish writes each mark at its chosen index and clears the Segno that was on index 9 without a
  // question.
  for (std::size_t b = 0; b < 10; ++b) {
    const BarInfo& i = doc.BarInfos[b];
    EXPECT_EQ(IsTrue(i.Segno), b == 2) << b;
    EXPECT_EQ(IsTrue(i.DSAlCoda), b == 6) << b;
    EXPECT_EQ(IsTrue(i.ToCoda), b == 4) << b;
    EXPECT_EQ(IsTrue(i.Coda), b == 8) << b;
  }
  EXPECT_EQ(draws, std::vector<int>{1});
}

TEST_F(CodaWindow, NextNeedsAChoiceAndGoingBackEmptiesTheStep) {
  kvex_frmCoda w(nullptr, Context());
  ASSERT_TRUE(Shown(w).Form_Load());
  // On step 0, the Previous button is disabled.
  EXPECT_FALSE(w.cmdPrev[0]->isEnabled());
  // Three answers are queued for the three refused Next presses below.
  ask.answer(PromptAnswer::OK).answer(PromptAnswer::OK).answer(PromptAnswer::OK);
  Click(w.cmdNext[0]);
  EXPECT_EQ(w.Step(), 0);
  Choose(w, "2");
  Choose(w, "4");
  // Going back from step 2 to step 1 clears step 1's choice, so Next is refused there.
  Click(w.cmdPrev[2]);
  EXPECT_EQ(w.Step(), 1);
  EXPECT_EQ(w.cmbBar[1]->currentIndex(), -1);
  Click(w.cmdNext[1]);
  EXPECT_EQ(w.Step(), 1);
  // Typed text is no bar.
  w.cmbBar[1]->setCurrentIndex(0);
  TypeInto(w.cmbBar[1], "6");
  // Typed text is not taken as a choice: the box still shows the entry chosen above, and Next
  // stays refused.
  EXPECT_EQ(w.cmbBar[1]->currentText(), "0");
  Click(w.cmdNext[1]);
  EXPECT_EQ(w.Step(), 1);
  EXPECT_EQ(Boxes(), (Strings(3, w.str_SelectABar)));
  EXPECT_EQ(ask.shown()[0].icon, PromptIcon::Critical);
  EXPECT_EQ(doc, test::MarkedSong(1, 10)) << "nothing placed before Finish";
}

TEST_F(CodaWindow, LoadingAsksAboutAnOldSystemAndRefusesShortSongs) {
  struct Case {
    const char* name;
    int bars;
    bool coda;
    std::vector<PromptAnswer> answers;
    bool shown;
    bool marksLeft;
  };
  // Form_Load returns whether the window stays up. Two bars are refused after one box. An existing
  // system is kept on No, or removed on Yes, and then a second answer decides whether to set up a
  // new one.
  const Case cases[] = {
      {"two bars", 2, false, {PromptAnswer::OK}, false, false},
      {"keep the old system", 10, true, {PromptAnswer::No}, false, true},
      {"remove it, no new one", 10, true, {PromptAnswer::Yes, PromptAnswer::No}, false, false},
      {"remove it, set up a new one", 10, true, {PromptAnswer::Yes, PromptAnswer::Yes}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc = test::MarkedSong(1, c.bars);
    if (c.coda) {
      // This places a full system at indexes 1, 5, 3 and 7, so the Yes-or-No question is asked.
      doc.BarInfos[1].Segno = doc.BarInfos[5].DSAlCoda = doc.BarInfos[3].ToCoda = doc.BarInfos[7].Coda = kTrue;
    }
    test::TestPrompter answers;
    for (PromptAnswer a : c.answers) answers.answer(a);
    BarDialogContext context{doc, edit, answers, [] {}};
    kvex_frmCoda w(nullptr, context);
    EXPECT_EQ(w.Form_Load(), c.shown);
    // Each case must use exactly its scripted answers, with none left over.
    EXPECT_EQ(answers.pending(), 0u);
    // Only the Segno and the Coda are checked to tell whether the old system was kept.
    const bool marks = c.coda && IsTrue(doc.BarInfos[1].Segno) && IsTrue(doc.BarInfos[7].Coda);
    EXPECT_EQ(marks, c.marksLeft);
  }
}

}  // namespace
}  // namespace fl
