// The note-effect dialogs as windows: their texts from the language file, their controls filled
// from the song and read back, the curve canvas under the mouse, Escape and Enter.
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "dialogs/kvex_frmbend.h"
#include "dialogs/kvex_frmgracenote.h"
#include "dialogs/kvex_frmtremolo.h"
#include "dialogs/kvex_frmtrill.h"
#include "editortest.h"
#include "languageconformance.h"

namespace fl {
namespace {

// A song on the editing fixture, with the dialogs' host: the first beat (a quarter) holds fret 5
// on string 1 and fret 7 on string 2, and the cursor stands on string 1.
class DialogSong : public test::Editor {
 public:
  // Clearing RelayoutNeeded after the bar is rebuilt means any layout a test later sees comes from
  // the dialog, not from building the song.
  DialogSong() {
    Beats() = {test::Frets(2, {{1, "5"}, {2, "7"}}), test::Frets(2, {})};
    Place(0, 0, 1);
    edit.RelayoutNeeded = 0;
  }
  // Each call builds a new host over the same fixture's commands, keyboard entry and prompter, so
  // every dialog opened on one song acts on its document and cursor.
  EffectDialogHost Host() { return EffectDialogHost{EffectEditorServices{commands, keys}, ask}; }
  // The cursor note: beat 0, string 1, as Place(0, 0, 1) set it.
  Note& Noted() { return Beats()[0].Notes[1]; }
  Beat& First() { return Beats()[0]; }
};

// Each instantiation has its own function-local static song, built on first call and kept for the
// program; each call loads a new window of that type on it.
template <class Form>
std::unique_ptr<QWidget> OpenOnFreshSong() {
  static DialogSong song;
  // Form_Load runs before the window is handed back, so its controls already hold the song's
  // values when the returned window is used.
  auto window = std::make_unique<Form>(nullptr, song.Host());
  window->Form_Load();
  return window;
}

TEST(EffectDialogs, TakeTheirTextsFromTheLanguageFile) {
  // Each dialog is checked against the section named after its class.
  ExpectLanguageConformance("kvex_frmTrill", OpenOnFreshSong<kvex_frmTrill>);
  ExpectLanguageConformance("kvex_frmGraceNote", OpenOnFreshSong<kvex_frmGraceNote>);
  ExpectLanguageConformance("kvex_frmBend", OpenOnFreshSong<kvex_frmBend>);
  ExpectLanguageConformance("kvex_frmTremolo", OpenOnFreshSong<kvex_frmTremolo>);
}

TEST(EffectDialogs, AreFixedSizeAndNamedAsDesigned) {
  DialogSong song;
  kvex_frmTrill trill(nullptr, song.Host());
  kvex_frmGraceNote grace(nullptr, song.Host());
  kvex_frmBend bend(nullptr, song.Host());
  kvex_frmTremolo tremolo(nullptr, song.Host());
  // The outer sizes are exact pixel expectations; the loop then requires equal minimum and maximum
  // sizes, so no dialog can be resized, and a modal dialog.
  EXPECT_EQ(trill.size(), QSize(281, 168));
  EXPECT_EQ(grace.size(), QSize(305, 239));
  EXPECT_EQ(bend.size(), QSize(438, 288));
  EXPECT_EQ(tremolo.size(), QSize(474, 286));
  for (QDialog* d : std::initializer_list<QDialog*>{&trill, &grace, &bend, &tremolo}) {
    EXPECT_EQ(d->minimumSize(), d->maximumSize()) << d->objectName().toStdString();
    EXPECT_TRUE(d->isModal());
  }
  EXPECT_EQ(bend.picBend->size(), QSize(301, 169));
  EXPECT_EQ(tremolo.picBend->size(), QSize(289, 169));
  // The offsets of 5 and 6 pixels tie each title label's top to its canvas; moving either widget
  // alone breaks these checks.
  EXPECT_EQ(bend.picBendTitle->y() + 5, bend.picBend->y()) << "each label stands beside its grid line";
  EXPECT_EQ(tremolo.picBendTitle->y() + 6, tremolo.picBend->y());
  // Lookups by object name check that numbered buttons and group boxes keep their designed names;
  // a renamed control makes findChild return null.
  EXPECT_NE(bend.findChild<QToolButton*>("optGType_4"), nullptr);
  EXPECT_NE(tremolo.findChild<QToolButton*>("Option1_5"), nullptr);
  EXPECT_NE(grace.findChild<QToolButton*>("optDynamic_7"), nullptr);
  EXPECT_NE(bend.findChild<QGroupBox*>("Frame2"), nullptr);
  EXPECT_NE(tremolo.findChild<QGroupBox*>("Frame1"), nullptr);
  // The bend list must hold twelve entries; the tremolo list's last entry is compared through
  // fromUtf8 so its non-ASCII text matches exactly.
  EXPECT_EQ(bend.List2->count(), 12);
  EXPECT_EQ(bend.List2->item(8)->text(), "Full");
  EXPECT_EQ(tremolo.List2->item(11)->text(), QString::fromUtf8("\u00B1 \u00BD"));
  EXPECT_TRUE(trill.Command1->isDefault());
}

// A mouse move sent straight to a widget, at a point of its own.
void MoveOver(QWidget& widget, QPoint at) {
  // The event carries both the local and the global position and is delivered synchronously by
  // sendEvent, so hover handling runs without moving the real mouse.
  QMouseEvent move(QEvent::MouseMove, QPointF(at), widget.mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&widget, &move);
}

// Counts only pixels exactly equal to white; the tests use it to measure how much of a control's
// surface is lit.
int WhitePixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
  }
  return n;
}

