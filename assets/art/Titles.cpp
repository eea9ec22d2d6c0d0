// The title pictures and the application icon, drawn with the character rigs at a large scale.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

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
// The rooms behind the titles: the banking hall for the start, the gold vault for a floor cleared,
// the back office after dark for a floor failed. Each is a back wall over a floor seen from above,
// with a runner down the middle that leaves the gauge's place calm.

enum class Room { kHall, kVault, kOffice };

void Fill(cairo_t* cr, Rgb c, double x, double y, double w, double h) {
  SetSource(cr, c);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

void Floor(cairo_t* cr, Room room) {
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 12; ++col) {
      const bool light = (row + col) % 2 == 0;
      const double x = col * 100, y = row * 100;
      if (room == Room::kVault) {
        // Cream and grey marble squares.
        Fill(cr, light ? Rgb{0.86, 0.83, 0.76} : Rgb{0.55, 0.55, 0.58}, x, y, 100, 100);
        SetSource(cr, Rgb{1, 1, 1}, 0.18);
        cairo_move_to(cr, x + 10 + 30 * rig::Hash01(row, col), y);
        cairo_curve_to(cr, x + 40, y + 40, x + 20, y + 60, x + 70 + 20 * rig::Hash01(col, row),
                       y + 100);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
      } else {
        const Rgb base = room == Room::kOffice ? Rgb{0.38, 0.27, 0.3}
                         : light               ? kFloorLight
                                               : kFloorBase;
        Fill(cr, room == Room::kOffice && light ? Rgb{0.43, 0.31, 0.33} : base, x, y, 100, 100);
      }
      Fill(cr, room == Room::kVault ? Rgb{0.42, 0.4, 0.38} : kFloorShade, x, y + 96, 100, 4);
      Fill(cr, room == Room::kVault ? Rgb{0.42, 0.4, 0.38} : kFloorShade, x + 96, y, 4, 100);
    }
  }
  // The runner, on past the bottom edge.
  const Rgb runner = room == Room::kHall    ? Rgb{0.55, 0.16, 0.16}
                     : room == Room::kVault ? Rgb{0.13, 0.2, 0.42}
                                            : Rgb{0.3, 0.12, 0.15};
  Fill(cr, runner, 300, 170, 600, 630);
  cairo_rectangle(cr, 318, 170, 564, 640);
  cairo_set_line_width(cr, 6);
  SetSource(cr, room == Room::kOffice ? Rgb{0.62, 0.42, 0.3} : kBrassBase);
  cairo_stroke(cr);
}

