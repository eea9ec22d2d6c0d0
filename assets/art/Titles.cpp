// The title pictures and the application icon, drawn with the character rigs at a large scale.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "assets/art/Art.h"
#include "assets/art/Palette.h"
#include "assets/art/characters/Families.h"
#include "assets/art/characters/Fx.h"
#include "assets/art/characters/Rig.h"

namespace {

using namespace palette;
using rig::Figure;
using rig::HandAt;
using rig::Pose;
using rig::View;
using rig::Who;

constexpr double kW = 1200, kH = 800;
// The record gauge is drawn over the bottom of a title after scaling: 42 screen rows, so up to 48
// title rows on a 700-row field, over the middle 470 columns on a 1000-column one. Nothing that
// matters is drawn there.
constexpr double kGaugeTop = 745, kGaugeLeft = 340, kGaugeRight = 860;

// ---------------------------------------------------------------------------------------------
// The bank hall behind every title: a panelled back wall and a tiled floor seen from above.

void Backdrop(cairo_t* cr, unsigned variant, bool gloomy) {
  // Floor tiles, 100 pixels like the game's cells.
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 12; ++col) {
      bool light = (row + col) % 2 == 0;
      SetSource(cr, light ? kFloorLight : kFloorBase);
      cairo_rectangle(cr, col * 100, row * 100, 100, 100);
      cairo_fill(cr);
      SetSource(cr, kFloorShade);
      cairo_rectangle(cr, col * 100, row * 100 + 96, 100, 4);
      cairo_rectangle(cr, col * 100 + 96, row * 100, 4, 100);
      cairo_fill(cr);
    }
  }
  // A long carpet runner down the middle.
  cairo_rectangle(cr, 300, 170, 600, 630);
  SetSource(cr, Rgb{0.55, 0.16, 0.16});
  cairo_fill(cr);
  cairo_rectangle(cr, 318, 170, 564, 640);  // runs on past the bottom edge
  cairo_set_line_width(cr, 6);
  SetSource(cr, kBrassBase);
  cairo_stroke(cr);
  // Back wall: green with brass trim, walnut panels at its foot.
  SetSource(cr, kBackBase);
  cairo_rectangle(cr, 0, 0, kW, 150);
  cairo_fill(cr);
  for (int i = 0; i < 12; ++i) {
    double x = i * 100 + 12;
    SetSource(cr, kBackLight);
    cairo_rectangle(cr, x, 14, 76, 92);
    cairo_fill(cr);
    SetSource(cr, kBackShade);
    cairo_rectangle(cr, x + 4, 18, 72, 88);
    cairo_fill(cr);
    SetSource(cr, kBackBase);
    cairo_rectangle(cr, x + 4, 18, 68, 84);
    cairo_fill(cr);
  }
  SetSource(cr, kWallBase);
  cairo_rectangle(cr, 0, 118, kW, 44);
  cairo_fill(cr);
  SetSource(cr, kWallLight);
  cairo_rectangle(cr, 0, 118, kW, 8);
  cairo_fill(cr);
  SetSource(cr, kWallShade);
  cairo_rectangle(cr, 0, 156, kW, 6);
  cairo_fill(cr);
  SetSource(cr, kBrassBase);
  cairo_rectangle(cr, 0, 112, kW, 6);
  cairo_fill(cr);
  // Exchange-rate boards along the wall. Titles are stretched to the screen's shape (as much as
  // 12.5 % flatter on seven-row screens), so the wall carries square-cornered boards and text,
  // which read the same stretched or not, rather than round clocks.
  static const char* const kRates[][3] = {
      {"USD", "EUR", "GBP"}, {"JPY", "CHF", "CAD"}, {"AUD", "SEK", "NOK"}, {"CNY", "INR", "BRL"}};
  for (int i = 0; i < 4; ++i) {
    double x = 150 + i * 300 + (variant % 3) * 20, y = 62;
    rig::ToonShape(
        cr, [&](cairo_t* c) { cairo_rectangle(c, x - 48, y - 34, 96, 68); },
        {kBrassLight, kBrassBase, kBrassShade}, 6, 3);
    SetSource(cr, Rgb{0.07, 0.1, 0.09});
    cairo_rectangle(cr, x - 41, y - 27, 82, 54);
    cairo_fill(cr);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 13);
    for (int r = 0; r < 3; ++r) {
      unsigned h = variant * 131 + i * 17 + r * 7;
      char value[16];
      std::snprintf(value, sizeof value, "%u.%02u", 1 + h % 9, (h * 37) % 100);
      const bool up = (h / 3) % 2 == 0;
      double ty = y - 16 + r * 16;
      SetSource(cr, kCoinLight);
      cairo_move_to(cr, x - 36, ty + 5);
      cairo_show_text(cr, kRates[i][r]);
      SetSource(cr, up ? Rgb{0.5, 0.9, 0.45} : Rgb{0.95, 0.4, 0.32});
      cairo_text_extents_t te;
      cairo_text_extents(cr, value, &te);
      cairo_move_to(cr, x + 26 - te.x_advance, ty + 5);
      cairo_show_text(cr, value);
      // A small arrow: up in green, down in red.
      cairo_move_to(cr, x + 30, ty + (up ? 4 : -4));
      cairo_line_to(cr, x + 38, ty + (up ? 4 : -4));
      cairo_line_to(cr, x + 34, ty + (up ? -4 : 4));
      cairo_close_path(cr);
      cairo_fill(cr);
    }
  }
  // Light from the top left, darker corners.
  cairo_pattern_t* g = cairo_pattern_create_radial(300, 120, 50, 500, 380, 900);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.97, 0.85, gloomy ? 0.05 : 0.22);
  cairo_pattern_add_color_stop_rgba(g, 0.5, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.02, 0.02, 0.06, gloomy ? 0.65 : 0.45);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  if (gloomy) {
    cairo_set_source_rgba(cr, 0.05, 0.07, 0.2, 0.3);
    cairo_paint(cr);
  }
}

