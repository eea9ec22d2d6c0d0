// The canvas's copy of the field's pixels: a composed rectangle is turned into the canvas's RGBA
// bytes there, and only the part that really differs from what the canvas already shows is handed
// on, so a rectangle drawn again with the same pixels costs the browser no frame.
#pragma once

#include <cstdint>

#include "platform/Platform.h"

namespace platform::web {

// A bitmap pixel (0x??RRGGBB) as the canvas's bytes R, G, B, 255 read as one little-endian word.
inline uint32_t CanvasPixel(uint32_t p) {
  return 0xFF000000u | (p & 0x0000FF00u) | (p & 0xFFu) << 16 | (p >> 16 & 0xFFu);
}

// Writes rectangle `r` of `from` into `canvas` (RGBA words, `canvasWidth` a row, the same
// coordinates) and returns the smallest rectangle holding every pixel that changed there; an
// empty rectangle (zero width) when none did.
Rect CopyChangedPixels(const PixelView& from, uint32_t* canvas, int canvasWidth, const Rect& r);

}  // namespace platform::web
