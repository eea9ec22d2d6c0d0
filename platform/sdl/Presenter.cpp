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

Presenter::Shown& Presenter::ShownFor(const Label* label) {
  for (Shown& s : shown_) {
    if (s.label == label) return s;
  }
  // A label seen for the first time counts as changed.
  shown_.push_back({label, label->Revision() - 1, false, {}});
  return shown_.back();
}

bool Presenter::Pending() const {
  if (full_ || ScreenImage().DirtyCount() > 0) return true;
  for (const Label* label : RegisteredLabels()) {
    auto it = std::find_if(shown_.begin(), shown_.end(),
                           [&](const Shown& s) { return s.label == label; });
    if (it == shown_.end() || it->revision != label->Revision()) return true;
  }
  return false;
}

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
  Bitmap& screen = ScreenImage();
  const Rect field{0, 0, screen.Width(), screen.Height()};
  const FieldView& view = scaler_.View();
  if (view.windowWidth != target->w || view.windowHeight != target->h ||
      view.fieldWidth != field.right || view.fieldHeight != field.bottom) {
    scaler_.SetView(FitField(field.right, field.bottom, target->w, target->h));
    full_ = true;
  }
  if (composed_.Width() != field.right || composed_.Height() != field.bottom) {
    composed_.Create(field.right, field.bottom);
    full_ = true;
  }
  const PixelRows rows = WindowRows(target);
  if (!rows.pixels) return;

  int count = 0;
  auto add = [&](const Rect& r) {
    const Rect clipped = Intersect(r, field);
    if (IsEmpty(clipped)) return;
    if (count == kMaxRects) {  // cannot happen with the game's four labels; stay safe anyway
      full_ = true;
      return;
    }
    fieldRects_[count++] = clipped;
  };
  if (!full_) {
    for (int i = 0; i < screen.DirtyCount(); ++i) add(screen.Dirty(i));
    for (const Label* label : RegisteredLabels()) {
      Shown& shown = ShownFor(label);
      if (shown.revision == label->Revision()) continue;
      if (shown.visible) add(shown.bounds);
      if (label->Visible()) add(label->Bounds());
    }
  }
  if (full_) {
    count = 0;
    add(field);
  }

  for (int i = 0; i < count; ++i) composed_.CopyRect(fieldRects_[i], screen, fieldRects_[i]);
  for (const Label* label : RegisteredLabels()) {
    Shown& shown = ShownFor(label);
    shown = {label, label->Revision(), label->Visible(), label->Bounds()};
    if (!shown.visible) continue;
    // Drawing a label again over itself changes nothing (plain glyphs), so any overlap will do.
    for (int i = 0; i < count; ++i) {
      if (!IsEmpty(Intersect(fieldRects_[i], shown.bounds))) {
        label->RenderOnto(composed_);
        break;
      }
    }
  }

  const bool locked = SDL_MUSTLOCK(target) && !converted_;
  if (locked && SDL_LockSurface(target) != 0) return;
  if (full_) {
    // Black around the field; the field itself follows.
    for (int y = 0; y < target->h; ++y) std::fill_n(rows.Row(y), target->w, 0xFF000000u);
  }
  const PixelView composedView = composed_.View();
  const PixelRows from{reinterpret_cast<uint8_t*>(composedView.pixels), composedView.pitch};
  int pushed = 0;
  for (int i = 0; i < count; ++i) {
    scaler_.Scale(from, fieldRects_[i], rows);
    const Rect w = full_ ? Rect{0, 0, target->w, target->h} : FieldToWindow(view, fieldRects_[i]);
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
  screen.ClearDirty();
  full_ = false;
}

}  // namespace platform
