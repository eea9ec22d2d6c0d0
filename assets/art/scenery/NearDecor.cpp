// Furniture standing on the floor in front of the inner walls. In picture rows the wall's base
// line is row 81 and its cap's top edge row 22; everything stands on the floor with its back to
// the wall, its front edge on row 95 (kFloorLine), and throws a soft shadow down and to the right.
// Rows 0-81 go to the foreground layer and cover the lower half of a character standing behind
// the wall. Wall pictures hang from row 28 down, and either may stand anywhere along the wall:
// each piece is drawn scaled down as far as needed to start below the lowest picture
// (kFurnitureFirstRow), so that no piece ever stands in front of a picture and the fighters behind
// the wall show through its glass above the piece. Rows 82-99 are painted on the floor.
#include <cmath>

#include "assets/art/scenery/Decor.h"
#include "assets/art/scenery/Scenery.h"

namespace scenery {
namespace {

constexpr double kFloorLine = 95;  // front edge of every piece on the floor
constexpr double kDepth = 12;      // how many rows the top of a piece against the wall shows

constexpr Tone kWhiteGoods{Hex(0xf4f5f2), Hex(0xdadcd8), Hex(0xa9adb2)};
constexpr Tone kBlueWater{Hex(0xc9ecfb), Hex(0x7cc6ea), Hex(0x3f8fbf)};
constexpr Tone kPotGrey{Hex(0xb9c0cc), Hex(0x8c95a3), Hex(0x5d6572)};
constexpr Tone kMarble{Hex(0xfbfaf6), Hex(0xe8e4da), Hex(0xbdb6a6)};

void Handle(cairo_t* cr, double cx, double cy, double w) {
  RoundRect(cr, cx - w / 2, cy - 1, w, 2, 1);
  Shape(cr, kSteel.light, 0.7);
}

// A cabinet drawer: a panel with a label slot and a handle.
void Drawer(cairo_t* cr, double x, double y, double w, double h, const Tone& t) {
  cairo_rectangle(cr, x, y, w, h);
  VGradient(cr, y, t.light, y + h, t.base);
  FillAndOutline(cr, 0.8);
  cairo_rectangle(cr, x + w / 2 - 3, y + 2, 6, 2.5);
  Shape(cr, kPaper.light, 0.6);
  Handle(cr, x + w / 2, y + h - 3.5, w * 0.35);
}

// A flower pot: a tapered front with a rim, from `top` down to `bottom`.
void Pot(cairo_t* cr, double cx, double top, double w, const Tone& t, double bottom = kFloorLine) {
  double bw = w * 0.72;
  cairo_move_to(cr, cx - w / 2, top);
  cairo_line_to(cr, cx + w / 2, top);
  cairo_line_to(cr, cx + bw / 2, bottom);
  cairo_line_to(cr, cx - bw / 2, bottom);
  cairo_close_path(cr);
  LitShape(cr, t);
  Ellipse(cr, cx, top, w / 2 + 1.5, 3.2);
  LitShape(cr, {Lighter(t.light, 0.2), t.light, t.base}, 0.9);
  Ellipse(cr, cx, top - 0.3, w / 2 - 1, 2);
  Source(cr, kCoffee.shade);
  cairo_fill(cr);
}

void Ficus(cairo_t* cr) {  // 50 wide
  FloorShadow(cr, 28, 93, 16, 5);
  Pot(cr, 24, 80, 20, kTerracotta);
  Line(cr, 24, 80, 23, 58, kCoffee.shade, 2.6);
  Line(cr, 23, 68, 30, 56, kCoffee.shade, 1.6);
  Line(cr, 23, 71, 16, 58, kCoffee.shade, 1.6);
  Random rnd(101);
  const Tone back{kLeaf.base, kLeaf.shade, Darker(kLeaf.shade, 0.3)};
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < 34; ++i) {
      double a = rnd.Range(0, 2 * M_PI), r = rnd.Range(0, 1);
      double cx = 24 + std::cos(a) * r * 17, cy = 60 + std::sin(a) * r * 11 - pass * 2;
      double la = rnd.Range(0, 2 * M_PI), len = rnd.Range(5.5, 8);
      Leaf(cr, cx, cy, cx + std::cos(la) * len, cy + std::sin(la) * len * 0.8, 4.6,
           pass ? kLeaf : back);
    }
}

void Palm(cairo_t* cr) {  // 50 wide
  FloorShadow(cr, 28, 93, 16, 5);
  cairo_rectangle(cr, 16, 80, 18, 15);
  LitShape(cr, kBrass);
  Line(cr, 16, 84, 34, 84, kBrassShade, 0.8);
  Ellipse(cr, 25, 80, 9.5, 2.3);
  Shape(cr, kCoffee.shade, 0.9);
  for (int i = 0; i < 3; ++i) {
    Line(cr, 25 + i * 0.6, 80, 24 + i * 1.2, 55, kOutline, 3.2);
    Line(cr, 25 + i * 0.6, 80, 24 + i * 1.2, 55, kCoffee.base, 1.8);
  }
  // Fronds fan out from the crown, drooping; the highest reaches about row 38.
  const double fronds[][2] = {{-0.2, 18}, {0.5, 19},  {1.2, 18},  {2.0, 18},
                              {2.7, 19},  {3.35, 18}, {-1.0, 14}, {1.6, 13}};
  const double cx = 25, cy = 52;
  for (const auto& f : fronds) {
    double a = f[0] - M_PI / 2 + 1.6, len = f[1];
    double x1 = cx + std::cos(a) * len, y1 = cy + std::sin(a) * len * 0.6;
    for (int k = 1; k <= 5; ++k) {
      double t = k / 6.0, px = cx + (x1 - cx) * t, py = cy + (y1 - cy) * t + 4 * t * t;
      Leaf(cr, px, py, px + std::cos(a + 0.9) * 4.5, py + std::sin(a + 0.9) * 4 + 2, 2.1, kLeaf);
      Leaf(cr, px, py, px + std::cos(a - 0.9) * 4.5, py + std::sin(a - 0.9) * 4 + 2, 2.1, kLeaf);
    }
    cairo_move_to(cr, cx, cy);
    cairo_curve_to(cr, cx + (x1 - cx) * 0.5, cy + (y1 - cy) * 0.5 - 3, x1, y1 - 1, x1, y1 + 3);
    Source(cr, kLeaf.shade);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
}

void SnakePlant(cairo_t* cr) {  // 50 wide
  FloorShadow(cr, 28, 93, 15, 5);
  cairo_rectangle(cr, 14, 78, 22, 17);
  LitShape(cr, kPotGrey);
  Line(cr, 14, 81.5, 36, 81.5, kPotGrey.light, 1);
  Ellipse(cr, 25, 78, 11, 2.4);
  Shape(cr, kCoffee.shade, 0.9);
  // Upright blades, the tallest tip on row 38: {tip offset, tip row, sway}.
  const double blades[][3] = {{-9, 52, -0.3}, {9, 50, 0.35},   {-4, 42, -0.1}, {5, 45, 0.15},
                              {0, 39, 0.02},  {-13, 60, -0.5}, {13, 58, 0.55}, {-1, 48, 0}};
  for (const auto& b : blades) {
    double bx = 25 + b[0] * 0.4, tx = 25 + b[0], ty = b[1];
    cairo_move_to(cr, bx - 3, 79);
    cairo_curve_to(cr, bx - 3 + b[2] * 8, 66, tx - 2.5, ty + 9, tx, ty);
    cairo_curve_to(cr, tx + 2.5, ty + 9, bx + 3 + b[2] * 8, 66, bx + 3, 79);
    cairo_close_path(cr);
    HGradient(cr, tx - 3, kLeaf.light, tx + 3, kLeaf.shade);
    FillAndOutline(cr, 0.9);
    Line(cr, bx + b[2] * 5, 75, tx, ty + 5, Hex(0xd9e68a), 0.7, 0.8);
  }
}

void FloorLamp(cairo_t* cr) {  // 27 wide: a lamp on a small round side table
  FloorShadow(cr, 15, 94, 10, 3.5);
  // The table: a round top seen from above, a turned leg and a foot.
  Ellipse(cr, 13.5, 93, 6, 1.8);
  LitShape(cr, kWalnut, 0.8);
  Line(cr, 13.5, 92, 13.5, 72, kOutline, 3.4);
  Line(cr, 13.5, 92, 13.5, 72, kWallBase, 2);
  Ellipse(cr, 13.5, 81, 2.6, 1.6);
  LitShape(cr, kWalnut, 0.7);
  Ellipse(cr, 13.5, 71, 12, 3.6);
  LitShape(cr, kWalnut);
  // The lamp on it: a brass stem and a pleated shade.
  Ellipse(cr, 13.5, 69.5, 4, 1.4);
  LitShape(cr, kBrass, 0.7);
  Line(cr, 13.5, 69, 13.5, 55, kOutline, 2.2);
  Line(cr, 13.5, 69, 13.5, 55, kBrassBase, 1);
  cairo_move_to(cr, 8.5, 40);
  cairo_line_to(cr, 18.5, 40);
  cairo_line_to(cr, 22, 55);
  cairo_line_to(cr, 5, 55);
  cairo_close_path(cr);
  VGradient(cr, 40, kGlow, 55, Hex(0xe9cf95));
  FillAndOutline(cr);
  for (double x : {10.5, 13.5, 16.5})
    Line(cr, x, 41.5, x + (x - 13.5) * 0.3, 54, Hex(0xe9cf95), 0.6);
  Line(cr, 5.5, 52.5, 21.5, 52.5, kBrassBase, 1);
}

void CoatStand(cairo_t* cr) {  // 27 wide
  FloorShadow(cr, 15, 94, 9, 3.5);
  for (double dx : {-7.0, 7.0}) Line(cr, 13.5, 86, 13.5 + dx, 94, kCoffee.shade, 2);
  Line(cr, 13.5, 93, 13.5, 41, kOutline, 3);
  Line(cr, 13.5, 93, 13.5, 41, kCoffee.base, 1.6);
  for (double dx : {-4.5, 4.5}) Line(cr, 13.5, 46, 13.5 + dx, 43, kCoffee.shade, 1.4);
  // A short trench coat hanging from the hooks, the legs of the stand showing below it.
  cairo_move_to(cr, 10.5, 47);
  cairo_curve_to(cr, 5, 50, 4, 64, 5.5, 77);
  cairo_line_to(cr, 21.5, 77);
  cairo_curve_to(cr, 23, 64, 22, 50, 16.5, 47);
  cairo_close_path(cr);
  LitShape(cr, {Hex(0xd9b07a), Hex(0xb88a52), Hex(0x8a6234)});
  Line(cr, 13.5, 49, 13.5, 76, Hex(0x8a6234), 0.8);
  Line(cr, 6, 62, 21, 62, Hex(0x8a6234), 1.4);
  for (double y : {55.0, 68.0}) {
    Ellipse(cr, 15.2, y, 0.8, 0.8);
    Source(cr, Hex(0x5e4124));
    cairo_fill(cr);
  }
  // A bowler hat on top.
  Ellipse(cr, 13.5, 43, 7.5, 2.1);
  LitShape(cr, kDarkSteel, 0.9);
  cairo_arc(cr, 13.5, 42.5, 4.6, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  LitShape(cr, {Hex(0x4a4a55), Hex(0x2b2b33), Hex(0x15151a)}, 0.9);
}

void WaterCooler(cairo_t* cr) {  // 36 wide
  FloorShadow(cr, 20, 93, 14, 4.5);
  Box(cr, 6, 62, 24, 33, 5, kWhiteGoods);
  cairo_rectangle(cr, 9, 66, 18, 8);
  Shape(cr, kDarkSteel.shade, 0.8);
  Line(cr, 14, 68, 14, 71, kTieLight, 1.6);
  Line(cr, 22, 68, 22, 71, kGlass.base, 1.6);
  cairo_rectangle(cr, 9, 84, 18, 3);
  Shape(cr, kSteel.base, 0.7);
  // The bottle.
  RoundRect(cr, 10, 40, 16, 18, 5);
  LitShape(cr, kBlueWater);
  cairo_rectangle(cr, 14.5, 56, 7, 3);
  Shape(cr, kBlueWater.shade, 0.8);
  Line(cr, 12.5, 44, 12.5, 53, kBlueWater.light, 1.4, 0.9);
  Line(cr, 10.5, 48, 25.5, 48, kBlueWater.shade, 0.7, 0.7);
  // Cup holder on the side.
  cairo_rectangle(cr, 30, 63, 4, 12);
  Shape(cr, kPaper.light, 0.7);
}

void TallCabinet(cairo_t* cr) {  // 36 wide
  FloorShadow(cr, 20, 93, 14, 4.5);
  Box(cr, 4, 51, 28, 44, 8, kSteel);
  for (int i = 0; i < 3; ++i) Drawer(cr, 6, 53 + i * 13.8, 24, 12.6, kSteel);
  // A stack of papers on top.
  cairo_rectangle(cr, 9, 41, 14, 4);
  Shape(cr, kPaper.light, 0.7);
  Line(cr, 9.5, 43, 22.5, 43, kPaper.shade, 0.7);
}

// A library globe on a walnut stand, about hip high beside a standing figure.
void Globe(cairo_t* cr) {  // 36 wide
  FloorShadow(cr, 19, 93, 13, 4);
  // Three splayed legs and a stretcher.
  for (const double x : {8.0, 28.0}) Line(cr, 18, 76, x, 95, kOutline, 3.2);
  for (const double x : {8.0, 28.0}) Line(cr, 18, 76, x, 95, kWallBase, 1.8);
  Line(cr, 18, 76, 18, 94, kOutline, 3.2);
  Line(cr, 18, 76, 18, 94, kWallLight, 1.8);
  Line(cr, 11, 88, 25, 88, kWallShade, 1.2);
  // The horizon ring the globe turns in.
  Ellipse(cr, 18, 66, 13, 3);
  Source(cr, kWallShade);
  cairo_set_line_width(cr, 2.6);
  cairo_stroke(cr);
  // The globe: sea, two continents, the light from the top left.
  Ellipse(cr, 18, 62, 11, 11);
  cairo_pattern_t* sea = cairo_pattern_create_radial(14, 58, 1, 18, 62, 12);
  cairo_pattern_add_color_stop_rgb(sea, 0, 0.62, 0.82, 0.9);
  cairo_pattern_add_color_stop_rgb(sea, 1, 0.2, 0.42, 0.6);
  cairo_set_source(cr, sea);
  cairo_pattern_destroy(sea);
  FillAndOutline(cr, 0.9);
  cairo_save(cr);
  Ellipse(cr, 18, 62, 10.5, 10.5);
  cairo_clip(cr);
  const double land[][4] = {{13, 58, 4.5, 6}, {22, 61, 4, 7.5}, {15, 68, 3, 2.5}};
  for (const auto& l : land) {
    Ellipse(cr, l[0], l[1], l[2], l[3]);
    Source(cr, Hex(0xc9b27a));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  Ellipse(cr, 14, 57.5, 3, 2);
  Source(cr, Rgb{1, 1, 1}, 0.45);
  cairo_fill(cr);
  // The brass meridian, front half over the globe.
  cairo_arc(cr, 18, 62, 12.5, M_PI * 0.55, M_PI * 1.95);
  Source(cr, kOutline);
  cairo_set_line_width(cr, 2.4);
  cairo_stroke(cr);
  cairo_arc(cr, 18, 62, 12.5, M_PI * 0.55, M_PI * 1.95);
  Source(cr, kBrassBase);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // The front half of the horizon ring, over the globe.
  cairo_save(cr);
  cairo_translate(cr, 18, 66);
  cairo_scale(cr, 13, 3);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, M_PI);
  cairo_restore(cr);
  Source(cr, kWallLight);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
}

void Monitor(cairo_t* cr, double cx, double bottom) {
  cairo_rectangle(cr, cx - 3, bottom - 5, 6, 5);
  Shape(cr, kDarkSteel.base, 0.8);
  RoundRect(cr, cx - 13, bottom - 23, 26, 18, 1.5);
  LitShape(cr, kDarkSteel);
  cairo_rectangle(cr, cx - 11, bottom - 21, 22, 13.5);
  LitGradient(cr, cx - 11, bottom - 21, 22, 13.5, kScreen);
  cairo_fill(cr);
  const double pts[] = {cx - 9,      bottom - 11, cx - 5,      bottom - 14, cx - 1,
                        bottom - 12, cx + 3,      bottom - 17, cx + 8,      bottom - 18};
  cairo_move_to(cr, pts[0], pts[1]);
  for (int i = 1; i < 5; ++i) cairo_line_to(cr, pts[2 * i], pts[2 * i + 1]);
  Source(cr, Hex(0x7ee08f));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void Desk(cairo_t* cr) {  // 100 wide
  FloorShadow(cr, 54, 93, 44, 6);
  Monitor(cr, 38, 68);
  // Desk: top seen above its front; drawers on the right, a kneehole on the left.
  Box(cr, 8, 71, 84, 24, kDepth, kWalnut);
  cairo_rectangle(cr, 14, 73, 40, 22);
  Source(cr, Darker(kWallShade, 0.35));
  cairo_fill(cr);
  for (int i = 0; i < 3; ++i) Drawer(cr, 60, 72.5 + i * 7.5, 28, 7, kWalnut);
  Line(cr, 8, 72.5, 92, 72.5, kWallLight, 1);
  // On top: keyboard, a mug, a stack of papers.
  cairo_rectangle(cr, 28, 65, 20, 4);
  Shape(cr, kSteel.light, 0.7);
  for (int i = 0; i < 4; ++i) Line(cr, 30 + i * 4.5, 66.5, 32 + i * 4.5, 66.5, kSteel.shade, 0.6);
  RoundRect(cr, 56, 61, 5, 6, 1);
  Shape(cr, kRed.base, 0.8);
  for (int i = 0; i < 3; ++i) {
    cairo_rectangle(cr, 68 + i * 0.6, 63 - i * 1.5, 16, 4);
    Shape(cr, i == 2 ? kPaper.light : kPaper.base, 0.6);
  }
}

void FilingRow(cairo_t* cr) {  // 100 wide
  FloorShadow(cr, 52, 93, 45, 6);
  for (int c = 0; c < 3; ++c) {
    double x = 6 + c * 29;
    Box(cr, x, 62, 28, 33, 8, c == 1 ? kDarkSteel : kSteel);
    for (int i = 0; i < 2; ++i)
      Drawer(cr, x + 2, 63.5 + i * 15.5, 24, 14.5, c == 1 ? kDarkSteel : kSteel);
  }
  // Box files and a small plant on top.
  for (int i = 0; i < 4; ++i) {
    cairo_rectangle(cr, 38 + i * 5, 47, 4.5, 10);
    LitShape(cr, i % 2 ? kRed : kBlueLacquer, 0.8);
  }
  Pot(cr, 78, 52, 8, kTerracotta, 58);
  for (int i = 0; i < 6; ++i)
    Leaf(cr, 78, 51, 78 + std::cos(-M_PI / 2 + (i - 2.5) * 0.5) * 5,
         51 + std::sin(-M_PI / 2 + (i - 2.5) * 0.5) * 4.5, 2.6, kLeaf);
}

void Sofa(cairo_t* cr, const Tone& t) {  // 100 wide
  FloorShadow(cr, 52, 93, 46, 6);
  // Back rest, then the seat and the two arms.
  RoundRect(cr, 12, 50, 76, 26, 6);
  LitShape(cr, t);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 2; ++j) {
      Ellipse(cr, 22 + i * 18.5 + j * 9, 57 + j * 7, 1, 1);
      Source(cr, t.shade);
      cairo_fill(cr);
    }
  RoundRect(cr, 14, 72, 72, 18, 3);
  LitShape(cr, t);
  Line(cr, 50, 73, 50, 89, t.shade, 1);
  Line(cr, 15, 75.5, 85, 75.5, t.light, 1, 0.8);
  for (double x : {5.0, 81.0}) {
    RoundRect(cr, x, 60, 14, 32, 5);
    LitShape(cr, t);
  }
  for (double x : {8.0, 88.0}) {
    cairo_rectangle(cr, x, 91, 3, 4);
    Shape(cr, kCoffee.shade, 0.7);
  }
}

void Atm(cairo_t* cr, double x) {
  Box(cr, x, 53, 36, 42, 6, kDarkSteel);
  // A lit red header with the machine's name, then the screen, the keypad and the card slot.
  cairo_rectangle(cr, x + 2, 54.5, 32, 7);
  LitShape(cr, kRed, 0.7);
  FitTextPath(cr, "ATM", x + 18, 58, 4.4, 20);
  Source(cr, kShirt);
  cairo_fill(cr);
  cairo_rectangle(cr, x + 3, 63, 30, 19);
  Shape(cr, kDarkSteel.light, 0.8);
  cairo_rectangle(cr, x + 6, 65, 24, 9);
  LitGradient(cr, x + 6, 65, 24, 9, kScreen);
  cairo_fill(cr);
  Line(cr, x + 9, 67.5, x + 22, 67.5, kGlass.light, 1);
  Line(cr, x + 9, 71, x + 18, 71, kGlass.base, 1);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) {
      cairo_rectangle(cr, x + 7 + c * 4, 76 + r * 3, 3, 2);
      Source(cr, kSteel.light);
      cairo_fill(cr);
    }
  cairo_rectangle(cr, x + 22, 77, 8, 2);
  Shape(cr, kOutline, 0.6);
  cairo_rectangle(cr, x + 8, 86.5, 20, 3);
  Shape(cr, Darker(kDarkSteel.shade, 0.4), 0.6);
}

void AtmPair(cairo_t* cr) {  // 100 wide
  FloorShadow(cr, 52, 93, 45, 6);
  Atm(cr, 8);
  Atm(cr, 54);
  // "24h" on a small brass plate between the machines.
  RoundRect(cr, 45.5, 65, 9, 9, 1.5);
  LitShape(cr, kBrass, 0.8);
  FitTextPath(cr, "24", 50, 69.5, 3.4, 7);
  Source(cr, kOutline);
  cairo_fill(cr);
}

void CashCounter(cairo_t* cr) {  // 100 wide
  FloorShadow(cr, 52, 93, 46, 6);
  Box(cr, 6, 66, 88, 29, kDepth, kWalnut);
  cairo_rectangle(cr, 5, 52, 90, 14);
  HGradient(cr, 5, kMarble.light, 95, kMarble.base);
  FillAndOutline(cr);
  for (int i = 0; i < 3; ++i) {
    cairo_rectangle(cr, 12 + i * 28, 70, 20, 21);
    Source(cr, kWallShade);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  // A note counter, stacks of banknotes and a bell.
  Box(cr, 14, 54, 22, 7, 5, kDarkSteel);
  cairo_rectangle(cr, 18, 47, 14, 2.5);
  Shape(cr, kNote.base, 0.7);
  for (int s = 0; s < 3; ++s)
    for (int i = 0; i < 4; ++i) {
      cairo_rectangle(cr, 46 + s * 11, 60 - i * 2, 9, 2);
      Shape(cr, i % 2 ? kNoteBase : kNoteLight, 0.5);
    }
  cairo_arc(cr, 84, 60, 4, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  LitShape(cr, kBrass, 0.8);
  Ellipse(cr, 84, 55.5, 1, 1);
  Shape(cr, kBrassBase, 0.6);
}

void Bookshelf(cairo_t* cr) {  // 100 wide
  FloorShadow(cr, 52, 93, 46, 6);
  Box(cr, 8, 52, 84, 43, 6, kWalnut);
  const Tone spines[] = {kRed, kGreenLeather, kBlueLacquer, kLeather, kBrass, kPaper};
  Random rnd(55);
  for (int shelf = 0; shelf < 2; ++shelf) {
    double top = 55 + shelf * 20, bottom = top + 17;
    cairo_rectangle(cr, 11, top, 78, 17);
    Source(cr, Darker(kWallShade, 0.45));
    cairo_fill(cr);
    double x = 12;
    while (x < 84) {
      double w = rnd.Range(3.5, 6.5), h = rnd.Range(11, 16);
      if (x + w > 88) break;
      const Tone& t = spines[rnd.Int(6)];
      cairo_rectangle(cr, x, bottom - h, w, h);
      LitShape(cr, t, 0.7);
      Line(cr, x + 0.8, bottom - h + 2.5, x + w - 0.8, bottom - h + 2.5, kBrassLight, 0.7, 0.8);
      x += w + (rnd.Next() < 0.12 ? 4 : 0.2);
    }
    cairo_rectangle(cr, 9, bottom, 82, 3);
    LitShape(cr, kWalnut, 0.8);
  }
}

void Vending(cairo_t* cr) {  // 100 wide
  FloorShadow(cr, 50, 93, 44, 6);
  Box(cr, 10, 52, 50, 43, 6, kRed);
  cairo_rectangle(cr, 14, 55, 31, 30);
  VGradient(cr, 55, Hex(0x2b3550), 85, Hex(0x151b2c));
  FillAndOutline(cr, 0.9);
  const Tone snacks[] = {kCoin, kNote, kGlass, kTerracotta};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      cairo_rectangle(cr, 16.5 + c * 7, 56.5 + r * 7, 5.5, 4.5);
      LitShape(cr, snacks[(r + c) % 4], 0.6);
    }
    Line(cr, 15, 61.8 + r * 7, 44, 61.8 + r * 7, kSteel.base, 0.8);
  }
  Line(cr, 17, 56, 21, 83, Hex(0xffffff), 1.2, 0.18);
  cairo_rectangle(cr, 48, 56, 9, 12);
  Shape(cr, kDarkSteel.base, 0.8);
  for (int i = 0; i < 3; ++i) {
    cairo_rectangle(cr, 50, 58 + i * 3.3, 5, 2);
    Source(cr, kSteel.light);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 49.5, 71, 6, 2.5);
  Shape(cr, kOutline, 0.6);
  cairo_rectangle(cr, 17, 87.5, 25, 4.5);
  Shape(cr, kOutline, 0.6);
  // A bin beside it.
  cairo_move_to(cr, 66, 74);
  cairo_line_to(cr, 82, 74);
  cairo_line_to(cr, 80, kFloorLine);
  cairo_line_to(cr, 68, kFloorLine);
  cairo_close_path(cr);
  LitShape(cr, kPotGrey);
  Ellipse(cr, 74, 74, 8.5, 2.4);
  Shape(cr, kPotGrey.shade, 0.9);
  Ellipse(cr, 73, 73, 3, 2);
  Shape(cr, kPaper.light, 0.7);
}

void Copier(cairo_t* cr) {  // 100 wide
  FloorShadow(cr, 50, 93, 44, 6);
  Box(cr, 6, 60, 54, 35, kDepth, kWhiteGoods);
  for (int i = 0; i < 2; ++i) Drawer(cr, 9, 70 + i * 12, 48, 10.5, kWhiteGoods);
  cairo_rectangle(cr, 8, 45, 50, 3);
  Shape(cr, kDarkSteel.light, 0.8);
  cairo_rectangle(cr, 40, 50, 16, 7);
  Shape(cr, kDarkSteel.base, 0.7);
  cairo_rectangle(cr, 42, 51.5, 7, 4);
  Source(cr, Hex(0x7ee08f));
  cairo_fill(cr);
  Ellipse(cr, 52.5, 53.5, 1.4, 1.4);
  Shape(cr, kChartGreen, 0.5);
  cairo_rectangle(cr, 12, 56, 20, 3);
  Shape(cr, kPaper.light, 0.6);
  // Boxes of paper beside it.
  Box(cr, 66, 76, 26, 19, 8, kPaper);
  Box(cr, 69, 60, 20, 8, 8, kPaper);
  for (double y : {84.0, 64.0}) {
    cairo_rectangle(cr, y > 70 ? 74 : 75, y - 2, 10, 4);
    Shape(cr, Hex(0x9fd4ee), 0.6);
  }
}

void BigSafe(cairo_t* cr) {  // 100 wide
  FloorShadow(cr, 50, 93, 44, 6);
  Box(cr, 10, 59, 52, 36, 7, kDarkSteel);
  RoundRect(cr, 14, 61.5, 44, 30.5, 2);
  LitShape(cr, kSteel);
  Ellipse(cr, 36, 72, 6.5, 6.5);
  LitShape(cr, kDarkSteel);
  Ellipse(cr, 36, 72, 4.3, 4.3);
  LitShape(cr, kSteel, 0.8);
  Line(cr, 36, 72, 36, 68.5, kOutline, 1.4);
  for (int k = 0; k < 4; ++k) {
    double a = k * M_PI / 2 + 0.3;
    Line(cr, 36, 85, 36 + 4 * std::sin(a), 85 - 4 * std::cos(a), kOutline, 2.4);
    Line(cr, 36, 85, 36 + 4 * std::sin(a), 85 - 4 * std::cos(a), kSteel.light, 1);
  }
  for (double y : {66.0, 87.0}) {
    cairo_rectangle(cr, 11, y - 3, 4, 6);
    Shape(cr, kDarkSteel.light, 0.7);
  }
  // Gold bars on top, money sacks beside.
  for (int i = 0; i < 3; ++i) {
    double x = 18 + i * 11 + (i == 2 ? -5.5 : 0), y = i == 2 ? 47 : 51.5;
    cairo_move_to(cr, x, y + 5);
    cairo_line_to(cr, x + 1.5, y);
    cairo_line_to(cr, x + 8.5, y);
    cairo_line_to(cr, x + 10, y + 5);
    cairo_close_path(cr);
    LitShape(cr, kCoin, 0.8);
  }
  for (int s = 0; s < 2; ++s) {
    double cx = 74 + s * 12, base = kFloorLine - s * 2, r = 9 - s * 2;
    cairo_move_to(cr, cx - 2, base - 2 * r);
    cairo_curve_to(cr, cx - r - 2, base - r, cx - r - 1, base, cx - 3, base);
    cairo_line_to(cr, cx + 3, base);
    cairo_curve_to(cr, cx + r + 1, base, cx + r + 2, base - r, cx + 2, base - 2 * r);
    cairo_close_path(cr);
    LitShape(cr, {Hex(0xe2c595), Hex(0xc29d63), Hex(0x8a6a3c)});
    cairo_rectangle(cr, cx - 2.5, base - 2 * r - 2.5, 5, 2.5);
    Shape(cr, kCoffee.base, 0.7);
    FitTextPath(cr, "$", cx, base - r * 0.8, r * 0.7, r);
    Source(cr, kCoffee.shade);
    cairo_fill(cr);
  }
}

void Armchairs(cairo_t* cr) {  // 100 wide
  FloorShadow(cr, 52, 93, 46, 6);
  for (double x : {4.0, 64.0}) {
    RoundRect(cr, x + 3, 56, 26, 22, 6);
    LitShape(cr, kGreenLeather);
    RoundRect(cr, x + 4, 74, 24, 15, 3);
    LitShape(cr, kGreenLeather);
    for (double ax : {x, x + 25.0}) {
      RoundRect(cr, ax, 66, 7, 26, 3);
      LitShape(cr, kGreenLeather);
    }
  }
  // A round side table with a lamp.
  Line(cr, 50, 80, 50, 94, kOutline, 3);
  Line(cr, 50, 80, 50, 94, kCoffee.base, 1.5);
  Ellipse(cr, 50, 94, 5, 1.5);
  Shape(cr, kCoffee.base, 0.8);
  Ellipse(cr, 50, 79, 10, 3.5);
  LitShape(cr, kWalnut);
  Line(cr, 50, 77, 50, 62, kBrassShade, 1.4);
  cairo_move_to(cr, 45, 52);
  cairo_line_to(cr, 55, 52);
  cairo_line_to(cr, 58, 63);
  cairo_line_to(cr, 42, 63);
  cairo_close_path(cr);
  VGradient(cr, 52, kGlow, 63, Hex(0xe9cf95));
  FillAndOutline(cr);
}

void DrawPiece(int number, cairo_t* cr) {
  switch (number) {
    case 1:
      Ficus(cr);
      break;
    case 2:
      FloorLamp(cr);
      break;
    case 3:
      WaterCooler(cr);
      break;
    case 4:
      Desk(cr);
      break;
    case 5:
      FilingRow(cr);
      break;
    case 6:
      Sofa(cr, kLeather);
      break;
    case 7:
      AtmPair(cr);
      break;
    case 8:
      CashCounter(cr);
      break;
    case 9:
      Bookshelf(cr);
      break;
    case 10:
      Vending(cr);
      break;
    case 11:
      Copier(cr);
      break;
    case 12:
      BigSafe(cr);
      break;
    case 13:
      Armchairs(cr);
      break;
    case 14:
      Palm(cr);
      break;
    case 15:
      SnakePlant(cr);
      break;
    case 16:
      CoatStand(cr);
      break;
    case 17:
      TallCabinet(cr);
      break;
    case 18:
      Globe(cr);
      break;
  }
}

}  // namespace

void DrawNearElement(int number, cairo_t* cr) {
  DrawWithinRows(cr, kFloorLine, kFurnitureFirstRow, 99,
                 [number](cairo_t* c) { DrawPiece(number, c); });
}

}  // namespace scenery