// The hall: green panels with brass trim, exchange-rate boards. Titles are stretched to the
// screen's shape (as much as 12.5 % flatter on seven-row screens), so the walls carry
// square-cornered things and text, which read the same stretched or not, rather than round ones.
void HallWall(cairo_t* cr, unsigned variant) {
  Fill(cr, kBackBase, 0, 0, kW, 150);
  for (int i = 0; i < 12; ++i) {
    const double x = i * 100 + 12;
    Fill(cr, kBackLight, x, 14, 76, 92);
    Fill(cr, kBackShade, x + 4, 18, 72, 88);
    Fill(cr, kBackBase, x + 4, 18, 68, 84);
  }
  static const char* const kRates[][3] = {
      {"USD", "EUR", "GBP"}, {"JPY", "CHF", "CAD"}, {"AUD", "SEK", "NOK"}, {"CNY", "INR", "BRL"}};
  for (int i = 0; i < 4; ++i) {
    double x = 150 + i * 300 + (variant % 3) * 20, y = 62;
    rig::ToonShape(
        cr, [&](cairo_t* c) { cairo_rectangle(c, x - 48, y - 34, 96, 68); },
        {kBrassLight, kBrassBase, kBrassShade}, 6, 3);
    Fill(cr, Rgb{0.07, 0.1, 0.09}, x - 41, y - 27, 82, 54);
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
}

// The vault: riveted steel plates, the great door standing open in the middle, gold bars stacked
// on shelves either side.
void VaultWall(cairo_t* cr, unsigned variant) {
  Fill(cr, Rgb{0.42, 0.45, 0.5}, 0, 0, kW, 150);
  for (int i = 0; i < 12; ++i) {
    const double x = i * 100;
    Fill(cr, Rgb{0.5, 0.53, 0.58}, x + 3, 3, 94, 106);
    Fill(cr, Rgb{0.34, 0.36, 0.41}, x + 6, 104, 91, 5);
    for (double rx : {x + 10, x + 90})
      for (double ry : {10.0, 100.0}) {
        cairo_arc(cr, rx, ry, 2.5, 0, 2 * rig::kPi);
        SetSource(cr, Rgb{0.7, 0.72, 0.76});
        cairo_fill(cr);
      }
  }
  // The round doorway, dark inside with gold glowing at its foot, in a thick steel collar.
  const double cx = 600, cy = 60, r = 50;
  cairo_arc(cr, cx, cy, r + 8, 0, 2 * rig::kPi);
  SetSource(cr, Rgb{0.26, 0.27, 0.31});
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r + 5, 0, 2 * rig::kPi);
  SetSource(cr, Rgb{0.62, 0.65, 0.7});
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * rig::kPi);
  SetSource(cr, Rgb{0.08, 0.07, 0.05});
  cairo_fill(cr);
  for (int k = 0; k < 5; ++k)  // gold glowing in the dark
    rig::Coin(cr, cx - 40 + k * 20, cy + 36 - (k % 2) * 6, 9, k * 35, 1);
  // The door itself, a thick steel disc swung open to the left and seen at a slant: its edge,
  // its face with a bevelled ring, a circle of bolts and the spoked wheel that works them.
  const double dx = 462, rx = 36;
  auto disc = [&](double x, double w) {
    return [=](cairo_t* c) {
      cairo_save(c);
      cairo_translate(c, x, cy);
      cairo_scale(c, w, r + 4);
      cairo_arc(c, 0, 0, 1, 0, 2 * rig::kPi);
      cairo_restore(c);
    };
  };
  rig::ToonShape(cr, disc(dx + 10, rx),
                 {Rgb{0.5, 0.52, 0.57}, Rgb{0.36, 0.38, 0.43}, Rgb{0.24, 0.25, 0.29}}, 4, 3);
  rig::ToonShape(cr, disc(dx, rx),
                 {Rgb{0.84, 0.86, 0.9}, Rgb{0.64, 0.67, 0.72}, Rgb{0.42, 0.44, 0.5}}, 5, 3);
  disc(dx, rx * 0.78)(cr);
  SetSource(cr, Rgb{0.36, 0.38, 0.43});
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  disc(dx - 1, rx * 0.74)(cr);
  SetSource(cr, Rgb{0.92, 0.94, 0.97}, 0.7);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  for (int k = 0; k < 12; ++k) {
    const double a = k * rig::kPi / 6;
    const double bx = dx + rx * 0.88 * std::cos(a), by = cy + (r + 4) * 0.88 * std::sin(a);
    cairo_arc(cr, bx, by, 3.2, 0, 2 * rig::kPi);
    SetSource(cr, Rgb{0.3, 0.31, 0.35});
    cairo_fill(cr);
    cairo_arc(cr, bx - 0.8, by - 0.8, 1.6, 0, 2 * rig::kPi);
    SetSource(cr, Rgb{0.95, 0.96, 0.98});
    cairo_fill(cr);
  }
  for (int k = 0; k < 3; ++k) {
    const double a = k * rig::kPi / 3 + 0.3;
    cairo_move_to(cr, dx - rx * 0.42 * std::cos(a), cy - 28 * std::sin(a));
    cairo_line_to(cr, dx + rx * 0.42 * std::cos(a), cy + 28 * std::sin(a));
  }
  SetSource(cr, Rgb{0.18, 0.18, 0.2});
  cairo_set_line_width(cr, 6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(cr);
  SetSource(cr, kBrassLight);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_arc(cr, dx, cy, 6, 0, 2 * rig::kPi);
  SetSource(cr, kBrassBase);
  cairo_fill_preserve(cr);
  SetSource(cr, kOutline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Shelves of gold bars, stacked in twos and ones, fuller on some titles than others. Each bar
  // is a bevelled ingot: a lit top face, a front face with a shine and a struck mark.
  auto bar = [cr](double bx, double by) {
    rig::ToonShape(
        cr,
        [&](cairo_t* c) {
          cairo_move_to(c, bx, by);
          cairo_line_to(c, bx + 28, by);
          cairo_line_to(c, bx + 24, by - 9);
          cairo_line_to(c, bx + 4, by - 9);
          cairo_close_path(c);
        },
        {kCoinLight, kCoinBase, kCoinShade}, 2, 2);
    cairo_move_to(cr, bx + 4, by - 9);
    cairo_line_to(cr, bx + 24, by - 9);
    cairo_line_to(cr, bx + 21, by - 13);
    cairo_line_to(cr, bx + 7, by - 13);
    cairo_close_path(cr);
    SetSource(cr, rig::Mix(kCoinLight, Rgb{1, 1, 1}, 0.45));
    cairo_fill_preserve(cr);
    SetSource(cr, kOutline);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    SetSource(cr, Rgb{1, 1, 0.9}, 0.85);
    cairo_move_to(cr, bx + 5, by - 6.5);
    cairo_line_to(cr, bx + 15, by - 6.5);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_rectangle(cr, bx + 11, by - 4.5, 6, 2.5);
    SetSource(cr, kCoinShade, 0.8);
    cairo_fill(cr);
  };
  for (int side = 0; side < 2; ++side)
    for (int shelf = 0; shelf < 2; ++shelf) {
      const double x0 = side ? 690 : 70, y = 50 + shelf * 50;
      Fill(cr, Rgb{0.28, 0.2, 0.14}, x0, y, 350, 7);
      Fill(cr, Rgb{0.45, 0.34, 0.24}, x0, y, 350, 2);
      const int bars = 5 + int((variant + side * 3 + shelf) % 4);
      for (int k = 0; k < bars; ++k) {
        const double bx = x0 + 14 + k * 34 + (shelf ? 12 : 0);
        if (side == 0 && bx > 350) break;
        bar(bx, y);
        if (k % 3 == 1 && k + 1 < bars) bar(bx + 17, y - 13);
      }
    }
}

// The back office at dusk: plum panels, and windows with half-open blinds onto a red evening
// sky over the towers across the street, their windows lighting up.
void OfficeWall(cairo_t* cr) {
  Fill(cr, Rgb{0.36, 0.24, 0.3}, 0, 0, kW, 150);
  for (int i = 0; i < 4; ++i) {
    const double x = 60 + i * 300;
    Fill(cr, Rgb{0.2, 0.12, 0.16}, x - 6, 6, 192, 108);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 12, 0, 108);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.3, 0.12, 0.3);
    cairo_pattern_add_color_stop_rgb(sky, 0.55, 0.85, 0.3, 0.2);
    cairo_pattern_add_color_stop_rgb(sky, 1, 1, 0.66, 0.3);
    cairo_set_source(cr, sky);
    cairo_pattern_destroy(sky);
    cairo_rectangle(cr, x, 12, 180, 96);
    cairo_fill(cr);
    // The towers against the sky, a few of their windows lit, then the slats.
    for (int k = 0; k < 5; ++k) {
      const double tx = x + k * 37, top = 46 + 22 * rig::Hash01(i, k);
      Fill(cr, Rgb{0.17, 0.08, 0.14}, tx, top, 31, 108 - top);
      for (int w = 0; w < 6; ++w)
        if (rig::Hash01(i * 7 + k, w) < 0.45)
          Fill(cr, Rgb{1, 0.8, 0.42}, tx + 5 + 12 * (w % 2), top + 8 + 12 * (w / 2), 7, 5);
    }
    for (int k = 0; k < 8; ++k) Fill(cr, Rgb{0.5, 0.34, 0.34}, x, 14 + k * 12, 180, k < 4 ? 7 : 2);
    Fill(cr, Rgb{0.42, 0.27, 0.28}, x + 88, 12, 4, 96);
  }
}

