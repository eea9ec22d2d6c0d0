// The application's clock and the order of handlers, shared by the back ends.
#include "platform/EventLoop.h"

#include "platform/Backend.h"
#include "platform/PausableClock.h"
#include "platform/Session.h"

namespace platform {
namespace {

// Until the first pause (or a reset), the application's clock is the back end's.
PausableClock& Clock() {
  static PausableClock clock = [] {
    PausableClock c;
    c.Now(0);
    return c;
  }();
  return clock;
}

}  // namespace

// A recorded or replayed game runs on its session's game clock, which follows this one.
uint64_t NowMs() { return SessionClock(AppTimeAt(BackendClockMs())); }

uint64_t AppTimeAt(double backendMs) {
  const double at = Clock().Now(backendMs);
  return at > 0 ? static_cast<uint64_t>(at) : 0;
}

double BackendTimeAt(uint64_t appMs) {
  return Clock().Paused() ? double(kNever) : Clock().RealAt(double(appMs));
}

void PauseClock(bool paused) {
  if (paused) {
    Clock().Pause(BackendClockMs());
  } else {
    Clock().Resume(BackendClockMs());
  }
}

bool ClockPaused() { return Clock().Paused(); }

void ResetClock() {
  Clock() = PausableClock{};
  Clock().Now(BackendClockMs());
}

NextHandler NextToRun(uint64_t inputAt) {
  Timer* timer = Clock().Paused() ? nullptr : EarliestTimer();
  if (!timer || inputAt <= timer->Due()) return {};
  return {timer, timer->Due()};
}

void FireTimer(Timer& timer) {
  CallTimerHandler([&] { timer.Fire(NowMs()); });
}

}  // namespace platform
