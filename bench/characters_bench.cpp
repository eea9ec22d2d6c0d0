// The cost of the characters in a game tick: the whole tick of the main window with twenty
// bankers on the floor, the characters' part of it without drawing, and one route search.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bankers/Marvolek_Banker.h"
#include "characters/Marvolek_Ruvo.h"
#include "floor/Marvolek_Floor.h"
#include "images/Catalogue.h"
#include "navigation/Marvolek_Arrow.h"
#include "navigation/Marvolek_Double.h"
#include "platform/headless/Headless.h"
#include "shell/Marvolek_Unit.h"

namespace {

namespace fs = std::filesystem;

// One game on the headless back end, started once for all benchmarks, in a folder of its own
// that holds a record file.
class BenchGame {
 public:
  static BenchGame& Get() {
    static BenchGame game;
    return game;
  }
  TMainForm& form() { return *form_; }

  // A fresh floor in play with all twenty bankers placed and moves to spare.
  void NewFloor() {
    if (!form_->FloorControl.Enabled()) {
      gTransition = clTransitionFloorUp;
      form_->GameControl.SetEnabled(false);
      form_->FloorControl.SetEnabled(true);
    }
    form_->FloorControlTimer();
    while (form_->TitleChange.Enabled()) form_->TitleChangeTimer();
    gBankerCount = clBankerMax;
    for (int i = 1; i <= gBankerCount; ++i) {
      gBankerOrder[i] = static_cast<uint8_t>(i);
      gBankerOrderKey[i] = 480000;
    }
    for (int i = 1; i <= gBankerCount; ++i) gBanker[i]->PlaceOnFloor();
    gMovesOnFloor = 30000;
  }
  // Whether the floor still has all its bankers and is in play.
  bool Intact() const {
    if (!form_->GameControl.Enabled()) return false;
    for (int i = 1; i <= gBankerCount; ++i) {
      if (!gBanker[i]->BankerAlive || InSet(gSetActionDie, gBanker[i]->HeroAction)) return false;
    }
    return true;
  }

 private:
  BenchGame() {
    dir_ = fs::temp_directory_path() / ("marvolek_bench_" + std::to_string(getpid()));
    fs::create_directories(dir_);
    fs::current_path(dir_);
    std::ofstream(clRecordFileName, std::ios::binary).write(std::string(62, '\0').data(), 62);
    platform::headless::Reset();
    ResetGameState();
    RegisterImages();
    form_ = std::make_unique<TMainForm>();
    platform::headless::Start(*form_);
    platform::SeedRandom(1);
    NewFloor();
  }
  ~BenchGame() {
    form_.reset();
    std::error_code xIgnored;
    fs::remove_all(dir_, xIgnored);
  }
  fs::path dir_;
  std::unique_ptr<TMainForm> form_;
};

// CPU time of this thread in microseconds.
double CpuMicros() {
  timespec xNow;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &xNow);
  return double(xNow.tv_sec) * 1e6 + double(xNow.tv_nsec) * 1e-3;
}

// The value below which a share `aShare` of the samples lie (nearest rank).
double Percentile(std::vector<double> aSamples, double aShare) {
  if (aSamples.empty()) return 0;
  const size_t xRank = size_t(std::ceil(aShare * double(aSamples.size())));
  const size_t xIndex = std::clamp<size_t>(xRank, 1, aSamples.size()) - 1;
  std::nth_element(aSamples.begin(), aSamples.begin() + long(xIndex), aSamples.end());
  return aSamples[xIndex];
}

