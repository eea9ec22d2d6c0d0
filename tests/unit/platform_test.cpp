#include "platform/Platform.h"

#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "TestPictures.h"
#include "platform/Crc32.h"
#include "platform/PausableClock.h"
#include "platform/PictureImage.h"
#include "platform/PixelRows.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/Keys.h"

namespace {

using platform::Bitmap;
using platform::Color;
using platform::Picture;
using platform::Rect;

constexpr Color kRed{255, 0, 0};
constexpr Color kBlue{0, 0, 255};
constexpr uint32_t kRedRgb = 0xFF0000;

// A picture of w x h ARGB pixels, placed at (offsetX, offsetY) inside a fullW x fullH picture.
Picture MakePicture(int w, int h, const std::vector<uint32_t>& argb, int fullW = 0, int fullH = 0,
                    int offsetX = 0, int offsetY = 0) {
  auto image = std::make_shared<Picture::Image>();
  image->width = fullW ? fullW : w;
  image->height = fullH ? fullH : h;
  image->offsetX = offsetX;
  image->offsetY = offsetY;
  image->Hold(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) image->Row(y)[x] = argb[static_cast<size_t>(y * w + x)];
  }
  Picture p;
  p.Assign(image);
  return p;
}

Picture SolidPicture(int w, int h, uint32_t argb) {
  return MakePicture(w, h, std::vector<uint32_t>(static_cast<size_t>(w * h), argb));
}

bool Inside(const Rect& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Every drawing operation, placing a 4 x 3 red source with its top-left at (x, y) on a tracked
// black 10 x 8 bitmap, must colour exactly the part inside and report exactly that as changed.
// The application's clock follows the real one from its first reading, stands still while paused
// (a second pause or resume changes nothing) and goes on from where it stopped.
TEST(PausableClock, StandsStillWhilePausedAndGoesOnFromThere) {
  platform::PausableClock clock;
  const struct {
    char action;  // 'n' now, 'p' pause, 'r' resume
    double real;
    double expected;  // the clock's reading right after
    bool paused;
  } steps[] = {
      {'n', 5000, 0, false},    {'n', 5040, 40, false},   {'p', 5100, 100, true},
      {'n', 9000, 100, true},   {'p', 9500, 100, true},   {'r', 9600, 100, false},
      {'n', 9645, 145, false},  {'r', 9700, 200, false},  {'p', 9800, 300, true},
      {'r', 12000, 300, false}, {'n', 12001, 301, false},
  };
  for (const auto& step : steps) {
    if (step.action == 'p') clock.Pause(step.real);
    if (step.action == 'r') clock.Resume(step.real);
    EXPECT_EQ(clock.Paused(), step.paused) << step.action << " at " << step.real;
    EXPECT_DOUBLE_EQ(clock.Now(step.real), step.expected) << step.action << " at " << step.real;
  }
}

TEST(Bitmap, EveryOperationClipsAtEveryEdge) {
  Bitmap src;
  src.Create(4, 3);
  src.FillRect({0, 0, 4, 3}, kRed);
  const Picture picture = SolidPicture(4, 3, 0xFFFF0000);
  struct Op {
    const char* name;
    void (*draw)(Bitmap&, int, int, const Bitmap&, const Picture&);
  };
  const Op ops[] = {
      {"FillRect",
       [](Bitmap& d, int x, int y, const Bitmap&, const Picture&) {
         d.FillRect({x, y, x + 4, y + 3}, kRed);
       }},
      {"CopyRect",
       [](Bitmap& d, int x, int y, const Bitmap& s, const Picture&) {
         d.CopyRect({x, y, x + 4, y + 3}, s, {0, 0, 4, 3});
       }},
      {"Draw", [](Bitmap& d, int x, int y, const Bitmap& s, const Picture&) { d.Draw(x, y, s); }},
      {"DrawPicture",
       [](Bitmap& d, int x, int y, const Bitmap&, const Picture& p) { d.DrawPicture(x, y, p); }},
      {"StretchPicture",
       [](Bitmap& d, int x, int y, const Bitmap&, const Picture& p) {
         d.StretchPicture({x, y, x + 4, y + 3}, p, {0, 0, 4, 3});
       }},
  };
  const struct {
    int x, y;
  } places[] = {{3, 2},  {-2, 2}, {8, 2},  {3, -1}, {3, 6},    {-3, -2}, {8, 6},
                {-4, 2}, {10, 2}, {3, -3}, {3, 8},  {-100, 0}, {0, 0},   {6, 5}};
  for (const Op& op : ops) {
    for (const auto& place : places) {
      SCOPED_TRACE(std::string(op.name) + " at " + std::to_string(place.x) + "," +
                   std::to_string(place.y));
      Bitmap dst;
      dst.Create(10, 8);
      dst.SetDirtyTracking(true);
      op.draw(dst, place.x, place.y, src, picture);
      const Rect inside{std::max(place.x, 0), std::max(place.y, 0), std::min(place.x + 4, 10),
                        std::min(place.y + 3, 8)};
      const bool empty = inside.Width() <= 0 || inside.Height() <= 0;
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 10; ++x) {
          ASSERT_EQ(dst.Pixel(x, y), Inside(inside, x, y) ? kRedRgb : 0u) << x << "," << y;
        }
      }
      if (empty) {
        EXPECT_EQ(dst.DirtyCount(), 0);
      } else {
        ASSERT_EQ(dst.DirtyCount(), 1);
        EXPECT_EQ(dst.Dirty(0).left, inside.left);
        EXPECT_EQ(dst.Dirty(0).top, inside.top);
        EXPECT_EQ(dst.Dirty(0).right, inside.right);
        EXPECT_EQ(dst.Dirty(0).bottom, inside.bottom);
      }
    }
  }
}