void Backdrop(cairo_t* cr, Room room, unsigned variant) {
  Floor(cr, room);
  if (room == Room::kVault)
    VaultWall(cr, variant);
  else if (room == Room::kOffice)
    OfficeWall(cr);
  else
    HallWall(cr, variant);
  // The skirting: a rail and a dado along the wall's foot.
  const bool dusk = room == Room::kOffice;
  Fill(cr, dusk ? Rgb{0.3, 0.18, 0.2} : kWallBase, 0, 118, kW, 44);
  Fill(cr, dusk ? Rgb{0.45, 0.29, 0.28} : kWallLight, 0, 118, kW, 8);
  Fill(cr, dusk ? Rgb{0.18, 0.1, 0.12} : kWallShade, 0, 156, kW, 6);
  Fill(cr, room == Room::kVault ? kCoinBase : kBrassBase, 0, 112, kW, 6);
  // Light from the top left, darker corners; at dusk a low red light falls in from the windows.
  cairo_pattern_t* g = cairo_pattern_create_radial(300, 120, 50, 500, 380, 900);
  if (dusk)
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.5, 0.25, 0.2);
  else
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.97, 0.85, 0.22);
  cairo_pattern_add_color_stop_rgba(g, 0.5, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.06, 0.01, 0.04, dusk ? 0.55 : 0.45);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
}

