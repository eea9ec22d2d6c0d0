// Presenting: the changed rectangles of the screen image and of the labels go to the window
// surface, the labels are drawn over them, and only those rectangles are pushed to the screen.
#include "platform/sdl/Presenter.h"

#include <algorithm>

#include "platform/Backend.h"

namespace platform {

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

void Presenter::Present(SDL_Window* window) {
  SDL_Surface* target = SDL_GetWindowSurface(window);
  if (!target) return;
  Bitmap& screen = ScreenImage();
  SDL_Surface* source = SurfaceOf(screen);
  const Rect window_rect{0, 0, target->w, target->h};
  int count = 0;
  auto add = [&](const Rect& r) {
    const Rect clipped = Intersect(r, window_rect);
    if (IsEmpty(clipped)) return;
    if (count == kMaxRects) {  // cannot happen with the game's four labels; stay safe anyway
      full_ = true;
      return;
    }
    rects_[count++] = {clipped.left, clipped.top, clipped.Width(), clipped.Height()};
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
    add(window_rect);
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
  }
  for (int i = 0; i < count && source; ++i) {
    SDL_Rect s = rects_[i];
    SDL_Rect d = rects_[i];
    SDL_BlitSurface(source, &s, target, &d);
  }
  for (const Label* label : RegisteredLabels()) {
    Shown& shown = ShownFor(label);
    shown = {label, label->Revision(), label->Visible(), label->Bounds()};
    if (!shown.visible) continue;
    // Drawing a label again over itself changes nothing (plain glyphs), so any overlap will do.
    for (int i = 0; i < count; ++i) {
      const Rect r{rects_[i].x, rects_[i].y, rects_[i].x + rects_[i].w, rects_[i].y + rects_[i].h};
      if (!IsEmpty(Intersect(r, shown.bounds))) {
        LabelAccess::DrawOnto(*label, target);
        break;
      }
    }
  }
  if (count > 0) SDL_UpdateWindowSurfaceRects(window, rects_, count);
  screen.ClearDirty();
  full_ = false;
}

}  // namespace platform
