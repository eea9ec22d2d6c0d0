// Off-screen bitmaps (XRGB8888 rows of their own) and decoded pictures: fills, plain and scaled
// copies, key-colour draws, alpha-blended pictures; every operation clips to the destination and
// records what it changed when tracking is on. The per-row blending and key-colour loops are in
// PixelRows.h. Scaled copies sample the nearest source pixel in 16.16 fixed point, with the
// rectangles clipped in floating point and rounded, so that they land on exactly the pixels they
// always have.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/Backend.h"
#include "platform/PictureImage.h"
#include "platform/PixelRows.h"
#include "platform/Platform.h"

namespace platform {
namespace {

constexpr size_t kRowAlignment = 64;  // bytes; every row starts on a cache line
constexpr int kMaxScaledSide = 65535;

// Rows of a bitmap lie a whole bitmap width apart, too far for the hardware to fetch the next
// one ahead: the row loops ask for the row a few rows down themselves.
constexpr int kRowsAhead = 3;
void PrefetchRow(const uint32_t* row, size_t bytes) {
  const char* p = reinterpret_cast<const char*>(row);
  for (size_t at = 0; at < bytes; at += 64) __builtin_prefetch(p + at);
  __builtin_prefetch(p + bytes - 1);
}

// A block of pixels somewhere: its rows, its size and the distance between rows in pixels.
struct Block {
  uint32_t* pixels;
  size_t stride;
  int width, height;
  uint32_t* Row(int y) const { return pixels + ptrdiff_t(y) * ptrdiff_t(stride); }
  Rect Bounds() const { return {0, 0, width, height}; }
};

Block BlockOf(const Bitmap& b) {
  const PixelView v = b.View();
  return {v.pixels, size_t(v.pitch) / sizeof(uint32_t), v.width, v.height};
}

Block BlockOf(const Picture::Image& image) {
  return {const_cast<uint32_t*>(image.pixels.get()), size_t(image.heldWidth), image.heldWidth,
          image.heldHeight};
}

// Where a same-size copy of a `w` x `h` block from (sx, sy) of `from` to (dx, dy) of `to` lands
// once clipped to both: the clipped destination and the matching source corner.
struct Placement {
  Rect dst;
  int sx = 0, sy = 0;
};
Placement Place(const Block& from, int sx, int sy, int w, int h, const Block& to, int dx, int dy) {
  const Rect dst = Intersect(Intersect({dx, dy, dx + w, dy + h}, to.Bounds()),
                             {dx - sx, dy - sy, dx - sx + from.width, dy - sy + from.height});
  return {dst, sx + dst.left - dx, sy + dst.top - dy};
}

// Blends the `w` x `h` block of `image` at (sx, sy) of its pixels onto `dst` at (dx, dy), clipped
// to both. Returns the rectangle of `dst` written (empty when none).
Rect BlendImage(const Picture::Image& image, int sx, int sy, int w, int h, const Block& dst, int dx,
                int dy) {
  const Block src = BlockOf(image);
  const Placement p = Place(src, sx, sy, w, h, dst, dx, dy);
  if (IsEmpty(p.dst)) return {};
  const size_t bytes = size_t(p.dst.Width()) * sizeof(uint32_t);
  for (int y = 0; y < p.dst.Height(); ++y) {
    if (y + kRowsAhead < p.dst.Height()) {
      PrefetchRow(src.Row(p.sy + y + kRowsAhead) + p.sx, bytes);
      PrefetchRow(dst.Row(p.dst.top + y + kRowsAhead) + p.dst.left, bytes);
    }
    pixels::BlendRow(src.Row(p.sy + y) + p.sx, dst.Row(p.dst.top + y) + p.dst.left, p.dst.Width());
  }
  return p.dst;
}

// A rectangle as position and size, intersected the way the scaled copies always have: an empty
// operand gives an empty result, and the result's size may come out negative.
struct SizedRect {
  int x, y, w, h;
};
SizedRect IntersectSized(const SizedRect& a, const SizedRect& b) {
  if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0) return {a.x, a.y, 0, 0};
  const int x0 = std::max(a.x, b.x), x1 = std::min(a.x + a.w, b.x + b.w);
  const int y0 = std::max(a.y, b.y), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Where a scaled copy of `s` (of a `from` block) onto `d` (of a `to` block) lands: both clipped,
// the source clip moving the destination by the scale and the destination clip moving the source,
// in floating point, then rounded to whole pixels. False when nothing is drawn.
bool PlaceScaled(const Block& from, const Rect& s, const Block& to, const Rect& d, SizedRect& src,
                 SizedRect& dst) {
  const double scaleW = double(d.Width()) / s.Width();
  const double scaleH = double(d.Height()) / s.Height();
  double sx0 = s.left, sy0 = s.top, sx1 = sx0 + s.Width(), sy1 = sy0 + s.Height();
  double dx0 = d.left, dy0 = d.top, dx1 = dx0 + d.Width(), dy1 = dy0 + d.Height();
  if (sx0 < 0) {
    dx0 -= sx0 * scaleW;
    sx0 = 0;
  }
  if (sx1 > from.width) {
    dx1 -= (sx1 - from.width) * scaleW;
    sx1 = from.width;
  }
  if (sy0 < 0) {
    dy0 -= sy0 * scaleH;
    sy0 = 0;
  }
  if (sy1 > from.height) {
    dy1 -= (sy1 - from.height) * scaleH;
    sy1 = from.height;
  }
  if (dx0 < 0) {
    sx0 -= dx0 / scaleW;
    dx0 = 0;
  }
  if (dx1 > to.width) {
    sx1 -= (dx1 - to.width) / scaleW;
    dx1 = to.width;
  }
  if (dy0 < 0) {
    sy0 -= dy0 / scaleH;
    dy0 = 0;
  }
  if (dy1 > to.height) {
    sy1 -= (dy1 - to.height) / scaleH;
    dy1 = to.height;
  }
  src = IntersectSized({0, 0, from.width, from.height},
                       {int(std::round(sx0)), int(std::round(sy0)), int(std::round(sx1 - sx0)),
                        int(std::round(sy1 - sy0))});
  dst = IntersectSized({0, 0, to.width, to.height},
                       {int(std::round(dx0)), int(std::round(dy0)), int(std::round(dx1 - dx0)),
                        int(std::round(dy1 - dy0))});
  if (dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0) return false;
  return src.w <= kMaxScaledSide && src.h <= kMaxScaledSide && dst.w <= kMaxScaledSide &&
         dst.h <= kMaxScaledSide;
}

// Nearest-pixel scaling of `src` onto `dst` in 16.16 fixed point, sampling each pixel's centre;
// `put(source pixel, destination pixel)` writes one pixel. Rows go top to bottom, left to right.
template <class Put>
void ScaleNearest(const Block& from, const SizedRect& src, const Block& to, const SizedRect& dst,
                  Put put) {
  const uint32_t incX = uint32_t((int64_t(src.w) << 16) / dst.w);
  const uint32_t incY = uint32_t((int64_t(src.h) << 16) / dst.h);
  uint32_t posY = incY / 2;
  for (int y = 0; y < dst.h; ++y) {
    const uint32_t* in = from.Row(src.y + int(posY >> 16)) + src.x;
    posY += incY;
    uint32_t* out = to.Row(dst.y + y) + dst.x;
    uint32_t posX = incX / 2;
    for (int x = 0; x < dst.w; ++x) {
      put(in[posX >> 16], out[x]);
      posX += incX;
    }
  }
}

}  // namespace

int Picture::Width() const { return image_ ? image_->width : 0; }
int Picture::Height() const { return image_ ? image_->height : 0; }

uint32_t Picture::PixelArgb(int x, int y) const {
  if (!image_ || !image_->Holds()) return 0;
  const int sx = x - image_->offsetX;
  const int sy = y - image_->offsetY;
  if (sx < 0 || sy < 0 || sx >= image_->heldWidth || sy >= image_->heldHeight) return 0;
  return image_->Row(sy)[sx];
}

Bitmap::Bitmap() = default;

Bitmap::~Bitmap() { std::free(pixels_); }

void Bitmap::Create(int width, int height) {
  std::free(pixels_);
  pixels_ = nullptr;
  width_ = height_ = stride_ = 0;
  dirtyCount_ = 0;
  if (width <= 0 || height <= 0) return;
  const size_t rowBytes =
      (size_t(width) * sizeof(uint32_t) + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
  void* p = std::aligned_alloc(kRowAlignment, rowBytes * size_t(height));
  if (!p) throw std::bad_alloc();
  std::memset(p, 0, rowBytes * size_t(height));
  pixels_ = static_cast<uint32_t*>(p);
  width_ = width;
  height_ = height;
  stride_ = int(rowBytes / sizeof(uint32_t));
  MarkDirty({0, 0, width, height});
}

void Bitmap::SetTransparentColor(Color c) { key_ = c; }
void Bitmap::SetTransparent(bool on) { keyOn_ = on; }

void Bitmap::FillRect(const Rect& r, Color c) {
  if (!pixels_) return;
  const Rect clip = Intersect(r, {0, 0, width_, height_});
  if (IsEmpty(clip)) return;
  const uint32_t value = uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
  for (int y = clip.top; y < clip.bottom; ++y) std::fill_n(Row(y) + clip.left, clip.Width(), value);
  MarkDirty(clip);
}

void Bitmap::CopyRect(const Rect& dstRect, const Bitmap& src, const Rect& srcRect) {
  if (!pixels_ || !src.pixels_ || IsEmpty(dstRect) || IsEmpty(srcRect)) return;
  const Block to = BlockOf(*this), from = BlockOf(src);
  if (srcRect.Width() == dstRect.Width() && srcRect.Height() == dstRect.Height()) {
    // Row copies. The source and destination may be one bitmap, so rows may overlap (memmove)
    // and a copy downwards goes from the bottom row up.
    const Placement p = Place(from, srcRect.left, srcRect.top, srcRect.Width(), srcRect.Height(),
                              to, dstRect.left, dstRect.top);
    if (IsEmpty(p.dst)) return;
    const int h = p.dst.Height();
    const size_t bytes = size_t(p.dst.Width()) * sizeof(uint32_t);
    const bool upwards = &src == this && p.dst.top > p.sy;
    for (int i = 0; i < h; ++i) {
      const int y = upwards ? h - 1 - i : i;
      if (i + kRowsAhead < h) {
        const int ahead = upwards ? y - kRowsAhead : y + kRowsAhead;
        PrefetchRow(from.Row(p.sy + ahead) + p.sx, bytes);
        PrefetchRow(to.Row(p.dst.top + ahead) + p.dst.left, bytes);
      }
      std::memmove(to.Row(p.dst.top + y) + p.dst.left, from.Row(p.sy + y) + p.sx, bytes);
    }
    MarkDirty(p.dst);
    return;
  }
  SizedRect s, d;
  if (PlaceScaled(from, srcRect, to, dstRect, s, d)) {
    ScaleNearest(from, s, to, d, [](uint32_t in, uint32_t& out) { out = in; });
  }
  MarkDirty(Intersect(dstRect, to.Bounds()));
}

void Bitmap::Draw(int x, int y, const Bitmap& src) {
  if (!pixels_ || !src.pixels_) return;
  if (!src.keyOn_) {
    CopyRect({x, y, x + src.width_, y + src.height_}, src, {0, 0, src.width_, src.height_});
    return;
  }
  // The key is a colour; the top byte says how much of each other pixel is drawn (PixelRows.h).
  const Rect clip = Intersect({x, y, x + src.width_, y + src.height_}, {0, 0, width_, height_});
  if (IsEmpty(clip)) return;
  const uint32_t key = uint32_t{src.key_.r} << 16 | uint32_t{src.key_.g} << 8 | src.key_.b;
  const size_t bytes = size_t(clip.Width()) * sizeof(uint32_t);
  for (int row = clip.top; row < clip.bottom; ++row) {
    if (row + kRowsAhead < clip.bottom) PrefetchRow(Row(row + kRowsAhead) + clip.left, bytes);
    pixels::KeyedRow(src.Row(row - y) + (clip.left - x), Row(row) + clip.left, clip.Width(), key);
  }
  MarkDirty(clip);
}

void Bitmap::DrawPicture(int x, int y, const Picture& p) {
  if (!pixels_ || p.Empty() || !p.Shared()->Holds()) return;
  const Picture::Image& image = *p.Shared();
  MarkDirty(BlendImage(image, 0, 0, image.heldWidth, image.heldHeight, BlockOf(*this),
                       x + image.offsetX, y + image.offsetY));
}

void Bitmap::StretchPicture(const Rect& dstRect, const Picture& p, const Rect& srcRect) {
  if (!pixels_ || p.Empty() || !p.Shared()->Holds() || IsEmpty(dstRect) || IsEmpty(srcRect)) {
    return;
  }
  const Picture::Image& image = *p.Shared();
  // Only the trimmed part of the picture holds pixels; map that part of `srcRect` onto the
  // matching part of `dstRect`.
  const Rect held{image.offsetX, image.offsetY, image.offsetX + image.heldWidth,
                  image.offsetY + image.heldHeight};
  const Rect part = Intersect(srcRect, held);
  if (IsEmpty(part)) return;
  const Rect s{part.left - image.offsetX, part.top - image.offsetY, part.right - image.offsetX,
               part.bottom - image.offsetY};
  const int64_t sw = srcRect.Width(), sh = srcRect.Height();
  const int64_t dw = dstRect.Width(), dh = dstRect.Height();
  const Rect target{dstRect.left + static_cast<int>((part.left - srcRect.left) * dw / sw),
                    dstRect.top + static_cast<int>((part.top - srcRect.top) * dh / sh),
                    dstRect.left + static_cast<int>((part.right - srcRect.left) * dw / sw),
                    dstRect.top + static_cast<int>((part.bottom - srcRect.top) * dh / sh)};
  if (IsEmpty(target)) return;
  const Block to = BlockOf(*this);
  if (target.Width() == s.Width() && target.Height() == s.Height()) {
    MarkDirty(BlendImage(image, s.left, s.top, s.Width(), s.Height(), to, target.left, target.top));
    return;
  }
  const Block from = BlockOf(image);
  SizedRect sp, dp;
  if (PlaceScaled(from, s, to, target, sp, dp)) {
    ScaleNearest(from, sp, to, dp,
                 [](uint32_t in, uint32_t& out) { out = pixels::ScaledBlendPixel(in, out); });
  }
  MarkDirty(Intersect(target, to.Bounds()));
}

uint32_t Bitmap::Pixel(int x, int y) const {
  if (!pixels_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return Row(y)[x] & 0xFFFFFFu;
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
