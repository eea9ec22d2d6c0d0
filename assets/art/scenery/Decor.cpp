/*
 * Draws the furniture and wall-decoration pieces with cairo paths and the shared colour helpers,
 * and fits whole drawings into row bands. The fitting functions redraw a caller's drawing callback
 * again and again on the same image surface. Each pass clears the surface, draws under a scale
 * transform, then scans the alpha channel for the rows the ink covers. A pass stops as soon as
 * those rows fall inside the requested band, or once the scale would drop to a fifth.
 */
#include "assets/art/scenery/Decor.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace scenery {

// The front shades from base down to shade; the top shades left to right, from a slightly
// lightened light tone to light. A depth of zero or less draws the front alone.
void Box(cairo_t* cr, double x, double y, double w, double h, double depth, const Tone& t) {
  cairo_rectangle(cr, x, y, w, h);
  VGradient(cr, y, t.base, y + h, t.shade);
  FillAndOutline(cr);
  if (depth > 0) {
    cairo_rectangle(cr, x, y - depth, w, depth);
    HGradient(cr, x, Lighter(t.light, 0.15), x + w, t.light);
    FillAndOutline(cr);
  }
}

void WallShadow(cairo_t* cr, double x, double y, double w, double h, double r) {
  RoundRect(cr, x + 1.5, y + 2, w, h, r);
  Source(cr, kShadow, 0.35);
  cairo_fill(cr);
}

// The shadow goes down first, under the whole outer box, so the frame covers all of it but its
// offset edge.
void Frame(cairo_t* cr, double x, double y, double w, double h, double border, const Tone& t,
           bool clipInside) {
  double ox = x - border, oy = y - border, ow = w + 2 * border, oh = h + 2 * border;
  WallShadow(cr, ox, oy, ow, oh, 1);
  // Even-odd turns the two rectangles into a ring, so the inside is left unpainted. The rule is
  // set back to winding afterwards, or later fills on this context would punch holes.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_rectangle(cr, ox, oy, ow, oh);
  cairo_rectangle(cr, x, y, w, h);
  LitGradient(cr, ox, oy, ow, oh, t);
  FillAndOutline(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // A highlight along the frame's top and left, a shade along its inner edge.
  Line(cr, ox + 1.5, oy + 1.5, ox + ow - 1.5, oy + 1.5, Lighter(t.light, 0.4), 1, 0.7);
  Line(cr, ox + 1.5, oy + 1.5, ox + 1.5, oy + oh - 1.5, Lighter(t.light, 0.4), 1, 0.5);
  // The save comes after the fill rule is reset, so the caller's cairo_restore drops only the
  // clip.
  if (clipInside) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
  }
}

void FloorShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  // The pattern is set after the translate and scale, so its unit circle stretches with the path
  // into an rx by ry ellipse. Its alpha runs from full at the centre to 80 % at seven tenths of
  // the radius and to nothing at the rim.
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0, kShadow.r, kShadow.g, kShadow.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.7, kShadow.r, kShadow.g, kShadow.b, alpha * 0.8);
  cairo_pattern_add_color_stop_rgba(p, 1, kShadow.r, kShadow.g, kShadow.b, 0);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_set_source(cr, p);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_pattern_destroy(p);
}

