// Presenting: the changed rectangles of the screen image and of the labels are composed at field
// size (the screen image, the labels drawn over it), scaled onto the window surface, and only
// those rectangles are pushed to the screen.
#include "platform/sdl/Presenter.h"

#include <algorithm>

#include "platform/Backend.h"

namespace platform {
namespace {

PixelRows RowsOf(SDL_Surface* s) { return {static_cast<uint8_t*>(s->pixels), s->pitch}; }

}  // namespace

PixelRows Presenter::WindowRows(SDL_Surface* target) {
  if (target->format->format == SDL_PIXELFORMAT_XRGB8888) {
    if (converted_) SDL_FreeSurface(converted_);
    converted_ = nullptr;
    return RowsOf(target);
  }
  if (!converted_ || converted_->w != target->w || converted_->h != target->h) {
    if (converted_) SDL_FreeSurface(converted_);
    converted_ =
        SDL_CreateRGBSurfaceWithFormat(0, target->w, target->h, 32, SDL_PIXELFORMAT_XRGB8888);
    if (!converted_) return {};
    SDL_SetSurfaceBlendMode(converted_, SDL_BLENDMODE_NONE);
  }
  return RowsOf(converted_);
}

void Presenter::Present(SDL_Window* window) {
  SDL_Surface* target = SDL_GetWindowSurface(window);
  if (!target) return;
  const Bitmap& screen = ScreenImage();
  const FieldView& view = scaler_.View();
  if (view.windowWidth != target->w || view.windowHeight != target->h ||
      view.fieldWidth != screen.Width() || view.fieldHeight != screen.Height()) {
    scaler_.SetView(FitField(screen.Width(), screen.Height(), target->w, target->h));
    composer_.Invalidate();
  }
  const PixelRows rows = WindowRows(target);
  if (!rows.pixels) return;
  const bool locked = SDL_MUSTLOCK(target) && !converted_;
  if (locked && SDL_LockSurface(target) != 0) return;
  const int count = composer_.Compose();
  const bool whole = composer_.Whole();
  if (whole) {
    // Black around the field; the field itself follows.
    for (int y = 0; y < target->h; ++y) std::fill_n(rows.Row(y), target->w, 0xFF000000u);
  }
  const PixelView composed = composer_.Composed().View();
  const PixelRows from{reinterpret_cast<uint8_t*>(composed.pixels), composed.pitch};
  int pushed = 0;
  for (int i = 0; i < count; ++i) {
    scaler_.Scale(from, composer_.Changed(i), rows);
    const Rect w =
        whole ? Rect{0, 0, target->w, target->h} : FieldToWindow(view, composer_.Changed(i));
    if (IsEmpty(w)) continue;
    windowRects_[pushed++] = {w.left, w.top, w.Width(), w.Height()};
  }
  if (locked) SDL_UnlockSurface(target);
  if (converted_) {
    for (int i = 0; i < pushed; ++i) {
      SDL_Rect s = windowRects_[i], d = windowRects_[i];
      SDL_BlitSurface(converted_, &s, target, &d);
    }
  }
  if (pushed > 0) SDL_UpdateWindowSurfaceRects(window, windowRects_, pushed);
}

}  // namespace platform
