// The cost of the characters in a game tick: the whole tick of the main window with twenty
// bankers on the floor, the characters' part of it without drawing, and one route search.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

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

// The whole tick: erase, floor check, advance, strikes, decisions, shadows, sprites and the frame
// copy to the screen.
void BM_GameTickTwentyBankers(benchmark::State& state) {
  BenchGame& xGame = BenchGame::Get();
  xGame.NewFloor();
  for (auto _ : state) {
    if (!xGame.Intact()) {
      state.PauseTiming();
      xGame.NewFloor();
      state.ResumeTiming();
    }
    xGame.form().GameControlTimer();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GameTickTwentyBankers);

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
