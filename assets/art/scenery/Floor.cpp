// The office floor: quarter-turned carpet tiles, and the things lying on it.
#include <cmath>

#include "assets/art/scenery/Decor.h"
#include "assets/art/scenery/Scenery.h"

namespace scenery {
namespace {

constexpr Tone kBurgundy{Hex(0xb0453a), Hex(0x8a2c27), Hex(0x5e1a18)};
constexpr Tone kRugGreen{Hex(0x5f9a72), Hex(0x3f7a55), Hex(0x29573b)};

// A sheet of paper lying on the floor, with lines of writing.
void Sheet(cairo_t* cr, double cx, double cy, double w, double h, double angle, bool lines) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_rectangle(cr, -w / 2, -h / 2, w, h);
  DropShadow(cr, 1, 1.5, 0.3);
  cairo_rectangle(cr, -w / 2, -h / 2, w, h);
  LitShape(cr, kPaper, 0.9);
  if (lines) {
    Line(cr, -w / 2 + 3, -h / 2 + 4, w / 2 - 6, -h / 2 + 4, kInk, 1.2, 0.7);
    for (double y = -h / 2 + 8; y < h / 2 - 3; y += 3)
      Line(cr, -w / 2 + 3, y, w / 2 - 3 - (int(y) % 3) * 2, y, kInk, 0.7, 0.35);
  }
  cairo_restore(cr);
}

void Rug(cairo_t* cr) {
  cairo_rectangle(cr, 14, 28, 72, 46);
  DropShadow(cr, 1, 1.5, 0.3);
  // Fringes at both ends.
  for (double y = 30; y < 73; y += 2.5) {
    Line(cr, 10.5, y, 14, y, kPaper.shade, 1);
    Line(cr, 86, y, 89.5, y, kPaper.shade, 1);
  }
  cairo_rectangle(cr, 14, 28, 72, 46);
  LitShape(cr, kBurgundy);
  cairo_rectangle(cr, 18, 32, 64, 38);
  Source(cr, kBrassBase);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_rectangle(cr, 21.5, 35.5, 57, 31);
  Source(cr, Hex(0x2f3f6a));
  cairo_fill(cr);
  // A central medallion and corner motifs.
  cairo_move_to(cr, 50, 39);
  cairo_line_to(cr, 64, 51);
  cairo_line_to(cr, 50, 63);
  cairo_line_to(cr, 36, 51);
  cairo_close_path(cr);
  LitShape(cr, kBurgundy, 0.8);
  Ellipse(cr, 50, 51, 5, 4);
  LitShape(cr, kBrass, 0.8);
  for (double x : {26.0, 74.0})
    for (double y : {40.0, 62.0}) {
      Ellipse(cr, x, y, 2.2, 2.2);
      Source(cr, kBrassLight);
      cairo_fill(cr);
    }
  for (double x = 24; x < 78; x += 6) {
    Ellipse(cr, x, 30, 1, 1);
    Ellipse(cr, x, 72, 1, 1);
    Source(cr, kBrassLight, 0.8);
    cairo_fill(cr);
  }
}

void Papers(cairo_t* cr) {
  Sheet(cr, 36, 44, 22, 28, -0.35, true);
  Sheet(cr, 60, 56, 22, 28, 0.25, true);
  Sheet(cr, 44, 66, 20, 26, 0.9, false);
  Sheet(cr, 66, 36, 18, 22, -0.8, true);
  // A crumpled ball.
  Ellipse(cr, 28, 72, 5, 4.4);
  DropShadow(cr, 1, 1.2, 0.3);
  Ellipse(cr, 28, 72, 5, 4.4);
  LitShape(cr, kPaper, 0.9);
  Line(cr, 25, 71, 29, 73, kPaper.shade, 0.8);
  Line(cr, 28, 69, 30, 74, kPaper.shade, 0.8);
}

void Coins(cairo_t* cr) {
  // A few coins rolled away from a small heap.
  const double spots[][3] = {{30, 42, 3.6}, {66, 38, 3.6}, {70, 64, 3.4}, {34, 68, 3.4}};
  for (const auto& s : spots) {
    Ellipse(cr, s[0] + 1, s[1] + 1.5, s[2], s[2] * 0.55);
    Source(cr, kShadow, 0.3);
    cairo_fill(cr);
    Coin(cr, s[0], s[1], s[2], 0.55);
  }
  Ellipse(cr, 51, 56, 11, 5);
  Source(cr, kShadow, 0.3);
  cairo_fill(cr);
  const double heap[][2] = {{44, 54}, {53, 56}, {59, 52}, {49, 49}, {55, 47}};
  for (const auto& h : heap) Coin(cr, h[0], h[1], 4.2, 0.55);
}

// A closed curve through `n` points (x, y pairs), smoothed as a Catmull-Rom spline.
void SmoothClosed(cairo_t* cr, const double (*pts)[2], int n) {
  cairo_move_to(cr, pts[0][0], pts[0][1]);
  for (int i = 0; i < n; ++i) {
    const double* p0 = pts[(i + n - 1) % n];
    const double* p1 = pts[i];
    const double* p2 = pts[(i + 1) % n];
    const double* p3 = pts[(i + 2) % n];
    cairo_curve_to(cr, p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6,
                   p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6, p2[0], p2[1]);
  }
  cairo_close_path(cr);
}

void CoffeeStain(cairo_t* cr) {
  // A takeaway cup knocked over: the coffee runs out of its mouth into a glossy puddle, its lid
  // has rolled away. Dark liquid with a darker drying edge and white glints reads as wet.
  const Rgb coffee = Hex(0x5a2f15), rim = Hex(0x341808), sheen = Hex(0x9a6234);
  const double puddle[][2] = {{58, 37}, {49, 41}, {40, 39}, {31, 42}, {26, 49},
                              {29, 55}, {23, 61}, {27, 68}, {37, 70}, {44, 66},
                              {52, 72}, {62, 70}, {67, 62}, {63, 53}, {65, 45}};
  SmoothClosed(cr, puddle, 15);
  Source(cr, coffee, 0.9);
  cairo_fill_preserve(cr);
  Source(cr, rim, 0.9);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // Glints of the light on the wet surface, along the edges that face it.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const double glints[][6] = {
      {29, 51.5, 31, 46, 37, 43.5}, {27, 63, 27.5, 60, 30, 58}, {47, 43.5, 52, 42, 55, 40.5}};
  for (const auto& g : glints) {
    cairo_move_to(cr, g[0], g[1]);
    cairo_curve_to(cr, g[2], g[3], g[2], g[3], g[4], g[5]);
    Source(cr, Rgb{1, 1, 1}, 0.85);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  Line(cr, 46, 67, 51, 69.5, sheen, 1, 0.8);
  Ellipse(cr, 44, 51, 1.2, 0.9);
  Source(cr, Rgb{1, 1, 1}, 0.9);
  cairo_fill(cr);
  // Splashes.
  const double drops[][3] = {{22, 44, 1.8}, {70, 70, 1.5}, {31, 77, 1.2}, {20, 66, 1.1}};
  for (const auto& d : drops) {
    Ellipse(cr, d[0], d[1], d[2], d[2] * 0.8);
    Source(cr, coffee, 0.9);
    cairo_fill_preserve(cr);
    Source(cr, rim, 0.8);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
    Ellipse(cr, d[0] - d[2] * 0.35, d[1] - d[2] * 0.3, 0.5, 0.4);
    Source(cr, Rgb{1, 1, 1}, 0.8);
    cairo_fill(cr);
  }
  // The paper cup on its side, mouth down towards the puddle, in a cardboard sleeve.
  cairo_save(cr);
  cairo_translate(cr, 70, 28);
  cairo_rotate(cr, 2.45);
  cairo_move_to(cr, -13, -5);
  cairo_line_to(cr, 11, -7.5);
  cairo_line_to(cr, 11, 7.5);
  cairo_line_to(cr, -13, 5);
  cairo_close_path(cr);
  DropShadow(cr, -1.5, 2, 0.3);
  cairo_move_to(cr, -13, -5);
  cairo_line_to(cr, 11, -7.5);
  cairo_line_to(cr, 11, 7.5);
  cairo_line_to(cr, -13, 5);
  cairo_close_path(cr);
  VGradient(cr, -7.5, kPaper.light, 7.5, kPaper.shade);
  FillAndOutline(cr, 0.9);
  cairo_move_to(cr, -6, -5.8);
  cairo_line_to(cr, 4, -6.8);
  cairo_line_to(cr, 4, 6.8);
  cairo_line_to(cr, -6, 5.8);
  cairo_close_path(cr);
  LitShape(cr, {Hex(0xd2a574), Hex(0xb98a5a), Hex(0x8a6234)}, 0.7);
  Ellipse(cr, 11, 0, 2.8, 7.5);
  Shape(cr, rim, 0.9);
  cairo_restore(cr);
  // The lid, upside down on the floor.
  Ellipse(cr, 80, 57, 8, 4.5);
  DropShadow(cr, 1, 1.5, 0.3);
  Ellipse(cr, 80, 57, 8, 4.5);
  LitShape(cr, kPaper, 0.9);
  Ellipse(cr, 80, 57, 5.4, 2.8);
  Shape(cr, kPaper.shade, 0.6);
  Ellipse(cr, 82.5, 56, 1.3, 0.8);
  Source(cr, rim, 0.8);
  cairo_fill(cr);
}

void Banknotes(cairo_t* cr) {
  const double notes[][3] = {{38, 42, -0.3}, {62, 50, 0.4}, {44, 64, 0.15}, {66, 70, -0.6}};
  for (const auto& n : notes) {
    cairo_save(cr);
    cairo_translate(cr, n[0], n[1]);
    cairo_rotate(cr, n[2]);
    cairo_rectangle(cr, -13, -6.5, 26, 13);
    DropShadow(cr, 1, 1.5, 0.3);
    cairo_restore(cr);
    Banknote(cr, n[0], n[1], 26, 13, n[2]);
  }
}

void InlaidLogo(cairo_t* cr) {
  // A brass ring set flush in the carpet with a compass star and the bank's initial.
  Ellipse(cr, 50, 50, 30, 30);
  LitShape(cr, kBrass, 1);
  Ellipse(cr, 50, 50, 26, 26);
  Source(cr, Hex(0x2f4a6a));
  FillAndOutline(cr, 0.8);
  for (int i = 0; i < 8; ++i) {
    double a = i * M_PI / 4, r = i % 2 ? 15 : 24;
    cairo_move_to(cr, 50 + r * std::sin(a), 50 - r * std::cos(a));
    cairo_line_to(cr, 50 + 5 * std::sin(a + 0.55), 50 - 5 * std::cos(a + 0.55));
    cairo_line_to(cr, 50 + 5 * std::sin(a - 0.55), 50 - 5 * std::cos(a - 0.55));
    cairo_close_path(cr);
    Source(cr, i % 2 ? kBrassShade : kBrassBase);
    cairo_fill(cr);
  }
  Ellipse(cr, 50, 50, 10, 10);
  LitShape(cr, kBrass, 0.9);
  FitTextPath(cr, "M", 50, 50, 9, 14);
  Source(cr, Hex(0x2f4a6a));
  cairo_fill(cr);
}

void Vent(cairo_t* cr) {
  RoundRect(cr, 26, 36, 48, 28, 2);
  LitShape(cr, kSteel);
  for (int i = 0; i < 6; ++i) {
    RoundRect(cr, 30, 39.5 + i * 3.8, 40, 2.2, 1);
    Source(cr, kDarkSteel.shade);
    cairo_fill(cr);
  }
  for (double x : {28.5, 71.5})
    for (double y : {38.5, 61.5}) {
      Ellipse(cr, x, y, 1, 1);
      Source(cr, kSteel.shade);
      cairo_fill(cr);
    }
}

void Stationery(cairo_t* cr) {
  Sheet(cr, 40, 48, 16, 16, 0.2, false);
  cairo_save(cr);
  cairo_translate(cr, 40, 48);
  cairo_rotate(cr, 0.2);
  cairo_rectangle(cr, -8, -8, 16, 16);
  Source(cr, Hex(0xfff08a));
  FillAndOutline(cr, 0.8);
  for (int i = 0; i < 3; ++i) Line(cr, -5, -3 + i * 3.5, 5 - i, -3 + i * 3.5, kInk, 0.7, 0.5);
  cairo_restore(cr);
  // A pen.
  cairo_save(cr);
  cairo_translate(cr, 62, 60);
  cairo_rotate(cr, -0.6);
  cairo_rectangle(cr, -12, -1.8, 20, 3.6);
  DropShadow(cr, 1, 1.5, 0.3);
  cairo_rectangle(cr, -12, -1.8, 20, 3.6);
  LitShape(cr, {Hex(0x6f8fd0), Hex(0x4a68ad), Hex(0x2f4680)}, 0.8);
  cairo_move_to(cr, 8, -1.8);
  cairo_line_to(cr, 13, 0);
  cairo_line_to(cr, 8, 1.8);
  cairo_close_path(cr);
  Shape(cr, kBrassBase, 0.7);
  Line(cr, -9, -2.5, -2, -2.5, kSteel.light, 1);
  cairo_restore(cr);
  // A paper clip.
  cairo_save(cr);
  cairo_translate(cr, 34, 70);
  cairo_rotate(cr, 0.5);
  RoundRect(cr, -6, -2, 12, 4, 2);
  RoundRect(cr, -4, -1, 8, 2, 1);
  Source(cr, kSteel.shade);
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void RoundRug(cairo_t* cr) {
  Ellipse(cr, 50, 52, 36, 26);
  DropShadow(cr, 1, 1.5, 0.3);
  Ellipse(cr, 50, 52, 36, 26);
  LitShape(cr, kRugGreen);
  for (int i = 1; i <= 3; ++i) {
    Ellipse(cr, 50, 52, 36 - i * 7.5, 26 - i * 5.5);
    Source(cr, i % 2 ? kBrassBase : kRugGreen.light, 0.9);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  }
  Ellipse(cr, 50, 52, 5, 3.6);
  Source(cr, kBrassBase);
  cairo_fill(cr);
}

void Badge(cairo_t* cr) {
  // An ID badge on its lanyard and a bunch of keys.
  cairo_move_to(cr, 40, 58);
  cairo_curve_to(cr, 22, 40, 40, 22, 58, 30);
  cairo_curve_to(cr, 66, 34, 60, 48, 46, 56);
  Source(cr, kOutline, 0.8);
  cairo_set_line_width(cr, 2.4);
  cairo_stroke_preserve(cr);
  Source(cr, kSuitLight);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, 43, 66);
  cairo_rotate(cr, 0.15);
  RoundRect(cr, -8, -10, 16, 21, 1.5);
  DropShadow(cr, 1, 1.5, 0.3);
  RoundRect(cr, -8, -10, 16, 21, 1.5);
  LitShape(cr, kPaper, 0.9);
  cairo_rectangle(cr, -8, -10, 16, 5);
  Source(cr, kTieBase);
  cairo_fill(cr);
  cairo_rectangle(cr, -5, -3, 6, 7);
  Source(cr, kSkinBase);
  cairo_fill(cr);
  Line(cr, 2.5, -2, 6, -2, kInk, 0.8, 0.6);
  Line(cr, 2.5, 1, 6, 1, kInk, 0.8, 0.6);
  Line(cr, -5, 7, 5, 7, kInk, 0.8, 0.6);
  cairo_restore(cr);
  Ellipse(cr, 68, 62, 4, 4);
  Source(cr, kSteel.shade);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  for (int k = 0; k < 3; ++k) {
    double a = 0.4 + k * 0.7, x = 68 + 4 * std::cos(a), y = 62 + 4 * std::sin(a);
    double ex = x + 10 * std::cos(a), ey = y + 10 * std::sin(a);
    Line(cr, x, y, ex, ey, kOutline, 3);
    Line(cr, x, y, ex, ey, k == 1 ? kBrassBase : kSteel.base, 1.6);
    Ellipse(cr, x + 1.5 * std::cos(a), y + 1.5 * std::sin(a), 2.4, 2.4);
    Shape(cr, k == 1 ? kBrassBase : kSteel.base, 0.7);
  }
}

void CashBag(cairo_t* cr) {
  // A money sack lying on its side, spilling banknotes and coins.
  Banknote(cr, 66, 64, 22, 11, 0.5);
  Banknote(cr, 72, 48, 22, 11, -0.2);
  Coin(cr, 62, 76, 3.6, 0.55);
  Coin(cr, 78, 60, 3.6, 0.55);
  cairo_move_to(cr, 58, 48);
  cairo_curve_to(cr, 50, 36, 24, 36, 22, 52);
  cairo_curve_to(cr, 20, 66, 44, 72, 58, 60);
  cairo_close_path(cr);
  DropShadow(cr, 1.5, 2, 0.3);
  cairo_move_to(cr, 58, 48);
  cairo_curve_to(cr, 50, 36, 24, 36, 22, 52);
  cairo_curve_to(cr, 20, 66, 44, 72, 58, 60);
  cairo_close_path(cr);
  LitShape(cr, {Hex(0xe2c595), Hex(0xc29d63), Hex(0x8a6a3c)});
  RoundRect(cr, 56, 47, 5, 14, 2);
  Shape(cr, kCoffee.base, 0.8);
  FitTextPath(cr, "$", 38, 53, 10, 12);
  Source(cr, kCoffee.shade);
  cairo_fill(cr);
}

void Ledger(cairo_t* cr) {
  // An open ledger lying face up.
  cairo_save(cr);
  cairo_translate(cr, 50, 52);
  cairo_rotate(cr, -0.18);
  cairo_rectangle(cr, -27, -19, 54, 38);
  DropShadow(cr, 1.5, 2, 0.3);
  cairo_rectangle(cr, -27, -19, 54, 38);
  LitShape(cr, {Hex(0x4f8a64), Hex(0x356b4a), Hex(0x214a32)}, 1);
  for (double side : {-1.0, 1.0}) {
    cairo_rectangle(cr, side < 0 ? -25 : 0, -17, 25, 34);
    LitShape(cr, kPaper, 0.8);
    for (int i = 0; i < 8; ++i) {
      double y = -13 + i * 3.8, x0 = side < 0 ? -22 : 3;
      Line(cr, x0, y, x0 + 19, y, kGlass.base, 0.6, 0.6);
      Line(cr, x0 + 14, y - 1, x0 + 18 - (i % 3), y - 1, i % 4 ? kInk : kChartRed, 0.8, 0.7);
    }
    Line(cr, side < 0 ? -8 : 17, -16, side < 0 ? -8 : 17, 16, kChartRed, 0.6, 0.6);
  }
  Line(cr, 0, -17, 0, 17, kPaper.shade, 1.2);
  cairo_restore(cr);
}

}  // namespace