// ---------------------------------------------------------------------------------------------
// Lettering.

// Headlines: bouncing capitals slanted forward, each letter turned a little its own way, with a
// deep extrusion, one heavy outline round the whole word and a hard cartoon gloss. The game's
// name is the logotype: a raised first capital, a gold coin for the "o" and Ruvo's red scarf
// sweeping under the word.
struct HeadlineStyle {
  Rgb light, base, shade;  // the letters' face, top to bottom
  Rgb side;                // the extrusion
  bool logo = false;
};

void Headline(cairo_t* cr, std::string_view text, double cx, double cy, double size,
              const HeadlineStyle& style) {
  static constexpr double kTurn[] = {-6, 4, -3, 5, 0, -4, 3, -5},
                          kRise[] = {0.05, 0.02, -0.03, 0, 0.03, 0.04, 0, 0.03};
  const int n = int(text.size());
  auto scale = [&](int i) { return !style.logo ? 1.0 : i == 0 ? 1.18 : i == n - 1 ? 1.06 : 1.0; };
  auto isCoin = [&](int i) { return style.logo && text[size_t(i)] == 'o'; };
  cairo_save(cr);
  cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_font_options_t* fo = cairo_font_options_create();
  cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, fo);
  cairo_font_options_destroy(fo);
  // Lay the letters out a little tighter than the face does.
  std::vector<double> pen(size_t(n) + 1, 0);
  for (int i = 0; i < n; ++i) {
    cairo_set_font_size(cr, size * scale(i));
    const char letter[2] = {text[size_t(i)], 0};
    cairo_text_extents_t te;
    cairo_text_extents(cr, letter, &te);
    pen[size_t(i) + 1] = pen[size_t(i)] + te.x_advance * 0.93;
  }
  const double total = pen[size_t(n)], left = cx - total / 2, baseline = cy + size * 0.36;
  const double coinR = size * 0.25, coinY = baseline - size * 0.26;
  cairo_matrix_t slant;
  cairo_matrix_init(&slant, 1, 0, -0.16, 1, 0.16 * baseline, 0);
  // The whole word as one path, moved by (dx, dy).
  auto word = [&](double dx, double dy) {
    cairo_new_path(cr);
    for (int i = 0; i < n; ++i) {
      cairo_save(cr);
      cairo_translate(cr, dx, dy);
      cairo_transform(cr, &slant);
      if (isCoin(i)) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, left + pen[size_t(i)] + size * 0.29, coinY, coinR, 0, 2 * rig::kPi);
      } else {
        cairo_translate(cr, left + pen[size_t(i)], baseline - kRise[i % 8] * size);
        cairo_rotate(cr, kTurn[i % 8] * rig::kPi / 180);
        cairo_set_font_size(cr, size * scale(i));
        const char letter[2] = {text[size_t(i)], 0};
        cairo_move_to(cr, 0, 0);
        cairo_text_path(cr, letter);
      }
      cairo_restore(cr);
    }
  };
  if (style.logo) {
    // The scarf: a ribbon from under the second letter out past the last, its end fluttering up.
    const double sy = baseline + size * 0.16, x0 = left + pen[1], x1 = left + total + size * 0.3;
    auto scarf = [&](cairo_t* c) {
      cairo_move_to(c, x0, sy);
      cairo_curve_to(c, x0 + 0.3 * (x1 - x0), sy + size * 0.16, x0 + 0.7 * (x1 - x0),
                     sy + size * 0.02, x1, sy - size * 0.22);
      cairo_line_to(c, x1 - size * 0.06, sy - size * 0.04);
      cairo_line_to(c, x1 + size * 0.02, sy + size * 0.02);
      cairo_curve_to(c, x0 + 0.7 * (x1 - x0), sy + size * 0.16, x0 + 0.3 * (x1 - x0),
                     sy + size * 0.26, x0 - size * 0.04, sy + size * 0.1);
      cairo_close_path(c);
    };
    rig::ToonShape(cr, scarf,
                   {rig::Mix(kHeroScarf, Rgb{1, 1, 1}, 0.25), kHeroScarf,
                    rig::Mix(kHeroScarf, Rgb{0, 0, 0}, 0.35)},
                   4, size * 0.045);
  }
  // Extrusion down and to the right, the outline round it all, then the faces.
  const double depth = size * 0.08;
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (double d = depth; d >= 0; d -= 1.5) {
    word(d * 0.5, d);
    SetSource(cr, kOutline);
    cairo_set_line_width(cr, size * 0.1);
    cairo_stroke(cr);
  }
  for (double d = depth; d > 0; d -= 1.5) {
    word(d * 0.5, d);
    SetSource(cr, rig::Mix(style.side, kOutline, 0.2 + 0.4 * d / depth));
    cairo_fill(cr);
  }
  word(0, 0);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, baseline - size * 0.8, 0, baseline);
  cairo_pattern_add_color_stop_rgb(g, 0, style.light.r, style.light.g, style.light.b);
  cairo_pattern_add_color_stop_rgb(g, 0.55, style.base.r, style.base.g, style.base.b);
  cairo_pattern_add_color_stop_rgb(g, 1, style.shade.r, style.shade.g, style.shade.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  // A hard gloss over the upper half of every letter.
  cairo_save(cr);
  cairo_clip(cr);
  cairo_move_to(cr, 0, baseline - size * 0.5);
  for (double x = 0; x <= kW; x += 40)
    cairo_line_to(cr, x, baseline - size * (0.42 + 0.05 * std::sin(x / 37)));
  cairo_line_to(cr, kW, 0);
  cairo_line_to(cr, 0, 0);
  cairo_close_path(cr);
  SetSource(cr, Rgb{1, 0.95, 0.8}, 0.28);
  cairo_fill(cr);
  cairo_restore(cr);
  // The coin's face over the "o" (its centre slanted like the letters): gold, a rim, a star.
  for (int i = 0; i < n; ++i) {
    if (!isCoin(i)) continue;
    const double x = left + pen[size_t(i)] + size * 0.29 - 0.16 * (coinY - baseline);
    cairo_arc(cr, x, coinY, coinR, 0, 2 * rig::kPi);
    cairo_pattern_t* gold = cairo_pattern_create_radial(x - coinR * 0.4, coinY - coinR * 0.4,
                                                        coinR * 0.1, x, coinY, coinR * 1.1);
    cairo_pattern_add_color_stop_rgb(gold, 0, kCoinLight.r, kCoinLight.g, kCoinLight.b);
    cairo_pattern_add_color_stop_rgb(gold, 0.6, kCoinBase.r, kCoinBase.g, kCoinBase.b);
    cairo_pattern_add_color_stop_rgb(gold, 1, kCoinShade.r, kCoinShade.g, kCoinShade.b);
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    cairo_pattern_destroy(gold);
    cairo_arc(cr, x, coinY, coinR * 0.74, 0, 2 * rig::kPi);
    SetSource(cr, kCoinShade);
    cairo_set_line_width(cr, size * 0.025);
    cairo_stroke(cr);
    for (int k = 0; k < 10; ++k) {
      const double a = -rig::kPi / 2 + k * rig::kPi / 5, r = coinR * (k % 2 ? 0.22 : 0.5);
      cairo_line_to(cr, x + r * std::cos(a), coinY + r * std::sin(a));
    }
    cairo_close_path(cr);
    SetSource(cr, kCoinLight);
    cairo_fill_preserve(cr);
    SetSource(cr, kCoinShade);
    cairo_set_line_width(cr, size * 0.012);
    cairo_stroke(cr);
  }
  word(0, 0);
  cairo_set_line_width(cr, size * 0.015);
  SetSource(cr, Rgb{1, 1, 1}, 0.5);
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
  cairo_push_group(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, kFigureSx, kFigureSy);
  cairo_translate(cr, -x, -y);
  rig::DrawFigure(cr, Figure{who, p, look}, ViewAt(x, y, s));
  cairo_pattern_t* figure = cairo_pop_group(cr);
  // The rig's outline is drawn for the game's size, where it is a good share of the figure; so
  // large, the silhouette gets a rim more of the outline colour, as heavy for its size as a
  // sprite's is in play.
  const double rim = 0.85 * s;
  SetSource(cr, kOutline);
  for (int k = 0; k < 16; ++k) {
    const double a = k * rig::kPi / 8;
    cairo_save(cr);
    cairo_translate(cr, rim * std::cos(a), rim * std::sin(a));
    cairo_mask(cr, figure);
    cairo_restore(cr);
  }
  cairo_set_source(cr, figure);
  cairo_paint(cr);
  cairo_pattern_destroy(figure);
}