// Coordinates are in units of `s`: the figure spans rows top to top + 24s and is 20s wide. It is
// painted suit, shirt, tie, head, hair, so the head covers the collar.
void Bust(cairo_t* cr, double cx, double top, double s, Rgb hair) {
  // Shoulders and suit.
  cairo_move_to(cr, cx - 10 * s, top + 24 * s);
  cairo_curve_to(cr, cx - 10 * s, top + 15 * s, cx - 7 * s, top + 12.5 * s, cx, top + 12.5 * s);
  cairo_curve_to(cr, cx + 7 * s, top + 12.5 * s, cx + 10 * s, top + 15 * s, cx + 10 * s,
                 top + 24 * s);
  cairo_close_path(cr);
  LitShape(cr, {kSuitLight, kSuitBase, kSuitShade});
  // Shirt front and tie.
  cairo_move_to(cr, cx - 3 * s, top + 12.8 * s);
  cairo_line_to(cr, cx + 3 * s, top + 12.8 * s);
  cairo_line_to(cr, cx, top + 19 * s);
  cairo_close_path(cr);
  Source(cr, kShirt);
  cairo_fill(cr);
  cairo_move_to(cr, cx - 1 * s, top + 13.2 * s);
  cairo_line_to(cr, cx + 1 * s, top + 13.2 * s);
  cairo_line_to(cr, cx + 1.3 * s, top + 18 * s);
  cairo_line_to(cr, cx, top + 19.5 * s);
  cairo_line_to(cr, cx - 1.3 * s, top + 18 * s);
  cairo_close_path(cr);
  Source(cr, kTieBase);
  cairo_fill(cr);
  // Head and hair.
  Ellipse(cr, cx, top + 7.5 * s, 5 * s, 5.6 * s);
  LitShape(cr, {kSkinLight, kSkinBase, kSkinShade}, 0.9);
  // A new sub-path keeps the arc from joining the current point with a straight line. The arc,
  // from just past π to just before 2π, is the head's upper rim, and the curve back to its left
  // end forms the fringe.
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, top + 7.2 * s, 5.3 * s, M_PI * 1.02, M_PI * 1.98);
  cairo_curve_to(cr, cx + 4 * s, top + 4 * s, cx - 2 * s, top + 3.6 * s, cx - 5.2 * s, top + 7 * s);
  cairo_close_path(cr);
  Source(cr, hair);
  FillAndOutline(cr, 0.9);
}

void Leaf(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Tone& t) {
  double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
  double nx = -dy / len * width / 2, ny = dx / len * width / 2;
  double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
  cairo_move_to(cr, x0, y0);
  cairo_curve_to(cr, mx + nx, my + ny, mx + nx, my + ny, x1, y1);
  cairo_curve_to(cr, mx - nx, my - ny, mx - nx, my - ny, x0, y0);
  cairo_close_path(cr);
  LitShape(cr, t, 0.8);
  // The vein runs from the base to 0.6 of the way from the middle to the tip, which is 80 % of the
  // leaf's length.
  Line(cr, x0, y0, mx + (x1 - mx) * 0.6, my + (y1 - my) * 0.6, t.shade, 0.6, 0.8);
}

