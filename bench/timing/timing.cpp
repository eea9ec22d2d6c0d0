// Timing of the real event loop: runs the windowed back end (use SDL_VIDEODRIVER=dummy or
// offscreen) for a number of seconds of play and reports, for the game tick and for the slide
// step, the period (mean) and the lateness (median, 99th percentile, worst) against the
// drift-free schedule, the CPU used while a floor is in play, and what follows a stall: one tick
// handler is made to take 300 ms, and the gaps between the ticks after it show whether the loop
// catches up in a burst.
//
// usage: SDL_VIDEODRIVER=dummy marvolek_timing [SECONDS]   (run in a folder with Marvolek.ini)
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

double Ms(Clock::time_point t, Clock::time_point origin) {
  return std::chrono::duration<double, std::milli>(t - origin).count();
}

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Period and lateness of a run of firings of one timer (times in ms), against the drift-free grid
// that fits them best: the grid starts where no firing is early.
void Report(const char* name, const std::vector<double>& times, double interval) {
  if (times.size() < 3) {
    std::printf("%s: too few firings (%zu)\n", name, times.size());
    return;
  }
  double period = (times.back() - times.front()) / double(times.size() - 1);
  double origin = times.front();
  for (size_t k = 0; k < times.size(); ++k) origin = std::min(origin, times[k] - k * interval);
  std::vector<double> late;
  for (size_t k = 0; k < times.size(); ++k) late.push_back(times[k] - origin - k * interval);
  std::sort(late.begin(), late.end());
  auto at = [&](double q) { return late[std::min(late.size() - 1, size_t(q * late.size()))]; };
  std::printf("%-10s firings %5zu  period mean %.3f ms  lateness median %.3f  p99 %.3f  worst %.3f ms\n",
              name, times.size(), period, at(0.5), at(0.99), late.back());
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 25.0;
  RegisterImages();
  TMainForm form;
  const Clock::time_point origin = Clock::now();
  std::vector<double> ticks, slides;
  ticks.reserve(4096);
  slides.reserve(4096);
  double playStartCpu = -1, playStartMs = 0, playEndCpu = 0, playEndMs = 0;
  bool stalled = false;
  double stallEnd = 0;
  std::vector<double> afterStall;

  platform::SetTimerObserver([&](const platform::Timer& timer) {
    const double now = Ms(Clock::now(), origin);
    if (&timer == &form.TitleChange) {
      slides.push_back(now);
    } else if (&timer == &form.GameControl) {
      if (playStartCpu < 0) {
        playStartCpu = CpuSeconds();
        playStartMs = now;
      }
      if (!stalled) {
        ticks.push_back(now);
      } else if (afterStall.size() < 8) {
        afterStall.push_back(now);
      }
      // The measured play ends at the run limit minus 3 s; then one stall.
      if (!stalled && now > seconds * 1000 - 3000) {
        playEndCpu = CpuSeconds();
        playEndMs = now;
        stalled = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        stallEnd = Ms(Clock::now(), origin);
      }
    }
  });
  gHooks.afterTick = [&] {
    if (Ms(Clock::now(), origin) > seconds * 1000) form.FormClose();
  };
  const int status = platform::RunApplication(form);

  Report("game tick", ticks, 45.0);
  Report("slide step", slides, 15.0);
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
