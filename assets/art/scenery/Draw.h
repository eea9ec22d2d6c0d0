// Small drawing helpers shared by the scenery pictures: colour arithmetic, deterministic noise,
// outlined cartoon shapes, direct pixel access and lettering with the embedded bold face.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string_view>

#include "assets/art/Palette.h"

namespace scenery {

// ---- colour ----
Rgb Mix(Rgb a, Rgb b, double t);
inline Rgb Lighter(Rgb c, double t) { return Mix(c, Rgb{1, 1, 1}, t); }
inline Rgb Darker(Rgb c, double t) { return Mix(c, Rgb{0, 0, 0}, t); }

// A material: light, base and shade tones (light comes from the top-left).
struct Tone {
  Rgb light, base, shade;
};

// ---- deterministic randomness ----
uint32_t Hash(uint32_t a, uint32_t b = 0, uint32_t c = 0);
double Hash01(uint32_t a, uint32_t b = 0, uint32_t c = 0);
// Smooth value noise in [0, 1) on a unit lattice that repeats every `periodX` units in x and
// `periodY` units in y.
double Noise(double x, double y, int periodX, int periodY, uint32_t seed);

class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed * 0x9e3779b97f4a7c15ull + 0x632be59bd9b4e019ull) {}
  double Next();  // [0, 1)
  double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }
  int Int(int n) { return int(Next() * n); }

 private:
  uint64_t state_;
};

// ---- paths ----
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);

// ---- painting ----
void Source(cairo_t* cr, Rgb c, double alpha = 1.0);
// Vertical or horizontal two-stop gradient as the source.
void VGradient(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom);
void HGradient(cairo_t* cr, double x0, Rgb left, double x1, Rgb right);
// A linear gradient along the light direction (top-left light to bottom-right shade) over a box.
void LitGradient(cairo_t* cr, double x, double y, double w, double h, const Tone& t);
// Fills the current path with the current source, then strokes it with the outline colour and
// clears the path.
void FillAndOutline(cairo_t* cr, double width = 1.0);
// Fills the current path with `c`, outlines it and clears the path.
void Shape(cairo_t* cr, Rgb c, double width = 1.0);
// Fills the current path with a lit gradient over its extents, outlines it and clears the path.
void LitShape(cairo_t* cr, const Tone& t, double width = 1.0);
// Strokes a line from (x0, y0) to (x1, y1).
void Line(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double width = 1.0,
          double alpha = 1.0);
// A soft ground shadow: the current path filled with the shadow colour, offset down-right.
void DropShadow(cairo_t* cr, double dx, double dy, double alpha);

// ---- pixels ----
// Direct access to the premultiplied ARGB32 target of `cr`; flushes on creation, marks the
// surface dirty when destroyed.
class Pixels {
 public:
  explicit Pixels(cairo_t* cr);
  ~Pixels();
  Pixels(const Pixels&) = delete;
  Pixels& operator=(const Pixels&) = delete;
  int Width() const { return w_; }
  int Height() const { return h_; }
  void Set(int x, int y, Rgb c, double alpha = 1.0);
  uint32_t Get(int x, int y) const { return row(y)[x]; }
  void Put(int x, int y, uint32_t argb) { row(y)[x] = argb; }

 private:
  uint32_t* row(int y) const { return reinterpret_cast<uint32_t*>(data_ + y * stride_); }
  cairo_surface_t* surface_;
  unsigned char* data_;
  int w_, h_, stride_;
};

// ---- lettering (Liberation Sans Bold and Serif Bold, read through FreeType, no hinting) ----
struct Ink {
  double x, y, w, h;  // ink box of the text relative to its origin on the baseline
};
// Sets the bold face on `cr` at `sizeX` x `sizeY` pixels per em.
void BoldFont(cairo_t* cr, double sizeX, double sizeY);
// Sets the bold serif face (the counters' engraved lettering) the same way.
void SerifFont(cairo_t* cr, double sizeX, double sizeY);
Ink TextInk(cairo_t* cr, std::string_view text);
// Appends the outline of `text` to the current path with its baseline origin at (x, y).
void TextPath(cairo_t* cr, std::string_view text, double x, double y);
// Sizes `text` so that its capitals are `capHeight` tall, its letters `condensed` times their
// width, and it is at most `maxWidth` wide (narrowing the letters further if needed), and appends
// it with its ink centred on cx and its capitals on cy.
void FitTextPath(cairo_t* cr, std::string_view text, double cx, double cy, double capHeight,
                 double maxWidth, double condensed = 1);

double Smoothstep(double e0, double e1, double x);
double Clamp01(double v);

}  // namespace scenery
