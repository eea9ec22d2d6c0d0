// Presenting: the changed rectangles of the screen image and of the labels go to the window
// surface, the labels are drawn over them, and only those rectangles are pushed to the screen.
// The screen image's own rows are wrapped in a surface for the copy; nothing is converted.
#include "platform/sdl/Presenter.h"

#include <algorithm>

#include "platform/Backend.h"

namespace platform {
namespace {

// A surface over `view`'s rows, kept in `surface` while it still wraps the same rows.
SDL_Surface* Wrap(SDL_Surface*& surface, const PixelView& view) {
  if (surface && surface->pixels == view.pixels && surface->w == view.width &&
      surface->h == view.height && surface->pitch == view.pitch) {
    return surface;
  }
  SDL_FreeSurface(surface);
  surface = nullptr;
  if (!view.pixels) return nullptr;
  surface = SDL_CreateRGBSurfaceWithFormatFrom(view.pixels, view.width, view.height, 32, view.pitch,
                                               SDL_PIXELFORMAT_XRGB8888);
  // A surface blends by default; presenting copies.
  if (surface) SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
  return surface;
}

// Whether the labels can be drawn straight onto the window's pixels.
bool HoldsXrgb(const SDL_Surface* s) {
  const SDL_PixelFormat* f = s->format;
  return f->BytesPerPixel == 4 && f->Rmask == 0xFF0000u && f->Gmask == 0xFF00u &&
         f->Bmask == 0xFFu && !SDL_MUSTLOCK(s);
}

}  // namespace

Presenter::~Presenter() {
  SDL_FreeSurface(screen_);
  SDL_FreeSurface(composedSurface_);
}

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
  // The labels go straight onto the window's pixels when they are XRGB8888 (as on X11);
  // otherwise onto a composed copy of the screen image that SDL then converts.
  const bool direct = HoldsXrgb(target);
  SDL_Surface* source = Wrap(screen_, screen.View());
  PixelView labelsOn;
  if (direct) {
    for (int i = 0; i < count && source; ++i) {
      SDL_Rect s = rects_[i];
      SDL_Rect d = rects_[i];
      SDL_BlitSurface(source, &s, target, &d);
    }
    labelsOn = {static_cast<uint32_t*>(target->pixels), target->pitch, target->w, target->h};
  } else {
    if (composed_.Width() != screen.Width() || composed_.Height() != screen.Height()) {
      composed_.Create(screen.Width(), screen.Height());
    }
    for (int i = 0; i < count; ++i) {
      const Rect r{rects_[i].x, rects_[i].y, rects_[i].x + rects_[i].w, rects_[i].y + rects_[i].h};
      composed_.CopyRect(r, screen, r);
    }
    labelsOn = composed_.View();
  }
  for (const Label* label : RegisteredLabels()) {
    Shown& shown = ShownFor(label);
    shown = {label, label->Revision(), label->Visible(), label->Bounds()};
    if (!shown.visible) continue;
    // Drawing a label again over itself changes nothing (plain glyphs), so any overlap will do.
    for (int i = 0; i < count; ++i) {
      const Rect r{rects_[i].x, rects_[i].y, rects_[i].x + rects_[i].w, rects_[i].y + rects_[i].h};
      if (!IsEmpty(Intersect(r, shown.bounds))) {
        LabelAccess::DrawOnto(*label, &labelsOn);
        break;
      }
    }
  }
  if (!direct) {
    SDL_Surface* composed = Wrap(composedSurface_, composed_.View());
    for (int i = 0; i < count && composed; ++i) {
      SDL_Rect s = rects_[i];
      SDL_Rect d = rects_[i];
      SDL_BlitSurface(composed, &s, target, &d);
    }
  }
  if (count > 0) SDL_UpdateWindowSurfaceRects(window, rects_, count);
  screen.ClearDirty();
  full_ = false;
}

}  // namespace platform