// ---------------------------------------------------------------------------------------------
// Lettering.

void Lettering(cairo_t* cr, const char* text, double cx, double cy, double size, Rgb top,
               Rgb bottom, Rgb side) {
  cairo_save(cr);
  cairo_font_options_t* fo = cairo_font_options_create();
  cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, fo);
  cairo_font_options_destroy(fo);
  cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t te;
  cairo_text_extents(cr, text, &te);
  double x = cx - te.width / 2 - te.x_bearing, y = cy - te.height / 2 - te.y_bearing;
  double depth = size * 0.07;
  // Extruded sides, then the outline and the face.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (double d = depth; d >= 0; d -= 1.5) {
    cairo_new_path(cr);
    cairo_move_to(cr, x + d * 0.4, y + d);
    cairo_text_path(cr, text);
    SetSource(cr, kOutline);
    cairo_set_line_width(cr, size * 0.1);
    cairo_stroke(cr);
  }
  for (double d = depth; d > 0; d -= 1.5) {
    cairo_new_path(cr);
    cairo_move_to(cr, x + d * 0.4, y + d);
    cairo_text_path(cr, text);
    SetSource(cr, side);
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text);
  cairo_pattern_t* g =
      cairo_pattern_create_linear(0, y + te.y_bearing, 0, y + te.y_bearing + te.height);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  cairo_set_line_width(cr, size * 0.018);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// ---------------------------------------------------------------------------------------------
// Characters on the titles.

void Shadow(cairo_t* cr, double x, double y, double s) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, 1, 0.38);
  cairo_arc(cr, 0, 0, 17 * s, 0, 2 * rig::kPi);
  cairo_restore(cr);
  SetSource(cr, kShadow, 0.35);
  cairo_fill(cr);
}

// Figures are drawn 4 % taller than wide: a title is shown from 12.5 % flatter (1366 x 768) to 5 %
// taller (1024 x 768) than drawn, and this keeps them within about 9 % of their shape.
constexpr double kFigureSx = 0.98, kFigureSy = 1.02;

View ViewAt(double x, double y, double s) {
  View v;
  v.ox = x;
  v.oy = y;
  v.scale = s;
  return v;
}

// Where a point of a figure standing at (x, y) lands as Put draws it.
rig::Pt AsDrawn(rig::Pt at, double x, double y) {
  return {x + (at.x - x) * kFigureSx, y + (at.y - y) * kFigureSy};
}