TEST(Bitmap, CopyRectClipsTheSourceToo) {
  Bitmap src;
  src.Create(4, 4);
  src.FillRect({0, 0, 4, 4}, kRed);
  // Source rectangles reaching past the source's top-left and past its bottom-right: only the
  // part that exists (a 2 x 3 corner) is copied, to the matching place.
  const struct {
    Rect from, red;
  } cases[] = {{{-2, -1, 2, 3}, {2, 1, 4, 4}}, {{2, 1, 6, 5}, {0, 0, 2, 3}}};
  for (const auto& c : cases) {
    Bitmap dst;
    dst.Create(6, 6);
    dst.CopyRect({0, 0, 4, 4}, src, c.from);
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(dst.Pixel(x, y), Inside(c.red, x, y) ? kRedRgb : 0u) << x << y;
      }
    }
  }
}

TEST(Bitmap, KeyColourIsSkippedOnlyWhenTransparencyIsOn) {
  // Green written both by a fill and by an opaque picture: both count as the key colour.
  Bitmap overlay;
  overlay.Create(3, 1);
  overlay.FillRect({0, 0, 3, 1}, platform::kPureGreen);
  overlay.DrawPicture(2, 0, SolidPicture(1, 1, 0xFF00FF00));
  overlay.FillRect({1, 0, 2, 1}, kRed);
  overlay.SetTransparentColor(platform::kPureGreen);

  Bitmap dst;
  dst.Create(3, 1);
  dst.FillRect({0, 0, 3, 1}, kBlue);
  overlay.SetTransparent(true);
  dst.Draw(0, 0, overlay);
  EXPECT_EQ(dst.Pixel(0, 0), 0x0000FFu);
  EXPECT_EQ(dst.Pixel(1, 0), kRedRgb);
  EXPECT_EQ(dst.Pixel(2, 0), 0x0000FFu);

  dst.CopyRect({0, 0, 3, 1}, overlay, {0, 0, 3, 1});  // a copy ignores the key
  EXPECT_EQ(dst.Pixel(0, 0), 0x00FF00u);

  dst.FillRect({0, 0, 3, 1}, kBlue);
  overlay.SetTransparent(false);
  dst.Draw(0, 0, overlay);
  EXPECT_EQ(dst.Pixel(0, 0), 0x00FF00u);
  EXPECT_EQ(dst.Pixel(2, 0), 0x00FF00u);
}

TEST(Bitmap, PictureBlendsByAlphaAndHonoursItsTrim) {
  Bitmap dst;
  dst.Create(12, 12);
  dst.FillRect({0, 0, 12, 12}, kBlue);
  // A 10 x 10 picture holding only a 2 x 2 block at (3, 4): half-transparent red, opaque red,
  // fully transparent, opaque green.
  const Picture p =
      MakePicture(2, 2, {0x80FF0000, 0xFFFF0000, 0x00FFFFFF, 0xFF00FF00}, 10, 10, 3, 4);
  EXPECT_EQ(p.Width(), 10);
  EXPECT_EQ(p.Height(), 10);
  EXPECT_EQ(p.PixelArgb(4, 4), 0xFFFF0000u);
  EXPECT_EQ(p.PixelArgb(0, 0), 0u);
  dst.DrawPicture(1, 1, p);
  const uint32_t half = dst.Pixel(4, 5);
  EXPECT_NEAR(static_cast<int>(half >> 16), 128, 2);
  EXPECT_EQ((half >> 8) & 0xFF, 0u);
  EXPECT_NEAR(static_cast<int>(half & 0xFF), 127, 2);
  EXPECT_EQ(dst.Pixel(5, 5), kRedRgb);
  EXPECT_EQ(dst.Pixel(4, 6), 0x0000FFu);
  EXPECT_EQ(dst.Pixel(5, 6), 0x00FF00u);
  EXPECT_EQ(dst.Pixel(3, 5), 0x0000FFu);  // the trimmed margin draws nothing
  EXPECT_EQ(dst.Pixel(1, 1), 0x0000FFu);

  Picture empty;
  dst.DrawPicture(0, 0, empty);
  EXPECT_EQ(empty.Width(), 0);
}

TEST(Bitmap, ScaledCopiesEnlargeEachPixel) {
  Bitmap src, dst;
  src.Create(2, 2);
  const Color colours[4] = {kRed, {0, 255, 0}, kBlue, {255, 255, 255}};
  for (int i = 0; i < 4; ++i) src.FillRect({i % 2, i / 2, i % 2 + 1, i / 2 + 1}, colours[i]);
  dst.Create(4, 4);
  dst.CopyRect({0, 0, 4, 4}, src, {0, 0, 2, 2});
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.Pixel(x, y), src.Pixel(x / 2, y / 2)) << x << y;
  }
  dst.CopyRect({0, 0, 2, 2}, dst, {0, 0, 2, 2});  // same size: a plain copy
  EXPECT_EQ(dst.Pixel(1, 1), kRedRgb);
}

