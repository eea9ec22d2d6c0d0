// Cartoon effects.
#include "assets/art/characters/Fx.h"

#include <algorithm>
#include <cmath>

namespace rig {
namespace {
using namespace palette;
}

void PowStar(cairo_t* cr, double x, double y, double r, double rot, int points, double s) {
  if (r <= 0.2) return;
  auto build = [&](cairo_t* c) {
    for (int i = 0; i < points * 2; ++i) {
      double a = Rad(rot) + i * kPi / points;
      double rr = (i % 2 == 0) ? r : r * 0.48;
      double px = x + std::cos(a) * rr, py = y + std::sin(a) * rr;
      if (i == 0)
        cairo_move_to(c, px, py);
      else
        cairo_line_to(c, px, py);
    }
    cairo_close_path(c);
  };
  ToonShape(cr, build, {kShirt, kSpark, kCoinBase}, std::max(0.8, r * 0.18), 2.0 * s);
  cairo_new_path(cr);
  cairo_arc(cr, x - r * 0.08, y - r * 0.08, r * 0.28, 0, 2 * kPi);
  SetSource(cr, kShirt);
  cairo_fill(cr);
}

// Draws a cloud puff whose opacity stays at 1 until t reaches 0.6, then falls linearly to 0 at t =
// 1. For example, t = 0.8 gives alpha 1 − 0.2/0.4 = 0.5; t is clamped to 0..1 first.
void Puff(cairo_t* cr, double x, double y, double r, double t, uint32_t seed, double s) {
  if (r <= 0.3) return;
  t = std::clamp(t, 0.0, 1.0);
  double alpha = t < 0.6 ? 1.0 : 1.0 - (t - 0.6) / 0.4;
  if (alpha <= 0.01) return;
  // The lobes are drawn into a group and painted once with alpha. This way overlapping lobes fade
  // as one shape instead of darkening where they overlap.
  cairo_push_group(cr);
  auto build = [&](cairo_t* c) {
    for (int i = 0; i < 6; ++i) {
      // Six lobes sit at 60° steps, each turned by up to 0.8 rad of Hash01 jitter. The +10 and +20
      // offsets keep the distance and radius terms from reusing the angle's Hash01 arguments.
      double a = i * kPi / 3 + Hash01(seed, i) * 0.8;
      double d = r * (0.42 + 0.15 * Hash01(seed, i + 10));
      double rr = r * (0.42 + 0.14 * Hash01(seed, i + 20)) * (1 - 0.3 * t);
      // Each circle starts a new sub-path so that cairo draws no connecting line from the previous
      // arc.
      cairo_new_sub_path(c);
      cairo_arc(c, x + std::cos(a) * d, y + std::sin(a) * d * 0.8, rr, 0, 2 * kPi);
    }
    cairo_new_sub_path(c);
    cairo_arc(c, x, y, r * 0.55, 0, 2 * kPi);
  };
  // The winding rule fills the overlapping circles as one union, where even-odd would cut holes at
  // the overlaps.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  ToonShape(cr, build, {kShirt, kSmoke, Mix(kSmoke, kFloorShade, 0.45)}, r * 0.3, 2.0 * s);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
}

// Draws a coin whose width follows |cos(turn)|, floored at 0.35 so it never vanishes edge-on. For
// example, turn 90 gives 0.35 of r.
void Coin(cairo_t* cr, double x, double y, double r, double turn, double s) {
  if (r <= 0.3) return;
  double w = std::max(0.35, std::fabs(std::cos(Rad(turn))));
  auto build = [&](cairo_t* c) {
    // The scale is undone before ToonShape runs, so only the ellipse shape is squashed and not
    // later line widths.
    cairo_save(c);
    cairo_translate(c, x, y);
    cairo_scale(c, r * w, r);
    cairo_arc(c, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(c);
  };
  ToonShape(cr, build, {kCoinLight, kCoinBase, kCoinShade}, r * 0.45, 1.8 * s);
  // The centre groove is only drawn when the face is wide enough and the coin large enough to show
  // it.
  if (w > 0.5 && r > 1.5) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, y - r * 0.45);
    cairo_line_to(cr, x, y + r * 0.45);
    cairo_set_line_width(cr, 0.9 * s);
    SetSource(cr, kCoinShade);
    cairo_stroke(cr);
  }
}

