// Puts the screen image and the visible labels on the window, only where something changed, at
// the scale the window's size gives (see Scaling.h).
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/Platform.h"
#include "platform/sdl/Scaling.h"

namespace platform {

class Presenter {
 public:
  // The whole window must be drawn again (shown, exposed, restored, resized).
  void Invalidate() { full_ = true; }
  // Whether the screen image or a label changed since the last Present.
  bool Pending() const;
  void Present(SDL_Window* window);
  // How the field showed on the window at the last Present.
  const FieldView& View() const { return scaler_.View(); }

 private:
  struct Shown {
    const Label* label;
    uint32_t revision;
    bool visible;
    Rect bounds;
  };
  Shown& ShownFor(const Label* label);
  // The window surface as rows of XRGB8888: the surface itself, or `converted_` when the
  // display uses another pixel format (then blitted to the surface afterwards).
  PixelRows WindowRows(SDL_Surface* target);

  static constexpr int kMaxRects = Bitmap::kMaxDirty + 16;
  bool full_ = true;
  std::vector<Shown> shown_;
  Rect fieldRects_[kMaxRects] = {};
  SDL_Rect windowRects_[kMaxRects] = {};
  Bitmap composed_;  // the screen image with the labels over it, at field size
  SDL_Surface* converted_ = nullptr;
  FieldScaler scaler_;
};

}  // namespace platform
