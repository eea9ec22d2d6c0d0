// Text labels over the screen image: SDL2_ttf with the embedded Liberation Sans, plain glyphs
// without antialiasing. A caption is rendered once and kept until it or the label's size changes.
#include <SDL_ttf.h>

#include <algorithm>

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

SDL_Surface* Rendered(void* p) { return static_cast<SDL_Surface*>(p); }

}  // namespace

Label::Label(LabelStyle style) : style_(style) {}

Label::~Label() {
  UnregisterLabel(this);
  if (rendered_) SDL_FreeSurface(Rendered(rendered_));
}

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

Rect LabelAccess::DrawOnto(const Label& label, SDL_Surface* target) {
  if (label.stale_) {
    if (label.rendered_) SDL_FreeSurface(Rendered(label.rendered_));
    label.rendered_ = nullptr;
    label.stale_ = false;
    TTF_Font* font =
        label.caption_.empty() ? nullptr : FontFor(label.style_.bold, label.style_.pixelSize);
    if (font) {
      const SDL_Color color{label.style_.color.r, label.style_.color.g, label.style_.color.b, 255};
      label.rendered_ = label.style_.wordWrap && label.width_ > 0
                            ? TTF_RenderUTF8_Solid_Wrapped(font, label.caption_.c_str(), color,
                                                           static_cast<Uint32>(label.width_))
                            : TTF_RenderUTF8_Solid(font, label.caption_.c_str(), color);
    }
  }
  SDL_Surface* text = Rendered(label.rendered_);
  if (!text) return {};
  if (!target) return {0, 0, text->w, text->h};
  // A label of fixed size shows only what fits inside it.
  SDL_Rect s{0, 0, label.width_ > 0 ? std::min(text->w, label.width_) : text->w,
             label.height_ > 0 ? std::min(text->h, label.height_) : text->h};
  SDL_Rect d{label.left_, label.top_, 0, 0};
  if (SDL_BlitSurface(text, &s, target, &d) != 0) return {};
  return {d.x, d.y, d.x + d.w, d.y + d.h};
}

void Label::RenderOnto(Bitmap& target) const {
  SDL_Surface* surface = SurfaceOf(target);
  if (!surface) return;
  target.MarkDirty(LabelAccess::DrawOnto(*this, surface));
}

}  // namespace platform