// Draws a banknote of len by 0.52·len, centred on (x, y) and rotated by rot degrees. Its top and
// bottom edges bow in opposite directions by bend. For example, len 20 and bend 1 give hw 10, hh
// 5.2 and b 4.16.
void Note(cairo_t* cr, double x, double y, double len, double rot, double bend, double s) {
  if (len <= 1) return;
  double hw = len / 2, hh = len * 0.26;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, Rad(rot));
  double b = bend * hh * 0.8;
  auto build = [&](cairo_t* c) {
    cairo_move_to(c, -hw, -hh);
    cairo_curve_to(c, -hw / 3, -hh + b, hw / 3, -hh - b, hw, -hh);
    cairo_line_to(c, hw, hh);
    cairo_curve_to(c, hw / 3, hh - b, -hw / 3, hh + b, -hw, hh);
    cairo_close_path(c);
  };
  ToonShape(cr, build, {kNoteLight, kNoteBase, kNoteShade}, hh * 0.4, 1.7 * s);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, hh * 0.55, 0, 2 * kPi);
  SetSource(cr, kNoteShade);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Draws a four-point sparkle with inner points at 0.22·r. It is stroked before it is filled, so
// the fill covers the inner half of the outline.
void Sparkle(cairo_t* cr, double x, double y, double r, double s, double alpha) {
  if (r <= 0.3 || alpha <= 0.01) return;
  cairo_new_path(cr);
  for (int i = 0; i < 8; ++i) {
    double a = i * kPi / 4;
    double rr = (i % 2 == 0) ? r : r * 0.22;
    double px = x + std::cos(a) * rr, py = y + std::sin(a) * rr;
    if (i == 0)
      cairo_move_to(cr, px, py);
    else
      cairo_line_to(cr, px, py);
  }
  cairo_close_path(cr);
  SetSource(cr, kCoinShade, alpha);
  cairo_set_line_width(cr, 1.2 * s);
  cairo_stroke_preserve(cr);
  SetSource(cr, kSpark, alpha);
  cairo_fill(cr);
}

// Draws a crescent that starts as a point at a0. Toward a1 the outer edge grows by w and the inner
// edge shrinks by 0.2·w. For example, rx 20 and w 6 give an outer reach of 26 and an inner reach
// of 18.8 at a1.
void Swoosh(cairo_t* cr, double cx, double cy, double rx, double ry, double a0, double a1, double w,
            double s, double alpha) {
  const int n = 14;
  cairo_new_path(cr);
  for (int i = 0; i <= n; ++i) {
    double u = double(i) / n;
    double a = Rad(a0 + (a1 - a0) * u);
    double r = 1 + w * u / std::max(rx, 1.0);
    double px = cx + std::cos(a) * rx * r, py = cy + std::sin(a) * ry * r;
    if (i == 0)
      cairo_move_to(cr, px, py);
    else
      cairo_line_to(cr, px, py);
  }
  // Walking back in reverse closes the outer and inner edges into a single band.
  for (int i = n; i >= 0; --i) {
    double u = double(i) / n;
    double a = Rad(a0 + (a1 - a0) * u);
    double r = 1 - w * u / std::max(rx, 1.0) * 0.2;
    cairo_line_to(cr, cx + std::cos(a) * rx * r, cy + std::sin(a) * ry * r);
  }
  cairo_close_path(cr);
  SetSource(cr, kSwoosh, alpha * 0.85);
  cairo_fill_preserve(cr);
  SetSource(cr, kOutline, alpha * 0.35);
  cairo_set_line_width(cr, 0.8 * s);
  cairo_stroke(cr);
}

// Three stars sit 120° apart on an ellipse 0.35·rx tall, and a phase step of 1 makes one full
// turn. Stars lower on screen, where sin(a) > 0, are drawn larger.
void DizzyStars(cairo_t* cr, double x, double y, double rx, double phase, double s) {
  for (int i = 0; i < 3; ++i) {
    double a = phase * 2 * kPi + i * 2 * kPi / 3;
    double px = x + std::cos(a) * rx, py = y + std::sin(a) * rx * 0.35;
    double r = (2.4 + 0.6 * std::sin(a)) * s;
    PowStar(cr, px, py, r, phase * 200 + i * 40, 5, s * 0.8);
  }
}

