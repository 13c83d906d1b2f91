/*
 * Checks a process-wide hook that hands wheel turns on one hooked window to that window's
 * MouseWheel method as whole notches, with key flags and the pointer's screen position. Form
 * records each MouseWheel call and counts the wheel events its own handler saw, and Turn delivers
 * events flagged as spontaneous so that Qt passes an ignored event on to the parent. Only one
 * window is hooked at a time, read back through MouseWheelWindow, and TearDown unhooks so that
 * this state does not carry into the next test.
 */
#include "common/widgets/wheelhook.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>

#include <memory>
#include <vector>

namespace fl {
namespace {

struct Call {
  std::int32_t Keys, Delta, X, Y;
  // Defaulted equality lets whole lists of calls be compared at once.
  bool operator==(const Call&) const = default;
};

// A wheel-aware window with a plain child (which ignores wheels) and a scroll bar (which uses
// them). It counts the wheel events its own handler got after the hook.
class Form : public QWidget, public WheelReceiver {
 public:
  Form() {
    resize(200, 200);
    plain = new QWidget(this);
    plain->setGeometry(0, 0, 100, 100);
    scrollBar = new QScrollBar(Qt::Vertical, this);
    scrollBar->setGeometry(180, 0, 20, 200);
    scrollBar->setRange(0, 100);
  }
  void MouseWheel(std::int32_t Keys, std::int32_t Delta, std::int32_t X, std::int32_t Y) override {
    calls.push_back({Keys, Delta, X, Y});
  }
  std::vector<Call> calls;
  int ownWheelEvents = 0;
  QWidget* plain;
  QScrollBar* scrollBar;

