// Platform-internal: the decoded pixels behind a Picture. Transparent margins are trimmed away:
// `pixels` holds the smallest rectangle containing every pixel with alpha > 0 (`heldWidth` x
// `heldHeight`, rows packed one after the other), placed at (offsetX, offsetY) inside the full
// width x height picture. A fully transparent picture holds no pixels. Pixels are straight-alpha
// ARGB8888.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Platform.h"

namespace platform {

struct Picture::Image {
  int width = 0;
  int height = 0;
  int offsetX = 0;
  int offsetY = 0;
  int heldWidth = 0;
  int heldHeight = 0;
  std::unique_ptr<uint32_t[]> pixels;

  Image() = default;
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  // Makes room for `w` x `h` held pixels (contents undefined).
  void Hold(int w, int h) {
    heldWidth = w;
    heldHeight = h;
    pixels = std::make_unique_for_overwrite<uint32_t[]>(size_t(w) * size_t(h));
  }
  bool Holds() const { return pixels != nullptr; }
  const uint32_t* Row(int y) const { return pixels.get() + size_t(y) * size_t(heldWidth); }
  uint32_t* Row(int y) { return pixels.get() + size_t(y) * size_t(heldWidth); }
};

}  // namespace platform