// The whole tick: erase, floor check, advance, strikes, decisions, shadows, sprites and the frame
// copy to the screen. Every tick is timed on its own in CPU time (the reported time is their mean);
// the counters give the median and the 99th percentile of the ticks, and the share of tick time
// spent copying the scene to the screen image. That share is measured by repeating each tick's
// copies (the screen's changed rectangles, cleared before every tick as the window's presenting
// does) onto a second screen-sized bitmap, which sees the same traffic as the screen image.
void BM_GameTickTwentyBankers(benchmark::State& state) {
  BenchGame& xGame = BenchGame::Get();
  xGame.NewFloor();
  platform::Bitmap& xScreen = platform::ScreenImage();
  platform::Bitmap xCopyTarget;
  xCopyTarget.Create(xScreen.Width(), xScreen.Height());
  std::vector<double> xTicks, xCopies;
  xTicks.reserve(size_t(state.max_iterations));
  xCopies.reserve(size_t(state.max_iterations));
  double xCopiedPixels = 0;
  for (auto _ : state) {
    if (!xGame.Intact()) xGame.NewFloor();
    xScreen.ClearDirty();
    const double xStart = CpuMicros();
    xGame.form().GameControlTimer();
    const double xTicked = CpuMicros();
    for (int i = 0; i < xScreen.DirtyCount(); ++i) {
      const platform::Rect& r = xScreen.Dirty(i);
      xCopyTarget.CopyRect(r, gBitmapScene, r);
      xCopiedPixels += double(r.Width()) * r.Height();
    }
    const double xCopied = CpuMicros();
    xTicks.push_back(xTicked - xStart);
    xCopies.push_back(xCopied - xTicked);
    state.SetIterationTime((xTicked - xStart) * 1e-6);
  }
  double xTickSum = 0, xCopySum = 0;
  for (double t : xTicks) xTickSum += t;
  for (double t : xCopies) xCopySum += t;
  state.counters["median_us"] = Percentile(xTicks, 0.5);
  state.counters["p99_us"] = Percentile(xTicks, 0.99);
  state.counters["copy_share"] = xTickSum > 0 ? xCopySum / xTickSum : 0;
  state.counters["copied_px"] = xCopiedPixels / double(std::max<size_t>(xTicks.size(), 1));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GameTickTwentyBankers)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The characters' decisions of a tick without any drawing.
void BM_CharacterLogicTwentyBankers(benchmark::State& state) {
  BenchGame& xGame = BenchGame::Get();
  xGame.NewFloor();
  for (auto _ : state) {
    if (!xGame.Intact()) {
      state.PauseTiming();
      xGame.NewFloor();
      state.ResumeTiming();
    }
    gEvenTick = !gEvenTick;
    gRuvo->AdvanceTact();
    for (int i = 1; i <= gBankerCount; ++i) gBanker[i]->AdvanceTact();
    gRuvo->CheckKill();
    gRuvo->TakeNextAction();
    for (int i = 1; i <= gBankerCount; ++i) gBanker[i]->TakeNextAction();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CharacterLogicTwentyBankers);

// Drawing twenty bankers and Ruvo: erase, shadows, sprites with their foreground pass.
void BM_CharacterDrawingTwentyBankers(benchmark::State& state) {
  BenchGame& xGame = BenchGame::Get();
  xGame.NewFloor();
  for (auto _ : state) {
    gRuvo->EraseSprite();
    for (int i = 1; i <= gBankerCount; ++i) gBanker[i]->EraseSprite();
    for (auto& xColumn : gShadowMark) std::fill(std::begin(xColumn), std::end(xColumn), false);
    gRuvo->DrawShadow();
    for (int i = 1; i <= gBankerCount; ++i) gBanker[i]->DrawShadow();
    for (int k = 1; k <= gBankerCount; ++k) gBanker[gBankerOrder[k]]->DrawSprite();
    gRuvo->DrawSprite();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CharacterDrawingTwentyBankers);

// The longest search: from one corner of a laid 12 x 8 floor to the other.
void BM_PathfinderCornerToCorner(benchmark::State& state) {
  BenchGame& xGame = BenchGame::Get();
  xGame.NewFloor();
  for (auto _ : state) {
    gArrow->Pathfinder(gColCount, gRowCount, 1, 1);
    benchmark::DoNotOptimize(gPathIndex);
  }
}
BENCHMARK(BM_PathfinderCornerToCorner);

}  // namespace
