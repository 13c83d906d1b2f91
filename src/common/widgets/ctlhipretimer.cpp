#include "common/widgets/ctlhipretimer.h"

#include <QPointer>

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>

namespace fl {

namespace {

// The one event type of a tick, registered with Qt once.
QEvent::Type TickEventType() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

class TickEvent : public QEvent {
 public:
  TickEvent(std::uint64_t generation, std::int64_t deadlineNs)
      : QEvent(TickEventType()), generation(generation), deadlineNs(deadlineNs) {}
  const std::uint64_t generation;
  const std::int64_t deadlineNs;
};

}  // namespace

// Runs on the scheduler's thread with the schedule locked: it only posts. The timer removes itself
// from the scheduler (under the same lock) before it is destroyed, so the receiver is alive for
// every post, and Qt drops the events still queued for it when it goes.
class ctlHiPreTimer::Poster : public TickTarget {
 public:
  explicit Poster(ctlHiPreTimer* receiver) : receiver_(receiver) {}
  void PostTick(std::uint64_t generation, std::int64_t deadlineNs) override {
    QCoreApplication::postEvent(receiver_, new TickEvent(generation, deadlineNs), Qt::NormalEventPriority);
  }

 private:
  ctlHiPreTimer* receiver_;
};

ctlHiPreTimer::ctlHiPreTimer(QObject* parent, TickScheduler* scheduler)
    : QObject(parent),
      scheduler_(scheduler != nullptr ? *scheduler : DefaultTickScheduler()),
      poster_(std::make_unique<Poster>(this)) {
  id_ = scheduler_.Add(*poster_);
}

ctlHiPreTimer::~ctlHiPreTimer() { scheduler_.Remove(id_); }

void ctlHiPreTimer::SetEnabled(bool enabled) {
  if (enabled) {
    Enabled_ = StartTimerEvent();
  } else {
    StopTimerEvent();
    Enabled_ = false;
  }
}

void ctlHiPreTimer::SetInterval(std::int32_t interval) {
  Interval_ = std::max<std::int32_t>(interval, 1);
  SetEnabled(Enabled_);
}

void ctlHiPreTimer::SetIntervalFromTick(std::int32_t interval, std::int32_t lateLimitMs) {
  if (!inTick_ || !Enabled_) {
    SetInterval(interval);
    return;
  }
  Interval_ = std::max<std::int32_t>(interval, 1);
  const std::int64_t late = scheduler_.NowNs() - TickDeadlineNs_;
  const bool rebase = late > static_cast<std::int64_t>(lateLimitMs) * 1'000'000;
  Enabled_ = StartTimerEvent(rebase ? std::nullopt : std::optional<std::int64_t>(TickDeadlineNs_));
}

void ctlHiPreTimer::SetResolution(std::int32_t resolution) {
  Resolution_ = std::clamp(resolution, PeriodMin, PeriodMax);
}

void ctlHiPreTimer::ReadProperties(const HiPreTimerProperties& properties) {
  Interval_ = properties.Interval;
  Periodic_ = properties.Periodic;
  Resolution_ = properties.Resolution;
  Tag_ = properties.Tag;
  SetEnabled(properties.Enabled);
}

HiPreTimerProperties ctlHiPreTimer::WriteProperties() const {
  return HiPreTimerProperties{Interval_, Periodic_, Resolution_, Tag_, Enabled_};
}

bool ctlHiPreTimer::StartTimerEvent(std::optional<std::int64_t> startNs) {
  StopTimerEvent();
  ++generation_;
  // A stored Interval below 1 (design values are taken as they were saved) starts nothing: the
  // scheduler refuses it, as the system timer refuses a zero delay, and Enabled reads False.
  return scheduler_.Start(id_, generation_, Interval_, Periodic_, startNs);
}

void ctlHiPreTimer::StopTimerEvent() {
  ++generation_;
  scheduler_.Stop(id_);
}

bool ctlHiPreTimer::event(QEvent* e) {
  if (e->type() != TickEventType()) return QObject::event(e);
  const auto* tick = static_cast<const TickEvent*>(e);
  if (tick->generation == generation_) {
    TickDeadlineNs_ = tick->deadlineNs;
    inTick_ = true;
    const QPointer<ctlHiPreTimer> alive(this);
    emit Timer();
    if (alive) inTick_ = false;
  }
  return true;
}

}  // namespace fl