void Put(cairo_t* cr, Who who, const Pose& p, const rig::Look& look, double x, double y, double s,
         bool shadow = true) {
  if (shadow) Shadow(cr, x + p.x * s, y + p.y * s, s);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, kFigureSx, kFigureSy);
  cairo_translate(cr, -x, -y);
  rig::DrawFigure(cr, Figure{who, p, look}, ViewAt(x, y, s));
  cairo_restore(cr);
}

Pose Hero(double yaw) { return rig::StandPose(Who::kRuvo, yaw); }
Pose Banker(double yaw) { return rig::StandPose(Who::kBanker, yaw); }

void Victory(Pose& p, rig::Look& l) {
  p.hand[0] = HandAt(0, 7, 17, 2);
  p.hand[1] = HandAt(1, 7, 17, 2);
  p.headPitch = -8;
  p.mouthOpen = 0.7;
  p.smile = 1;
  l.eyes = rig::Eyes::kHappy;
}

void Panic(Pose& p, rig::Look& l) {
  for (int i = 0; i < 2; ++i) p.hand[i] = HandAt(i, 4.6, 13.5, -0.5), p.elbowOut[i] = 1;
  l.eyes = rig::Eyes::kWide;
  p.mouthOpen = 0.9;
  p.brows = 1;
}

void Fleeing(Pose& p, rig::Look& l, int phase) {
  p.lean = 18;
  p.hand[0] = HandAt(0, 8, 8, phase ? 8 : -8);
  p.hand[1] = HandAt(1, 8, 8, phase ? -8 : 8);
  p.foot[0] = {4.4, phase ? 6.0 : 0.0, phase ? 9.0 : -8.0};
  p.foot[1] = {-4.4, phase ? 0.0 : 6.0, phase ? -8.0 : 9.0};
  p.headYaw = 0;
  l.eyes = rig::Eyes::kWide;
  p.mouthOpen = 1;
  p.brows = 1;
}

void MoneyRain(cairo_t* cr, unsigned seed, int count, double s) {
  for (int i = 0; i < count; ++i) {
    double x = 40 + 1120 * rig::Hash01(seed, i), y = 180 + 520 * rig::Hash01(seed, i + 100);
    if (x > kGaugeLeft - 40 && x < kGaugeRight + 40 && y > kGaugeTop - 60) continue;
    if (i % 3 == 0)
      rig::Note(cr, x, y, 9 * s, 360 * rig::Hash01(seed, i + 7), rig::Hash01(seed, i + 8) * 2 - 1,
                s);
    else
      rig::Coin(cr, x, y, 3.2 * s, 180 * rig::Hash01(seed, i + 9), s);
  }
}