// The scaled copies must land on exactly the pixels SDL's nearest-pixel scaled blit gives (the
// game's stretched pictures and slides were drawn with it): random rectangles, many reaching past
// an edge of the source or the destination, against SDL_BlitScaled on the same pixels.
TEST(Bitmap, ScaledCopiesMatchSdlScaledBlitsPixelForPixel) {
  std::mt19937 rng(11);
  constexpr int kSrcW = 13, kSrcH = 9, kDstW = 31, kDstH = 23;
  std::vector<uint32_t> argb(kSrcW * kSrcH);
  for (uint32_t& p : argb) {
    const uint32_t kind = uint32_t(rng() % 4);  // clear, opaque or partly transparent
    const uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : uint32_t(rng() % 256);
    p = alpha << 24 | (rng() & 0xFFFFFF);
  }
  Bitmap src;
  src.Create(kSrcW, kSrcH);
  SDL_Surface* sdlSrc =
      SDL_CreateRGBSurfaceWithFormat(0, kSrcW, kSrcH, 32, SDL_PIXELFORMAT_XRGB8888);
  SDL_Surface* sdlPicture =
      SDL_CreateRGBSurfaceWithFormat(0, kSrcW, kSrcH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_SetSurfaceBlendMode(sdlSrc, SDL_BLENDMODE_NONE);
  SDL_SetSurfaceBlendMode(sdlPicture, SDL_BLENDMODE_BLEND);
  for (int y = 0; y < kSrcH; ++y) {
    for (int x = 0; x < kSrcW; ++x) {
      const uint32_t p = argb[size_t(y * kSrcW + x)];
      src.FillRect({x, y, x + 1, y + 1}, {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
      static_cast<uint32_t*>(sdlSrc->pixels)[y * sdlSrc->pitch / 4 + x] = p & 0xFFFFFF;
      static_cast<uint32_t*>(sdlPicture->pixels)[y * sdlPicture->pitch / 4 + x] = p;
    }
  }
  const Picture picture = MakePicture(kSrcW, kSrcH, argb);
  SDL_Surface* sdlDst =
      SDL_CreateRGBSurfaceWithFormat(0, kDstW, kDstH, 32, SDL_PIXELFORMAT_XRGB8888);
  const auto pick = [&](int lo, int hi) { return lo + int(rng() % uint32_t(hi - lo + 1)); };
  for (int round = 0; round < 400; ++round) {
    const bool stretchPicture = round % 2 == 1;
    // A picture's source stays inside it (its trim is tested apart); a bitmap's may reach out.
    const int sx = stretchPicture ? pick(0, kSrcW - 1) : pick(-4, kSrcW - 1);
    const int sy = stretchPicture ? pick(0, kSrcH - 1) : pick(-4, kSrcH - 1);
    const int sw = stretchPicture ? pick(1, kSrcW - sx) : pick(1, kSrcW + 2);
    const int sh = stretchPicture ? pick(1, kSrcH - sy) : pick(1, kSrcH + 2);
    const int dw = pick(1, 40), dh = pick(1, 30);
    if (dw == sw && dh == sh) continue;
    const Rect from{sx, sy, sx + sw, sy + sh};
    const Rect to{pick(-20, kDstW), pick(-15, kDstH), 0, 0};
    const Rect dstRect{to.left, to.top, to.left + dw, to.top + dh};
    SCOPED_TRACE("round " + std::to_string(round));

    Bitmap dst;
    dst.Create(kDstW, kDstH);
    dst.FillRect({0, 0, kDstW, kDstH}, {30, 60, 90});
    SDL_FillRect(sdlDst, nullptr, 0x1E3C5A);
    SDL_Rect s{sx, sy, sw, sh}, d{dstRect.left, dstRect.top, dw, dh};
    if (stretchPicture) {
      dst.StretchPicture(dstRect, picture, from);
      ASSERT_EQ(SDL_BlitScaled(sdlPicture, &s, sdlDst, &d), 0);
    } else {
      dst.CopyRect(dstRect, src, from);
      ASSERT_EQ(SDL_BlitScaled(sdlSrc, &s, sdlDst, &d), 0);
    }
    for (int y = 0; y < kDstH; ++y) {
      for (int x = 0; x < kDstW; ++x) {
        const uint32_t want = static_cast<uint32_t*>(sdlDst->pixels)[y * sdlDst->pitch / 4 + x];
        ASSERT_EQ(dst.Pixel(x, y), want & 0xFFFFFF) << x << "," << y;
      }
    }
  }
  SDL_FreeSurface(sdlSrc);
  SDL_FreeSurface(sdlPicture);
  SDL_FreeSurface(sdlDst);
}

TEST(Bitmap, StretchedPictureBlendsAndKeepsTheTrimInPlace) {
  // A 4 x 4 picture whose only pixels are an opaque red 2 x 2 block in its bottom-right corner
  // with one transparent pixel, stretched to 8 x 8.
  const Picture p = MakePicture(2, 2, {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0x00000000}, 4, 4, 2, 2);
  Bitmap dst;
  dst.Create(8, 8);
  dst.FillRect({0, 0, 8, 8}, kBlue);
  dst.StretchPicture({0, 0, 8, 8}, p, {0, 0, 4, 4});
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool red = x >= 4 && y >= 4 && !(x >= 6 && y >= 6);
      EXPECT_EQ(dst.Pixel(x, y), red ? kRedRgb : 0x0000FFu) << x << "," << y;
    }
  }
}

// Replaying only the changed rectangles onto the earlier picture must give the whole new picture.
TEST(Bitmap, ChangedRectanglesCoverEveryChange) {
  Bitmap before, after, replay;
  for (Bitmap* b : {&before, &after, &replay}) b->Create(40, 30);
  const Picture p = SolidPicture(5, 5, 0x80FFFFFF);
  after.FillRect({0, 0, 40, 30}, {10, 20, 30});
  before.CopyRect({0, 0, 40, 30}, after, {0, 0, 40, 30});
  after.SetDirtyTracking(true);
  platform::SeedRandom(7);
  for (int i = 0; i < 40; ++i) {
    const int x = static_cast<int>(platform::Random(50)) - 10;
    const int y = static_cast<int>(platform::Random(40)) - 10;
    switch (i % 3) {
      case 0:
        after.FillRect({x, y, x + 3, y + 2}, {uint8_t(i * 5), 0, 0});
        break;
      case 1:
        after.DrawPicture(x, y, p);
        break;
      case 2:
        after.CopyRect({x, y, x + 6, y + 4}, before, {0, 0, 3, 2});
        break;
    }
  }
  ASSERT_GT(after.DirtyCount(), 0);
  replay.CopyRect({0, 0, 40, 30}, before, {0, 0, 40, 30});
  for (int i = 0; i < after.DirtyCount(); ++i)
    replay.CopyRect(after.Dirty(i), after, after.Dirty(i));
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) ASSERT_EQ(replay.Pixel(x, y), after.Pixel(x, y)) << x << y;
  }
}

