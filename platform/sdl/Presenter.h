// Puts the screen image and the visible labels on the window, only where something changed, at
// the scale the window's size gives (see Scaling.h).
#pragma once

#include <SDL.h>

#include "platform/FrameComposer.h"
#include "platform/Platform.h"
#include "platform/sdl/Scaling.h"

namespace platform {

class Presenter {
 public:
  // The whole window must be drawn again (shown, exposed, restored, resized).
  void Invalidate() { composer_.Invalidate(); }
  // Whether the screen image or a label changed since the last Present.
  bool Pending() const { return composer_.Pending(); }
  void Present(SDL_Window* window);
  // How the field showed on the window at the last Present.
  const FieldView& View() const { return scaler_.View(); }

 private:
  // The window surface as rows of XRGB8888: the surface itself, or `converted_` when the
  // display uses another pixel format (then blitted to the surface afterwards).
  PixelRows WindowRows(SDL_Surface* target);

  FrameComposer composer_;  // the screen image with the labels over it, at field size
  SDL_Rect windowRects_[FrameComposer::kMaxRects] = {};
  SDL_Surface* converted_ = nullptr;
  FieldScaler scaler_;
};

}  // namespace platform