// Draws a teardrop with its tip 1.8·r above (x, y) and a half-circle bottom centred 0.1·r below
// it.
void Drop(cairo_t* cr, double x, double y, double r, double s) {
  if (r <= 0.2) return;
  auto build = [&](cairo_t* c) {
    cairo_move_to(c, x, y - r * 1.8);
    cairo_curve_to(c, x + r * 0.4, y - r * 0.8, x + r, y - r * 0.3, x + r, y + r * 0.1);
    cairo_arc(c, x, y + r * 0.1, r, 0, kPi);
    cairo_curve_to(c, x - r, y - r * 0.3, x - r * 0.4, y - r * 0.8, x, y - r * 1.8);
    cairo_close_path(c);
  };
  ToonShape(cr, build, {kShirt, kSweat, Mix(kSweat, kSuitBase, 0.4)}, r * 0.4, 1.4 * s);
}

// Draws two wisps half a cycle apart. Each rises 8·s over its cycle, and its alpha follows
// sin(u·π), so it is invisible at both ends and the loop repeats seamlessly.
void Steam(cairo_t* cr, double x, double y, double phase, double s) {
  for (int i = 0; i < 2; ++i) {
    double ph = phase + i * 0.5;
    double u = ph - std::floor(ph);
    double alpha = std::sin(u * kPi) * 0.8;
    cairo_new_path(cr);
    double bx = x + (i == 0 ? -1.2 : 1.2) * s, by = y - u * 8 * s;
    cairo_move_to(cr, bx, by);
    cairo_curve_to(cr, bx + 2 * s, by - 2 * s, bx - 2 * s, by - 4 * s, bx, by - 6 * s);
    cairo_set_line_width(cr, 1.4 * s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetSource(cr, kShirt, alpha);
    cairo_stroke(cr);
  }
}

// Both the glow and the spiral arms are drawn under a vertical scale of 0.28, so they lie flat on
// the floor. That scale also thins the strokes vertically.
void Swirl(cairo_t* cr, double x, double y, double r, double phase, double strength, double s) {
  if (r <= 0.5 || strength <= 0.01) return;
  // Glowing floor ring, seen at the camera's angle.
  double ry = r * 0.28;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, 1, ry / r);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, r * 0.1, 0, 0, r);
  cairo_pattern_add_color_stop_rgba(g, 0, kTeleportLight.r, kTeleportLight.g, kTeleportLight.b,
                                    0.9 * strength);
  cairo_pattern_add_color_stop_rgba(g, 0.7, kTeleportBase.r, kTeleportBase.g, kTeleportBase.b,
                                    0.55 * strength);
  cairo_pattern_add_color_stop_rgba(g, 1, kTeleportBase.r, kTeleportBase.g, kTeleportBase.b, 0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  // cairo_set_source holds its own reference, so the pattern can be destroyed right after the
  // fill.
  cairo_pattern_destroy(g);
  // Spiral arms.
  for (int arm = 0; arm < 3; ++arm) {
    cairo_new_path(cr);
    for (int i = 0; i <= 16; ++i) {
      double u = i / 16.0;
      double a = phase * 2 * kPi + arm * 2 * kPi / 3 + u * 3.2;
      double rr = r * (0.15 + 0.8 * u);
      if (i == 0)
        cairo_move_to(cr, std::cos(a) * rr, std::sin(a) * rr);
      else
        cairo_line_to(cr, std::cos(a) * rr, std::sin(a) * rr);
    }
    cairo_set_line_width(cr, 1.6 * s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetSource(cr, kShirt, 0.85 * strength);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// A wider, faint dark stroke sits under a narrower light one, leaving a 0.7·s rim on each side.
void Streak(cairo_t* cr, double x0, double y0, double x1, double y1, double w, double s) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, w * s + 1.4 * s);
  SetSource(cr, kOutline, 0.35);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, w * s);
  SetSource(cr, kShirt, 0.9);
  cairo_stroke(cr);
}

}  // namespace rig
