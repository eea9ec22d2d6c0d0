#include "platform/FrameComposer.h"

#include <algorithm>

#include "platform/Backend.h"
#include "platform/Commands.h"
#include "platform/PauseOverlay.h"

namespace platform {

FrameComposer::Shown& FrameComposer::ShownFor(const Label* label) {
  for (Shown& s : shown_) {
    if (s.label == label) return s;
  }
  // A label seen for the first time counts as changed.
  shown_.push_back({label, label->Revision() - 1, false, {}});
  return shown_.back();
}

bool FrameComposer::Pending() const {
  if (whole_ || paused_ != Paused() || ScreenImage().DirtyCount() > 0) return true;
  for (const Label* label : RegisteredLabels()) {
    auto it = std::find_if(shown_.begin(), shown_.end(),
                           [&](const Shown& s) { return s.label == label; });
    if (it == shown_.end() || it->revision != label->Revision()) return true;
  }
  return false;
}

void FrameComposer::Add(const Rect& r) {
  const Rect clipped = Intersect(r, {0, 0, composed_.Width(), composed_.Height()});
  if (IsEmpty(clipped)) return;
  if (count_ == kMaxRects) {  // cannot happen with the game's four labels; stay safe anyway
    whole_ = true;
    return;
  }
  changed_[count_++] = clipped;
}

int FrameComposer::Compose() {
  Bitmap& screen = ScreenImage();
  if (composed_.Width() != screen.Width() || composed_.Height() != screen.Height()) {
    composed_.Create(screen.Width(), screen.Height());
    whole_ = true;
  }
  count_ = 0;
  if (!whole_) {
    for (int i = 0; i < screen.DirtyCount(); ++i) Add(screen.Dirty(i));
    for (const Label* label : RegisteredLabels()) {
      Shown& shown = ShownFor(label);
      if (shown.revision == label->Revision()) continue;
      if (shown.visible) Add(shown.bounds);
      if (label->Visible()) Add(label->Bounds());
    }
  }
  // The pause dims everything: it comes and goes, and anything changing under it, as a whole.
  if (paused_ != Paused() || (Paused() && count_ > 0)) whole_ = true;
  paused_ = Paused();
  if (whole_) {
    count_ = 0;
    Add({0, 0, composed_.Width(), composed_.Height()});
  }
  for (int i = 0; i < count_; ++i) composed_.CopyRect(changed_[i], screen, changed_[i]);
  for (const Label* label : RegisteredLabels()) {
    Shown& shown = ShownFor(label);
    shown = {label, label->Revision(), label->Visible(), label->Bounds()};
    if (!shown.visible) continue;
    // Drawing a label again over itself changes nothing (plain glyphs), so any overlap will do.
    for (int i = 0; i < count_; ++i) {
      if (!IsEmpty(Intersect(changed_[i], shown.bounds))) {
        label->RenderOnto(composed_);
        break;
      }
    }
  }
  if (paused_) DrawPauseOverlay(composed_);
  screen.ClearDirty();
  lastWhole_ = whole_;
  whole_ = false;
  return count_;
}

}  // namespace platform
