// The application's clock and the one order in which every back end (the window, the page, the
// runner) runs the form's handlers.
//
// The clock (NowMs) is the back end's own clock until the application pauses: it stands still
// while paused, so that no timer falls due during a pause and none is behind after it.
//
// The order: an input that came at time t runs before any timer due at t; otherwise the enabled
// timer due first fires, each timer when it is due. A timer fired late keeps its deadlines on its
// grid when it is less than one interval late, and fires once and starts again from now when it
// is later than that (Timer::Fire), so a late timer never fires in a burst.
#pragma once

#include <cstdint>
#include <limits>

#include "platform/Platform.h"

namespace platform {

inline constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();

// The back end's own clock in milliseconds (the window's ticks, the page's performance clock, the
// runner's virtual clock); each back end implements it.
double BackendClockMs();

// The application's time at the back end's time `backendMs` (an input's time stamp, say): where
// the application's clock stood then, or stands now while paused.
uint64_t AppTimeAt(double backendMs);
// The back end's time at which the application's clock reaches `appMs`; kNever while paused.
double BackendTimeAt(uint64_t appMs);
void PauseClock(bool paused);
bool ClockPaused();
// Starts the clock again at 0 from the back end's time now (a new run of the runner).
void ResetClock();

// What runs next. `inputAt` is when the first waiting input came, on the application's clock
// (kNever when none waits). Gives the timer to fire and when it falls due, or no timer when the
// input goes first or nothing is enabled; while paused, no timer.
struct NextHandler {
  Timer* timer = nullptr;
  uint64_t at = kNever;
};
NextHandler NextToRun(uint64_t inputAt);

// Fires a timer at the application's clock's now. An error escaping its handler is reported once
// and ends the application (CallTimerHandler).
void FireTimer(Timer& timer);

}  // namespace platform
