// Puts the screen image and the visible labels on the page's canvas, only where something
// changed: after each handler the changed rectangles are composed and turned into the canvas's
// RGBA bytes, and the box around the pixels that really differ from the canvas's is kept; at the
// next animation frame the kept boxes go to putImageData at once. A handler that drew the same
// pixels again keeps no box, so it asks the browser for no frame at all.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/FrameComposer.h"
#include "platform/Platform.h"

namespace platform::web {

class CanvasPresenter {
 public:
  // The field has a new size: the canvas follows and is drawn again whole.
  void Resize(int width, int height);
  // The whole canvas must be drawn again.
  void Invalidate() { composer_.Invalidate(); }
  // Whether the screen image or a label changed since the last Prepare.
  bool Pending() const { return composer_.Pending(); }
  // Takes what the screen image and the labels changed since the last time into the canvas's
  // pixels, keeping the boxes where they differ from what the canvas shows.
  void Prepare();
  // Whether a kept box waits for Put.
  bool Changed() const { return boxCount_ > 0; }
  // Hands the kept boxes to the canvas.
  void Put();
  void Present() {
    Prepare();
    Put();
  }

 private:
  FrameComposer composer_;      // the screen image with the labels over it
  int width_ = 0, height_ = 0;  // the canvas's size
  std::vector<uint32_t> rgba_;  // the canvas's pixels, R G B A bytes in memory order
  void Keep(const Rect& r);

  Rect kept_[FrameComposer::kMaxRects] = {};  // the boxes that differ, not yet on the canvas
  int boxCount_ = 0;
  int boxes_[4 * FrameComposer::kMaxRects] = {};  // the same as putImageData takes them
};

}  // namespace platform::web
