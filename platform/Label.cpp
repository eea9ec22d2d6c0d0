// Text labels over the screen image, drawn from the embedded glyph sheet: plain glyphs without
// antialiasing. A caption is rendered once and kept until it or the label's size changes.
#include <algorithm>
#include <memory>

#include "platform/Backend.h"
#include "platform/GlyphSheet.h"
#include "platform/Platform.h"
#include "platform/TextLayout.h"

namespace platform {

struct Label::Rendering {
  TextMask text;
};

namespace {

// The caption as the label shows it, or nullptr when it shows nothing (no text, or no face of
// the style's weight and size in the sheet).
std::unique_ptr<Label::Rendering> Render(const LabelStyle& style, const std::string& caption,
                                         int wrapWidth) {
  const glyphs::Face* face = glyphs::EmbeddedFace(style.bold, style.pixelSize);
  if (!face) return nullptr;
  auto r = std::make_unique<Label::Rendering>();
  if (!RenderText(*face, caption, wrapWidth, r->text)) return nullptr;
  return r;
}

}  // namespace

Label::Label(LabelStyle style) : style_(style) {}

Label::~Label() { UnregisterLabel(this); }

void Label::SetPosition(int left, int top) {
  if (left == left_ && top == top_) return;
  left_ = left;
  top_ = top;
  Changed();
}

void Label::SetSize(int width, int height) {
  if (width == width_ && height == height_) return;
  if (width != width_ && style_.wordWrap) stale_ = true;
  width_ = width;
  height_ = height;
  Changed();
}

void Label::SetCaption(const std::string& utf8) {
  if (utf8 == caption_) return;
  caption_ = utf8;
  stale_ = true;
  Changed();
}

void Label::SetVisible(bool on) {
  if (on == visible_) return;
  visible_ = on;
  Changed();
}

Rect Label::Bounds() const {
  int width = width_;
  int height = height_;
  if (width <= 0 || height <= 0) {
    Rect drawn = LabelAccess::DrawOnto(*this, nullptr);
    if (width <= 0) width = drawn.Width();
    if (height <= 0) height = drawn.Height();
  }
  return {left_, top_, left_ + width, top_ + height};
}

Rect LabelAccess::DrawOnto(const Label& label, const PixelView* target) {
  if (label.stale_) {
    label.rendered_ = Render(label.style_, label.caption_,
                             label.style_.wordWrap && label.width_ > 0 ? label.width_ : 0);
    label.stale_ = false;
  }
  if (!label.rendered_) return {};
  const TextMask* text = &label.rendered_->text;
  if (!target) return {0, 0, text->width, text->height};
  // A label of fixed size shows only what fits inside it.
  const int w = label.width_ > 0 ? std::min(text->width, label.width_) : text->width;
  const int h = label.height_ > 0 ? std::min(text->height, label.height_) : text->height;
  const Rect drawn = Intersect({label.left_, label.top_, label.left_ + w, label.top_ + h},
                               {0, 0, target->width, target->height});
  if (IsEmpty(drawn)) return {};
  const Color c = label.style_.color;
  const uint32_t colour = uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
  for (int y = drawn.top; y < drawn.bottom; ++y) {
    const uint8_t* mask = text->cells.data() + size_t(y - label.top_) * size_t(text->width);
    uint32_t* row = target->Row(y);
    for (int x = drawn.left; x < drawn.right; ++x) {
      if (mask[x - label.left_]) row[x] = colour;
    }
  }
  return drawn;
}

void Label::RenderOnto(Bitmap& target) const {
  const PixelView view = target.View();
  if (!view.pixels) return;
  target.MarkDirty(LabelAccess::DrawOnto(*this, &view));
}

}  // namespace platform
