#pragma once
// A player's timer in a window: the program's ctlHiPreTimer, periodic, whose ticks come to the
// window thread one at a time and run the handler given.
#include <functional>

#include "common/widgets/ctlhipretimer.h"
#include "tools/scales/toolplayer.h"

namespace fl {

class HiPreToolTimer : public ToolTimer {
 public:
  HiPreToolTimer(QObject* owner, const char* name, std::function<void()> onTick) : timer_(new ctlHiPreTimer(owner)) {
    timer_->setObjectName(name);
    timer_->SetPeriodic(true);
    QObject::connect(timer_, &ctlHiPreTimer::Timer, timer_, [onTick = std::move(onTick)] { onTick(); });
  }
  bool Enabled() const override { return timer_->Enabled(); }
  void SetEnabled(bool enabled) override { timer_->SetEnabled(enabled); }
  std::int32_t Interval() const override { return timer_->Interval(); }
  void SetInterval(std::int32_t ms) override { timer_->SetInterval(ms); }
  ctlHiPreTimer& Control() { return *timer_; }

 private:
  ctlHiPreTimer* timer_;  // owned by its window: a timer stops when its window goes
};

}  // namespace fl