// Close neighbours share one rectangle when their bounding box is no larger than the two
// together; distant ones stay apart.
TEST(Bitmap, OverlappingChangesMergeIntoTheirBoundingBox) {
  const struct {
    Rect a, b;
    int count;
    Rect first;
  } cases[] = {
      {{10, 10, 98, 114}, {17, 10, 105, 114}, 1, {10, 10, 105, 114}},  // a sprite moved 7 right
      {{10, 10, 98, 114}, {38, 75, 78, 115}, 1, {10, 10, 98, 115}},    // its shadow one row lower
      {{10, 10, 98, 114}, {20, 20, 30, 30}, 1, {10, 10, 98, 114}},     // inside
      {{0, 0, 10, 10}, {10, 0, 20, 10}, 1, {0, 0, 20, 10}},            // side by side
      {{0, 0, 10, 10}, {9, 9, 19, 19}, 2, {0, 0, 10, 10}},             // corners touch only
      {{0, 0, 10, 10}, {50, 0, 60, 10}, 2, {0, 0, 10, 10}},            // apart
  };
  for (const auto& c : cases) {
    Bitmap b;
    b.Create(200, 200);
    b.SetDirtyTracking(true);
    b.FillRect(c.a, kRed);
    b.FillRect(c.b, kBlue);
    ASSERT_EQ(b.DirtyCount(), c.count) << c.b.left << "," << c.b.top;
    const Rect& r = b.Dirty(0);
    EXPECT_EQ(r.left, c.first.left);
    EXPECT_EQ(r.top, c.first.top);
    EXPECT_EQ(r.right, c.first.right);
    EXPECT_EQ(r.bottom, c.first.bottom);
  }
}

TEST(Bitmap, TooManyChangesCollapseIntoTheirBoundingBox) {
  Bitmap b;
  b.Create(200, 200);
  b.SetDirtyTracking(true);
  for (int i = 0; i < Bitmap::kMaxDirty + 5; ++i)
    b.FillRect({i * 2, 10 + i, i * 2 + 1, 11 + i}, kRed);
  // The first overflow folds the list into one box; later changes are listed after it again.
  ASSERT_EQ(b.DirtyCount(), 5);
  const Rect& r = b.Dirty(0);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 10);
  EXPECT_EQ(r.right, Bitmap::kMaxDirty * 2 + 1);
  EXPECT_EQ(r.bottom, 11 + Bitmap::kMaxDirty);
  b.ClearDirty();
  b.FillRect({5, 5, 6, 6}, kRed);
  EXPECT_EQ(b.DirtyCount(), 1);
}

// Straight-alpha "over" on an opaque pixel, each channel rounded to nearest: the reference for
// every blending path.
uint32_t ReferenceOver(uint32_t argb, uint32_t rgb) {
  const double a = argb >> 24;
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const double s = (argb >> shift) & 0xFF, d = (rgb >> shift) & 0xFF;
    out |= uint32_t(std::lround((s * a + d * (255 - a)) / 255)) << shift;
  }
  return out;
}

// Random ARGB pixels in runs of clear, opaque and partly transparent ones, so that the blending
// meets whole groups of each kind as well as mixed ones.
std::vector<uint32_t> RandomArgb(std::mt19937& rng, size_t n) {
  std::vector<uint32_t> v;
  while (v.size() < n) {
    const uint32_t kind = rng() % 3;
    for (uint32_t run = 1 + rng() % 9; run > 0 && v.size() < n; --run) {
      const uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : 1 + rng() % 254;
      v.push_back(a << 24 | (rng() & 0xFFFFFF));
    }
  }
  return v;
}

// A bitmap of random colours, written pixel by pixel.
void FillRandom(Bitmap& b, std::mt19937& rng) {
  for (int y = 0; y < b.Height(); ++y) {
    for (int x = 0; x < b.Width(); ++x) {
      b.FillRect({x, y, x + 1, y + 1}, {uint8_t(rng()), uint8_t(rng()), uint8_t(rng())});
    }
  }
}

// Drawing trimmed pictures of random pixels at every kind of place, whole (DrawPicture) or a
// same-size part (StretchPicture), must give exactly the reference blend inside and change
// nothing outside.
TEST(Bitmap, PicturesBlendExactlyLikeTheReferenceWhereverTheyAreClipped) {
  std::mt19937 rng(2024);
  constexpr int kW = 40, kH = 30;
  struct Case {
    int w, h, offsetX, offsetY;  // held pixels and where they sit in a picture 6 larger each way
    int x, y;                    // where the picture's top-left goes
    platform::Rect part;         // for StretchPicture: the part drawn; empty: DrawPicture
  };
  const Case cases[] = {
      {17, 11, 2, 3, 5, 4, {}},
      {1, 1, 0, 0, 0, 0, {}},
      {4, 4, 0, 0, 36, 26, {}},
      {33, 20, 1, 1, -9, -5, {}},
      {13, 9, 3, 0, 30, 25, {}},
      {7, 5, 0, 2, -14, 10, {}},
      {40, 30, 0, 0, 0, 0, {}},
      {9, 30, 4, 4, 12, -20, {}},
      {25, 3, 0, 0, -30, 29, {}},
      {5, 5, 2, 2, 41, 3, {}},
      {6, 6, 0, 0, 3, -13, {}},
      {19, 14, 2, 1, 3, 2, {1, 2, 15, 12}},
      {22, 12, 3, 3, -7, 21, {0, 0, 28, 18}},
      {12, 12, 0, 0, 30, 3, {5, 4, 17, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("picture " + std::to_string(c.w) + "x" + std::to_string(c.h) + " at " +
                 std::to_string(c.x) + "," + std::to_string(c.y));
    const Picture p = MakePicture(c.w, c.h, RandomArgb(rng, size_t(c.w * c.h)), c.w + 6, c.h + 6,
                                  c.offsetX, c.offsetY);
    Bitmap dst;
    dst.Create(kW, kH);
    FillRandom(dst, rng);
    std::vector<uint32_t> before;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) before.push_back(dst.Pixel(x, y));
    const bool whole = c.part.Width() <= 0;
    const Rect part = whole ? Rect{0, 0, p.Width(), p.Height()} : c.part;
    if (whole) {
      dst.DrawPicture(c.x, c.y, p);
    } else {
      dst.StretchPicture({c.x, c.y, c.x + part.Width(), c.y + part.Height()}, p, part);
    }
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const int px = x - c.x + part.left, py = y - c.y + part.top;
        const bool covered =
            px >= part.left && px < part.right && py >= part.top && py < part.bottom;
        const uint32_t old = before[size_t(y * kW + x)];
        ASSERT_EQ(dst.Pixel(x, y), covered ? ReferenceOver(p.PixelArgb(px, py), old) : old)
            << x << "," << y << " over " << std::hex << p.PixelArgb(px, py);
      }
    }
  }
}

