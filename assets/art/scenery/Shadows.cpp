// Wall shadows and the characters' ground shadow.
//
// Light comes from the top-left, so every wall throws a band 30 pixels deep to its right (right
// walls) or below its base (bottom walls), sheared by 45 degrees: the band of a wall running from
// a to b covers, at depth d, the stretch from a + d to b + d. Each cell piece holds its part of
// that band, cut along the diagonals where the layout puts its neighbours' pieces, so that the
// pieces the floor layout draws for any arrangement of walls meet edge to edge instead of
// darkening twice:
//   shadow_wall_right       band right of a wall, minus the triangle above the diagonal
//   shadow_wall_right_2     that triangle, under the cell below (tail or join of the band)
//   shadow_wall_bottom      band below a wall, minus the triangle left of the diagonal
//   shadow_wall_bottom_2    that triangle, right of the cell (tail or join of the band)
//   shadow_wall_right_angle, shadow_wall_bottom_angle
//                           the 9-pixel strip thrown by the thickness of a wall end
// Depth d sets the darkness the same way in every piece, so joins along a diagonal match.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "assets/art/scenery/Colours.h"
#include "assets/art/scenery/Scenery.h"

namespace scenery {
namespace {

// Darkness of a wall shadow at depth d pixels from the wall: a darker contact line, an even
// body and a soft far edge that never quite reaches zero inside the band.
double WallShadowAlpha(double d) {
  d = std::max(d, 0.0);
  double body = 0.34 - 0.24 * Smoothstep(13, 30, d);
  double contact = 0.14 * Clamp01(1 - d / 5);
  return body + contact;
}

// Fills each pixel with the shadow colour at the alpha of `depth`, weighted by `weight` (coverage
// from 0 to 1) averaged over 8 x 8 samples, within columns [0, w) and rows [0, h).
void PaintShadow(cairo_t* cr, int w, int h, const std::function<double(double, double)>& weight,
                 const std::function<double(double, double)>& depth) {
  Pixels p(cr);
  constexpr int kSamples = 8;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double sum = 0;
      for (int j = 0; j < kSamples; ++j)
        for (int i = 0; i < kSamples; ++i) {
          double sx = x + (i + 0.5) / kSamples, sy = y + (j + 0.5) / kSamples;
          sum += weight(sx, sy) * WallShadowAlpha(depth(sx, sy));
        }
      double a = sum / (kSamples * kSamples);
      if (a > 0) p.Set(x, y, kShadow, std::min(a, 0.9));
    }
}

// Coverage across a diagonal join: 0 to 1 over four pixels around t = 0. Two pieces that meet
// there use Ramp(t) and Ramp(-t), which add up to exactly one, so the join cannot show even where
// the layout places the pieces a pixel apart.
double Ramp(double t) { return Clamp01((t + 2) / 4); }
double Edge(bool inside) { return inside ? 1.0 : 0.0; }

// The ground shadow under a character: an oval centred at (20, 20), darkest in the middle.
void HeroShadow(cairo_t* cr) {
  Pixels p(cr);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      double dx = (x + 0.5 - 20) / 17.5, dy = (y + 0.5 - 20) / 8.0;
      double r = std::sqrt(dx * dx + dy * dy);
      double a = 0.42 * (1 - Smoothstep(0.45, 1.0, r));
      if (a > 0.004) p.Set(x, y, kShadow, a);
    }
}

}  // namespace

bool DrawShadow(std::string_view name, cairo_t* cr) {
  auto byX = [](double x, double) { return x; };
  auto byY = [](double, double y) { return y; };
  if (name == "shadow_wall_right") {
    PaintShadow(
        cr, 30, 100, [](double x, double y) { return Ramp(y - x); }, byX);
  } else if (name == "shadow_wall_right_2") {
    PaintShadow(
        cr, 30, 30, [](double x, double y) { return Ramp(x - y); }, byX);
  } else if (name == "shadow_wall_bottom") {
    PaintShadow(
        cr, 100, 30, [](double x, double y) { return Ramp(x - y); }, byY);
  } else if (name == "shadow_wall_bottom_2") {
    PaintShadow(
        cr, 30, 30, [](double x, double y) { return Ramp(y - x); }, byY);
  } else if (name == "shadow_wall_right_angle") {
    // Under a wall end; the band's diagonal runs 9 pixels to the right.
    PaintShadow(
        cr, 40, 30, [](double x, double y) { return Edge(x >= y) * Ramp(9 - (x - y)); }, byY);
  } else if (name == "shadow_wall_bottom_angle") {
    // Beside a wall end, from 9 rows above its base; the band's diagonal runs 9 rows lower.
    PaintShadow(
        cr, 29, 39, [](double x, double y) { return Edge(y >= x) * Ramp(9 - (y - x)); },
        [](double, double y) { return y - 9; });
  } else if (name == "shadow_wall_right_angle1") {
    // An unused, paler variant of the strip under a wall end.
    PaintShadow(
        cr, 40, 30, [](double x, double y) { return 0.7 * Edge(x >= y) * Ramp(9 - (x - y)); },
        [](double, double y) { return y + 4; });
  } else if (name == "shadow_hero") {
    HeroShadow(cr);
  } else {
    return false;
  }
  return true;
}

}  // namespace scenery