TEST(EffectDialogs, LeavingTheValueBoxForItsBackgroundPutsItsArrowsOut) {
  DialogSong song;
  kvex_frmTrill trill(nullptr, song.Host());
  kvex_frmGraceNote grace(nullptr, song.Host());
  trill.show();
  grace.show();
  // Each case pairs a value box with the widget around it: the trill's box sits on the dialog
  // itself, the grace note's inside Frame4.
  const std::pair<valBox*, QWidget*> cases[] = {{trill.valBox1, &trill}, {grace.valBox1, grace.Frame4}};
  for (const auto& [box, background] : cases) {
    SCOPED_TRACE(background->objectName().toStdString());
    // The baseline is taken before any hover; a move 4 pixels in from the top-right corner lands
    // on the up arrow and must add white pixels, and a move onto the background must bring the
    // count back exactly.
    const int calm = WhitePixels(box->Surface());
    MoveOver(*box, QPoint(box->width() - 4, 4));
    ASSERT_GT(WhitePixels(box->Surface()), calm) << "the up arrow lit";
    MoveOver(*background, QPoint(3, 3));
    EXPECT_EQ(WhitePixels(box->Surface()), calm);
  }
}

TEST(kvex_frmTrill, ShowsTheNotesTrillAndOkWritesWhatTheControlsHold) {
  DialogSong song;
  // The stored trill is fret 4, period 2; loading shows 4 in the box and checks the third period
  // button.
  song.Noted().Trill = {4, 2};
  kvex_frmTrill dialog(nullptr, song.Host());
  dialog.Form_Load();
  EXPECT_EQ(dialog.valBox1->Value(), 4);
  EXPECT_EQ(dialog.valBox1->Text1->text(), "4");
  EXPECT_TRUE(dialog.optTrillPeriod[2]->isChecked());
  // Selecting all first makes the typed digits replace the box text rather than append to it, so
  // the box reads 12.
  dialog.valBox1->Text1->selectAll();
  QTest::keyClicks(dialog.valBox1->Text1, "12");
  QTest::mouseClick(dialog.optTrillPeriod[1], Qt::LeftButton, {}, QPoint(5, 8));
  ASSERT_TRUE(dialog.optTrillPeriod[1]->isChecked());
  // Command1 is OK: it must write fret 12 with the period of button 1, switch HasTrill on, and
  // close the dialog accepted.
  QTest::mouseClick(dialog.Command1, Qt::LeftButton);
  EXPECT_EQ(song.Noted().Trill, (Trill{12, 1}));
  EXPECT_TRUE(IsTrue(song.Noted().HasTrill));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(kvex_frmTrill, AStoredFretOutsideTheBoxShowsItsMessageOnceAndStays) {
  DialogSong song;
  // Fret 31 lies outside the box's range: loading shows exactly one message, answered OK by the
  // prompter, the box still holds 31, and OK writes it back unchanged.
  song.Noted().Trill = {31, 0};
  song.ask.answer(PromptAnswer::OK);
  kvex_frmTrill dialog(nullptr, song.Host());
  dialog.Form_Load();
  EXPECT_EQ(song.ask.shown().size(), 1u);
  EXPECT_EQ(dialog.valBox1->Value(), 31);
  dialog.Command1_Click();
  EXPECT_EQ(song.Noted().Trill.Fret, 31);
}

TEST(kvex_frmGraceNote, RoundTripsTheRecordThroughItsControls) {
  DialogSong song;
  // A dead fret "x", dynamic code 7 and the hammer-pull transition; loading checks the dead-note
  // box, shows 1 in the value box, and checks the buttons of those codes.
  song.Noted().Grace = {"x", kGraceSixtyFourth, 7, kGraceHammerPull};
  kvex_frmGraceNote dialog(nullptr, song.Host());
  dialog.Form_Load();
  EXPECT_TRUE(dialog.chkDeadNote->isChecked());
  EXPECT_EQ(dialog.valBox1->Value(), 1);
  EXPECT_TRUE(dialog.optDuration[2]->isChecked());
  EXPECT_TRUE(dialog.optDynamic[7]->isChecked());
  EXPECT_FALSE(dialog.optDynamic[3]->isChecked()) << "mf, the design choice, released";
  EXPECT_TRUE(dialog.optTransition[3]->isChecked());
  // Clicking a chosen picture button keeps it chosen; another releases it.
  QTest::mouseClick(dialog.optDynamic[7], Qt::LeftButton);
  EXPECT_TRUE(dialog.optDynamic[7]->isChecked());
  QTest::mouseClick(dialog.optDynamic[0], Qt::LeftButton);
  EXPECT_TRUE(dialog.optDynamic[0]->isChecked());
  EXPECT_FALSE(dialog.optDynamic[7]->isChecked());
  // Unchecking the dead note and typing 9 makes OK store fret "9"; dynamic button 0 is stored as
  // code 3, as the expected record shows.
  QTest::mouseClick(dialog.chkDeadNote, Qt::LeftButton, {}, QPoint(6, 8));
  dialog.valBox1->Text1->selectAll();
  QTest::keyClicks(dialog.valBox1->Text1, "9");
  QTest::mouseClick(dialog.Command1, Qt::LeftButton);
  EXPECT_EQ(song.Noted().Grace, (GraceNote{"9", kGraceSixtyFourth, 3, kGraceHammerPull}));
  EXPECT_TRUE(IsTrue(song.Noted().HasGrace));
}

TEST(kvex_frmGraceNote, ANoteWithoutARecordGetsNoLengthButtonAndCancelLeavesTheSong) {
  DialogSong song;
  // Only the length is set, to code 4, which has no duration button; with no grace fret the box
  // proposes the note's own fret 5.
  song.Noted().Grace.mut().Length = static_cast<GraceLength>(4);
  const Document before = song.doc;
  kvex_frmGraceNote dialog(nullptr, song.Host());
  dialog.Form_Load();
  EXPECT_EQ(dialog.valBox1->Value(), 5) << "the note's own fret";
  for (QToolButton* b : dialog.optDuration) EXPECT_FALSE(b->isChecked());
  EXPECT_TRUE(dialog.optDynamic[3]->isChecked());
  EXPECT_TRUE(dialog.optTransition[0]->isChecked());
  // Escape rejects the dialog: the song must equal the copy taken before, and nothing may be
  // redrawn.
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_EQ(song.doc, before);
  EXPECT_EQ(song.window.draws, 0);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(kvex_frmBend, TheListTheButtonsAndTheCanvasDriveTheEditor) {
  DialogSong song;
  kvex_frmBend dialog(nullptr, song.Host());
  dialog.Form_Load();
  // Selecting row 0 rebuilds the curve from that entry, so point 12 reaches 12.
  EXPECT_EQ(dialog.List2->currentRow(), 11) << "a note that never had a bend: a quarter step";
  EXPECT_TRUE(dialog.optGType[0]->isChecked());
  dialog.List2->setCurrentRow(0);
  EXPECT_EQ(dialog.Editor().Curve.CurvePoints[12], 12) << "bend up by three whole steps";
  // The shape buttons act as one exclusive group: checking button 3 releases button 0 and rebuilds
  // the curve from point 0.
  QTest::mouseClick(dialog.optGType[3], Qt::LeftButton);
  EXPECT_TRUE(dialog.optGType[3]->isChecked());
  EXPECT_FALSE(dialog.optGType[0]->isChecked());
  EXPECT_EQ(dialog.Editor().Curve.CurvePoints[0], 12) << "pre-bend";
  // A click at (18, 7) sets point 2 to 11.5; the canvas shows the curve passing there.
  QTest::mouseClick(dialog.picBend, Qt::LeftButton, {}, QPoint(18, 7));
  EXPECT_EQ(dialog.Editor().Curve.CurvePoints[2], 11.5);
  const QImage picture = dialog.picBend->image();
  int inked = 0;
  // Column 18 from row 1 to 13 must hold at least one non-white pixel, while the far point (200,
  // 100) stays white, so the canvas is drawn and not simply filled.
  for (int y = 1; y < 14; ++y) inked += picture.pixelColor(18, y) != QColor(Qt::white) ? 1 : 0;
  EXPECT_GE(inked, 1) << "the line down to point 2 crosses the column between points 1 and 2";
  EXPECT_EQ(picture.pixelColor(200, 100), QColor(Qt::white));
  // The dialog is shown so Return reaches its default button; OK then writes amount 11 for row 0,
  // shape 3 and the edited point 2.
  dialog.show();
  QTest::keyClick(&dialog, Qt::Key_Return);
  EXPECT_EQ(song.Noted().Bend->Amount, 11);
  EXPECT_EQ(song.Noted().Bend->Shape, 3);
  EXPECT_EQ(song.Noted().Bend->Curve[2], 11.5);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(CurveEffectDialogs, AClickOnTheSelectedEntryRebuildsItsPreset) {
  // A curve edited point by point goes back to the preset when the entry already selected is
  // clicked again, as a click on any entry does.
  DialogSong song;
  kvex_frmBend bend(nullptr, song.Host());
  bend.Form_Load();
  bend.show();
  QTest::mouseClick(bend.picBend, Qt::LeftButton, {}, QPoint(18, 7));
  ASSERT_EQ(bend.Editor().Curve.CurvePoints[2], 11.5);
  QListWidget& list = *bend.List2;
  // Scrolling first puts row 11 inside the viewport, so the click at its rectangle's center hits
  // it; row 11 is already current, yet the click must still rebuild the preset, replacing 11.5
  // with 2/12.
  list.scrollToItem(list.item(11));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(11)).center());
  EXPECT_EQ(list.currentRow(), 11);
  EXPECT_DOUBLE_EQ(bend.Editor().Curve.CurvePoints[2], 2.0 / 12) << "bend up by a quarter step";

  // Depth "2" makes the tremolo list open on row 8; the dive button and a click at the canvas's
  // top-right corner put point 24 at 12, and clicking row 8 again rebuilds the dive, point 24 back
  // to -4.
  song.First().TremoloBar.mut().Depth = "2";
  kvex_frmTremolo tremolo(nullptr, song.Host());
  tremolo.Form_Load();
  tremolo.show();
  QTest::mouseClick(tremolo.Option1[2], Qt::LeftButton);  // dive by two whole steps
  QTest::mouseClick(tremolo.picBend, Qt::LeftButton, {}, QPoint(288, 0));
  ASSERT_EQ(tremolo.Editor().Curve.CurvePoints[24], 12);
  QListWidget& depths = *tremolo.List2;
  ASSERT_EQ(depths.currentRow(), 8);
  depths.scrollToItem(depths.item(8));
  QTest::mouseClick(depths.viewport(), Qt::LeftButton, {}, depths.visualItemRect(depths.item(8)).center());
  EXPECT_EQ(tremolo.Editor().Curve.CurvePoints[24], -4);
}

TEST(CurveEffectDialogs, AClickCountsThePixelUnderTheMouse) {
  // A scaled screen reports the mouse in fractions of a pixel: the bottom row still means the
  // lowest value, never one below the range.
  struct Case {
    const char* name;
    bool bend;
    QPointF at;
    int point;
    double value;
  };
  // The fractional rows lie inside the canvas's last or first pixel row, and must map to the
  // range's ends: 0 for the bend and -12 for the tremolo bar at the bottom, 12 for the bend at the
  // top.
  const Case cases[] = {
      {"bend, bottom row", true, {6.6, 168.7}, 0, 0},
      {"bend, top row", true, {18.4, 0.9}, 2, 12},
      {"tremolo bar, bottom row", false, {288.5, 168.9}, 24, -12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogSong song;
    // The generic lambda serves either dialog type; the press goes straight to the canvas with its
    // QPointF position, so the fraction reaches the handler unrounded.
    const auto pressed = [&](auto& dialog) {
      dialog.Form_Load();
      QWidget* canvas = dialog.picBend;
      QMouseEvent press(QEvent::MouseButtonPress, c.at, canvas->mapToGlobal(c.at), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
      QApplication::sendEvent(canvas, &press);
      return dialog.Editor().Curve.CurvePoints;
    };
    // Both dialogs are built on the same song, but only the one the case names is loaded and
    // pressed.
    kvex_frmBend bend(nullptr, song.Host());
    kvex_frmTremolo tremolo(nullptr, song.Host());
    const std::vector<double> points = c.bend ? pressed(bend) : pressed(tremolo);
    EXPECT_EQ(points[static_cast<std::size_t>(c.point)], c.value);
  }
}

TEST(kvex_frmBend, EscapeAfterPlayPutsTheBeatBack) {
  DialogSong song;
  const Beat before = song.First();
  kvex_frmBend dialog(nullptr, song.Host());
  dialog.Form_Load();
  QTest::mouseClick(dialog.optGType[1], Qt::LeftButton);
  dialog.show();
  // Command4 is Play: it writes the chosen bend into the song and leaves the dialog open; Escape
  // must then restore the beat copied before and close the dialog rejected.
  QTest::mouseClick(dialog.Command4, Qt::LeftButton);
  EXPECT_TRUE(IsTrue(song.Noted().HasBend)) << "Play wrote the bend";
  EXPECT_TRUE(dialog.isVisible()) << "and left the dialog open";
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_EQ(song.First(), before);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(CurveEffectDialogs, AFrameCloseAfterPlayPutsTheBeatBack) {
  for (bool bend : {true, false}) {
    SCOPED_TRACE(bend ? "bend" : "tremolo bar");
    DialogSong song;
    const Beat before = song.First();
    // Both dialogs are held through their CurveEffectDialog base, which carries Command4 and
    // close; only the bend case picks a shape first.
    std::unique_ptr<CurveEffectDialog> dialog;
    if (bend) {
      auto d = std::make_unique<kvex_frmBend>(nullptr, song.Host());
      d->Form_Load();
      QTest::mouseClick(d->optGType[1], Qt::LeftButton);
      dialog = std::move(d);
    } else {
      auto d = std::make_unique<kvex_frmTremolo>(nullptr, song.Host());
      d->Form_Load();
      dialog = std::move(d);
    }
    dialog->show();
    QTest::mouseClick(dialog->Command4, Qt::LeftButton);
    ASSERT_NE(song.First(), before) << "Play wrote the effect";
    // close() takes the same path as the window frame's close button; it must succeed and restore
    // the beat just as Escape does.
    EXPECT_TRUE(dialog->close()) << "as the window frame closes it";
    EXPECT_EQ(song.First(), before);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
  }
}

TEST(kvex_frmTremolo, RandomAndResetRedrawAndOkSelectsTheDefaultDepth) {
  DialogSong song;
  kvex_frmTremolo dialog(nullptr, song.Host());
  // The injected generator makes Random (Command5) repeatable: with 0.75, point 0 comes out 6.
  dialog.SetRandom([] { return 0.75; });
  dialog.Form_Load();
  EXPECT_EQ(dialog.List2->currentRow(), -1) << "a beat that never had a tremolo bar";
  EXPECT_TRUE(dialog.List2->selectedItems().isEmpty());
  QTest::mouseClick(dialog.Command5, Qt::LeftButton);
  EXPECT_EQ(dialog.Editor().Curve.CurvePoints[0], 6);
  // Command6 resets all 25 points to zero; row 84 lies in the middle of the 169-pixel canvas,
  // where the flat curve is drawn.
  QTest::mouseClick(dialog.Command6, Qt::LeftButton);
  EXPECT_EQ(dialog.Editor().Curve.CurvePoints, std::vector<double>(25, 0.0));
  const QImage flat = dialog.picBend->image();
  EXPECT_EQ(flat.pixelColor(100, 84), flat.pixelColor(0, 84)) << "the flat curve along the middle line";
  QTest::mouseClick(dialog.Option1[2], Qt::LeftButton);  // dive, at the deepest entry
  EXPECT_EQ(dialog.List2->currentRow(), 0);
  // OK stores shape 1 for the dive button and row 0's depth "6", and switches the bar on.
  QTest::mouseClick(dialog.Command1, Qt::LeftButton);
  EXPECT_EQ(song.First().TremoloBar->Shape, 1);
  EXPECT_EQ(song.First().TremoloBar->Depth, "6");
  EXPECT_TRUE(IsTrue(song.First().HasTremoloBar));
}

}  // namespace
}  // namespace fl
