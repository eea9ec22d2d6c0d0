// The office floor: quarter-turned carpet tiles, and the things lying on it.
#include <array>
#include <cmath>
#include <cstdlib>

#include "assets/art/scenery/Decor.h"
#include "assets/art/scenery/Scenery.h"

namespace scenery {
namespace {

constexpr Tone kBurgundy{Hex(0xb0453a), Hex(0x8a2c27), Hex(0x5e1a18)};
constexpr Tone kRugGreen{Hex(0x5f9a72), Hex(0x3f7a55), Hex(0x29573b)};

// Things lying on the floor share one scale with the furniture and the characters (a figure
// stands about 55 pixels tall): a sheet of paper is about 10 pixels, a cup 8, a coin 5. Small and
// calm, they read as clutter rather than stamps when a layout repeats one.

constexpr Tone kStickyNote{Hex(0xfff7b8), Hex(0xfff08a), Hex(0xd9c65a)};

// A flat w x h card lying on the floor, centred on (cx, cy) and turned by `angle`, with its drop
// shadow. Leaves the card's own frame (origin at its centre) set: end with cairo_restore.
void LyingCard(cairo_t* cr, double cx, double cy, double angle, double w, double h, const Tone& t,
               double outline) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_rectangle(cr, -w / 2, -h / 2, w, h);
  DropShadow(cr, 0.8, 1, 0.25);
  cairo_rectangle(cr, -w / 2, -h / 2, w, h);
  LitShape(cr, t, outline);
}

// A sheet of paper lying on the floor, with lines of writing.
void Sheet(cairo_t* cr, double cx, double cy, double w, double h, double angle, bool lines) {
  LyingCard(cr, cx, cy, angle, w, h, kPaper, 0.7);
  if (lines)
    for (double y = -h / 2 + 3; y < h / 2 - 1.5; y += 2.5)
      Line(cr, -w / 2 + 2, y, w / 2 - 2 - (int(y + 9) % 3), y, kInk, 0.6, 0.4);
  cairo_restore(cr);
}

// A small diamond centred on (cx, cy), `rx` wide and `ry` tall on each side of its centre.
void Diamond(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_move_to(cr, cx, cy - ry);
  cairo_line_to(cr, cx + rx, cy);
  cairo_line_to(cr, cx, cy + ry);
  cairo_line_to(cr, cx - rx, cy);
  cairo_close_path(cr);
}

// A bank's columned front as a brass emblem centred on (cx, cy), `w` wide and `h` tall: a
// pediment, four columns and a step.
void BankFront(cairo_t* cr, double cx, double cy, double w, double h, Rgb c) {
  const double top = cy - h / 2, roof = top + h * 0.32, foot = cy + h / 2 - h * 0.14;
  cairo_move_to(cr, cx - w / 2, roof);
  cairo_line_to(cr, cx, top);
  cairo_line_to(cr, cx + w / 2, roof);
  cairo_close_path(cr);
  cairo_rectangle(cr, cx - w / 2, foot, w, h * 0.14);
  for (int i = 0; i < 4; ++i)
    cairo_rectangle(cr, cx - w * 0.38 + i * w * 0.235, roof + h * 0.06, w * 0.12,
                    foot - roof - h * 0.1);
  Source(cr, c);
  cairo_fill(cr);
}

// A long runner across the aisle: fringed ends, a brass border, a navy field with a row of gold
// diamonds and a medallion with the bank's coin in the middle.
void Rug(cairo_t* cr) {
  const double x = 7, y = 54, w = 79, h = 14;
  cairo_rectangle(cr, x, y, w, h);
  DropShadow(cr, 0.8, 1, 0.25);
  for (double fy = y + 1; fy < y + h; fy += 2) {
    Line(cr, x - 3.5, fy, x, fy, kPaper.shade, 0.9);
    Line(cr, x + w, fy, x + w + 3.5, fy, kPaper.shade, 0.9);
  }
  cairo_rectangle(cr, x, y, w, h);
  LitShape(cr, kBurgundy, 0.8);
  cairo_rectangle(cr, x + 2.5, y + 2.5, w - 5, h - 5);
  Source(cr, kBrassBase, 0.9);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_rectangle(cr, x + 4, y + 4, w - 8, h - 8);
  Source(cr, Hex(0x2f3f6a));
  cairo_fill(cr);
  const double cx = x + w / 2, cy = y + h / 2;
  for (double dx = 12; dx < w / 2 - 5; dx += 7) {
    for (double side : {-1.0, 1.0}) Diamond(cr, cx + side * dx, cy, 2, 2);
    Source(cr, dx < 14 ? kBurgundy.light : kBrassBase, 0.85);
    cairo_fill(cr);
  }
  Diamond(cr, cx, cy, 9, 4.5);
  LitShape(cr, kBurgundy, 0.6);
  Coin(cr, cx, cy - 0.6, 3, 0.55);
}

// A brass seal set flush in the carpet, long along the aisle: a navy ground, a ring of studs and
// the bank's columned front between two stars.
void InlaidLogo(cairo_t* cr) {
  const double cx = 47, cy = 61;
  Ellipse(cr, cx, cy, 40, 7.8);
  LitShape(cr, kBrass, 0.8);
  Ellipse(cr, cx, cy, 37, 6.3);
  Source(cr, Hex(0x2f4a6a));
  cairo_fill(cr);
  for (int i = 0; i < 24; ++i) {
    const double a = i * M_PI / 12;
    Ellipse(cr, cx + 33.5 * std::cos(a), cy + 5.1 * std::sin(a), 0.8, 0.6);
    Source(cr, kBrassLight, 0.9);
    cairo_fill(cr);
  }
  BankFront(cr, cx, cy, 15, 8.6, kBrassLight);
  for (double side : {-1.0, 1.0}) {
    for (int i = 0; i < 10; ++i) {
      const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 1.1 : 2.6;
      const double px = cx + side * 19 + r * std::cos(a), py = cy + 0.75 * r * std::sin(a);
      if (i == 0)
        cairo_move_to(cr, px, py);
      else
        cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
    Source(cr, kBrassBase);
    cairo_fill(cr);
  }
}

void Papers(cairo_t* cr) {
  Sheet(cr, 34, 61, 10, 13, -0.35, true);
  Sheet(cr, 47, 62, 10, 13, 0.4, true);
  Sheet(cr, 60, 60, 9, 12, 1.35, false);
  // A crumpled ball.
  Ellipse(cr, 72, 64, 3, 2.6);
  DropShadow(cr, 0.8, 1, 0.25);
  Ellipse(cr, 72, 64, 3, 2.6);
  LitShape(cr, kPaper, 0.7);
  Line(cr, 70.5, 63.5, 73, 64.8, kPaper.shade, 0.6);
}

void Coins(cairo_t* cr) {
  // A small heap and a few coins rolled away from it.
  Ellipse(cr, 51, 65, 7, 2.6);
  Source(cr, kShadow, 0.25);
  cairo_fill(cr);
  const double coins[][3] = {{36, 61, 2.3}, {66, 58, 2.3}, {72, 65, 2.2},
                             {47, 64, 2.6}, {55, 64, 2.6}, {51, 61, 2.6}};
  for (const auto& c : coins) Coin(cr, c[0], c[1], c[2], 0.55);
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
  // A white mug knocked over on its side: milky coffee has run out of its mouth into a wide,
  // flat, glossy pool with a darker rim, a bright streak of light and a few splashes.
  const Rgb coffee = Hex(0x8a5429), rim = Hex(0x4e2a12);
  // A splash with lobes, lighter and thinner at its edge, deeper by the mug.
  const double pool[][2] = {{38, 59}, {44, 55.5}, {50, 58},   {57, 54.5}, {63, 57.5},
                            {71, 55}, {75, 58.5}, {84, 61},   {76, 64},   {79, 68},
                            {68, 66}, {60, 68.5}, {53, 65.5}, {45, 68},   {39, 65.5}};
  SmoothClosed(cr, pool, 15);
  Source(cr, Lighter(coffee, 0.25), 0.6);
  cairo_fill_preserve(cr);
  Source(cr, rim, 0.7);
  cairo_set_line_width(cr, 0.7);
  cairo_stroke(cr);
  Ellipse(cr, 50, 61.5, 11, 3.6);
  Source(cr, coffee, 0.8);
  cairo_fill(cr);
  Line(cr, 44, 59.2, 54, 59.2, Rgb{1, 1, 1}, 1.1, 0.5);
  Line(cr, 62, 58.8, 68, 58.4, Rgb{1, 1, 1}, 0.8, 0.4);
  Line(cr, 66, 64.6, 73, 64.2, Lighter(coffee, 0.5), 0.8, 0.7);
  for (const auto& d :
       {std::array{85.0, 60.0, 1.2}, std::array{84.0, 66.0, 0.9}, std::array{33.0, 67.5, 0.8}}) {
    Ellipse(cr, d[0], d[1], d[2], d[2] * 0.8);
    Source(cr, coffee, 0.9);
    cairo_fill(cr);
  }
  // The mug: a white body lying along the floor, a red band, its handle up, its open mouth
  // towards the pool with the last of the coffee inside.
  const double x0 = 23, x1 = 37, top = 58, bottom = 66.5;
  cairo_rectangle(cr, x0, top, x1 - x0, bottom - top);
  DropShadow(cr, 0.6, 1, 0.3);
  Ellipse(cr, x0, (top + bottom) / 2, 1.8, (bottom - top) / 2);
  cairo_rectangle(cr, x0, top, x1 - x0, bottom - top);
  LitShape(cr, kPaper, 0.8);
  cairo_rectangle(cr, x0 + 5, top + 0.5, 3, bottom - top - 1);
  Source(cr, kTieBase);
  cairo_fill(cr);
  cairo_arc(cr, x0 + 7.5, top, 3.2, M_PI, 2 * M_PI);
  Source(cr, kOutline);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  cairo_arc(cr, x0 + 7.5, top, 3.2, M_PI, 2 * M_PI);
  Source(cr, kPaper.base);
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
  Ellipse(cr, x1, (top + bottom) / 2, 2.4, (bottom - top) / 2);
  Shape(cr, kPaper.light, 0.8);
  Ellipse(cr, x1 + 0.3, (top + bottom) / 2, 1.4, (bottom - top) / 2 - 1.2);
  Source(cr, rim);
  cairo_fill(cr);
  Line(cr, x0 + 1, top + 1.8, x1 - 3, top + 1.8, Rgb{1, 1, 1}, 0.9, 0.9);
}

void Banknotes(cairo_t* cr) {
  const double notes[][3] = {{42, 61, -0.3}, {55, 62.5, 0.25}};
  for (const auto& n : notes) {
    cairo_save(cr);
    cairo_translate(cr, n[0], n[1]);
    cairo_rotate(cr, n[2]);
    cairo_rectangle(cr, -6.5, -3.2, 13, 6.4);
    DropShadow(cr, 0.8, 1, 0.25);
    cairo_restore(cr);
    Banknote(cr, n[0], n[1], 13, 6.4, n[2]);
  }
}

void Vent(cairo_t* cr) {
  RoundRect(cr, 37, 55, 26, 12, 1.5);
  LitShape(cr, kSteel, 0.8);
  for (int i = 0; i < 4; ++i)
    Line(cr, 40, 57.6 + i * 2.3, 60, 57.6 + i * 2.3, kDarkSteel.shade, 1.1);
  for (double x : {38.8, 61.2}) {
    Ellipse(cr, x, 61, 0.6, 0.6);
    Source(cr, kSteel.shade);
    cairo_fill(cr);
  }
}

void Stationery(cairo_t* cr) {
  // A sticky note, a pen and a paper clip.
  LyingCard(cr, 40, 61, 0.2, 9, 9, kStickyNote, 0.7);
  for (int i = 0; i < 3; ++i) Line(cr, -3, -2 + i * 2, 3 - i, -2 + i * 2, kInk, 0.5, 0.5);
  cairo_restore(cr);
  LyingCard(cr, 55, 62, -0.35, 12, 2.2, kBlueLacquer, 0.6);
  cairo_move_to(cr, 6, -1.1);
  cairo_line_to(cr, 9, 0);
  cairo_line_to(cr, 6, 1.1);
  cairo_close_path(cr);
  Shape(cr, kBrassBase, 0.5);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, 67, 65);
  cairo_rotate(cr, 0.5);
  RoundRect(cr, -3.5, -1.3, 7, 2.6, 1.3);
  Source(cr, kDarkSteel.base);
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void RoundRug(cairo_t* cr) {
  // An oval rug, long along the aisle: a brass ring, a border of gold diamonds and a coin rose.
  const double cx = 47, cy = 61, rx = 41, ry = 7.8;
  Ellipse(cr, cx, cy, rx, ry);
  DropShadow(cr, 0.8, 1, 0.25);
  Ellipse(cr, cx, cy, rx, ry);
  LitShape(cr, kRugGreen, 0.8);
  Ellipse(cr, cx, cy, rx - 3.5, ry - 1.6);
  Source(cr, kBrassBase, 0.9);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  for (int i = 0; i < 16; ++i) {
    const double a = (i + 0.5) * M_PI / 8;
    Diamond(cr, cx + (rx - 8) * std::cos(a), cy + (ry - 3.3) * std::sin(a), 1.8, 1);
    Source(cr, kRugGreen.light, 0.95);
    cairo_fill(cr);
  }
  Ellipse(cr, cx, cy, 16, 3.4);
  Source(cr, kRugGreen.shade, 0.8);
  cairo_fill(cr);
  for (double dx : {-10.0, 10.0}) {
    Diamond(cr, cx + dx, cy, 3.5, 1.6);
    Source(cr, kBrassBase, 0.9);
    cairo_fill(cr);
  }
  Coin(cr, cx, cy - 0.6, 3.4, 0.55);
}

void Badge(cairo_t* cr) {
  // An ID badge on its lanyard and a bunch of keys.
  cairo_move_to(cr, 46, 58);
  cairo_curve_to(cr, 36, 54, 24, 58, 28, 63);
  cairo_curve_to(cr, 32, 67, 42, 64, 46, 60);
  Source(cr, kOutline, 0.8);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke_preserve(cr);
  Source(cr, kSuitLight);
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, 50, 61);
  cairo_rotate(cr, 0.15);
  RoundRect(cr, -4, -5, 8, 10, 1);
  DropShadow(cr, 0.8, 1, 0.25);
  RoundRect(cr, -4, -5, 8, 10, 1);
  LitShape(cr, kPaper, 0.7);
  cairo_rectangle(cr, -4, -5, 8, 2.5);
  Source(cr, kTieBase);
  cairo_fill(cr);
  cairo_rectangle(cr, -2.6, -1.5, 3, 3.5);
  Source(cr, kSkinBase);
  cairo_fill(cr);
  cairo_restore(cr);
  Ellipse(cr, 64, 62, 2, 2);
  Source(cr, kSteel.shade);
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  for (int k = 0; k < 3; ++k) {
    const double a = 0.2 + k * 0.6, x = 64 + 2 * std::cos(a), y = 62 + 2 * std::sin(a);
    const double ex = x + 5.5 * std::cos(a), ey = y + 5.5 * std::sin(a);
    Line(cr, x, y, ex, ey, kOutline, 2);
    Line(cr, x, y, ex, ey, k == 1 ? kBrassBase : kSteel.base, 1);
  }
}

void CashBag(cairo_t* cr) {
  // A money sack lying on its side, spilling a note and a few coins.
  Banknote(cr, 61, 63, 11, 5.5, 0.45);
  Coin(cr, 58, 67, 2.1, 0.55);
  Coin(cr, 66, 60, 2.1, 0.55);
  auto sack = [cr] {
    cairo_move_to(cr, 53, 58);
    cairo_curve_to(cr, 49, 53, 36, 53, 35, 60);
    cairo_curve_to(cr, 34, 67, 46, 69, 53, 64);
    cairo_close_path(cr);
  };
  sack();
  DropShadow(cr, 0.8, 1, 0.25);
  sack();
  LitShape(cr, {Hex(0xe2c595), Hex(0xc29d63), Hex(0x8a6a3c)}, 0.8);
  RoundRect(cr, 52, 57.5, 2.6, 7, 1);
  Shape(cr, kCoffee.base, 0.6);
  FitTextPath(cr, "$", 43.5, 61, 5, 5);
  Source(cr, kCoffee.shade);
  cairo_fill(cr);
}

void Ledger(cairo_t* cr) {
  // A ledger dropped face up, half open.
  LyingCard(cr, 50, 61, -0.12, 24, 14, kGreenLeather, 0.8);
  for (double side : {-1.0, 1.0}) {
    const double x0 = side < 0 ? -11 : 0.5;
    cairo_rectangle(cr, x0, -6, 10.5, 12);
    LitShape(cr, kPaper, 0.6);
    for (int i = 0; i < 4; ++i) {
      const double y = -3.5 + i * 2.4;
      Line(cr, x0 + 1.5, y, x0 + 9 - (i % 3), y, i == 3 ? kChartRed : kInk, 0.6, 0.5);
    }
  }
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
      // The bank's carpet: a faint woven diamond with a dot in the middle of every tile.
      const int ring = std::abs(lx - 25) + std::abs(ly - 25);
      if (ring == 7 || ring <= 1) v += 0.05;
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

// Walls may cover a cell's rows 0-29 (the face of a bottom wall in the cell above), 70-99 (its own
// bottom wall, glazed, so a thing behind it would seem to lie on it) and columns 94-99 (a right
// wall), and in the top row the back wall covers rows 0-52: things keep to rows 53-69.
constexpr int kFloorItemTop = 53, kFloorItemBottom = 69;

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

// Where in the strip each thing lies: the layout picks a floor picture for every third cell or
// so and always draws it at the cell's corner, so a thing drawn in the middle of every picture
// would line up on the grid wherever a view repeats it. Each picture puts its thing at a spot of
// its own (left, right, in the middle, a little higher or lower) and the loud ones smaller. The
// rugs and the seal keep to the whole strip.
struct Spot {
  double dx, dy, scale;  // moved by (dx, dy), scaled about the strip's middle (47, 61)
};
constexpr Spot kSpots[] = {
    {0, 0, 1},       // 1 runner
    {-20, -1, 1},    // 2 papers
    {16, 2, 1},      // 3 coins
    {-12, 1, 0.72},  // 4 spilled mug
    {21, -2, 1},     // 5 banknotes
    {0, 0, 1},       // 6 seal
    {-25, -1, 1},    // 7 vent
    {17, 1, 1},      // 8 stationery
    {0, 0, 1},       // 9 oval rug
    {18, 0, 0.9},    // 10 badge and keys
    {-22, 2, 1},     // 11 cash bag
    {23, -1, 1},     // 12 ledger
};

void DrawFloorElement(int number, cairo_t* cr) {
  const Spot spot = kSpots[(number - 1) % 12];
  DrawMovedIntoRows(cr, kFloorItemTop, kFloorItemBottom, [number, spot](cairo_t* c) {
    cairo_translate(c, 47 + spot.dx, 61 + spot.dy);
    cairo_scale(c, spot.scale, spot.scale);
    cairo_translate(c, -47, -61);
    DrawFloorItem(number, c);
  });
}

}  // namespace scenery
