// Platform-internal: the decoded pixels behind a Picture. Transparent margins are trimmed away:
// `surface` holds the smallest rectangle containing every pixel with alpha > 0, placed at
// (offsetX, offsetY) inside the full width x height picture. A fully transparent picture has no
// surface. The surface is SDL_PIXELFORMAT_ARGB8888 (straight alpha) with SDL_BLENDMODE_BLEND.
#pragma once

#include <SDL.h>

#include "platform/Platform.h"

namespace platform {

struct Picture::Image {
  int width = 0;
  int height = 0;
  int offsetX = 0;
  int offsetY = 0;
  SDL_Surface* surface = nullptr;
  Image() = default;
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  ~Image() {
    if (surface) SDL_FreeSurface(surface);
  }
};

}  // namespace platform