// Ruvo is turned a little to one side on every title, so that the tails of his scarf show beside
// him as they do in play, lifted by `scarf` (0 hanging .. 1 streaming).
Pose Hero(double yaw, double scarf) {
  Pose p = rig::StandPose(Who::kRuvo, yaw);
  p.scarfLift = scarf;
  return p;
}
Pose Banker(double yaw) { return rig::StandPose(Who::kBanker, yaw); }

// Both fists up in a wide V, clear of his face even when he is turned to one side.
void Victory(Pose& p, rig::Look& l) {
  p.hand[0] = HandAt(0, 11, 15, -2);
  p.hand[1] = HandAt(1, 11, 15, -2);
  p.elbowOut[0] = p.elbowOut[1] = 1;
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
  Backdrop(cr, Room::kHall, n);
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
    Pose p = Hero(38, 0.9);
    // Fists up apart in front of his chest, well below the chin.
    p.hand[0] = HandAt(0, 3, -2, 8);
    p.hand[1] = HandAt(1, 2, -1, 9);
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
    Pose p = Hero(60, 1.1);
    p.hand[1] = HandAt(1, -3, 13, 14);
    p.hand[0] = HandAt(0, -2, -4, 6);
    p.twist = 22;
    p.lift = 8;
    p.heel[0] = p.heel[1] = 30;
    l.eyes = rig::Eyes::kAngry;
    p.mouthOpen = 0.6;
    p.scarfWave = 0.6;
    const double rx = 540, ry = 704, bs = 3.6;
    // The banker flies where the fist lands on his chin: the middle of his head to the right of
    // it and a little up, below the name, and the star of the hit between the two.
    const rig::Pt fist =
        AsDrawn(rig::HandPoint(Figure{Who::kRuvo, p, l}, ViewAt(rx, ry, s), 1), rx, ry);
    const rig::Pt head =
        AsDrawn(rig::HeadPoint(Figure{Who::kBanker, b, bl}, ViewAt(0, 0, bs)), 0, 0);
    const double bx = fist.x + 80 - head.x, by = fist.y - 22 - head.y;
    Shadow(cr, bx, by - 10, bs);
    Put(cr, Who::kBanker, b, bl, bx, by, bs, false);
    Put(cr, Who::kRuvo, p, l, rx, ry, s);
    rig::PowStar(cr, fist.x + 26, fist.y - 24, 40, 12, 9, 3);
    // Coins knocked out of his pockets fly off along arcs from the blow, big and near first,
    // smaller as they spin away.
    for (int i = 0; i < 9; ++i) {
      const double t = (i + 0.5 * rig::Hash01(7, i)) / 9, spread = rig::Hash01(11, i) - 0.5;
      const double x = fist.x + 90 + 420 * t, y = fist.y - 10 - 150 * t * (1.1 - t) + 110 * spread;
      rig::Coin(cr, x, y, 13 - 5 * t, 360 * rig::Hash01(13, i), 3);
    }
  }
  Headline(cr, "Marvolek", 600, 284, 150, {kHeroLight, kHeroBase, kHeroShade, kHeroShade, true});
}

