// Presenting on the canvas.
#include "platform/web/CanvasPresenter.h"

#include <emscripten.h>

#include <algorithm>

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
  composed_.Create(width, height);
  rgba_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFF000000u);
  marvolek_canvas_resize(width, height);
  full_ = true;
}

CanvasPresenter::Shown& CanvasPresenter::ShownFor(const Label* label) {
  for (Shown& s : shown_) {
    if (s.label == label) return s;
  }
  // A label seen for the first time counts as changed.
  shown_.push_back({label, label->Revision() - 1, false, {}});
  return shown_.back();
}

bool CanvasPresenter::Pending() const {
  if (full_ || ScreenImage().DirtyCount() > 0) return true;
  for (const Label* label : RegisteredLabels()) {
    auto it = std::find_if(shown_.begin(), shown_.end(),
                           [&](const Shown& s) { return s.label == label; });
    if (it == shown_.end() || it->revision != label->Revision()) return true;
  }
  return false;
}

void CanvasPresenter::Add(const Rect& r) {
  const Rect clipped = Intersect(r, {0, 0, composed_.Width(), composed_.Height()});
  if (IsEmpty(clipped)) return;
  if (count_ == kMaxRects) {  // cannot happen with the game's four labels; stay safe anyway
    full_ = true;
    return;
  }
  rects_[count_++] = clipped;
}

bool CanvasPresenter::Touches(const Rect& r) const {
  for (int i = 0; i < count_; ++i) {
    if (!IsEmpty(Intersect(rects_[i], r))) return true;
  }
  return false;
}

void CanvasPresenter::Present() {
  const Bitmap& screen = ScreenImage();
  if (composed_.Width() != screen.Width() || composed_.Height() != screen.Height()) {
    Resize(screen.Width(), screen.Height());
  }
  count_ = 0;
  if (!full_) {
    for (int i = 0; i < screen.DirtyCount(); ++i) Add(screen.Dirty(i));
    for (const Label* label : RegisteredLabels()) {
      Shown& shown = ShownFor(label);
      if (shown.revision == label->Revision()) continue;
      if (shown.visible) Add(shown.bounds);
      if (label->Visible()) Add(label->Bounds());
    }
    // A label touched by a changed rectangle is drawn again whole over fresh pixels, so its
    // whole place is composed again (and any label that place touches, in turn).
    const auto& labels = RegisteredLabels();
    uint64_t added = 0;  // one bit a label; a window has a handful of them
    for (bool grew = true; grew && !full_;) {
      grew = false;
      for (size_t i = 0; i < labels.size() && i < 64; ++i) {
        if ((added >> i & 1) || !labels[i]->Visible() || !Touches(labels[i]->Bounds())) continue;
        added |= uint64_t{1} << i;
        grew = true;
        Add(labels[i]->Bounds());
      }
    }
  }
  if (full_) {
    count_ = 0;
    Add({0, 0, composed_.Width(), composed_.Height()});
  }
  for (int i = 0; i < count_; ++i) composed_.CopyRect(rects_[i], screen, rects_[i]);
  for (const Label* label : RegisteredLabels()) {
    Shown& shown = ShownFor(label);
    shown = {label, label->Revision(), label->Visible(), label->Bounds()};
    if (shown.visible && Touches(shown.bounds)) label->RenderOnto(composed_);
  }
  const int width = composed_.Width();
  const PixelView composed = composed_.View();
  for (int i = 0; i < count_; ++i) {
    const Rect& r = rects_[i];
    for (int y = r.top; y < r.bottom; ++y) {
      const uint32_t* from = composed.Row(y) + r.left;
      uint32_t* to = rgba_.data() + static_cast<size_t>(y) * width + r.left;
      for (int x = 0; x < r.Width(); ++x) to[x] = CanvasPixel(from[x]);
    }
  }
  for (int i = 0; i < count_; ++i) {  // putImageData takes x, y, width, height
    const Rect& r = rects_[i];
    int* box = boxes_ + 4 * i;
    box[0] = r.left;
    box[1] = r.top;
    box[2] = r.Width();
    box[3] = r.Height();
  }
  if (count_ > 0) marvolek_canvas_put(rgba_.data(), width, composed_.Height(), boxes_, count_);
  ScreenImage().ClearDirty();
  full_ = false;
}

}  // namespace platform::web
