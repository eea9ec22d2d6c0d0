// The window's timers and their registry; the back ends' loops ask for the earliest due one.
#include <algorithm>
#include <vector>

#include "platform/Platform.h"

namespace platform {
namespace {

std::vector<Timer*>& Timers() {
  static std::vector<Timer*> timers;
  return timers;
}

std::function<void(const Timer&, uint64_t)>& Observer() {
  static std::function<void(const Timer&, uint64_t)> observer;
  return observer;
}

int gFiring = 0;  // timer handlers running (with the observer before each)

}  // namespace

Timer::Timer(uint32_t intervalMs, std::function<void()> handler)
    : interval_(std::max<uint32_t>(intervalMs, 1)), handler_(std::move(handler)) {
  Timers().push_back(this);
}

Timer::~Timer() {
  auto& timers = Timers();
  timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
}

void Timer::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  if (on) due_ = NowMs() + interval_;
}

void Timer::Fire(uint64_t now) {
  if (!enabled_ || now < due_) return;
  const uint64_t due = due_;
  // Drift-free: the next deadline follows the last one, unless the timer fell more than one
  // interval behind; then it fires once and starts again from now.
  due_ = now - due_ > interval_ ? now + interval_ : due_ + interval_;
  struct Firing {
    Firing() { ++gFiring; }
    ~Firing() { --gFiring; }
  } firing;
  if (Observer()) Observer()(*this, due);
  if (handler_) handler_();
}

bool TimerFiring() { return gFiring > 0; }

void SetTimerObserver(std::function<void(const Timer&, uint64_t)> observer) {
  Observer() = std::move(observer);
}

Timer* EarliestTimer() {
  Timer* earliest = nullptr;
  for (Timer* t : Timers()) {
    if (t->Enabled() && (!earliest || t->Due() < earliest->Due())) earliest = t;
  }
  return earliest;
}

}  // namespace platform
