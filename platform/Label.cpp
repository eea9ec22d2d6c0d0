// Text labels over the screen image: SDL2_ttf with the embedded Liberation Sans, plain glyphs
// without antialiasing. A caption is rendered once and kept until it or the label's size changes.
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "platform/Backend.h"
#include "platform/Platform.h"

extern "C" const unsigned char marvolek_font_regular[];
extern "C" const unsigned char marvolek_font_regular_end[];
extern "C" const unsigned char marvolek_font_bold[];
extern "C" const unsigned char marvolek_font_bold_end[];

namespace platform {
namespace {

// Fonts are opened on first use and kept for the whole run.
TTF_Font* FontFor(bool bold, int pixelSize) {
  struct Entry {
    bool bold;
    int pixelSize;
    TTF_Font* font;
  };
  static Entry fonts[8];
  static int count = 0;
  for (int i = 0; i < count; ++i) {
    if (fonts[i].bold == bold && fonts[i].pixelSize == pixelSize) return fonts[i].font;
  }
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  const unsigned char* begin = bold ? marvolek_font_bold : marvolek_font_regular;
  const unsigned char* end = bold ? marvolek_font_bold_end : marvolek_font_regular_end;
  SDL_RWops* rw = SDL_RWFromConstMem(begin, static_cast<int>(end - begin));
  // At 72 dots per inch a point is a pixel, so the size is the em height in pixels.
  TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  if (font && count < static_cast<int>(std::size(fonts))) fonts[count++] = {bold, pixelSize, font};
  return font;
}

}  // namespace

// A caption rendered once: 1 where the text colours the pixel, 0 where it leaves it alone.
struct Label::Rendering {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> mask;
};

namespace {

std::unique_ptr<Label::Rendering> Render(const LabelStyle& style, const std::string& caption,
                                         int wrapWidth) {
  TTF_Font* font = caption.empty() ? nullptr : FontFor(style.bold, style.pixelSize);
  if (!font) return nullptr;
  const SDL_Color color{style.color.r, style.color.g, style.color.b, 255};
  SDL_Surface* text =
      wrapWidth > 0 ? TTF_RenderUTF8_Solid_Wrapped(font, caption.c_str(), color, Uint32(wrapWidth))
                    : TTF_RenderUTF8_Solid(font, caption.c_str(), color);
  if (!text) return nullptr;
  auto r = std::make_unique<Label::Rendering>();
  r->width = text->w;
  r->height = text->h;
  r->mask.resize(size_t(text->w) * size_t(text->h));
  for (int y = 0; y < text->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(text->pixels) + y * text->pitch;
    for (int x = 0; x < text->w; ++x) r->mask[size_t(y) * text->w + x] = row[x] != 0;
  }
  SDL_FreeSurface(text);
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
  const Label::Rendering* text = label.rendered_.get();
  if (!text) return {};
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
    const uint8_t* mask = text->mask.data() + size_t(y - label.top_) * size_t(text->width);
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
