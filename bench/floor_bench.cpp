// Building a floor: wall codes, passability and the painted layers of the largest field.
#include <benchmark/benchmark.h>

#include "floor/Marvolek_Floor.h"
#include "images/Catalogue.h"
#include "images/Marvolek_Action.h"
#include "shell/Marvolek_Unit.h"

namespace {

void BM_SetFloorMatrix(benchmark::State& state) {
  RegisterImages();
  ResetGameState();
  LoadFloorImages();
  for (platform::Bitmap* b : {&gBitmapFloor, &gBitmapFront, &gBitmapScene}) {
    b->Create(gScreenWidth, gScreenHeight);
  }
  gBitmapScene.SetDirtyTracking(true);
  platform::SeedRandom(1);
  for (auto _ : state) {
    SetFloorMatrix();
    gBitmapScene.ClearDirty();
    benchmark::DoNotOptimize(gCellPass);
  }
  ResetGameState();
}
BENCHMARK(BM_SetFloorMatrix)->Unit(benchmark::kMicrosecond);

}  // namespace
