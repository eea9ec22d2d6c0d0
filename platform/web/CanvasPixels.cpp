/*
 * Copies a composed rectangle into the canvas's RGBA buffer row by row, converting each pixel and
 * tracking where it really differs, so only that box is handed on.
 */
#include "platform/web/CanvasPixels.h"

#include <algorithm>
#include <cstddef>

namespace platform::web {

Rect CopyChangedPixels(const PixelView& from, uint32_t* canvas, int canvasWidth, const Rect& r) {
  // Starts inverted, so the first changed row sets every edge; with no change, left stays at or
  // past right.
  Rect changed{r.right, r.bottom, r.left, r.top};  // grows around every changed pixel
  for (int y = r.top; y < r.bottom; ++y) {
    const uint32_t* source = from.Row(y);
    uint32_t* row = canvas + static_cast<size_t>(y) * static_cast<size_t>(canvasWidth);
    int first = -1, last = -1;
    for (int x = r.left; x < r.right; ++x) {
      const uint32_t pixel = CanvasPixel(source[x]);
      if (pixel == row[x]) continue;
      row[x] = pixel;
      if (first < 0) first = x;
      last = x;
    }
    if (first < 0) continue;
    changed.left = std::min(changed.left, first);
    changed.right = std::max(changed.right, last + 1);
    changed.top = std::min(changed.top, y);
    changed.bottom = y + 1;
  }
  if (changed.left >= changed.right) return Rect{};
  return changed;
}

}  // namespace platform::web