// The vector row loops give the same pixels as the portable ones, colours and coverage (which a
// key-colour draw reads), for every length and mix.
TEST(Bitmap, RowLoopsAgreeWithTheirPortableVersions) {
  namespace px = platform::pixels;
  std::mt19937 rng(99);
  const uint32_t key = 0x00FF00;
  for (int n = 0; n <= 37; ++n) {
    for (int round = 0; round < 20; ++round) {
      const std::vector<uint32_t> src = RandomArgb(rng, size_t(n) + 1);
      std::vector<uint32_t> keyed(src.begin(), src.end());
      for (uint32_t& k : keyed) {
        if (rng() % 2) k = (rng() % 2 ? 0xFF000000u : 0u) | key;  // the key with either top byte
      }
      std::vector<uint32_t> a(size_t(n) + 1), b;
      for (uint32_t& d : a) d = rng();
      b = a;
      // From the second element on: unaligned rows.
      px::BlendRow(src.data() + 1, a.data() + 1, n);
      px::BlendRowPortable(src.data() + 1, b.data() + 1, n);
      for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << n;
      px::KeyedRow(keyed.data(), a.data(), n, key);
      px::KeyedRowPortable(keyed.data(), b.data(), n, key);
      for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << n;
    }
  }
}

// A key-colour draw of random pixels copies exactly the pixels that are not the key colour,
// wherever it is clipped.
TEST(Bitmap, KeyColourDrawMatchesTheReferenceWhereverItIsClipped) {
  std::mt19937 rng(7);
  Bitmap overlay;
  overlay.Create(23, 13);
  for (int y = 0; y < 13; ++y) {
    for (int x = 0; x < 23; ++x) {
      const bool key = rng() % 3 != 0 || y == 4;  // mostly key, and one row wholly so
      const Color c =
          key ? platform::kPureGreen : Color{uint8_t(rng()), uint8_t(rng() | 1), uint8_t(rng())};
      overlay.FillRect({x, y, x + 1, y + 1}, c);
    }
  }
  overlay.DrawPicture(5, 7, SolidPicture(9, 2, 0xFF00FF00));  // key pixels written by a blend
  overlay.SetTransparentColor(platform::kPureGreen);
  overlay.SetTransparent(true);
  const struct {
    int x, y;
  } places[] = {{3, 2}, {-5, -3}, {20, 10}, {-22, 0}, {0, 20}, {30, 1}, {-23, 5}};
  for (const auto& place : places) {
    SCOPED_TRACE(std::to_string(place.x) + "," + std::to_string(place.y));
    Bitmap dst;
    dst.Create(31, 21);
    FillRandom(dst, rng);
    Bitmap before;
    before.Create(31, 21);
    before.CopyRect({0, 0, 31, 21}, dst, {0, 0, 31, 21});
    dst.Draw(place.x, place.y, overlay);
    for (int y = 0; y < 21; ++y) {
      for (int x = 0; x < 31; ++x) {
        const int ox = x - place.x, oy = y - place.y;
        const bool inside = ox >= 0 && ox < 23 && oy >= 0 && oy < 13;
        const uint32_t o = overlay.Pixel(ox, oy);
        const bool drawn = inside && o != 0x00FF00u;
        ASSERT_EQ(dst.Pixel(x, y), drawn ? o : before.Pixel(x, y)) << x << "," << y;
      }
    }
  }
}

// A layer painted on the key colour keeps the transparency of its pictures: a half-transparent
// pane drawn through the key (also through a copy of the layer, as the foreground pass makes)
// gives what the pane drawn straight onto the destination gives, once however often the layer
// comes back, and again over whatever is drawn there afterwards; opaque pixels are copied.
TEST(Bitmap, KeyedLayerKeepsItsPanesTransparentAndTintsOnce) {
  const Picture pane = SolidPicture(1, 1, 0x802060C0);
  Bitmap layer;
  layer.Create(2, 1);
  layer.FillRect({0, 0, 2, 1}, platform::kPureGreen);
  layer.DrawPicture(0, 0, pane);
  layer.DrawPicture(1, 0, SolidPicture(1, 1, 0xFFFF0000));
  Bitmap copy;
  copy.Create(2, 1);
  copy.CopyRect({0, 0, 2, 1}, layer, {0, 0, 2, 1});
  copy.SetTransparentColor(platform::kPureGreen);
  copy.SetTransparent(true);

  // What the pane gives over a colour when drawn straight onto it.
  auto straight = [&](Color under) {
    Bitmap b;
    b.Create(1, 1);
    b.FillRect({0, 0, 1, 1}, under);
    b.DrawPicture(0, 0, pane);
    return b.Pixel(0, 0);
  };
  auto near = [](uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
      if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 1) return false;
    }
    return true;
  };
  Bitmap scene;
  scene.Create(2, 1);
  scene.FillRect({0, 0, 2, 1}, Color{200, 150, 40});
  scene.Draw(0, 0, copy);
  const uint32_t tinted = scene.Pixel(0, 0);
  EXPECT_TRUE(near(tinted, straight({200, 150, 40}))) << std::hex << tinted;
  EXPECT_EQ(scene.Pixel(1, 0), kRedRgb);

  scene.Draw(0, 0, copy);  // a second box over the same place
  EXPECT_EQ(scene.Pixel(0, 0), tinted);

  scene.DrawPicture(0, 0, SolidPicture(1, 1, 0xFF0000FF));  // a character drawn there
  scene.Draw(0, 0, copy);
  EXPECT_TRUE(near(scene.Pixel(0, 0), straight(kBlue))) << std::hex << scene.Pixel(0, 0);
}

