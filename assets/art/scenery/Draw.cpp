/*
 * Implements the shared drawing helpers: colour mixing, integer hashing used for periodic value
 * noise and a 64-bit number sequence, cairo path and paint helpers, a scoped view of an image
 * surface's pixels, and lettering from FreeType faces loaded once. The paint helpers build on each
 * other: Shape and LitShape set a source and hand the current path to FillAndOutline, which fills
 * and strokes it and leaves no path. A Pixels view should live only between cairo drawing calls,
 * since it flushes the surface when made and marks it dirty when destroyed. The lettering
 * functions take one mutex around face loading, face setting and text measuring.
 */
#include "assets/art/scenery/Draw.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <mutex>
#include <stdexcept>
#include <string>

#ifndef MARVOLEK_BOLD_FONT
// Build flags may define these paths; each face is read from its path on first use, and an
// unreadable file throws.
#define MARVOLEK_BOLD_FONT "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"
#endif
#ifndef MARVOLEK_SERIF_FONT
#define MARVOLEK_SERIF_FONT "/usr/share/fonts/truetype/liberation/LiberationSerif-Bold.ttf"
#endif

namespace scenery {

// t is not clamped, so values outside 0..1 extrapolate; red 0.2 mixed with 0.6 at t = 0.5 gives
// 0.4.
Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

uint32_t Hash(uint32_t a, uint32_t b, uint32_t c) {
  // Each input gets its own multiplier, so swapping arguments changes the hash; the shift-multiply
  // rounds then spread every input bit over the result.
  uint32_t h = a * 0x9e3779b1u ^ (b + 0x7f4a7c15u) * 0x85ebca6bu ^ (c + 0x165667b1u) * 0xc2b2ae35u;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

// Dividing by 2^32 keeps the result in [0, 1): it never reaches 1.
double Hash01(uint32_t a, uint32_t b, uint32_t c) { return Hash(a, b, c) / 4294967296.0; }

double Noise(double x, double y, int periodX, int periodY, uint32_t seed) {
  double fx = std::floor(x), fy = std::floor(y);
  int ix = int(fx), iy = int(fy);
  double tx = x - fx, ty = y - fy;
  // Smoothstep fade so the slope is zero at lattice points: 0.25 becomes 0.15625 and 0.5 stays
  // 0.5.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  auto at = [&](int i, int j) {
    // The double modulo wraps negative cells: i = -1 with period 20 gives 19. Periods must be
    // positive.
    int px = ((i % periodX) + periodX) % periodX, py = ((j % periodY) + periodY) % periodY;
    return Hash01(uint32_t(px), uint32_t(py), seed);
  };
  double a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
  // Bilinear blend of the four corner values, rows first along x, then between rows along y.
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double Random::Next() {
  state_ += 0x9e3779b97f4a7c15ull;
  uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  // The top 53 bits over 2^53 give a double in [0, 1).
  return double(z >> 11) / 9007199254740992.0;
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Caps the radius at half the shorter side so the corner arcs meet; w 10, h 4, r 3 gives r 2.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // A unit circle under this scale becomes the ellipse; restoring afterwards keeps later line
  // widths unscaled, while the path itself survives the restore.
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void Source(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

static void SetLinear(cairo_t* cr, double x0, double y0, Rgb a, double x1, double y1, Rgb b) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
  cairo_set_source(cr, p);
  // The context holds its own reference to the pattern, so releasing ours here is fine.
  cairo_pattern_destroy(p);
}

void VGradient(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom) {
  SetLinear(cr, 0, y0, top, 0, y1, bottom);
}

void HGradient(cairo_t* cr, double x0, Rgb left, double x1, Rgb right) {
  SetLinear(cr, x0, 0, left, x1, 0, right);
}

void LitGradient(cairo_t* cr, double x, double y, double w, double h, const Tone& t) {
  // The axis ends 60 % across and at the bottom, tilting the light; base sits at 45 % of the way.
  cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x + w * 0.6, y + h);
  cairo_pattern_add_color_stop_rgb(p, 0, t.light.r, t.light.g, t.light.b);
  cairo_pattern_add_color_stop_rgb(p, 0.45, t.base.r, t.base.g, t.base.b);
  cairo_pattern_add_color_stop_rgb(p, 1, t.shade.r, t.shade.g, t.shade.b);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

void FillAndOutline(cairo_t* cr, double width) {
  // Preserving the path lets the same outline be stroked; the stroke then clears it.
  cairo_fill_preserve(cr);
  Source(cr, palette::kOutline);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void Shape(cairo_t* cr, Rgb c, double width) {
  Source(cr, c);
  FillAndOutline(cr, width);
}

void LitShape(cairo_t* cr, const Tone& t, double width) {
  double x0, y0, x1, y1;
  // Extents are in user space; LitGradient spans exactly the path's box.
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  LitGradient(cr, x0, y0, x1 - x0, y1 - y0, t);
  FillAndOutline(cr, width);
}

void Line(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double width,
          double alpha) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  Source(cr, c, alpha);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // Restores cairo's default butt cap so later strokes keep square ends.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void DropShadow(cairo_t* cr, double dx, double dy, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, dx, dy);
  Source(cr, palette::kShadow, alpha);
  cairo_fill_preserve(cr);
  cairo_restore(cr);
  // The path is dropped, so callers rebuild the shape before painting it.
  cairo_new_path(cr);
}

Pixels::Pixels(cairo_t* cr) : surface_(cairo_get_target(cr)) {
  // Pending drawing must reach memory before the bytes are read or written.
  cairo_surface_flush(surface_);
  data_ = cairo_image_surface_get_data(surface_);
  w_ = cairo_image_surface_get_width(surface_);
  h_ = cairo_image_surface_get_height(surface_);
  stride_ = cairo_image_surface_get_stride(surface_);
}

// Tells cairo the memory changed behind it so later drawing rereads it.
Pixels::~Pixels() { cairo_surface_mark_dirty(surface_); }

void Pixels::Set(int x, int y, Rgb c, double alpha) {
  // Points outside the surface are ignored.
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  auto q = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  uint32_t a = q(alpha);
  // Stored premultiplied and overwriting, not blending: red 1 at alpha 0.5 gives alpha 128 and red
  // 128.
  row(y)[x] = a << 24 | q(c.r * alpha) << 16 | q(c.g * alpha) << 8 | q(c.b * alpha);
}

// ---- lettering ----

namespace {
std::mutex gFontMutex;

cairo_font_face_t* LoadFace(const char* path) {
  FT_Library library;
  FT_Face ft;
  if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, path, 0, &ft) != 0)
    throw std::runtime_error(std::string("cannot load the lettering face ") + path);
  // Both stay alive for the whole run of the generator, like the face made from them.
  return cairo_ft_font_face_create_for_ft_face(ft, FT_LOAD_NO_HINTING);
}

cairo_font_face_t* BoldFace() {
  // Loaded on the first call only; later calls return the same face.
  static cairo_font_face_t* face = LoadFace(MARVOLEK_BOLD_FONT);
  return face;
}

cairo_font_face_t* SerifFace() {
  static cairo_font_face_t* face = LoadFace(MARVOLEK_SERIF_FONT);
  return face;
}

void SetFace(cairo_t* cr, cairo_font_face_t* face, double sizeX, double sizeY) {
  cairo_set_font_face(cr, face);
  cairo_matrix_t m;
  cairo_matrix_init_scale(&m, sizeX, sizeY);
  cairo_set_font_matrix(cr, &m);
  cairo_font_options_t* o = cairo_font_options_create();
  // Hinting off to match FT_LOAD_NO_HINTING, so sizes and measurements scale evenly.
  cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, o);
  cairo_font_options_destroy(o);
}
}  // namespace

