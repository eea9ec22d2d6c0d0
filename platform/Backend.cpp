// The screen image and the label registry, shared by the back ends.
#include "platform/Backend.h"

#include <algorithm>

#include "platform/Commands.h"
#include "platform/PauseOverlay.h"

namespace platform {
namespace {

// Built on first call, so code running during static initialisation finds it ready.
Bitmap& Screen() {
  static Bitmap screen;
  return screen;
}

// Non-owning pointers in registration order; labels drawn later land over earlier ones.
std::vector<Label*>& Labels() {
  static std::vector<Label*> labels;
  return labels;
}

}  // namespace

// With no overlap the result comes out inverted (right before left or bottom above top), which
// IsEmpty reports as empty.
Rect Intersect(const Rect& a, const Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

bool IsEmpty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

Bitmap& ScreenImage() { return Screen(); }

// SetDirtyTracking clears the changed-rectangle list, so the whole screen has to be marked again
// after it.
void ResizeScreen(int width, int height) {
  Screen().Create(width, height);
  Screen().SetDirtyTracking(true);
  Screen().MarkDirty({0, 0, Screen().Width(), Screen().Height()});
}

void RegisterLabel(Label* label) {
  auto& labels = Labels();
  // A null label or one already registered is ignored, so each label is drawn once.
  if (label && std::find(labels.begin(), labels.end(), label) == labels.end()) {
    labels.push_back(label);
  }
}

const std::vector<Label*>& RegisteredLabels() { return Labels(); }

void UnregisterLabel(Label* label) {
  auto& labels = Labels();
  // Removes every copy of the pointer; an unregistered pointer changes nothing.
  labels.erase(std::remove(labels.begin(), labels.end(), label), labels.end());
}

// `out` is reallocated only when its size differs; labels go over the screen copy, and the pause
// overlay goes over everything.
void ComposeScreen(Bitmap& out) {
  const Bitmap& screen = Screen();
  if (out.Width() != screen.Width() || out.Height() != screen.Height()) {
    out.Create(screen.Width(), screen.Height());
  }
  const Rect all{0, 0, screen.Width(), screen.Height()};
  out.CopyRect(all, screen, all);
  for (const Label* label : Labels()) {
    if (label->Visible()) label->RenderOnto(out);
  }
  if (Paused()) DrawPauseOverlay(out);
}

}  // namespace platform