void FloorScene(cairo_t* cr, int n) {
  Backdrop(cr, Room::kVault, n);
  const double s = 4.8;
  MoneyRain(cr, 40 + n, 26, 3);
  rig::Look l;
  Pose p = Hero(n % 2 ? 322 : 38, 0.5 + 0.08 * n);
  switch (n) {
    case 0:
      Victory(p, l);
      p.headPitch = 0;
      break;
    case 1:  // a wave with the hand on the side he is turned to, clear of his face
      p.hand[0] = HandAt(0, 14, 11, -3);
      p.elbowOut[0] = 1;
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
      p.lift = 9;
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
      p.hand[0] = HandAt(0, 10, 17, 0);  // beside the head, not over the face
      p.hand[1] = HandAt(1, 0.5, -10, -0.5);
      p.elbowOut[0] = p.elbowOut[1] = 1;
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
  Headline(cr, "Floor cleared!", 600, 250, 106, {kCoinLight, kCoinBase, kCoinShade, kCoinShade});
}

void DownScene(cairo_t* cr) {
  Backdrop(cr, Room::kOffice, 0);
  rig::Look l;
  Pose p = Hero(35, 0);
  p.lean = 6;
  p.roll = 4;
  p.headPitch = 0;
  p.gazeY = -0.8;
  // Slumped, arms hanging limp in front of him, one shoe scuffing the floor.
  p.hand[1] = HandAt(1, 1.5, -15, 2.5);
  p.hand[0] = HandAt(0, 1.8, -16, 2);
  p.foot[1].z += 3;
  p.heel[1] = 20;
  l.eyes = rig::Eyes::kOpen;
  p.smile = -0.8;
  p.brows = 0.6;
  Put(cr, Who::kRuvo, p, l, 600, 672, 4.8);
  // Two bankers pleased with themselves: one fans out his money, the other laughs behind his
  // hand, his briefcase safe in the other.
  {
    // The fan of notes held up and out beside his head, clear of his face; the other hand on
    // his belly.
    Pose b = Banker(30);
    rig::Look bl;
    b.hand[0] = HandAt(0, 9, 5, 5);
    b.hand[1] = HandAt(1, -1, -15, 6);
    b.elbowOut[0] = 1;
    b.propOpen = 0.9;
    bl.prop[0] = rig::Prop::kNotes;
    bl.eyes = rig::Eyes::kHappy;
    b.smile = 1;
    b.headPitch = 8;
    Put(cr, Who::kBanker, b, bl, 240, 640, 4.0);
  }
  {
    Pose b = Banker(318);
    rig::Look bl;
    b.lean = -6;
    b.roll = 5;
    b.headPitch = -10;
    b.headYaw = 12;
    b.hand[1] = HandAt(1, 1.5, 13, 7);
    b.hand[0] = HandAt(0, 3, -15, 0);
    b.elbowOut[1] = 1;
    bl.prop[0] = rig::Prop::kBriefcase;
    bl.eyes = rig::Eyes::kClosed;
    b.smile = 1;
    b.mouthOpen = 0.8;
    Put(cr, Who::kBanker, b, bl, 975, 650, 3.8);
  }
  Headline(
      cr, "Out of moves!", 600, 250, 106,
      {Rgb{1, 0.62, 0.42}, Rgb{0.92, 0.24, 0.17}, Rgb{0.62, 0.08, 0.09}, Rgb{0.4, 0.05, 0.07}});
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
