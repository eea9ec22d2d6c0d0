// Off-screen bitmaps (XRGB8888 surfaces) and decoded pictures: plain and scaled copies, key-colour
// draws, alpha-blended pictures; every operation clips to the destination and records what it
// changed when tracking is on.
#include <algorithm>
#include <cstdint>
#include <new>

#include "platform/Backend.h"
#include "platform/PictureImage.h"
#include "platform/Platform.h"

namespace platform {
namespace {

SDL_Rect ToSdl(const Rect& r) { return {r.left, r.top, r.Width(), r.Height()}; }
Rect FromSdl(const SDL_Rect& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }

Rect Bounds(const SDL_Surface* s) { return {0, 0, s->w, s->h}; }

uint32_t* Row(SDL_Surface* s, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
}
const uint32_t* Row(const SDL_Surface* s, int y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
}

}  // namespace

int Picture::Width() const { return image_ ? image_->width : 0; }
int Picture::Height() const { return image_ ? image_->height : 0; }

uint32_t Picture::PixelArgb(int x, int y) const {
  if (!image_ || !image_->surface) return 0;
  const SDL_Surface* s = image_->surface;
  const int sx = x - image_->offsetX;
  const int sy = y - image_->offsetY;
  if (sx < 0 || sy < 0 || sx >= s->w || sy >= s->h) return 0;
  return Row(s, sy)[sx];
}

Bitmap::Bitmap() = default;

Bitmap::~Bitmap() {
  if (surface_) SDL_FreeSurface(static_cast<SDL_Surface*>(surface_));
}

void Bitmap::Create(int width, int height) {
  if (surface_) SDL_FreeSurface(static_cast<SDL_Surface*>(surface_));
  surface_ = nullptr;
  dirtyCount_ = 0;
  if (width <= 0 || height <= 0) return;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888);
  if (!s) throw std::bad_alloc();
  // A surface blends by default; a bitmap copies.
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
  surface_ = s;
  MarkDirty({0, 0, width, height});
}

int Bitmap::Width() const { return surface_ ? SurfaceOf(*this)->w : 0; }
int Bitmap::Height() const { return surface_ ? SurfaceOf(*this)->h : 0; }

void Bitmap::SetTransparentColor(Color c) { key_ = c; }
void Bitmap::SetTransparent(bool on) { keyOn_ = on; }

void Bitmap::FillRect(const Rect& r, Color c) {
  SDL_Surface* dst = SurfaceOf(*this);
  if (!dst) return;
  const Rect clip = Intersect(r, Bounds(dst));
  if (IsEmpty(clip)) return;
  const SDL_Rect rect = ToSdl(clip);
  SDL_FillRect(dst, &rect, SDL_MapRGB(dst->format, c.r, c.g, c.b));
  MarkDirty(clip);
}

void Bitmap::CopyRect(const Rect& dstRect, const Bitmap& src, const Rect& srcRect) {
  SDL_Surface* dst = SurfaceOf(*this);
  SDL_Surface* from = SurfaceOf(src);
  if (!dst || !from || IsEmpty(dstRect) || IsEmpty(srcRect)) return;
  SDL_Rect s = ToSdl(srcRect);
  SDL_Rect d = ToSdl(dstRect);
  if (srcRect.Width() == dstRect.Width() && srcRect.Height() == dstRect.Height()) {
    // SDL clips both rectangles and leaves the final destination in `d`.
    if (SDL_BlitSurface(from, &s, dst, &d) == 0) MarkDirty(FromSdl(d));
  } else if (SDL_BlitScaled(from, &s, dst, &d) == 0) {
    MarkDirty(Intersect(dstRect, Bounds(dst)));
  }
}

