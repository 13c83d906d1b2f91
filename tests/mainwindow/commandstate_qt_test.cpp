// The toolbar buttons as widgets: a click runs the button's command and the faces follow it, the
// drop-down panels open under their buttons and close, and the enabled state and check marks of
// buttons and menus follow the cursor and playback.
#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

#include "common/drawing.h"
#include "document/access.h"
#include "document/current.h"
#include "mainwindow/frmsplash.h"
#include "playback/engine.h"
#include "qtfixture.h"

namespace fl {
namespace {

using test::MainWindowTest;

class CommandState : public MainWindowTest {
 protected:
  void SetUp() override {
    Load();
    window->Splash()->close();
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
      QTest::mouseRelease(window->windowHandle(), b, {}, QPoint(-5, -5));
    }
  }
  void TearDown() override {
    CurrentDocument.Info.HasPassword = kFalse;
    PasswordGiven = false;
  }
  PictureBox* Button(int k) { return window->picToolbarButton[static_cast<std::size_t>(k)]; }
  void Click(int k) { QTest::mouseClick(Button(k), Qt::LeftButton, {}, QPoint(5, 5)); }
  // The pointer moves onto w (the pointer stays where an earlier test left it, and a move to the
  // same place is no move).
  void MoveOver(QWidget* w) {
    QTest::mouseMove(w, QPoint(6, 6));
    QTest::mouseMove(w, QPoint(8, 7));
  }
  QAction* Item(const char* name) { return window->findChild<QAction*>(name); }
  const Beat& CursorBeat() { return BeatAt(CurrentDocument, CurrentEdit.CursorTrack, CurrentEdit.CursorBar, CurrentEdit.CursorBeat); }
  Beat& MutableCursorBeat() { return MutableBeatAt(CurrentDocument, 0, CurrentEdit.CursorBar, CurrentEdit.CursorBeat); }
  // A pixel of a button as it shows, and a colour as its canvas paints it.
  Colour Pixel(int k, int x, int y) {
    const QRgb p = Button(k)->image().pixel(x, y);
    return RGBColour(qRed(p), qGreen(p), qBlue(p));
  }
  Colour Painted(int k, Colour c) { return Button(k)->canvas().Scheme().Resolve(c); }
};

TEST_F(CommandState, AClickRunsTheButtonsCommandAndTheFacesShowWhatItLeft) {
  PictureBox* dotted = Button(60);
  ASSERT_TRUE(dotted->isEnabled());
  ASSERT_FALSE(IsTrue(CursorBeat().Dotted));
  MoveOver(dotted);
  EXPECT_EQ(window->HoverButton(), 60);
  EXPECT_EQ(Pixel(60, 0, 0), Painted(60, ButtonHoverBorder));
  QTest::mousePress(dotted, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(window->ToolbarButtonFace(60), ButtonFace::MouseDown);
  QTest::mouseRelease(dotted, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(IsTrue(CursorBeat().Dotted)) << "the Chord menu's Dotted command ran";
  EXPECT_TRUE(Item("mnuChordDotted")->isChecked());
  EXPECT_EQ(window->HoverButton(), 60);
  EXPECT_EQ(window->ToolbarButtonFace(60), ButtonFace::Hover) << "lit, not pressed, while the pointer is on it";

  // The pointer over the view puts it out: the pressed face shows.
  MoveOver(window->picDocument);
  EXPECT_EQ(window->ToolbarButtonFace(60), ButtonFace::Checked);
  EXPECT_EQ(Pixel(60, 0, 0), Painted(60, kSysButtonShadow));
  EXPECT_EQ(Pixel(61, 0, 0), Painted(61, kSysButtonFace)) << "a plain button is flat";
  EXPECT_EQ(window->HoverButton(), kHiddenToolbarButton);

  // A press released off the button runs nothing.
  QTest::mousePress(dotted, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseRelease(dotted, Qt::LeftButton, {}, QPoint(40, 5));
  EXPECT_TRUE(IsTrue(CursorBeat().Dotted));
  EXPECT_EQ(window->HoverButton(), -1);
}

TEST_F(CommandState, NoteValueAndArrowButtons) {
  Beat& beat = MutableCursorBeat();
  beat.Dotted = kTrue;
  beat.IsTuplet = kTrue;
  beat.TupletKind = 1;
  const std::int32_t before = beat.Duration;
  // A locked song whose password is refused keeps its value; the faces are refreshed all the same.
  CurrentDocument.Info.HasPassword = kTrue;
  PasswordGiven = false;
  Click(52);
  EXPECT_EQ(CursorBeat().Duration, before);
  EXPECT_EQ(window->HoverButton(), 52);
  CurrentDocument.Info.HasPassword = kFalse;
  Click(56);
  EXPECT_EQ(CursorBeat().Duration, 4);
  EXPECT_TRUE(IsTrue(CursorBeat().Dotted) && IsTrue(CursorBeat().IsTuplet) && CursorBeat().TupletKind == 1);
  MoveOver(window->picDocument);
  EXPECT_EQ(window->ToolbarButtonFace(56), ButtonFace::Checked);
  EXPECT_EQ(window->ToolbarButtonFace(54), ButtonFace::Resting);

  // The arrow buttons are the arrow keys: right on the last beat of an under-full bar adds a beat.
  Click(92);
  EXPECT_EQ(CurrentEdit.CursorBeat, 1);
  Click(91);
  EXPECT_EQ(CurrentEdit.CursorBeat, 0);
}

// A note value set from the toolbar is a change of the song: Undo takes it back, as it takes back
// the same change made from the Chord menu; a button of the value the beat already has stores nothing.
TEST_F(CommandState, ANoteValueButtonIsOneUndoStep) {
  window->Options().UndoLevels = 8;
  window->ResetUndoBuffer();
  MutableCursorBeat().Duration = 2;
  const Document before = CurrentDocument;
  Click(54);
  EXPECT_FALSE(window->Undo().CanUndo()) << "a quarter is a quarter already";
  Click(57);
  ASSERT_EQ(CursorBeat().Duration, 5);
  ASSERT_TRUE(window->Undo().CanUndo());
  ASSERT_TRUE(Item("mnuEditUndo")->isEnabled());
  Item("mnuEditUndo")->trigger();
  EXPECT_EQ(CurrentDocument, before);
  EXPECT_EQ(CursorBeat().Duration, 2);
}

TEST_F(CommandState, ThePanelsOpenUnderTheirButtonsOneAtATime) {
  PictureBox* tuplets = window->picTupletSelector;
  PictureBox* play = window->picPlaySelector;
  ASSERT_NE(window->findChild<QWidget*>("picTupletSelector_0"), nullptr);
  EXPECT_TRUE(window->AllSelectorsHidden());
  Click(59);
  ASSERT_TRUE(tuplets->isVisible());
  const QWidget* bar = Button(59)->parentWidget();
  EXPECT_EQ(tuplets->geometry(), QRect(bar->x() + Button(59)->x(), bar->y() + Button(59)->y() + 21, 97, 105));
  EXPECT_TRUE(window->picPopUpShadow->isVisible());
  EXPECT_EQ(window->picPopUpShadow->geometry(), tuplets->geometry().translated(1, 1));
  EXPECT_EQ(Button(93)->parentWidget(), tuplets);
  EXPECT_EQ(Button(97)->pos(), QPoint(38, 8));

  Click(20);
  EXPECT_TRUE(tuplets->isHidden());
  ASSERT_TRUE(play->isVisible());
  const QPoint place = play->pos();
  Click(20);
  EXPECT_TRUE(play->isVisible());
  EXPECT_EQ(play->pos(), place);
  // Another toolbar button leaves it open; the pointer over the view closes it.
  Click(60);
  EXPECT_TRUE(play->isVisible());
  MoveOver(window->picDocument);
  EXPECT_TRUE(window->AllSelectorsHidden());
  EXPECT_TRUE(window->picPopUpShadow->isHidden());

  // An item closes its panel before its command runs.
  Click(59);
  Click(93);
  EXPECT_TRUE(tuplets->isHidden());
  EXPECT_TRUE(window->picPopUpShadow->isHidden());
  EXPECT_TRUE(IsTrue(CursorBeat().IsTuplet));
  EXPECT_EQ(CursorBeat().TupletKind, 0);
  MoveOver(window->picDocument);
  EXPECT_EQ(window->ToolbarButtonFace(93), ButtonFace::Checked) << "pressed though its panel is closed";
  EXPECT_EQ(window->ToolbarButtonFace(59), ButtonFace::Checked);
  EXPECT_EQ(Pixel(94, 0, 0), Painted(94, window->SelectorBackColor)) << "a panel's item rests in the panel's colour";
}

TEST_F(CommandState, ButtonsAndMenusFollowTheCursorAndPlayback) {
  // The new song's cursor note is empty, on a rest.
  EXPECT_FALSE(Button(23)->isEnabled());
  EXPECT_FALSE(Button(45)->isEnabled());
  EXPECT_FALSE(Button(62)->isEnabled());
  EXPECT_FALSE(window->Menus().Menu("mnuNoteEffects")->menuAction()->isEnabled());
  EXPECT_TRUE(Item("mnuNoteUp")->isEnabled() || !window->Menus().HasCommand("mnuNoteUp"));
  MutableCursorBeat().Notes[0].Fret = "3";
  window->DrawDocument();
  EXPECT_TRUE(Button(23)->isEnabled());
  EXPECT_TRUE(Button(62)->isEnabled());
  EXPECT_TRUE(window->Menus().Menu("mnuNoteEffects")->menuAction()->isEnabled());

  Item("mnuSoundPlayFromStart")->trigger();
  ASSERT_TRUE(window->Playback().IsPlaying());
  QTest::qWait(30);  // the engine's requests reach the window through its queue
  for (int k = 0; k < kToolbarButtonCount; ++k) EXPECT_EQ(Button(k)->isEnabled(), k == 21) << k;
  EXPECT_TRUE(Item("mnuSoundStop")->isEnabled());
  Click(21);
  EXPECT_FALSE(window->Playback().IsPlaying()) << "the Stop button";
  QTest::qWait(30);
  EXPECT_TRUE(Button(23)->isEnabled());
  EXPECT_TRUE(Button(60)->isEnabled());
  EXPECT_TRUE(window->Menus().Menu("mnuFile")->menuAction()->isEnabled());
}

TEST_F(CommandState, AButtonWhoseWindowIsMissingComesAliveWithIt) {
  const char* form = "kvex_frmPrint";
  if (!window->Forms().IsRegistered(form)) {
    window->DrawDocument();
    EXPECT_FALSE(Button(4)->isEnabled()) << "Print has no window yet";
    window->Forms().Register(form, [form](QWidget&) {
      auto made = std::make_unique<QWidget>();
      made->setObjectName(form);
      return made;
    });
  }
  window->DrawDocument();
  ASSERT_TRUE(Button(4)->isEnabled());
  modal.clear();
  Click(4);
  EXPECT_EQ(modal, std::vector<std::string>{form});
}

TEST_F(CommandState, CheckMarksShowTheCursorAndAChoiceDoesNotTurnThem) {
  MutableCursorBeat().Notes[0].Volume = 1;
  window->DrawDocument();
  MenuItemArray& volumes = *window->Menus().Array("mnuNoteVolumes");
  for (int i = 0; i < volumes.Count(); ++i) EXPECT_EQ(volumes.Item(i)->isChecked(), i == 2) << "F is item " << i;
  // The command declines: the mark stays as the song has it.
  CurrentDocument.Info.HasPassword = kTrue;
  PasswordGiven = false;
  Item("mnuChordDotted")->trigger();
  EXPECT_FALSE(IsTrue(CursorBeat().Dotted));
  EXPECT_FALSE(Item("mnuChordDotted")->isChecked());
}

}  // namespace
}  // namespace fl