void StartScene(cairo_t* cr, int n) {
  Backdrop(cr, n, false);
  const double s = 4.2;
  rig::Look l;
  if (n == 0) {
    // Ruvo ready for a fight, bankers scattering round him.
    Pose b1 = Banker(300);
    rig::Look bl;
    Fleeing(b1, bl, 1);
    Put(cr, Who::kBanker, b1, bl, 230, 670, 3.8);
    Pose b2 = Banker(20);
    rig::Look bl2;
    Panic(b2, bl2);
    Put(cr, Who::kBanker, b2, bl2, 960, 630, 3.8);
    Pose p = Hero(20);
    p.hand[0] = HandAt(0, -3, 2, 9);
    p.hand[1] = HandAt(1, -3, 3, 9);
    p.hip -= 2;
    p.foot[0].z = 4;
    p.foot[1].z = -4;
    p.twist = 10;
    p.brows = -0.6;
    p.smile = 0.9;
    p.scarfWave = 0.3;
    Put(cr, Who::kRuvo, p, l, 590, 690, s);
    rig::Sparkle(cr, 430, 390, 16, 3);
    rig::Sparkle(cr, 780, 370, 12, 3);
  } else {
    // Ruvo's uppercut sends a banker flying, coins everywhere.
    Pose b = Banker(340);
    rig::Look bl;
    b.lean = -18;
    b.headPitch = -20;
    b.lift = 22;
    b.spin = -20;
    b.hand[0] = HandAt(0, 10, 10, -3);
    b.hand[1] = HandAt(1, 10, 10, -3);
    b.foot[0] = {4.4, 6, 5};
    bl.eyes = rig::Eyes::kDizzy;
    b.mouthOpen = 0.8;
    Pose p = Hero(60);
    p.hand[1] = HandAt(1, -5, 19, 13);
    p.hand[0] = HandAt(0, -2, -4, 6);
    p.twist = 22;
    p.lift = 8;
    p.heel[0] = p.heel[1] = 30;
    l.eyes = rig::Eyes::kAngry;
    p.mouthOpen = 0.6;
    p.scarfWave = 0.6;
    const double rx = 555, ry = 692, bs = 3.8;
    // The banker flies where the fist lands on his chin: the middle of his head up and to the
    // right of it, and the star of the hit between the two.
    const rig::Pt fist =
        AsDrawn(rig::HandPoint(Figure{Who::kRuvo, p, l}, ViewAt(rx, ry, s), 1), rx, ry);
    const rig::Pt head =
        AsDrawn(rig::HeadPoint(Figure{Who::kBanker, b, bl}, ViewAt(0, 0, bs)), 0, 0);
    const double bx = fist.x + 62 - head.x, by = fist.y - 58 - head.y;
    Shadow(cr, bx, by, bs);
    Put(cr, Who::kBanker, b, bl, bx, by, bs, false);
    Put(cr, Who::kRuvo, p, l, rx, ry, s);
    rig::PowStar(cr, fist.x + 26, fist.y - 24, 40, 12, 9, 3);
    for (int i = 0; i < 7; ++i) rig::Coin(cr, 900 + i * 38, 330 + (i % 3) * 60, 11, i * 40, 3);
  }
  Lettering(cr, "Marvolek", 600, 222, 175, kHeroLight, kHeroBase, kHeroShade);
}

void FloorScene(cairo_t* cr, int n) {
  Backdrop(cr, 10 + n, false);
  const double s = 4.8;
  MoneyRain(cr, 40 + n, 26, 3);
  rig::Look l;
  Pose p = Hero(n % 2 ? 340 : 20);
  switch (n) {
    case 0:
      Victory(p, l);
      break;
    case 1:
      p.hand[1] = HandAt(1, 9, 14, 4);
      p.smile = 1;
      p.mouthOpen = 0.4;
      l.eyes = rig::Eyes::kHappy;
      break;
    case 2:  // thumbs up
      p.hand[1] = HandAt(1, -3, 3, 12);
      p.hand[0] = HandAt(0, 0.5, -10, -0.5);
      p.elbowOut[0] = 1;
      p.smile = 1;
      l.eyes = rig::Eyes::kHappy;
      break;
    case 3:  // a jump for joy
      Victory(p, l);
      p.lift = 14;
      p.foot[0] = {4.4, 4, -4};
      p.foot[1] = {-4.4, 6, -6};
      p.heel[0] = p.heel[1] = 30;
      break;
    case 4:  // hands on hips
      p.hand[0] = HandAt(0, 0.5, -10.5, -0.5);
      p.hand[1] = HandAt(1, 0.5, -10.5, -0.5);
      p.elbowOut[0] = p.elbowOut[1] = 1;
      p.headPitch = -10;
      p.smile = 0.9;
      break;
    case 5:  // points on to the next floor
      p.hand[1] = HandAt(1, 4, 9, 15);
      p.yaw = 300;
      p.smile = 1;
      p.mouthOpen = 0.5;
      break;
    case 6:                              // a punch at the sky
      p.hand[1] = HandAt(1, 10, 17, 0);  // beside the head, not over the face
      p.hand[0] = HandAt(0, 0.5, -10, -0.5);
      p.elbowOut[0] = 1;
      p.lift = 6;
      p.mouthOpen = 0.8;
      l.eyes = rig::Eyes::kHappy;
      break;
    default:  // a bow
      p.lean = 25;
      p.hand[1] = HandAt(1, -6, -4, 6);
      p.hand[0] = HandAt(0, 8, 6, -6);
      l.eyes = rig::Eyes::kClosed;
      p.smile = 1;
      break;
  }
  p.scarfWave = 0.13 * n;
  // A heap of coins he has won, behind him, and a few scattered in front.
  for (int i = 0; i < 60; ++i) {
    double u = rig::Hash01(n, i), w = rig::Hash01(n + 50, i);
    double x = 600 + (u - 0.5) * 300 * (1 - 0.6 * w);
    double y = 612 - w * 70 + std::fabs(u - 0.5) * 60;
    rig::Coin(cr, x, y, 15, i * 35, 3);
  }
  Put(cr, Who::kRuvo, p, l, 600, 672, s);
  for (int i = 0; i < 6; ++i) {
    double x = 430 + 340 * rig::Hash01(n + 9, i);
    rig::Coin(cr, x, 694 + 14 * rig::Hash01(n + 3, i), 13, i * 50, 3);
  }
  Lettering(cr, "Floor cleared!", 600, 222, 112, kCoinLight, kCoinBase, kCoinShade);
}