// A copy within one bitmap onto an overlapping place gives what a copy from an untouched
// duplicate gives, in every direction.
TEST(Bitmap, OverlappingCopyWithinOneBitmapReadsTheOldPixels) {
  std::mt19937 rng(3);
  const struct {
    int dx, dy;
  } moves[] = {{0, 2}, {0, -2}, {3, 0}, {-3, 0}, {2, 1}, {-1, -3}, {0, 0}};
  for (const auto& m : moves) {
    SCOPED_TRACE(std::to_string(m.dx) + "," + std::to_string(m.dy));
    Bitmap b, copy;
    b.Create(16, 12);
    FillRandom(b, rng);
    copy.Create(16, 12);
    copy.CopyRect({0, 0, 16, 12}, b, {0, 0, 16, 12});
    const Rect from{2, 3, 12, 10}, to{2 + m.dx, 3 + m.dy, 12 + m.dx, 10 + m.dy};
    b.CopyRect(to, b, from);
    Bitmap want;
    want.Create(16, 12);
    want.CopyRect({0, 0, 16, 12}, copy, {0, 0, 16, 12});
    want.CopyRect(to, copy, from);
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 16; ++x) ASSERT_EQ(b.Pixel(x, y), want.Pixel(x, y)) << x << "," << y;
  }
}

// A saved screenshot reads back, through the catalogue's own checks and decoder, to the same
// pixels.
TEST(Bitmap, SavedPngReadsBackToTheSamePixels) {
  Bitmap b;
  b.Create(37, 23);
  std::mt19937 rng(3);
  for (int i = 0; i < 60; ++i) {
    const int x = int(rng() % 37), y = int(rng() % 23);
    b.FillRect({x, y, x + int(rng() % 9), y + int(rng() % 5)},
               {uint8_t(rng()), uint8_t(rng()), uint8_t(rng())});
  }
  const std::string path = "platform_test_save.png";
  ASSERT_TRUE(b.SavePng(path));
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), {});
  std::remove(path.c_str());
  Picture read;
  std::string error;
  ASSERT_TRUE(platform::DecodePng(png.data(), png.size(), read, &error)) << error;
  ASSERT_EQ(read.Width(), 37);
  ASSERT_EQ(read.Height(), 23);
  for (int y = 0; y < 23; ++y) {
    for (int x = 0; x < 37; ++x) ASSERT_EQ(read.PixelArgb(x, y), 0xFF000000u | b.Pixel(x, y));
  }
  EXPECT_FALSE(b.SavePng("no/such/folder/x.png"));
}

// The chunk checksum: the standard check value, and every length and alignment around the sizes
// where the fast path takes over, in one go and in two pieces, against the bit-by-bit reference.
TEST(Crc32, MatchesTheBitwiseReferenceAtEveryLengthAndAlignment) {
  EXPECT_EQ(platform::Crc32(reinterpret_cast<const uint8_t*>("123456789"), 9), 0xCBF43926u);
  std::mt19937 rng(5);
  std::vector<uint8_t> data(2100);
  for (uint8_t& b : data) b = uint8_t(rng());
  for (size_t offset = 0; offset < 4; ++offset) {
    for (size_t n = 0; n + offset <= data.size(); n += n < 200 ? 1 : 97) {
      const uint8_t* p = data.data() + offset;
      const uint32_t want = testpic::Crc32(p, n);
      ASSERT_EQ(platform::Crc32(p, n), want) << n << " bytes at " << offset;
      const size_t split = n * 2 / 3;
      ASSERT_EQ(platform::Crc32(p + split, n - split, platform::Crc32(p, split)), want) << n;
    }
  }
}

TEST(Random, StaysInRangeAndReplaysPerSeed) {
  EXPECT_EQ(platform::Random(0), 0u);
  // PCG32's published first output for seed 42, sequence 54: the generator is the same everywhere.
  platform::SeedRandom(42);
  EXPECT_EQ(platform::Random(0xFFFFFFFFu), 0xa15c02b7u);
  for (uint32_t n : {1u, 2u, 3u, 7u, 999u, 0x80000001u}) {
    for (int i = 0; i < 2000; ++i) ASSERT_LT(platform::Random(n), n);
  }
  auto draw = [](uint64_t seed) {
    platform::SeedRandom(seed);
    std::vector<uint32_t> v;
    for (int i = 0; i < 50; ++i) v.push_back(platform::Random(1000));
    return v;
  };
  EXPECT_EQ(draw(5), draw(5));
  EXPECT_NE(draw(5), draw(6));
  platform::SeedRandom(1);
  int counts[3] = {};
  for (int i = 0; i < 30000; ++i) ++counts[platform::Random(3)];
  for (int c : counts) EXPECT_NEAR(c, 10000, 400);
}

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::headless::Reset(); }
  void TearDown() override { platform::headless::Reset(); }
};

