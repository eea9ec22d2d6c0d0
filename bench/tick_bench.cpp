// The main window at play on the headless back end: one slide step, and one game tick with the
// frame copied whole or by the rectangles that changed.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/headless/Headless.h"
#include "shell/Marvolek_Unit.h"

namespace {

namespace headless = platform::headless;

// One game started for all the benchmarks: loaded, a floor built and in play.
TMainForm& Game() {
  static std::unique_ptr<TMainForm> form = [] {
    headless::Reset();
    ResetGameState();
    auto f = std::make_unique<TMainForm>();
    headless::Start(*f);
    platform::SeedRandom(7);
    // A floor with all twenty bankers, the busiest a tick gets.
    gFloorNumber = 14;
    headless::RunUntil(3000);
    return f;
  }();
  return *form;
}

void RunSlide(TMainForm& form) {
  while (form.TitleChange.Enabled()) form.TitleChangeTimer();
}

// Keeps a floor in play: builds the next one when the last ended.
void KeepInPlay(TMainForm& form) {
  if (form.GameControl.Enabled()) return;
  RunSlide(form);
  if (form.FloorControl.Enabled()) form.FloorControlTimer();
  RunSlide(form);
}

void BM_SlideStep(benchmark::State& state) {
  TMainForm& form = Game();
  const TransitionState saved = gTransition;
  gTransition = clTransitionTitleUp;
  gSlidePos = int16_t(gScreenHeight);
  for (auto _ : state) {
    if (gSlidePos <= 7) gSlidePos = int16_t(gScreenHeight);
    form.TitleChangeTimer();
  }
  gTransition = saved;
}
BENCHMARK(BM_SlideStep)->Unit(benchmark::kMicrosecond);

// Arg 0: only the changed rectangles are copied to the screen; 1: the whole frame.
void BM_GameTick(benchmark::State& state) {
  TMainForm& form = Game();
  gFrameCopy = state.range(0) == 0 ? FrameCopy::kChanged : FrameCopy::kWhole;
  int64_t ticks = 0, copies = 0;
  for (auto _ : state) {
    // No auto-play and no lost floor: the same kind of play in every iteration. Now and then a
    // click sends Ruvo somewhere, so that he walks and the marker shows.
    gIdleChecks = 0;
    gMovesOnFloor = 95;
    if (++ticks % 150 == 0) {
      form.FrontScreenMouseDown(0, int(Random(gScreenWidth)), int(Random(gScreenHeight)));
    }
    if (!form.GameControl.Enabled()) {
      state.PauseTiming();
      KeepInPlay(form);
      state.ResumeTiming();
    }
    form.GameControlTimer();
    copies += gSceneChanged;
  }
  state.counters["copied"] = double(copies) / double(ticks);
  gFrameCopy = FrameCopy::kChanged;
}
BENCHMARK(BM_GameTick)->Arg(0)->Arg(1)->ArgName("whole")->Unit(benchmark::kMicrosecond);

}  // namespace