void DownScene(cairo_t* cr) {
  Backdrop(cr, 99, true);
  rig::Look l;
  Pose p = Hero(0);
  p.lean = 18;
  p.headPitch = 22;
  // Scratches the back of his head, the elbow out to the side so that the hand stays clear of
  // the face; the other arm hangs.
  p.hand[1] = HandAt(1, 4.6, 12.5, -1.5);
  p.elbowOut[1] = 1;
  p.hand[0] = HandAt(0, 2, -16, 1);
  l.eyes = rig::Eyes::kSquint;
  p.smile = -0.8;
  p.brows = 0.6;
  Put(cr, Who::kRuvo, p, l, 600, 672, 4.8);
  // Bankers counting their money, pleased with themselves.
  for (int i = 0; i < 2; ++i) {
    Pose b = Banker(i == 0 ? 30 : 330);
    rig::Look bl;
    b.hand[0] = HandAt(0, -6, -4, 8);
    b.hand[1] = HandAt(1, -5, -3, 9);
    b.propOpen = 0.9;
    bl.prop[0] = rig::Prop::kNotes;
    bl.eyes = rig::Eyes::kHappy;
    b.smile = 1;
    b.headPitch = 8;
    Put(cr, Who::kBanker, b, bl, i == 0 ? 240 : 960, 640, 4.0);
  }
  Lettering(cr, "Out of moves!", 600, 222, 112, Rgb{0.75, 0.8, 0.95}, Rgb{0.45, 0.5, 0.7},
            Rgb{0.25, 0.28, 0.42});
}

}  // namespace

bool DrawTitle(const ArtEntry& e, cairo_t* cr) {
  if (e.family.rfind("title_", 0) != 0) return false;
  cairo_save(cr);
  cairo_scale(cr, e.width / kW, e.height / kH);
  if (e.family == "title_start_")
    StartScene(cr, e.number == 1 ? 1 : 0);
  else if (e.family == "title_floor_")
    FloorScene(cr, std::max(0, e.number) % 8);
  else
    DownScene(cr);
  cairo_restore(cr);
  return true;
}

void DrawIcon(int size, cairo_t* cr) {
  double s = size;
  // A round badge: bank green with a brass rim, Ruvo's head inside.
  cairo_arc(cr, s / 2, s / 2, s / 2 - 0.5, 0, 2 * rig::kPi);
  SetSource(cr, kBrassBase);
  cairo_fill(cr);
  cairo_arc(cr, s / 2, s / 2, s / 2 - std::max(1.0, s / 16), 0, 2 * rig::kPi);
  SetSource(cr, kBackBase);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  Figure f;
  f.who = Who::kRuvo;
  f.pose = rig::StandPose(Who::kRuvo, 0);
  f.pose.smile = 1;
  f.pose.brows = 0.3;
  View v;
  v.scale = s / 38.0;
  v.ox = 0;
  v.oy = 0;
  rig::Pt h = rig::HeadPoint(f, v);
  v.ox = s / 2 - h.x;
  v.oy = s * 0.52 - h.y;
  rig::DrawFigure(cr, f, v);
  cairo_restore(cr);
}
