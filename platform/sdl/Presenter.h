// Puts the screen image and the visible labels on the window, only where something changed.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/Platform.h"

namespace platform {

class Presenter {
 public:
  Presenter() = default;
  ~Presenter();
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;
  // The whole window must be drawn again (shown, exposed, restored, resized).
  void Invalidate() { full_ = true; }
  // Whether the screen image or a label changed since the last Present.
  bool Pending() const;
  void Present(SDL_Window* window);

 private:
  struct Shown {
    const Label* label;
    uint32_t revision;
    bool visible;
    Rect bounds;
  };
  Shown& ShownFor(const Label* label);
  // The screen image's rows as a surface (made again when the screen image is made again).
  SDL_Surface* ScreenSurface();

  static constexpr int kMaxRects = Bitmap::kMaxDirty + 16;
  bool full_ = true;
  std::vector<Shown> shown_;
  SDL_Rect rects_[kMaxRects] = {};
  SDL_Surface* screen_ = nullptr;
  // For windows whose pixels are not XRGB8888: the screen image with the labels over it.
  Bitmap composed_;
  SDL_Surface* composedSurface_ = nullptr;
};

}  // namespace platform
