// The target marker and the multi-kill banners.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "assets/art/scenery/Decor.h"
#include "assets/art/scenery/Scenery.h"

namespace scenery {
namespace {

constexpr Tone kHero{kHeroLight, kHeroBase, kHeroShade};
constexpr Tone kTeal{Hex(0x6fd6c8), kHeroPantsLight, kHeroPantsBase};

// The marker's motion: the arrow drops onto the cell, bounces twice and fades as it settles. A
// click on a banker next to Ruvo starts a fight in the marked cell about 14 pictures later, and
// the marker is drawn over it: by then it is fading, and it is gone after picture 21.
struct MarkerPose {
  double lift;    // pixels above its resting place
  double squash;  // 1 = round, below 1 flattened on landing
  double alpha;   // overall opacity
  double ripple;  // 0..1 progress of the ring spreading from the first landing, <0 before
};

MarkerPose Pose(int frame) {
  MarkerPose p{0, 1, 1, -1};
  double t = frame;
  if (t <= 5) {
    double u = (t - 1) / 4.0;  // falling, accelerating
    p.lift = 6.5 * (1 - u * u);
  } else if (t <= 11) {
    double u = (t - 5) / 6.0;  // first bounce
    p.lift = 3.5 * 4 * u * (1 - u);
  } else if (t <= 15) {
    double u = (t - 11) / 4.0;  // second, smaller bounce
    p.lift = 1.4 * 4 * u * (1 - u);
  }
  if (frame == 5 || frame == 6) p.squash = frame == 5 ? 0.72 : 0.86;
  if (frame == 11) p.squash = 0.84;
  if (frame == 15) p.squash = 0.93;
  if (frame >= 5) p.ripple = (frame - 5) / 10.0;
  if (frame >= 13) p.alpha = 1 - (frame - 12) / 10.0;
  return p;
}

void ArrowShape(cairo_t* cr, double tipY) {
  cairo_move_to(cr, 20, tipY);
  cairo_line_to(cr, 29, tipY - 10);
  cairo_line_to(cr, 23.5, tipY - 10);
  cairo_line_to(cr, 23.5, tipY - 21);
  cairo_line_to(cr, 16.5, tipY - 21);
  cairo_line_to(cr, 16.5, tipY - 10);
  cairo_line_to(cr, 11, tipY - 10);
  cairo_close_path(cr);
}

}  // namespace

void DrawMarker(int frame, bool variant, cairo_t* cr) {
  const Tone& tone = variant ? kTeal : kHero;
  const double groundY = 31, restTip = 29;
  MarkerPose p = Pose(frame);
  cairo_push_group(cr);
  // The target ring on the floor, and a ripple spreading from the first landing.
  Ellipse(cr, 20, groundY, 10, 4.5);
  Source(cr, kOutline, 0.55);
  cairo_set_line_width(cr, 3);
  cairo_stroke_preserve(cr);
  Source(cr, tone.light);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  if (p.ripple >= 0 && p.ripple <= 1) {
    Ellipse(cr, 20, groundY, 10 + 8.5 * p.ripple, 4.5 + 3.8 * p.ripple);
    Source(cr, tone.light, 0.85 * (1 - p.ripple));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  }
  // The arrow's shadow shrinks as it rises.
  double s = 1 - p.lift / 16;
  Ellipse(cr, 21, groundY, 6.5 * s, 2.6 * s);
  Source(cr, kShadow, 0.35 * s);
  cairo_fill(cr);
  // The arrow, squashed about its tip on landing.
  cairo_save(cr);
  double tip = restTip - p.lift;
  cairo_translate(cr, 20, tip);
  cairo_scale(cr, 1 + (1 - p.squash) * 0.8, p.squash);
  cairo_translate(cr, -20, -tip);
  ArrowShape(cr, tip);
  HGradient(cr, 11, tone.light, 29, tone.shade);
  FillAndOutline(cr, 1.3);
  Line(cr, 18, tip - 19.5, 18, tip - 10.5, Lighter(tone.light, 0.5), 1.3, 0.9);
  Line(cr, 14, tip - 9, 19, tip - 3.5, Lighter(tone.light, 0.4), 1.1, 0.8);
  cairo_restore(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, std::clamp(p.alpha, 0.0, 1.0));
}

void DrawKillMessage(int count, int width, int height, cairo_t* cr) {
  static constexpr std::string_view kWords[] = {"DOUBLE KILL!", "TRIPLE KILL!",  "QUAD KILL!",
                                                "PENTA KILL!",  "BANK RAMPAGE!", "MARKET CRASH!"};
  std::string_view text = kWords[std::clamp(count, 2, 7) - 2];
  const double w = width, mid = height / 2.0;
  // Ribbon tails behind the band, notched at the ends.
  for (int side = 0; side < 2; ++side) {
    double x0 = side ? w - 1 : 1, x1 = side ? w - 26 : 26, notch = side ? w - 9 : 9;
    cairo_move_to(cr, x1, mid - 12);
    cairo_line_to(cr, x0, mid - 12);
    cairo_line_to(cr, notch, mid + 1);
    cairo_line_to(cr, x0, mid + 14);
    cairo_line_to(cr, x1, mid + 14);
    cairo_close_path(cr);
    LitShape(cr, {kRed.base, kRed.shade, Darker(kRed.shade, 0.3)}, 1.4);
  }
  // The band with gold edges.
  RoundRect(cr, 14, mid - 18, w - 28, 36, 4);
  VGradient(cr, mid - 18, kRed.light, mid + 18, kRed.shade);
  FillAndOutline(cr, 1.5);
  Line(cr, 18, mid - 14.5, w - 18, mid - 14.5, kBrassLight, 1.6);
  Line(cr, 18, mid + 14.5, w - 18, mid + 14.5, kBrassBase, 1.6);
  // Stars at both ends of the band.
  for (double cx : {26.0, w - 26}) {
    for (int i = 0; i < 10; ++i) {
      double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 2.6 : 6;
      double px = cx + r * std::cos(a), py = mid + r * std::sin(a);
      if (i == 0)
        cairo_move_to(cr, px, py);
      else
        cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
    LitShape(cr, kCoin, 1.0);
  }
  // The words: gold-white letters with a heavy outline and a drop shadow, kept clear of the stars
  // (whose points reach 32 pixels in from each end) by a margin. A long message is first narrowed
  // to 85 % and then made smaller, rather than squeezed into a thin column of capitals.
  constexpr double kNarrowest = 0.85;
  double capH = 19;
  const double maxW = w - 2 * (32 + 9);
  cairo_save(cr);
  BoldFont(cr, capH / 0.729, capH / 0.729);
  const double fullW = TextInk(cr, text).w + 3.5;
  cairo_restore(cr);
  if (fullW * kNarrowest > maxW) capH *= maxW / (fullW * kNarrowest);
  cairo_save(cr);
  cairo_translate(cr, 1.5, 2);
  FitTextPath(cr, text, w / 2, mid, capH, maxW - 3.5);
  Source(cr, kOutline, 0.6);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  cairo_restore(cr);
  FitTextPath(cr, text, w / 2, mid, capH, maxW - 3.5);
  Source(cr, kOutline);
  cairo_set_line_width(cr, 3.5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, mid - capH / 2, 0, mid + capH / 2);
  cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 0.97);
  cairo_pattern_add_color_stop_rgb(p, 0.5, kCoinLight.r, kCoinLight.g, kCoinLight.b);
  cairo_pattern_add_color_stop_rgb(p, 1, kCoinBase.r, kCoinBase.g, kCoinBase.b);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
  cairo_fill(cr);
}

}  // namespace scenery
