// The picture a window shows: the screen image with the visible labels over it, composed again
// only where something changed since the last time (the changed rectangles of the screen image,
// the old and new places of a changed label); while paused, all of it with the pause over it.
// The window and the page present from it.
#pragma once

#include <vector>

#include "platform/Platform.h"

namespace platform {

class FrameComposer {
 public:
  static constexpr int kMaxRects = Bitmap::kMaxDirty + 16;

  // Everything is composed again next time (shown, exposed, resized).
  void Invalidate() { whole_ = true; }
  // Whether the screen image, a label or the pause changed since the last Compose.
  bool Pending() const;
  // Brings the composed picture up to date and takes the screen image's changed rectangles.
  // Returns how many rectangles of the field it composed again (Changed(0 .. n-1)).
  int Compose();
  const Rect& Changed(int i) const { return changed_[i]; }
  // Whether the last Compose did the whole field.
  bool Whole() const { return lastWhole_; }
  const Bitmap& Composed() const { return composed_; }

 private:
  struct Shown {
    const Label* label;
    uint32_t revision;
    bool visible;
    Rect bounds;
  };
  Shown& ShownFor(const Label* label);
  void Add(const Rect& r);

  bool whole_ = true;
  bool lastWhole_ = false;
  bool paused_ = false;  // the pause is shown
  Bitmap composed_;
  std::vector<Shown> shown_;
  Rect changed_[kMaxRects] = {};
  int count_ = 0;
};

}  // namespace platform