void Coin(cairo_t* cr, double cx, double cy, double r, double squash) {
  // The rim is 30 % of the radius but never under a pixel: r 5 gives 1.5, r 2 gives 1.
  double ry = r * squash, edge = std::max(1.0, r * 0.3);
  // The rim below the face, then the face.
  Ellipse(cr, cx, cy + edge, r, ry);
  Shape(cr, kCoinShade, 0.9);
  // The band is inset by 0.45, half the outline width, so its fill stays inside the side lines
  // drawn next.
  cairo_rectangle(cr, cx - r + 0.45, cy, 2 * r - 0.9, edge);
  Source(cr, kCoinShade);
  cairo_fill(cr);
  Line(cr, cx - r, cy, cx - r, cy + edge, kOutline, 0.9);
  Line(cr, cx + r, cy, cx + r, cy + edge, kOutline, 0.9);
  Ellipse(cr, cx, cy, r, ry);
  LitShape(cr, kCoin, 0.9);
  Ellipse(cr, cx, cy, r * 0.62, ry * 0.62);
  Source(cr, kCoinShade, 0.55);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

void Banknote(cairo_t* cr, double cx, double cy, double w, double h, double angle) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_rectangle(cr, -w / 2, -h / 2, w, h);
  LitShape(cr, kNote, 0.9);
  cairo_rectangle(cr, -w / 2 + 1.5, -h / 2 + 1.5, w - 3, h - 3);
  Source(cr, kNoteLight, 0.9);
  cairo_set_line_width(cr, 0.7);
  cairo_stroke(cr);
  Ellipse(cr, 0, 0, h * 0.28, h * 0.28);
  Source(cr, kNoteShade);
  cairo_fill(cr);
  for (double sx : {-1.0, 1.0}) {
    Ellipse(cr, sx * w * 0.33, 0, h * 0.12, h * 0.12);
    Source(cr, kNoteShade, 0.8);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

namespace {

// The first and last rows holding a pixel of alpha `least` or more, {-1, -1} for none.
std::pair<int, int> SolidRows(cairo_t* cr, uint32_t least = 128) {
  // Each row stops at its first qualifying pixel, but every row is scanned, so `last` is the
  // lowest one.
  Pixels p(cr);
  int first = -1, last = -1;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x)
      if ((p.Get(x, y) >> 24) >= least) {
        if (first < 0) first = y;
        last = y;
        break;
      }
  return {first, last};
}

// The CLEAR operator zeroes alpha as well as colour, which a painted colour would not; the save
// and restore put the operator back.
void Clear(cairo_t* cr) {
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_restore(cr);
}

// Draws anew with `draw`, scaled by `scale` about the middle column and row `fromY`, which lands
// on row `toY`.
void DrawScaled(cairo_t* cr, double fromY, double toY, double scale,
                const std::function<void(cairo_t*)>& draw) {
  // The transform maps (anchorX, fromY) to (anchorX, toY). With fromY 20, toY 30 and scale 0.5,
  // row 40 lands on 30 + 20 × 0.5 = 40.
  const double anchorX = cairo_image_surface_get_width(cairo_get_target(cr)) / 2.0;
  Clear(cr);
  cairo_save(cr);
  cairo_translate(cr, anchorX, toY);
  cairo_scale(cr, scale, scale);
  cairo_translate(cr, -anchorX, -fromY);
  draw(cr);
  cairo_restore(cr);
}

}  // namespace

void DrawWithinRows(cairo_t* cr, double anchorY, int top, int bottom,
                    const std::function<void(cairo_t*)>& draw) {
  // Tries scales 1, 0.98 and so on down to about 0.22. An empty drawing returns at once, and if no
  // scale fits, the last attempt is what stays on the surface.
  for (double scale = 1.0; scale > 0.2; scale -= 0.02) {
    DrawScaled(cr, anchorY, anchorY, scale, draw);
    const auto [first, last] = SolidRows(cr);
    if (first < 0 || (first >= top && last <= bottom)) return;
  }
}

void DrawMovedIntoRows(cairo_t* cr, int top, int bottom,
                       const std::function<void(cairo_t*)>& draw) {
  constexpr uint32_t kSeen = 16;
  DrawScaled(cr, 0, 0, 1, draw);
  const auto [first, last] = SolidRows(cr, kSeen);
  if (first < 0 || (first >= top && last <= bottom)) return;
  const double middle = (first + last + 1) / 2.0, height = last - first + 1.0;
  // The first scale is the band's height over the ink's, capped at 1. The clamp keeps the scaled
  // half-height inside the band. With band 0–21 and ink rows 10–29 (middle 20, half 10), the
  // middle moves to 12, eight rows up, at scale 1.
  for (double scale = std::min(1.0, (bottom - top + 1) / height); scale > 0.2; scale -= 0.02) {
    const double half = scale * height / 2;
    DrawScaled(cr, middle, std::clamp(middle, top + half, bottom + 1 - half), scale, draw);
    const auto [a, b] = SolidRows(cr, kSeen);
    // The band is checked again because anti-aliased edges can still spill a row; if they do, the
    // next pass shrinks by another 2 %.
    if (a >= top && b <= bottom) return;
  }
}

}  // namespace scenery