// Four 50 x 50 carpet tiles laid with their pile at right angles, so the light catches them
// differently; fine ribs, a faint mottle and soft seams. Every term repeats every 100 pixels, so
// the picture tiles seamlessly.
void DrawFloor(cairo_t* cr) {
  Pixels p(cr);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      int lx = x % 50, ly = y % 50;
      bool across = ((x / 50) + (y / 50)) % 2 == 0;
      int rib = (across ? y : x) % 3;
      static const double kRib[] = {0.045, 0.0, -0.05};
      double v = kRib[rib] + (across ? 0.018 : -0.012);
      v += 0.05 * (Noise(x / 5.0, y / 5.0, 20, 20, 31) - 0.5);
      v += 0.035 * (Hash01(uint32_t(x), uint32_t(y), 7) - 0.5);
      // Loop pile: a small lighter knot on a diagonal lattice.
      if ((lx + ly) % 10 == 5 && (lx - ly + 50) % 10 == 5) v += 0.03;
      Rgb c =
          v >= 0 ? Mix(kFloorBase, kFloorLight, v / 0.12) : Mix(kFloorBase, kFloorShade, -v / 0.12);
      if (lx == 0 || ly == 0)
        c = Mix(c, kFloorShade, 0.6);
      else if (lx == 1 || ly == 1)
        c = Mix(c, kFloorLight, 0.35);
      p.Set(x, y, c);
    }
}

namespace {

// In the top row of cells the back wall covers the floor's rows 0 to 52, and a layout can put any
// thing lying on the floor there: everything keeps to rows 54 to 98 of its cell.
constexpr int kFloorItemTop = 54, kFloorItemBottom = 98;

void DrawFloorItem(int number, cairo_t* cr) {
  switch (number) {
    case 1:
      Rug(cr);
      break;
    case 2:
      Papers(cr);
      break;
    case 3:
      Coins(cr);
      break;
    case 4:
      CoffeeStain(cr);
      break;
    case 5:
      Banknotes(cr);
      break;
    case 6:
      InlaidLogo(cr);
      break;
    case 7:
      Vent(cr);
      break;
    case 8:
      Stationery(cr);
      break;
    case 9:
      RoundRug(cr);
      break;
    case 10:
      Badge(cr);
      break;
    case 11:
      CashBag(cr);
      break;
    case 12:
      Ledger(cr);
      break;
  }
}

}  // namespace

void DrawFloorElement(int number, cairo_t* cr) {
  DrawMovedIntoRows(cr, kFloorItemTop, kFloorItemBottom,
                    [number](cairo_t* c) { DrawFloorItem(number, c); });
}

}  // namespace scenery
