#pragma once
// An event filter that hands a widget's events to a function, so that the main window's roles can
// each watch their own controls without one shared eventFilter.
#include <QEvent>
#include <QObject>

#include <functional>
#include <utility>

namespace fl {

class EventHook : public QObject {
 public:
  // Returns true for an event it has taken (the widget then does not see it).
  using Handler = std::function<bool(QObject* watched, QEvent* event)>;
  EventHook(QObject& watched, Handler handler) : QObject(&watched), handler_(std::move(handler)) {
    watched.installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override { return handler_(watched, event); }

 private:
  Handler handler_;
};

}  // namespace fl
