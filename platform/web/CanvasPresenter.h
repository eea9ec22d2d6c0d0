// Puts the screen image and the visible labels on the page's canvas, only where something
// changed: the changed rectangles are composed, turned into the canvas's RGBA bytes and handed to
// putImageData one rectangle at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Platform.h"

namespace platform::web {

class CanvasPresenter {
 public:
  // The field has a new size: the canvas follows and is drawn again whole.
  void Resize(int width, int height);
  // The whole canvas must be drawn again.
  void Invalidate() { full_ = true; }
  // Whether the screen image or a label changed since the last Present.
  bool Pending() const;
  void Present();

 private:
  struct Shown {
    const Label* label;
    uint32_t revision;
    bool visible;
    Rect bounds;
  };
  Shown& ShownFor(const Label* label);
  void Add(const Rect& r);
  bool Touches(const Rect& r) const;

  static constexpr int kMaxRects = Bitmap::kMaxDirty + 16;
  bool full_ = true;
  Bitmap composed_;             // the screen image with the labels over it
  std::vector<uint32_t> rgba_;  // the canvas's pixels, R G B A bytes in memory order
  std::vector<Shown> shown_;
  Rect rects_[kMaxRects] = {};
  int boxes_[4 * kMaxRects] = {};  // the rectangles as the canvas takes them
  int count_ = 0;
};

}  // namespace platform::web
