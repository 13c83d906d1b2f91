#pragma once
// The mouse-wheel hook: the active wheel-aware window hears of every wheel turn through its
// MouseWheel method.
//
// Qt gives a wheel event to the widget under the pointer and passes it on to the parents while they
// ignore it. A filter on the hooked window sees it when it gets there, calls MouseWheel and lets the
// event go on to the window's own handler. A child that uses the wheel itself (a list, a scroll
// bar) keeps it, and the window hears nothing of that turn.
//
// Turns are summed per hooked window and handed on once per full notch, with a Delta of +120 (turned
// away from the user) or −120: a touchpad's stream of small deltas scrolls one step per notch, not
// one per event. An event with no vertical turn is not handed on.
//
// At most one window is hooked at a time. A window hooks itself when it becomes the active window
// and unhooks when it stops being it (HookMouseWheelWhileActive does both); hooking another window
// unhooks the one before, and a hooked window that is destroyed is simply unhooked, never called.
#include <QWidget>

#include <concepts>
#include <cstdint>

namespace fl {

class WheelReceiver {
 public:
  virtual ~WheelReceiver() = default;
  // Keys: the mouse buttons and modifier keys held, as flags: 1 left button, 2 right button,
  // 4 Shift, 8 Ctrl, 16 middle button, 32 and 64 the two extra buttons. Delta: +120 for a notch
  // away from the user, −120 for one towards the user. X, Y: the pointer on the screen.
  virtual void MouseWheel(std::int32_t Keys, std::int32_t Delta, std::int32_t X, std::int32_t Y) = 0;
};

// A window that can be hooked: a widget that is a WheelReceiver.
template <typename Form>
concept WheelForm = std::derived_from<Form, QWidget> && std::derived_from<Form, WheelReceiver>;

// Hooks a window (any window hooked before is unhooked first).
void HookMouseWheel(QWidget& window, WheelReceiver& receiver);
template <WheelForm Form>
void HookMouseWheel(Form& form) {
  HookMouseWheel(static_cast<QWidget&>(form), static_cast<WheelReceiver&>(form));
}

// Unhooks the hooked window, if any.
void UnhookMouseWheel();

// The hooked window; nullptr when none is (or it has been destroyed).
QWidget* MouseWheelWindow();

// Hooks the window whenever it is activated and unhooks it when it is deactivated (unless another
// window has been hooked meanwhile). Called once, when the window is made.
void HookMouseWheelWhileActive(QWidget& window, WheelReceiver& receiver);
template <WheelForm Form>
void HookMouseWheelWhileActive(Form& form) {
  HookMouseWheelWhileActive(static_cast<QWidget&>(form), static_cast<WheelReceiver&>(form));
}

// The Keys flags of a wheel event's buttons and modifiers.
std::int32_t WheelKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

}  // namespace fl
