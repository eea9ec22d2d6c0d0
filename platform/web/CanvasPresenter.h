// Puts the screen image and the visible labels on the page's canvas, only where something
// changed: the changed rectangles are composed and turned into the canvas's RGBA bytes, and the
// part of each whose pixels really differ from the canvas's is handed to putImageData. A frame
// that drew the same pixels again leaves the canvas alone, so the browser makes no frame for it.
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
  // Whether the screen image or a label changed since the last Present.
  bool Pending() const { return composer_.Pending(); }
  void Present();

 private:
  FrameComposer composer_;      // the screen image with the labels over it
  int width_ = 0, height_ = 0;  // the canvas's size
  std::vector<uint32_t> rgba_;  // the canvas's pixels, R G B A bytes in memory order
  int boxes_[4 * FrameComposer::kMaxRects] = {};  // the rectangles as the canvas takes them
};

}  // namespace platform::web