 protected:
  void wheelEvent(QWheelEvent* e) override {
    ++ownWheelEvents;
    // Counted before being ignored; the first test expects both turns on a here alongside the
    // hook's calls.
    e->ignore();
  }
};

// Sends a wheel event as the window system would (spontaneous, so Qt passes it up the parents).
void Turn(QWidget* target, int dy, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int dx = 0,
          QPointF global = {300, 400}) {
  QWheelEvent event(QPointF(5, 5), global, QPoint(), QPoint(dx, dy), Qt::NoButton, modifiers,
                    Qt::NoScrollPhase, false);
  QSpontaneKeyEvent::setSpontaneous(&event);
  // notify() directly: sendEvent() would clear the spontaneous flag.
  qApp->notify(target, &event);
}

class WheelHookTest : public testing::Test {
 protected:
  void TearDown() override { UnhookMouseWheel(); }
  std::unique_ptr<Form> a = std::make_unique<Form>();
  std::unique_ptr<Form> b = std::make_unique<Form>();
};

TEST_F(WheelHookTest, OnlyTheHookedWindowIsCalledAndItsOwnHandlerStillRuns) {
  HookMouseWheel(*a);
  EXPECT_EQ(MouseWheelWindow(), a.get());
  Turn(a.get(), 120, Qt::ControlModifier);
  Turn(b.get(), 120);
  Turn(a.get(), -120, Qt::ShiftModifier | Qt::ControlModifier, 0, {-3.4, 17.6});
  // X and Y are the screen position rounded to whole pixels, -3.4 to -3 and 17.6 to 18, not the
  // local (5, 5); Ctrl alone gives Keys 8 and Shift with Ctrl gives 12.
  EXPECT_EQ(a->calls, (std::vector<Call>{{8, 120, 300, 400}, {12, -120, -3, 18}}));
  EXPECT_TRUE(b->calls.empty());
  EXPECT_EQ(a->ownWheelEvents, 2);
}

TEST_F(WheelHookTest, AChildThatIgnoresTheWheelPassesItUpAScrollBarKeepsIt) {
  HookMouseWheel(*a);
  // A plain QWidget ignores the wheel, so the turn climbs to a and reaches the hook; the scroll
  // bar accepts it, so a never sees it.
  Turn(a->plain, 120);
  EXPECT_EQ(a->calls.size(), 1u);
  a->scrollBar->setValue(50);
  Turn(a->scrollBar, -120);
  EXPECT_EQ(a->calls.size(), 1u) << "the scroll bar used the turn";
  EXPECT_NE(a->scrollBar->value(), 50);
}

TEST_F(WheelHookTest, SmallDeltasAreSummedToWholeNotches) {
  HookMouseWheel(*a);
  struct Case {
    std::vector<int> deltas;
    std::vector<std::int32_t> handedOn;
  };
  // The remainder carries from row to row: 40 three times makes 120, two more leave 80, and -80
  // brings it back to 0, so -200 gives one notch with -80 left over and the -40 completes the
  // second.
  const Case cases[] = {
      {{40, 40, 40}, {120}},
      {{40, 40}, {}},             // then 80 left over...
      {{-40, -40}, {}},           // ...which the way back uses up
      {{-200, -40}, {-120, -120}},
      {{360}, {120, 120, 120}},
  };
  for (const Case& c : cases) {
    a->calls.clear();
    for (int d : c.deltas) Turn(a.get(), d);
    std::vector<std::int32_t> got;
    for (const Call& call : a->calls) got.push_back(call.Delta);
    EXPECT_EQ(got, c.handedOn) << testing::PrintToString(c.deltas);
  }
  a->calls.clear();
  // A horizontal turn adds nothing to the vertical sum.
  Turn(a.get(), 0, Qt::NoModifier, 120);  // horizontal only
  EXPECT_TRUE(a->calls.empty());
}

TEST_F(WheelHookTest, UnhookingAndHookingAnotherWindow) {
  HookMouseWheel(*a);
  UnhookMouseWheel();
  EXPECT_EQ(MouseWheelWindow(), nullptr);
  Turn(a.get(), 120);
  EXPECT_TRUE(a->calls.empty());

  HookMouseWheel(*a);
  HookMouseWheel(*b);  // unhooks a
  Turn(a.get(), 120);
  Turn(b.get(), 120);
  EXPECT_TRUE(a->calls.empty());
  EXPECT_EQ(b->calls.size(), 1u);
  HookMouseWheel(*b);  // hooking twice leaves one hook
  Turn(b.get(), 120);
  EXPECT_EQ(b->calls.size(), 2u);
}

TEST_F(WheelHookTest, ADestroyedHookedWindowIsNeverCalled) {
  HookMouseWheel(*a);
  // Destroying the hooked window clears the hook by itself, so nothing is left pointing at it.
  a.reset();
  EXPECT_EQ(MouseWheelWindow(), nullptr);
  Turn(b.get(), 120);
  EXPECT_TRUE(b->calls.empty());
  UnhookMouseWheel();  // nothing left to unhook: no crash
  HookMouseWheel(*b);
  Turn(b.get(), 120);
  EXPECT_EQ(b->calls.size(), 1u);
}

TEST_F(WheelHookTest, AReceiverMayUnhookFromInsideMouseWheel) {
  class Unhooker : public Form {
   public:
    void MouseWheel(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {
      ++count;
      UnhookMouseWheel();
    }
    int count = 0;
  } form;
  HookMouseWheel(form);
  // 360 would be three notches; the unhook in the first call stops the other two.
  Turn(&form, 360);
  EXPECT_EQ(form.count, 1);
  EXPECT_EQ(MouseWheelWindow(), nullptr);
}

TEST_F(WheelHookTest, ActivationHooksAndDeactivationUnhooks) {
  HookMouseWheelWhileActive(*a);
  HookMouseWheelWhileActive(*b);
  QEvent activate(QEvent::WindowActivate);
  QEvent deactivate(QEvent::WindowDeactivate);
  QApplication::sendEvent(a.get(), &activate);
  EXPECT_EQ(MouseWheelWindow(), a.get());
  // b becomes active before a hears that it is no longer: a's late deactivation leaves b hooked.
  QApplication::sendEvent(b.get(), &activate);
  QApplication::sendEvent(a.get(), &deactivate);
  EXPECT_EQ(MouseWheelWindow(), b.get());
  QApplication::sendEvent(b.get(), &deactivate);
  EXPECT_EQ(MouseWheelWindow(), nullptr);
}

TEST(WheelKeys, ButtonsAndModifiersAsFlags) {
  EXPECT_EQ(WheelKeys(Qt::NoButton, Qt::NoModifier), 0);
  // Left and Right with Shift give 7, and Shift counts 4 here, as in the hook test.
  EXPECT_EQ(WheelKeys(Qt::LeftButton | Qt::RightButton, Qt::ShiftModifier), 7);
  EXPECT_EQ(WheelKeys(Qt::MiddleButton | Qt::XButton1 | Qt::XButton2, Qt::ControlModifier | Qt::AltModifier),
            8 + 16 + 32 + 64);
}

}  // namespace
}  // namespace fl
