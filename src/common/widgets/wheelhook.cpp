#include "common/widgets/wheelhook.h"

#include <QEvent>
#include <QPointer>
#include <QWheelEvent>

#include <cmath>

namespace fl {

namespace {

constexpr int kNotch = 120;

// Watches the hooked window. It is a child of that window, so it goes when the window goes and can
// never call a receiver that no longer exists.
class WheelFilter : public QObject {
 public:
  WheelFilter(QWidget& window, WheelReceiver& receiver) : QObject(&window), receiver_(receiver) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Wheel) return false;
    const auto* wheel = static_cast<const QWheelEvent*>(event);
    const int dy = wheel->angleDelta().y();
    if (dy == 0) return false;
    pending_ += dy;
    const std::int32_t keys = WheelKeys(wheel->buttons(), wheel->modifiers());
    const QPointF global = wheel->globalPosition();
    const auto x = static_cast<std::int32_t>(std::lround(global.x()));
    const auto y = static_cast<std::int32_t>(std::lround(global.y()));
    // The receiver may unhook (and so delete) this filter from inside MouseWheel.
    QPointer<WheelFilter> alive(this);
    while (alive && (pending_ >= kNotch || pending_ <= -kNotch)) {
      const int notch = pending_ > 0 ? kNotch : -kNotch;
      pending_ -= notch;
      receiver_.MouseWheel(keys, notch, x, y);
    }
    return false;  // the window's own handler still gets the event
  }

 private:
  WheelReceiver& receiver_;
  int pending_ = 0;
};

// Raises or lowers the hook for one window on its activation events.
class ActivationWatcher : public QObject {
 public:
  ActivationWatcher(QWidget& window, WheelReceiver& receiver)
      : QObject(&window), window_(window), receiver_(receiver) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate) {
      HookMouseWheel(window_, receiver_);
    } else if (event->type() == QEvent::WindowDeactivate && MouseWheelWindow() == &window_) {
      UnhookMouseWheel();
    }
    return false;
  }

 private:
  QWidget& window_;
  WheelReceiver& receiver_;
};

QPointer<WheelFilter>& Hook() {
  static QPointer<WheelFilter> hook;
  return hook;
}

}  // namespace

std::int32_t WheelKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  std::int32_t keys = 0;
  if (buttons & Qt::LeftButton) keys |= 1;
  if (buttons & Qt::RightButton) keys |= 2;
  if (modifiers & Qt::ShiftModifier) keys |= 4;
  if (modifiers & Qt::ControlModifier) keys |= 8;
  if (buttons & Qt::MiddleButton) keys |= 16;
  if (buttons & Qt::XButton1) keys |= 32;
  if (buttons & Qt::XButton2) keys |= 64;
  return keys;
}

void HookMouseWheel(QWidget& window, WheelReceiver& receiver) {
  UnhookMouseWheel();
  Hook() = new WheelFilter(window, receiver);
}

void UnhookMouseWheel() {
  QPointer<WheelFilter>& hook = Hook();
  // Deleting the filter removes it from the window's filters.
  delete hook.data();
  hook = nullptr;
}

QWidget* MouseWheelWindow() {
  WheelFilter* hook = Hook().data();
  return hook != nullptr ? static_cast<QWidget*>(hook->parent()) : nullptr;
}

void HookMouseWheelWhileActive(QWidget& window, WheelReceiver& receiver) {
  new ActivationWatcher(window, receiver);
  if (window.isActiveWindow()) HookMouseWheel(window, receiver);
}

}  // namespace fl