void Bitmap::Draw(int x, int y, const Bitmap& src) {
  SDL_Surface* dst = SurfaceOf(*this);
  const SDL_Surface* from = SurfaceOf(src);
  if (!dst || !from) return;
  if (!src.keyOn_) {
    CopyRect({x, y, x + from->w, y + from->h}, src, {0, 0, from->w, from->h});
    return;
  }
  // Key-colour draw by hand: SDL compares the unused top byte of XRGB pixels too, and blends
  // leave it at 0xFF while fills leave it at 0, so its own colour key misses pixels.
  const Rect clip = Intersect({x, y, x + from->w, y + from->h}, Bounds(dst));
  if (IsEmpty(clip)) return;
  const uint32_t key = uint32_t{src.key_.r} << 16 | uint32_t{src.key_.g} << 8 | src.key_.b;
  for (int row = clip.top; row < clip.bottom; ++row) {
    const uint32_t* sp = Row(from, row - y) + (clip.left - x);
    uint32_t* dp = Row(dst, row) + clip.left;
    for (int i = 0, n = clip.Width(); i < n; ++i) {
      if ((sp[i] & 0xFFFFFFu) != key) dp[i] = sp[i];
    }
  }
  MarkDirty(clip);
}

void Bitmap::DrawPicture(int x, int y, const Picture& p) {
  SDL_Surface* dst = SurfaceOf(*this);
  if (!dst || p.Empty() || !p.Shared()->surface) return;
  const Picture::Image& image = *p.Shared();
  SDL_Rect d{x + image.offsetX, y + image.offsetY, 0, 0};
  if (SDL_BlitSurface(image.surface, nullptr, dst, &d) == 0) MarkDirty(FromSdl(d));
}

void Bitmap::StretchPicture(const Rect& dstRect, const Picture& p, const Rect& srcRect) {
  SDL_Surface* dst = SurfaceOf(*this);
  if (!dst || p.Empty() || !p.Shared()->surface || IsEmpty(dstRect) || IsEmpty(srcRect)) return;
  const Picture::Image& image = *p.Shared();
  // Only the trimmed part of the picture holds pixels; map that part of `srcRect` onto the
  // matching part of `dstRect`.
  const Rect held{image.offsetX, image.offsetY, image.offsetX + image.surface->w,
                  image.offsetY + image.surface->h};
  const Rect part = Intersect(srcRect, held);
  if (IsEmpty(part)) return;
  SDL_Rect s{part.left - image.offsetX, part.top - image.offsetY, part.Width(), part.Height()};
  const int64_t sw = srcRect.Width(), sh = srcRect.Height();
  const int64_t dw = dstRect.Width(), dh = dstRect.Height();
  const Rect target{dstRect.left + static_cast<int>((part.left - srcRect.left) * dw / sw),
                    dstRect.top + static_cast<int>((part.top - srcRect.top) * dh / sh),
                    dstRect.left + static_cast<int>((part.right - srcRect.left) * dw / sw),
                    dstRect.top + static_cast<int>((part.bottom - srcRect.top) * dh / sh)};
  if (IsEmpty(target)) return;
  SDL_Rect d = ToSdl(target);
  if (target.Width() == part.Width() && target.Height() == part.Height()) {
    if (SDL_BlitSurface(image.surface, &s, dst, &d) == 0) MarkDirty(FromSdl(d));
  } else if (SDL_BlitScaled(image.surface, &s, dst, &d) == 0) {
    MarkDirty(Intersect(target, Bounds(dst)));
  }
}

uint32_t Bitmap::Pixel(int x, int y) const {
  const SDL_Surface* s = SurfaceOf(*this);
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
  return Row(s, y)[x] & 0xFFFFFFu;
}

void Bitmap::SetDirtyTracking(bool on) {
  tracking_ = on;
  dirtyCount_ = 0;
}

void Bitmap::MarkDirty(Rect r) {
  if (!tracking_ || IsEmpty(r)) return;
  for (int i = 0; i < dirtyCount_; ++i) {
    const Rect& d = dirty_[i];
    if (d.left <= r.left && d.top <= r.top && d.right >= r.right && d.bottom >= r.bottom) return;
  }
  if (dirtyCount_ < kMaxDirty) {
    dirty_[dirtyCount_++] = r;
    return;
  }
  // Full: everything collapses into one bounding rectangle.
  for (int i = 0; i < dirtyCount_; ++i) {
    r = {std::min(r.left, dirty_[i].left), std::min(r.top, dirty_[i].top),
         std::max(r.right, dirty_[i].right), std::max(r.bottom, dirty_[i].bottom)};
  }
  dirty_[0] = r;
  dirtyCount_ = 1;
}

}  // namespace platform
