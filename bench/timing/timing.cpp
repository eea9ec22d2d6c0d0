// Timing of the real event loop: runs the windowed back end (use SDL_VIDEODRIVER=dummy or
// offscreen) for a number of seconds of play and reports, for the game tick and for the slide
// step, the period (mean) and the lateness of every firing against the time it was due (median,
// 99th percentile, worst), the CPU used while a floor is in play, and what follows a stall: one
// tick handler is made to take 300 ms, and the gaps between the ticks after it show whether the
// loop catches up in a burst.
//
// usage: SDL_VIDEODRIVER=dummy marvolek_timing [SECONDS]   (run in a folder with Marvolek.ini)
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "images/Catalogue.h"
#include "platform/Platform.h"
#include "shell/Marvolek_Unit.h"

namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Firings {
  std::vector<double> times;     // ms on the SDL clock, fractional
  std::vector<double> lateness;  // ms after the time due
};

void Report(const char* name, Firings f) {
  if (f.times.size() < 3) {
    std::printf("%s: too few firings (%zu)\n", name, f.times.size());
    return;
  }
  const double period = (f.times.back() - f.times.front()) / double(f.times.size() - 1);
  std::sort(f.lateness.begin(), f.lateness.end());
  auto at = [&](double q) {
    return f.lateness[std::min(f.lateness.size() - 1, size_t(q * f.lateness.size()))];
  };
  std::printf(
      "%-10s firings %5zu  period mean %.3f ms  lateness median %.3f  p99 %.3f  worst %.3f ms\n",
      name, f.times.size(), period, at(0.5), at(0.99), f.lateness.back());
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 25.0;
  if (SDL_Init(SDL_INIT_TIMER) != 0) return 1;
  // SDL's millisecond clock, read with sub-millisecond precision: find the instant its count
  // steps, and measure from there with the steady clock.
  const uint64_t base = SDL_GetTicks64();
  while (SDL_GetTicks64() == base) {
  }
  const Clock::time_point step = Clock::now();
  const double stepMs = double(base + 1);
  auto now = [&] {
    return stepMs + std::chrono::duration<double, std::milli>(Clock::now() - step).count();
  };

  RegisterImages();
  TMainForm form;
  Firings ticks, slides;
  ticks.times.reserve(4096);
  ticks.lateness.reserve(4096);
  slides.times.reserve(4096);
  slides.lateness.reserve(4096);
  double playStartCpu = -1, playStartMs = 0, playEndCpu = 0, playEndMs = 0;
  bool stalled = false;
  double stallEnd = 0;
  std::vector<double> afterStall;
  const double endMs = stepMs + seconds * 1000;

  platform::SetTimerObserver([&](const platform::Timer& timer, uint64_t due) {
    const double t = now();
    if (&timer == &form.TitleChange) {
      slides.times.push_back(t);
      slides.lateness.push_back(t - double(due));
    } else if (&timer == &form.GameControl) {
      if (playStartCpu < 0) {
        playStartCpu = CpuSeconds();
        playStartMs = t;
      }
      if (!stalled) {
        ticks.times.push_back(t);
        ticks.lateness.push_back(t - double(due));
        if (t > endMs - 3000) {  // the measured play ends here; then one stall
          playEndCpu = CpuSeconds();
          playEndMs = t;
          stalled = true;
          std::this_thread::sleep_for(std::chrono::milliseconds(300));
          stallEnd = now();
        }
      } else if (afterStall.size() < 8) {
        afterStall.push_back(t);
      }
    }
  });
  gHooks.afterTick = [&] {
    if (now() > endMs) form.FormClose();
  };
  const int status = platform::RunApplication(form);

  Report("game tick", ticks);
  Report("slide step", slides);
  if (playEndMs > playStartMs)
    std::printf("CPU while a floor is in play: %.2f %% of one core over %.1f s\n",
                100.0 * (playEndCpu - playStartCpu) / ((playEndMs - playStartMs) / 1000.0),
                (playEndMs - playStartMs) / 1000.0);
  std::printf("after a 300 ms stall, gaps between ticks:");
  double last = stallEnd;
  for (double t : afterStall) {
    std::printf(" %.1f", t - last);
    last = t;
  }
  std::printf(" ms\n");
  return status;
}