TEST_F(TimerTest, DeadlinesFollowTheRules) {
  using platform::headless::Now;
  using platform::headless::RunUntil;
  std::vector<uint64_t> fired;
  platform::Timer t(45, [&] { fired.push_back(Now()); });
  EXPECT_EQ(platform::EarliestTimer(), nullptr);
  t.SetEnabled(true);
  RunUntil(20);
  t.SetEnabled(true);  // already running: nothing changes
  RunUntil(140);
  EXPECT_EQ(fired, (std::vector<uint64_t>{45, 90, 135}));
  RunUntil(150);
  t.SetEnabled(false);
  t.SetEnabled(true);  // restarts the interval from now
  EXPECT_EQ(t.Due(), 195u);
  RunUntil(195);
  EXPECT_EQ(fired.back(), 195u);

  // Fired late: within one interval the deadline stays on its grid; beyond, it re-bases on now.
  fired.clear();
  t.Fire(260);  // due 240, 20 late
  EXPECT_EQ(t.Due(), 285u);
  t.Fire(400);  // due 285, 115 late: fires once
  EXPECT_EQ(t.Due(), 445u);
  EXPECT_EQ(fired.size(), 2u);
  t.Fire(440);  // not yet due
  EXPECT_EQ(fired.size(), 2u);
  t.SetEnabled(false);
  t.Fire(500);
  EXPECT_EQ(fired.size(), 2u);
}

TEST_F(TimerTest, EarliestTimerIgnoresDisabledOnes) {
  platform::Timer slow(950, [] {}), fast(15, [] {}), off(1, [] {});
  slow.SetEnabled(true);
  EXPECT_EQ(platform::EarliestTimer(), &slow);
  fast.SetEnabled(true);
  EXPECT_EQ(platform::EarliestTimer(), &fast);
  fast.SetEnabled(false);
  EXPECT_EQ(platform::EarliestTimer(), &slow);
}

// A form that writes down what happens to it.
struct RecordingForm : platform::FormHandlers {
  std::vector<std::string> log;
  platform::Timer tick{45, [this] {
                         log.push_back("tick@" + std::to_string(platform::NowMs()));
                         if (throwOnTick)
                           throw std::runtime_error("no picture named title_floor_9");
                       }};
  bool throwOnCreate = false;
  bool throwOnTick = false;
  void FormCreate() override {
    log.push_back("create");
    if (throwOnCreate) throw std::runtime_error("no picture named title_start_0");
  }
  void FormActivate() override {
    log.push_back("activate");
    tick.SetEnabled(true);
  }
  void FormKeyDown(int key) override {
    log.push_back("key" + std::to_string(key) + "@" + std::to_string(platform::NowMs()));
  }
  void FrontScreenMouseDown(int b, int x, int y) override {
    log.push_back("click" + std::to_string(b) + "," + std::to_string(x) + "," + std::to_string(y));
  }
  void FormClose() override {
    log.push_back("close");
    tick.SetEnabled(false);
    platform::Terminate();
  }
};

TEST_F(TimerTest, HeadlessRunDeliversInputBeforeTimersDueAtTheSameTime) {
  namespace hl = platform::headless;
  RecordingForm form;
  form.throwOnCreate = true;
  int handlers = 0;
  hl::Observers observers;
  observers.afterHandler = [&] { ++handlers; };
  hl::SetObservers(observers);
  hl::Start(form);
  // An error in a handler ends that handler only and is reported; start-up goes on.
  EXPECT_EQ(hl::MessageBoxes(), (std::vector<std::string>{"no picture named title_start_0"}));
  hl::Post({90, hl::InputEvent::Kind::kKey, 38});
  hl::Post({50, hl::InputEvent::Kind::kClick, 0, 10, 20, 1});
  hl::Post({100, hl::InputEvent::Kind::kClose});
  EXPECT_FALSE(hl::RunUntil(1000));
  EXPECT_TRUE(hl::Terminated());
  EXPECT_EQ(hl::Now(), 100u);
  EXPECT_EQ(form.log, (std::vector<std::string>{"create", "activate", "tick@45", "click1,10,20",
                                                "key38@90", "tick@90", "close"}));
  EXPECT_EQ(handlers, 7);
}

// A timer's error would come back at every tick: the first one is shown once and ends the
// application with a failure, where an error in an event handler ends that handler only.
TEST_F(TimerTest, AnErrorInATimerHandlerIsShownOnceAndEndsTheApplication) {
  namespace hl = platform::headless;
  RecordingForm form;
  form.throwOnTick = true;
  hl::Start(form);
  EXPECT_FALSE(hl::RunUntil(1000));
  EXPECT_TRUE(hl::Failed());
  EXPECT_EQ(hl::Now(), 45u);
  EXPECT_EQ(form.log, (std::vector<std::string>{"create", "activate", "tick@45"}));
  EXPECT_EQ(hl::MessageBoxes(), (std::vector<std::string>{"no picture named title_floor_9"}));

  form.tick.SetEnabled(false);

  // The application's exit status says so; a new run starts without the failure.
  for (const bool throwing : {true, false}) {
    hl::Reset();
    hl::SetRunLimit(500);
    RecordingForm run;
    run.throwOnTick = throwing;
    EXPECT_EQ(platform::RunApplication(run), throwing ? 1 : 0);
    EXPECT_EQ(hl::MessageBoxes().size(), throwing ? 1u : 0u);
    run.tick.SetEnabled(false);
  }
}

TEST(Labels, RenderPlainCyrillicGlyphs) {
  platform::Label label({{255, 0, 0}, 20, true, false});
  label.SetPosition(2, 3);
  auto render = [&](const std::string& caption) {
    label.SetCaption(caption);
    Bitmap b;
    b.Create(300, 40);
    label.RenderOnto(b);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 300; ++x) pixels.push_back(b.Pixel(x, y));
    }
    return pixels;
  };
  const auto zhe = render("Ж");
  const auto sha = render("Ш");
  EXPECT_NE(zhe, sha);  // real glyphs, not one replacement box
  const auto text = render("В UpdateKillTable вызвана");
  std::set<uint32_t> colours(text.begin(), text.end());
  EXPECT_EQ(colours, (std::set<uint32_t>{0u, kRedRgb}));  // no antialiasing
  const Rect r = label.Bounds();
  EXPECT_EQ(r.left, 2);
  EXPECT_GT(r.Width(), 150);
  EXPECT_GE(r.Height(), 20);
  EXPECT_LT(r.Height(), 30);
}

