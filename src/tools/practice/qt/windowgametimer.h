#pragma once
// The games' ordinary window timers on the program's timer control: ticks come to the window thread
// one at a time. Enabling a running timer leaves its rhythm alone; only disabling first, or a new
// interval, starts it afresh.
#include <functional>

#include "common/widgets/ctlhipretimer.h"
#include "tools/practice/notegame.h"

namespace fl {

class WindowGameTimer : public GameTimer {
 public:
  WindowGameTimer(QObject* owner, const char* name, std::int32_t interval, std::function<void()> onTick)
      : timer_(new ctlHiPreTimer(owner)) {
    timer_->setObjectName(name);
    timer_->SetPeriodic(true);
    timer_->SetInterval(interval);
    QObject::connect(timer_, &ctlHiPreTimer::Timer, timer_, [onTick = std::move(onTick)] { onTick(); });
  }
  bool Enabled() const override { return timer_->Enabled(); }
  void SetEnabled(bool enabled) override {
    if (enabled != timer_->Enabled()) timer_->SetEnabled(enabled);
  }
  std::int32_t Interval() const override { return timer_->Interval(); }
  void SetInterval(std::int32_t ms) override { timer_->SetInterval(ms); }

 private:
  ctlHiPreTimer* timer_;  // owned by its window: a timer stops when its window goes
};

}  // namespace fl
