// Off-screen bitmaps (XRGB8888 surfaces) and decoded pictures: plain and scaled copies, key-colour
// draws, alpha-blended pictures; every operation clips to the destination and records what it
// changed when tracking is on.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "platform/Backend.h"
#include "platform/PictureImage.h"
#include "platform/PixelRows.h"
#include "platform/Platform.h"

namespace platform {
namespace {

SDL_Rect ToSdl(const Rect& r) { return {r.left, r.top, r.Width(), r.Height()}; }

Rect Bounds(const SDL_Surface* s) { return {0, 0, s->w, s->h}; }

uint32_t* Row(SDL_Surface* s, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
}
const uint32_t* Row(const SDL_Surface* s, int y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
}

// Where a same-size copy of a `w` x `h` block from (sx, sy) of a `from` surface to (dx, dy) of a
// `to` surface lands once clipped to both: the clipped destination and the matching source corner.
struct Placement {
  Rect dst;
  int sx = 0, sy = 0;
};
Placement Place(const SDL_Surface* from, int sx, int sy, int w, int h, const SDL_Surface* to,
                int dx, int dy) {
  const Rect dst = Intersect(Intersect({dx, dy, dx + w, dy + h}, Bounds(to)),
                             {dx - sx, dy - sy, dx - sx + from->w, dy - sy + from->h});
  return {dst, sx + dst.left - dx, sy + dst.top - dy};
}

// Blends the `w` x `h` block of `image` at (sx, sy) of its pixels onto `dst` at (dx, dy), clipped
// to both. Returns the rectangle of `dst` written (empty when none).
Rect BlendImage(const Picture::Image& image, int sx, int sy, int w, int h, SDL_Surface* dst, int dx,
                int dy) {
  const Placement p = Place(image.surface, sx, sy, w, h, dst, dx, dy);
  if (IsEmpty(p.dst)) return {};
  for (int y = 0; y < p.dst.Height(); ++y) {
    pixels::BlendRow(Row(image.surface, p.sy + y) + p.sx, Row(dst, p.dst.top + y) + p.dst.left,
                     p.dst.Width());
  }
  return p.dst;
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
  if (srcRect.Width() == dstRect.Width() && srcRect.Height() == dstRect.Height()) {
    // Same format and no blending: row copies. The source and destination may be one bitmap, so
    // rows may overlap (memmove) and a copy downwards goes from the bottom row up.
    const Placement p = Place(from, srcRect.left, srcRect.top, srcRect.Width(), srcRect.Height(),
                              dst, dstRect.left, dstRect.top);
    if (IsEmpty(p.dst)) return;
    const int h = p.dst.Height();
    const size_t bytes = size_t(p.dst.Width()) * sizeof(uint32_t);
    const bool upwards = from == dst && p.dst.top > p.sy;
    for (int i = 0; i < h; ++i) {
      const int y = upwards ? h - 1 - i : i;
      std::memmove(Row(dst, p.dst.top + y) + p.dst.left, Row(from, p.sy + y) + p.sx, bytes);
    }
    MarkDirty(p.dst);
    return;
  }
  SDL_Rect s = ToSdl(srcRect);
  SDL_Rect d = ToSdl(dstRect);
  if (SDL_BlitScaled(from, &s, dst, &d) == 0) {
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
    pixels::KeyedRow(Row(from, row - y) + (clip.left - x), Row(dst, row) + clip.left, clip.Width(),
                     key);
  }
  MarkDirty(clip);
}

void Bitmap::DrawPicture(int x, int y, const Picture& p) {
  SDL_Surface* dst = SurfaceOf(*this);
  if (!dst || p.Empty() || !p.Shared()->surface) return;
  const Picture::Image& image = *p.Shared();
  MarkDirty(BlendImage(image, 0, 0, image.surface->w, image.surface->h, dst, x + image.offsetX,
                       y + image.offsetY));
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
  if (target.Width() == part.Width() && target.Height() == part.Height()) {
    MarkDirty(BlendImage(image, s.x, s.y, s.w, s.h, dst, target.left, target.top));
    return;
  }
  SDL_Rect d = ToSdl(target);
  if (SDL_BlitScaled(image.surface, &s, dst, &d) == 0) {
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
  // A listed rectangle that overlaps or touches `r` closely enough that their bounding box is no
  // larger than the two together is merged with it (one copy of the box costs no more than the
  // two copies); merging repeats while the box grows. A rectangle inside a listed one adds nothing.
  const auto area = [](const Rect& a) { return int64_t(a.Width()) * a.Height(); };
  for (int i = 0; i < dirtyCount_;) {
    const Rect& d = dirty_[i];
    const Rect box{std::min(r.left, d.left), std::min(r.top, d.top), std::max(r.right, d.right),
                   std::max(r.bottom, d.bottom)};
    if (area(box) > area(d) + area(r)) {
      ++i;
      continue;
    }
    if (area(box) == area(d)) return;
    r = box;
    dirty_[i] = dirty_[--dirtyCount_];
    i = 0;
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
