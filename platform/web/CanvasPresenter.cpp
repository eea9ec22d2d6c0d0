// Presenting on the canvas.
#include "platform/web/CanvasPresenter.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/Backend.h"
#include "platform/web/CanvasPixels.h"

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

Rect Around(const Rect& a, const Rect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

}  // namespace

void CanvasPresenter::Resize(int width, int height) {
  width_ = width;
  height_ = height;
  rgba_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFF000000u);
  marvolek_canvas_resize(width, height);
  composer_.Invalidate();
}

void CanvasPresenter::Prepare() {
  const Bitmap& screen = ScreenImage();
  if (width_ != screen.Width() || height_ != screen.Height()) {
    Resize(screen.Width(), screen.Height());
  }
  if (!composer_.Pending()) return;
  const int count = composer_.Compose();
  const PixelView composed = composer_.Composed().View();
  for (int i = 0; i < count; ++i) {
    const Rect r = CopyChangedPixels(composed, rgba_.data(), width_, composer_.Changed(i));
    if (r.Width() > 0) Keep(r);
  }
}

// Several handlers before one frame: when the boxes fill up, one box around them all.
void CanvasPresenter::Keep(const Rect& r) {
  if (boxCount_ < FrameComposer::kMaxRects) {
    kept_[boxCount_++] = r;
    return;
  }
  Rect& all = kept_[0];
  for (int i = 1; i < boxCount_; ++i) all = Around(all, kept_[i]);
  all = Around(all, r);
  boxCount_ = 1;
}

void CanvasPresenter::Put() {
  if (boxCount_ == 0) return;
  for (int i = 0; i < boxCount_; ++i) {
    int* box = boxes_ + 4 * i;  // putImageData takes x, y, width, height
    box[0] = kept_[i].left;
    box[1] = kept_[i].top;
    box[2] = kept_[i].Width();
    box[3] = kept_[i].Height();
  }
  marvolek_canvas_put(rgba_.data(), width_, height_, boxes_, boxCount_);
  boxCount_ = 0;
}

}  // namespace platform::web
