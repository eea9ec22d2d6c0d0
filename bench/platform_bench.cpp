// Costs of the platform's drawing: SDL's full-frame copy with and without blending (why the
// window back end presents the screen image's rows with SDL_BLENDMODE_NONE), the same copy between
// bitmaps, a sprite-sized picture, a key-colour overlay draw and the presenting of the screen
// image with its labels composed.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "platform/PictureImage.h"
#include "platform/Platform.h"
#include "platform/headless/Headless.h"

namespace {

SDL_Surface* Frame(SDL_BlendMode mode) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1200, 800, 32, SDL_PIXELFORMAT_XRGB8888);
  SDL_FillRect(s, nullptr, 0x336699);
  SDL_SetSurfaceBlendMode(s, mode);
  return s;
}

// The raw SDL cost of a full 1200 x 800 frame copy, with the surface's blend mode as given.
void BM_FullFrameCopy(benchmark::State& state) {
  const auto mode = static_cast<SDL_BlendMode>(state.range(0));
  SDL_Surface* src = Frame(mode);
  SDL_Surface* dst = Frame(SDL_BLENDMODE_NONE);
  for (auto _ : state) {
    SDL_BlitSurface(src, nullptr, dst, nullptr);
    benchmark::DoNotOptimize(dst->pixels);
  }
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
}
BENCHMARK(BM_FullFrameCopy)->Arg(SDL_BLENDMODE_NONE)->ArgName("none");
BENCHMARK(BM_FullFrameCopy)->Arg(SDL_BLENDMODE_BLEND)->ArgName("blend");

// The same copy through Bitmap::CopyRect, as the game's tick does it.
void BM_BitmapCopyRect(benchmark::State& state) {
  platform::Bitmap src, dst;
  src.Create(1200, 800);
  dst.Create(1200, 800);
  dst.SetDirtyTracking(true);
  const platform::Rect all{0, 0, 1200, 800};
  for (auto _ : state) {
    dst.CopyRect(all, src, all);
    dst.ClearDirty();
  }
}
BENCHMARK(BM_BitmapCopyRect);

platform::Picture Sprite() {
  auto image = std::make_shared<platform::Picture::Image>();
  image->width = image->height = 88;
  image->offsetX = 20;
  image->offsetY = 4;
  image->Hold(48, 84);
  std::fill_n(image->pixels.get(), 48 * 84, 0xC0804020u);
  platform::Picture p;
  p.Assign(image);
  return p;
}

void BM_DrawSpritePicture(benchmark::State& state) {
  platform::Bitmap scene;
  scene.Create(1200, 800);
  const platform::Picture sprite = Sprite();
  for (auto _ : state) scene.DrawPicture(500, 300, sprite);
}
BENCHMARK(BM_DrawSpritePicture);

// The foreground pass of one character: a wall in its box, opaque, or a glass pane whose pixels
// are blended. The box is restored before each pass, as the tick does, so that the pane tints
// every time.
void BM_DrawKeyedOverlay(benchmark::State& state) {
  platform::Bitmap scene, overlay;
  scene.Create(1200, 800);
  overlay.Create(88, 60);
  overlay.FillRect({0, 0, 88, 60}, platform::kPureGreen);
  overlay.FillRect({10, 30, 70, 60}, {90, 60, 30});
  if (state.range(0)) overlay.DrawPicture(0, -24, Sprite());  // 48 x 60 of glass
  overlay.SetTransparentColor(platform::kPureGreen);
  overlay.SetTransparent(true);
  for (auto _ : state) {
    scene.FillRect({500, 300, 588, 360}, {40, 40, 40});
    scene.Draw(500, 300, overlay);
  }
}
BENCHMARK(BM_DrawKeyedOverlay)->Arg(0)->ArgName("glass")->Arg(1);

// The headless composition of a frame: the screen image plus a visible label (cached text).
void BM_ComposeScreenWithLabel(benchmark::State& state) {
  platform::headless::Reset();
  platform::SetClientSize(1200, 800);
  platform::Label label({});
  label.SetCaption("1200x800   Load.....................");
  label.SetPosition(16, 8);
  label.SetVisible(true);
  platform::RegisterLabel(&label);
  platform::Bitmap out;
  for (auto _ : state) platform::headless::ComposeScreen(out);
  platform::headless::Reset();
}
BENCHMARK(BM_ComposeScreenWithLabel);

}  // namespace
