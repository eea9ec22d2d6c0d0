// Field views, the mapping between window and field pixels, and the scaling row loops.
#include "platform/sdl/Scaling.h"

#include <algorithm>
#include <cstring>

#include "platform/Backend.h"

namespace platform {
namespace {

// The field scaled down to fit a smaller area, proportions kept (sizes truncated).
WindowSize ShrunkToFit(int fieldWidth, int fieldHeight, int areaWidth, int areaHeight) {
  // Comparing cross products decides, without floating point, which side of the area binds. For a
  // 320 x 200 field in 300 x 300: 60000 <= 96000, so the width binds and the result is 300 x 187
  // (60000 / 320, truncated).
  const int64_t byWidth = int64_t(areaWidth) * fieldHeight;
  const int64_t byHeight = int64_t(areaHeight) * fieldWidth;
  if (byWidth <= byHeight) return {areaWidth, int(byWidth / fieldWidth)};
  return {int(byHeight / fieldHeight), areaHeight};
}

uint32_t Mix(uint32_t a, uint32_t b, uint32_t weight) {  // weight of b, 0..256
  // Red and blue share one multiply, with green in its own lane. Each channel times at most 256
  // stays inside its 32-bit lane, and the masks drop what spilled below after the shift. Weight 0
  // returns a, 256 returns b, and alpha is always set opaque.
  const uint32_t rb = ((a & 0xFF00FFu) * (256 - weight) + (b & 0xFF00FFu) * weight) >> 8;
  const uint32_t g = ((a & 0x00FF00u) * (256 - weight) + (b & 0x00FF00u) * weight) >> 8;
  return (rb & 0xFF00FFu) | (g & 0x00FF00u) | 0xFF000000u;
}

}  // namespace

int LargestWholeFactor(int width, int height, int areaWidth, int areaHeight) {
  if (width <= 0 || height <= 0 || areaWidth <= 0 || areaHeight <= 0) return 0;
  // A 320 x 200 field in 1920 x 1080 gives min(6, 5) = 5.
  return std::min(areaWidth / width, areaHeight / height);
}

FieldView FitField(int fieldWidth, int fieldHeight, int windowWidth, int windowHeight) {
  FieldView view{fieldWidth, fieldHeight, windowWidth, windowHeight, 1, {}};
  view.factor = LargestWholeFactor(fieldWidth, fieldHeight, windowWidth, windowHeight);
  WindowSize shown{fieldWidth * view.factor, fieldHeight * view.factor};
  // With any size zero or negative, shown stays 0 x 0, so `shown` is an empty rectangle at the
  // window's centre.
  if (view.factor == 0 && fieldWidth > 0 && fieldHeight > 0 && windowWidth > 0 &&
      windowHeight > 0) {
    shown = ShrunkToFit(fieldWidth, fieldHeight, windowWidth, windowHeight);
  }
  // Truncation puts an odd leftover pixel on the right or bottom side. A shown width of 1600 in
  // 1920 gives left 160.
  const int left = (windowWidth - shown.width) / 2, top = (windowHeight - shown.height) / 2;
  view.shown = {left, top, left + shown.width, top + shown.height};
  return view;
}

WindowSize WindowSizeFor(int fieldWidth, int fieldHeight, int areaWidth, int areaHeight, int forced,
                         std::string* note) {
  int factor = LargestWholeFactor(fieldWidth, fieldHeight, areaWidth, areaHeight);
  // A forced factor is used only when it fits; otherwise the largest fitting factor stands.
  if (forced > 0 && forced <= factor) factor = forced;
  if (forced > factor && note) {
    *note = "scale " + std::to_string(forced) + " does not fit the screen; " +
            (factor > 0 ? "using " + std::to_string(factor)
                        : std::string("the field is scaled down to fit"));
  }
  if (factor > 0) return {fieldWidth * factor, fieldHeight * factor};
  // The area is clamped to at least 1 x 1, so the shrunk size is never computed from a zero or
  // negative area.
  return ShrunkToFit(fieldWidth, fieldHeight, std::max(areaWidth, 1), std::max(areaHeight, 1));
}

int ParseScaleFactor(const char* text) {
  if (!text || !*text) return 0;
  int value = 0;
  for (const char* p = text; *p; ++p) {
    // Checking the bound before each multiply keeps the value from overflowing on long digit
    // strings. Any sign, space or other character rejects the whole text, while leading zeros
    // pass: "016" gives 16.
    if (*p < '0' || *p > '9' || value > kMaxForcedFactor) return 0;
    value = value * 10 + (*p - '0');
  }
  // "123" parses fully to 123 and is then rejected as above kMaxForcedFactor.
  return value >= 1 && value <= kMaxForcedFactor ? value : 0;
}

bool WindowToField(const FieldView& view, int x, int y, int& fieldX, int& fieldY) {
  const Rect& s = view.shown;
  // The shown rectangle is half-open: right and bottom are outside it.
  if (x < s.left || y < s.top || x >= s.right || y >= s.bottom) return false;
  if (view.factor > 0) {
    // With factor 3, a pixel 7 past the left edge is field column 2.
    fieldX = (x - s.left) / view.factor;
    fieldY = (y - s.top) / view.factor;
  } else {
    // 64-bit products keep large windows from overflowing before the division.
    fieldX = int(int64_t(x - s.left) * view.fieldWidth / s.Width());
    fieldY = int(int64_t(y - s.top) * view.fieldHeight / s.Height());
  }
  return fieldX >= 0 && fieldY >= 0 && fieldX < view.fieldWidth && fieldY < view.fieldHeight;
}

Rect FieldToWindow(const FieldView& view, const Rect& fieldRect) {
  const Rect& s = view.shown;
  // Parts of the rectangle outside the field are dropped first, so a rectangle wholly outside
  // gives an empty result.
  const Rect r = Intersect(fieldRect, {0, 0, view.fieldWidth, view.fieldHeight});
  if (IsEmpty(r)) return {};
  if (view.factor > 0) {
    const int f = view.factor;
    return {s.left + r.left * f, s.top + r.top * f, s.left + r.right * f, s.top + r.bottom * f};
  }
  // A window pixel blends the two field pixels around its centre: widen by one field pixel on
  // each side, and round outwards.
  auto low = [](int a, int span, int field) {
    // Example with a 320-wide field shown 240 wide: a left edge of 10 gives 9 * 240 / 320 = 6.
    return int(int64_t(std::max(a - 1, 0)) * span / field);
  };
  auto high = [](int a, int span, int field) {
    // With the same sizes, a right edge of 20 gives ceil(21 * 240 / 320) + 1 = 17. The extra pixel
    // covers window pixels whose second tap is the field's last column.
    return int((int64_t(a + 1) * span + field - 1) / field) + 1;
  };
  const Rect w{s.left + low(r.left, s.Width(), view.fieldWidth),
               s.top + low(r.top, s.Height(), view.fieldHeight),
               s.left + high(r.right, s.Width(), view.fieldWidth),
               s.top + high(r.bottom, s.Height(), view.fieldHeight)};
  // The widening can step past the shown area, so the result is clipped back to it.
  return Intersect(w, s);
}

void FieldScaler::SetView(const FieldView& view) {
  view_ = view;
  columns_.clear();
  rows_.clear();
  // The whole-factor case samples no tables, so they stay empty.
  if (view.factor > 0) return;
  auto taps = [](int field, int shown, std::vector<Tap>& out) {
    out.resize(size_t(std::max(shown, 0)));
    for (int d = 0; d < shown; ++d) {
      // The window pixel's centre in field pixels, in 1/256: (d + 0.5) * field / shown - 0.5.
      int64_t u = (int64_t(2 * d + 1) * field * 256) / (2 * int64_t(shown)) - 128;
      u = std::max<int64_t>(u, 0);
      Tap t{int(u >> 8), uint32_t(u & 255)};
      // At or past the last field pixel the tap is pinned there with weight 0, so the neighbour
      // read never leaves the field.
      if (t.first >= field - 1) t = {field - 1, 0};
      out[size_t(d)] = t;
    }
  };
  taps(view.fieldWidth, view.shown.Width(), columns_);
  taps(view.fieldHeight, view.shown.Height(), rows_);
}

void FieldScaler::Scale(const PixelRows& field, const Rect& fieldRect,
                        const PixelRows& window) const {
  const Rect r = Intersect(fieldRect, {0, 0, view_.fieldWidth, view_.fieldHeight});
  if (IsEmpty(r)) return;
  const Rect& s = view_.shown;
  const int f = view_.factor;
  if (f > 0) {
    const size_t rowBytes = size_t(r.Width()) * size_t(f) * sizeof(uint32_t);
    for (int y = r.top; y < r.bottom; ++y) {
      const uint32_t* from = field.Row(y) + r.left;
      const int top = s.top + y * f;
      uint32_t* to = window.Row(top) + s.left + r.left * f;
      if (f == 1) {
        std::memcpy(to, from, rowBytes);
        continue;
      }
      // Each field pixel is written f times across one window row; that row is then copied to the
      // f - 1 rows below it. With f = 3, row top is filled and copied to top + 1 and top + 2.
      for (int x = 0; x < r.Width(); ++x) {
        const uint32_t v = from[x];
        for (int k = 0; k < f; ++k) *to++ = v;
      }
      const uint32_t* first = window.Row(top) + s.left + r.left * f;
      for (int k = 1; k < f; ++k)
        std::memcpy(window.Row(top + k) + s.left + r.left * f, first, rowBytes);
    }
    return;
  }
  // Smooth sampling reads field pixels just outside `r`, so `field` must hold the whole image, not
  // only the changed rectangle.
  const Rect w = FieldToWindow(view_, r);
  for (int wy = w.top; wy < w.bottom; ++wy) {
    // `w` lies inside `shown`, so indexes relative to the shown origin stay within the tables.
    const Tap& ty = rows_[size_t(wy - s.top)];
    const uint32_t* upper = field.Row(ty.first);
    // On the last row the lower neighbour is the row itself.
    const uint32_t* lower = field.Row(std::min(ty.first + 1, view_.fieldHeight - 1));
    uint32_t* to = window.Row(wy);
    for (int wx = w.left; wx < w.right; ++wx) {
      const Tap& tx = columns_[size_t(wx - s.left)];
      const int next = std::min(tx.first + 1, view_.fieldWidth - 1);
      // Bilinear sampling: each of the two field rows is mixed horizontally, then the two results
      // are mixed vertically by the row weight.
      to[wx] = Mix(Mix(upper[tx.first], upper[next], tx.weight),
                   Mix(lower[tx.first], lower[next], tx.weight), ty.weight);
    }
  }
}

}  // namespace platform
