// Presenting on the canvas.
#include "platform/web/CanvasPresenter.h"

#include <emscripten.h>

#include "platform/Backend.h"

// clang-format off
// Sizes the page's canvas (Module.canvas) to the field and lets the page fit it to the window.
EM_JS(void, marvolek_canvas_resize, (int width, int height), {
  const canvas = Module["canvas"];
  canvas.width = width;
  canvas.height = height;
  Module["fieldImage"] = null;
  if (Module["fitField"]) Module["fitField"]();
});

// Copies `count` rectangles (x, y, w, h each) of the field's RGBA pixels at `rgba` to the canvas.
// The ImageData is a view of the program's memory, made again when that memory has grown.
EM_JS(void, marvolek_canvas_put,
      (const void* rgba, int width, int height, const int* rects, int count), {
  let image = Module["fieldImage"];
  if (!image || image.data.buffer != HEAPU8.buffer || image.data.byteOffset != rgba ||
      image.width != width || image.height != height) {
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    image = Module["fieldImage"] = new ImageData(pixels, width, height);
  }
  let context = Module["fieldContext"];
  if (!context || context.canvas != Module["canvas"]) {
    context = Module["fieldContext"] = Module["canvas"].getContext("2d", {alpha: false});
  }
  for (let i = 0; i < count; ++i) {
    const r = (rects >> 2) + 4 * i;
    context.putImageData(image, 0, 0, HEAP32[r], HEAP32[r + 1], HEAP32[r + 2], HEAP32[r + 3]);
  }
});
// clang-format on

namespace platform::web {
namespace {

// A bitmap pixel (0x??RRGGBB) as the canvas's bytes R, G, B, 255 read as one little-endian word.
inline uint32_t CanvasPixel(uint32_t p) {
  return 0xFF000000u | (p & 0x0000FF00u) | (p & 0xFFu) << 16 | (p >> 16 & 0xFFu);
}

}  // namespace

void CanvasPresenter::Resize(int width, int height) {
  width_ = width;
  height_ = height;
  rgba_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFF000000u);
  marvolek_canvas_resize(width, height);
  composer_.Invalidate();
}

void CanvasPresenter::Present() {
  const Bitmap& screen = ScreenImage();
  if (width_ != screen.Width() || height_ != screen.Height()) {
    Resize(screen.Width(), screen.Height());
  }
  const int count = composer_.Compose();
  const PixelView composed = composer_.Composed().View();
  for (int i = 0; i < count; ++i) {
    const Rect& r = composer_.Changed(i);
    for (int y = r.top; y < r.bottom; ++y) {
      const uint32_t* from = composed.Row(y) + r.left;
      uint32_t* to = rgba_.data() + static_cast<size_t>(y) * width_ + r.left;
      for (int x = 0; x < r.Width(); ++x) to[x] = CanvasPixel(from[x]);
    }
    int* box = boxes_ + 4 * i;  // putImageData takes x, y, width, height
    box[0] = r.left;
    box[1] = r.top;
    box[2] = r.Width();
    box[3] = r.Height();
  }
  if (count > 0) marvolek_canvas_put(rgba_.data(), width_, height_, boxes_, count);
}

}  // namespace platform::web
