// The main window at play on the headless back end: one slide step, and one game tick with the
// frame copied whole or by the rectangles that changed.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/headless/Headless.h"
#include "shell/Marvolek_Unit.h"

namespace {

namespace headless = platform::headless;

std::unique_ptr<TMainForm> gForm;

// A new game, loaded, with a floor built from `floorBefore` + 1 and in play; the same seed gives
// the same game every time.
TMainForm& StartGame(uint8_t floorBefore) {
  gForm.reset();
  headless::Reset();
  ResetGameState();
  gForm = std::make_unique<TMainForm>();
  headless::Start(*gForm);
  platform::SeedRandom(7);
  gFloorNumber = floorBefore;
  headless::RunUntil(3000);
  return *gForm;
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
  TMainForm& form = StartGame(0);
  gTransition = clTransitionTitleUp;
  gSlidePos = int16_t(gScreenHeight);
  for (auto _ : state) {
    if (gSlidePos <= 7) gSlidePos = int16_t(gScreenHeight);
    form.TitleChangeTimer();
  }
}
BENCHMARK(BM_SlideStep)->Unit(benchmark::kMicrosecond);

// Arg 0: 0 copies only the changed rectangles to the screen, 1 the whole frame. Arg 1: the floor
// before the one played (0: one or two bankers; 14: twenty). Both copy modes play the very same
// ticks, so that they differ only in the copy.
void BM_GameTick(benchmark::State& state) {
  TMainForm& form = StartGame(uint8_t(state.range(1)));
  gFrameCopy = state.range(0) == 0 ? FrameCopy::kChanged : FrameCopy::kWhole;
  platform::Bitmap& screen = platform::ScreenImage();
  int64_t ticks = 0, copies = 0;
  double copied = 0;
  for (auto _ : state) {
    // No auto-play and no lost floor: the same kind of play throughout. Now and then a click
    // sends Ruvo somewhere, so that he walks and the marker shows.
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
    screen.ClearDirty();
    form.GameControlTimer();
    copies += gSceneChanged;
    for (int i = 0; i < screen.DirtyCount(); ++i) {
      copied += double(screen.Dirty(i).Width()) * screen.Dirty(i).Height();
    }
  }
  state.counters["copies_per_tick"] = double(copies) / double(ticks);
  state.counters["px_per_copy"] = copies ? copied / double(copies) : 0;
  gFrameCopy = FrameCopy::kChanged;
}
BENCHMARK(BM_GameTick)
    ->ArgsProduct({{0, 1}, {0, 14}})
    ->ArgNames({"whole", "floor_before"})
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