TEST(Labels, WrapInsideTheirFixedSize) {
  platform::Label label({{255, 255, 255}, 20, false, true});
  label.SetPosition(0, 0);
  label.SetSize(200, 300);
  label.SetCaption("; В UpdateKillTable вызвана обработка gTotalKill >= 1000! ; second message");
  Bitmap b;
  b.Create(400, 400);
  label.RenderOnto(b);
  int right = 0, bottom = 0;
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 400; ++x) {
      if (b.Pixel(x, y)) {
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
    }
  }
  EXPECT_LT(right, 200);
  EXPECT_GT(bottom, 60);  // several lines
  EXPECT_LT(bottom, 300);
}

TEST(Labels, ChangeCountsOnlyRealChanges) {
  platform::Label label({});
  const uint32_t start = label.Revision();
  label.SetCaption("Ver. 0.9");
  label.SetCaption("Ver. 0.9");
  label.SetVisible(false);
  EXPECT_EQ(label.Revision(), start + 1);
  label.SetVisible(true);
  label.SetPosition(5, 5);
  EXPECT_EQ(label.Revision(), start + 3);
}

TEST_F(TimerTest, ComposedScreenShowsOnlyVisibleLabels) {
  platform::SetClientSize(200, 100);
  platform::Label shown({}), hidden({});
  for (platform::Label* l : {&shown, &hidden}) {
    l->SetCaption("Load.");
    platform::RegisterLabel(l);
  }
  shown.SetPosition(0, 0);
  hidden.SetPosition(100, 50);
  shown.SetVisible(true);
  Bitmap out;
  platform::headless::ComposeScreen(out);
  ASSERT_EQ(out.Width(), 200);
  auto lit = [&](int x0, int y0) {
    for (int y = y0; y < y0 + 30; ++y) {
      for (int x = x0; x < x0 + 60; ++x) {
        if (out.Pixel(x, y)) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(lit(0, 0));
  EXPECT_FALSE(lit(100, 50));
  EXPECT_EQ(platform::ScreenImage().Pixel(5, 10), 0u);  // the screen image itself stays clean
}

TEST(Keys, MapToVirtualKeyCodes) {
  const struct {
    int scancode, vk;
  } cases[] = {{SDL_SCANCODE_LEFT, 37},   {SDL_SCANCODE_UP, 38},
               {SDL_SCANCODE_RIGHT, 39},  {SDL_SCANCODE_DOWN, 40},
               {SDL_SCANCODE_W, 87},      {SDL_SCANCODE_A, 65},
               {SDL_SCANCODE_S, 83},      {SDL_SCANCODE_D, 68},
               {SDL_SCANCODE_Z, 90},      {SDL_SCANCODE_0, 48},
               {SDL_SCANCODE_9, 57},      {SDL_SCANCODE_SPACE, 32},
               {SDL_SCANCODE_RETURN, 13}, {SDL_SCANCODE_ESCAPE, 27},
               {SDL_SCANCODE_F1, 112},    {SDL_SCANCODE_CAPSLOCK, platform::key::kUnknown}};
  for (const auto& c : cases)
    EXPECT_EQ(platform::VirtualKeyFromScancode(c.scancode), c.vk) << c.scancode;
}

class RecordFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("marvolek_platform_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  std::filesystem::path dir_;
};

TEST_F(RecordFileTest, WritesWordsInPlaceAndKeepsTheRest) {
  const std::string path = Path("Marvolek.ini");
  {
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < 100; ++i) out.put(static_cast<char>(i));
  }
  EXPECT_TRUE(platform::FileUsable(path));
  platform::WordFile f;
  ASSERT_TRUE(f.Open(path));
  ASSERT_TRUE(f.WriteWord(537));
  ASSERT_TRUE(f.WriteWord(0xABCD));
  f.Close();
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 100u);
  EXPECT_EQ(bytes[0], 0x19);
  EXPECT_EQ(bytes[1], 0x02);
  EXPECT_EQ(bytes[2], 0xCD);
  EXPECT_EQ(bytes[3], 0xAB);
  for (int i = 4; i < 100; ++i) ASSERT_EQ(bytes[static_cast<size_t>(i)], i);

  ASSERT_TRUE(f.Open(path));
  uint16_t w = 0;
  ASSERT_TRUE(f.ReadWord(w));
  EXPECT_EQ(w, 537);
}

TEST_F(RecordFileTest, ReadingStopsAtTheEnd) {
  const std::string path = Path("short.ini");
  std::ofstream(path, std::ios::binary).write("\x78\x00\x01", 3);
  platform::WordFile f;
  ASSERT_TRUE(f.Open(path));
  uint16_t w = 0;
  EXPECT_TRUE(f.ReadWord(w));
  EXPECT_EQ(w, 120);
  EXPECT_FALSE(f.ReadWord(w));  // a lone byte is no word
}

TEST_F(RecordFileTest, UnusableFilesAreRefusedAndNeverCreated) {
  const std::string missing = Path("Marvolek.ini");
  EXPECT_FALSE(platform::FileUsable(missing));
  platform::WordFile f;
  EXPECT_FALSE(f.Open(missing));
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_FALSE(f.WriteWord(1));

  EXPECT_FALSE(platform::FileUsable(dir_.string()));  // a folder
  EXPECT_FALSE(f.Open(dir_.string()));

  const std::string readOnly = Path("readonly.ini");
  std::ofstream(readOnly) << "xx";
  ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
  EXPECT_FALSE(platform::FileUsable(readOnly));

  const std::string dangling = Path("dangling.ini");
  std::filesystem::create_symlink(Path("nowhere"), dangling);
  EXPECT_FALSE(platform::FileUsable(dangling));
  EXPECT_FALSE(f.Open(dangling));
  EXPECT_FALSE(std::filesystem::exists(Path("nowhere")));
}

}  // namespace