void BoldFont(cairo_t* cr, double sizeX, double sizeY) {
  std::lock_guard lock(gFontMutex);
  SetFace(cr, BoldFace(), sizeX, sizeY);
}

void SerifFont(cairo_t* cr, double sizeX, double sizeY) {
  std::lock_guard lock(gFontMutex);
  SetFace(cr, SerifFace(), sizeX, sizeY);
}

Ink TextInk(cairo_t* cr, std::string_view text) {
  std::lock_guard lock(gFontMutex);
  std::string s(text);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  return {e.x_bearing, e.y_bearing, e.width, e.height};
}

void TextPath(cairo_t* cr, std::string_view text, double x, double y) {
  std::lock_guard lock(gFontMutex);
  std::string s(text);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, s.c_str());
}

void FitTextPath(cairo_t* cr, std::string_view text, double cx, double cy, double capHeight,
                 double maxWidth, double condensed) {
  // Liberation Sans capitals are 0.729 em tall.
  double size = capHeight / 0.729, sizeX = size * condensed;
  BoldFont(cr, sizeX, size);
  Ink ink = TextInk(cr, text);
  if (ink.w > maxWidth) {
    // Only the width narrows: ink 120 wide against maxWidth 90 scales sizeX by 0.75; the ink is
    // measured again since its bearing changes too.
    sizeX *= maxWidth / ink.w;
    BoldFont(cr, sizeX, size);
    ink = TextInk(cr, text);
  }
  // Centred on the capitals, not on the ink: a Q's tail or a comma must not lift the line.
  TextPath(cr, text, cx - ink.x - ink.w / 2, cy + capHeight / 2);
}

double Smoothstep(double e0, double e1, double x) {
  // x below e0 gives 0, above e1 gives 1; Smoothstep(0, 10, 5) is 0.5.
  double t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

}  // namespace scenery
