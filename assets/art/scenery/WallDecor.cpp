// Things hanging on the inner walls' faces: frames, charts, signs, a safe, clocks. Each keeps two
// pixels at its right and bottom for the shadow it throws on the wall, and is drawn scaled down
// as far as needed to keep within the picture's top rows (kPictureLastRow), above any furniture.
#include <algorithm>
#include <cmath>
#include <vector>

#include "assets/art/scenery/Decor.h"
#include "assets/art/scenery/Scenery.h"

namespace scenery {
namespace {

constexpr Tone kGold{Hex(0xffe08a), Hex(0xd9a936), Hex(0x8e6418)};
constexpr Tone kCork{Hex(0xdcb27a), Hex(0xc4935a), Hex(0x9a6c3d)};

// Fills the rectangle with a vertical gradient, kPaper.light at its top edge to kPaper.base at its
// bottom; charts, boards and the diploma use it as their sheet.
void Paper(cairo_t* cr, double x, double y, double w, double h) {
  cairo_rectangle(cr, x, y, w, h);
  VGradient(cr, y, kPaper.light, y + h, kPaper.base);
  cairo_fill(cr);
}

// Joins n points, read as x,y pairs from pts (so 2n doubles), into one open path and strokes it
// with round joins; LineChart passes its 16 values with n = 8.
void Polyline(cairo_t* cr, const double* pts, int n, Rgb c, double width) {
  for (int i = 0; i < n; ++i) {
    if (i == 0)
      cairo_move_to(cr, pts[0], pts[1]);
    else
      cairo_line_to(cr, pts[2 * i], pts[2 * i + 1]);
  }
  Source(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// A quiet walnut name plate with brass capitals, as on an office door.
void BankSign(cairo_t* cr) {  // 49 x 19
  // The plate spans 1-47 by 1-17, leaving the last two columns and rows of the 49 x 19 picture
  // clear for its shadow.
  WallShadow(cr, 1, 1, 46, 16, 2);
  RoundRect(cr, 1, 1, 46, 16, 2);
  LitShape(cr, kWalnut, 0.9);
  RoundRect(cr, 3, 3, 42, 12, 1.2);
  Source(cr, kBrassShade, 0.8);
  cairo_set_line_width(cr, 0.7);
  cairo_stroke(cr);
  FitTextPath(cr, "BANK", 24, 9, 6, 30);
  VGradient(cr, 6, kBrassLight, 12, kBrassBase);
  cairo_fill(cr);
}

void OvalPortrait(cairo_t* cr, Rgb hair) {  // 27 x 35
  // A shadow oval 1.5 px right of and below the frame, drawn first so the frame hides all but its
  // lower right rim.
  Ellipse(cr, 14, 17.5, 12, 15.5);
  Source(cr, kShadow, 0.35);
  cairo_fill(cr);
  Ellipse(cr, 12.5, 16, 12, 15.5);
  LitShape(cr, kGold);
  // The inner oval is filled with its path kept, then made the clip inside save/restore so the
  // bust is cut to it; cairo_clip uses up the path, so the oval is built again afterwards for the
  // outline over the cut edge.
  Ellipse(cr, 12.5, 16, 9, 12.5);
  VGradient(cr, 3, Hex(0x3f6b5a), 29, Hex(0x1d3a2e));
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  Bust(cr, 12.5, 7.5, 0.95, hair);
  cairo_restore(cr);
  Ellipse(cr, 12.5, 16, 9, 12.5);
  Source(cr, kOutline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void LineChart(cairo_t* cr) {  // 63 x 45
  Frame(cr, 3, 3, 55, 37, 2, kSteel, true);
  Paper(cr, 3, 3, 55, 37);
  // Grid inside the paper (3-58 by 3-40): five rules 6.5 apart at rows 9.5-35.5 and seven 7 apart
  // at columns 10-52.
  for (int i = 1; i < 6; ++i) Line(cr, 3, 3 + i * 6.5, 58, 3 + i * 6.5, kGlass.light, 0.8);
  for (int i = 1; i < 8; ++i) Line(cr, 3 + i * 7, 3, 3 + i * 7, 40, kGlass.light, 0.8);
  Line(cr, 7, 6, 7, 36.5, kInk, 1);
  Line(cr, 7, 36.5, 56, 36.5, kInk, 1);
  // Eight points as x,y pairs; smaller y is higher on screen, so the line climbs to its peak at
  // (54, 8).
  const double pts[] = {8, 32, 15, 28, 21, 30, 28, 22, 34, 24, 41, 15, 47, 17, 54, 8};
  Polyline(cr, pts, 8, kChartGreen, 1.8);
  for (int i = 0; i < 8; ++i) {
    Ellipse(cr, pts[2 * i], pts[2 * i + 1], 1.3, 1.3);
    Source(cr, Darker(kChartGreen, 0.3));
    cairo_fill(cr);
  }
  // A red triangle with its apex at (54, 5.5) and its base on row 10 sits over the last point,
  // like an arrow head.
  cairo_move_to(cr, 54, 5.5);
  cairo_line_to(cr, 57.5, 10);
  cairo_line_to(cr, 50.5, 10);
  cairo_close_path(cr);
  Source(cr, kChartRed);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Landscape(cairo_t* cr) {  // 54 x 35
  Frame(cr, 3.5, 3.5, 46, 27, 3, kGold, true);
  // cairo_paint covers the whole current clip with the sky gradient, from row 3 to row 22.
  VGradient(cr, 3, Hex(0xbfe0f4), 22, Hex(0xf3e7c9));
  cairo_paint(cr);
  Ellipse(cr, 39, 11, 3.5, 3.5);
  Source(cr, kCoinLight);
  cairo_fill(cr);
  cairo_move_to(cr, 3, 22);
  cairo_curve_to(cr, 12, 13, 20, 14, 28, 19);
  cairo_curve_to(cr, 34, 15, 42, 14, 50, 20);
  cairo_line_to(cr, 50, 31);
  cairo_line_to(cr, 3, 31);
  Source(cr, Hex(0x7fa6a0));
  cairo_fill(cr);
  // The nearer ground in leaf tones, then a tree whose trunk runs from row 25 up to the crown
  // centred at row 17.
  cairo_move_to(cr, 3, 26);
  cairo_curve_to(cr, 15, 20, 30, 21, 50, 25);
  cairo_line_to(cr, 50, 31);
  cairo_line_to(cr, 3, 31);
  VGradient(cr, 21, kLeaf.light, 31, kLeaf.base);
  cairo_fill(cr);
  Line(cr, 14, 25, 14, 19, kCoffee.shade, 1.4);
  Ellipse(cr, 14, 17, 4, 4.2);
  LitShape(cr, kLeaf, 0.8);
  cairo_restore(cr);
}

void Sconce(cairo_t* cr) {  // 33 x 24
  // A halo around both lamps: a radial gradient about (16, 9) from radius 1 to 16, fading from
  // 0.55 alpha to none; the pattern is destroyed once the fill has used it.
  cairo_pattern_t* glow = cairo_pattern_create_radial(16, 9, 1, 16, 9, 16);
  cairo_pattern_add_color_stop_rgba(glow, 0, kGlow.r, kGlow.g, kGlow.b, 0.55);
  cairo_pattern_add_color_stop_rgba(glow, 1, kGlow.r, kGlow.g, kGlow.b, 0);
  cairo_set_source(cr, glow);
  cairo_rectangle(cr, 0, 0, 33, 22);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  // Back plate and two curved arms.
  Ellipse(cr, 16, 16, 3, 5);
  LitShape(cr, kBrass, 0.9);
  // side -1 draws the left arm and shade and +1 the right, mirrored about column 16.
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cr, 16, 17);
    // Each arm is stroked twice on one path: a 2.4 wide dark outline kept by stroke_preserve, then
    // a 1.1 wide brass line inside it.
    cairo_curve_to(cr, 16 + side * 4, 21, 16 + side * 9, 20, 16 + side * 9, 14);
    Source(cr, kOutline);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke_preserve(cr);
    Source(cr, kBrassBase);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    // The shade is centred at column 7 or 25: a trapezoid 6 wide at row 3, widening to 10 at row
    // 13, just above the arm's end at row 14.
    double cx = 16 + side * 9;
    cairo_move_to(cr, cx - 3, 3);
    cairo_line_to(cr, cx + 3, 3);
    cairo_line_to(cr, cx + 5, 13);
    cairo_line_to(cr, cx - 5, 13);
    cairo_close_path(cr);
    VGradient(cr, 3, kGlow, 13, Hex(0xf1d9a0));
    FillAndOutline(cr);
  }
}

// hour is on a 12-hour dial with the minutes in its fraction; DrawPicture passes 10.15.
void RoundClock(cairo_t* cr, double hour) {  // 45 x 42
  Ellipse(cr, 23, 21.5, 19, 19);
  Source(cr, kShadow, 0.35);
  cairo_fill(cr);
  Ellipse(cr, 21.5, 19.5, 19, 19);
  LitShape(cr, kWalnut);
  Ellipse(cr, 21.5, 19.5, 15.5, 15.5);
  LitShape(cr, kBrass, 0.8);
  Ellipse(cr, 21.5, 19.5, 14, 14);
  VGradient(cr, 6, kPaper.light, 34, kPaper.shade);
  cairo_fill(cr);
  // Ticks run clockwise from twelve (x by sin, y by -cos, as rows grow downwards); the ticks at
  // 12, 3, 6 and 9 start further in, at radius 9.5, and are thicker.
  for (int t = 0; t < 12; ++t) {
    double a = t * M_PI / 6, r0 = t % 3 ? 11 : 9.5;
    Line(cr, 21.5 + r0 * std::sin(a), 19.5 - r0 * std::cos(a), 21.5 + 12.5 * std::sin(a),
         19.5 - 12.5 * std::cos(a), kInk, t % 3 ? 0.8 : 1.5);
  }
  // Angles from twelve in radians: the hour hand turns once per 12 hours, the minute hand once per
  // hour. For 10.15, ah is 10.15 / 12 of a turn, near the ten, and am is 0.15 turn, nine minutes
  // past.
  double ah = hour / 12 * 2 * M_PI, am = std::fmod(hour, 1.0) * 2 * M_PI;
  Line(cr, 21.5, 19.5, 21.5 + 7 * std::sin(ah), 19.5 - 7 * std::cos(ah), kOutline, 2);
  Line(cr, 21.5, 19.5, 21.5 + 10.5 * std::sin(am), 19.5 - 10.5 * std::cos(am), kOutline, 1.3);
  // The seconds hand uses 3 × am with both signs flipped, which adds half a turn: for 10.15, 0.45
  // + 0.5 = 0.95 turn, just before twelve.
  Line(cr, 21.5, 19.5, 21.5 - 9 * std::sin(am * 3), 19.5 + 9 * std::cos(am * 3), kTieBase, 0.7);
  Ellipse(cr, 21.5, 19.5, 1.5, 1.5);
  Shape(cr, kBrassBase, 0.6);
}

void BarChart(cairo_t* cr) {  // 78 x 36
  Frame(cr, 3, 3, 70, 28, 2, kWalnut, true);
  Paper(cr, 3, 3, 70, 28);
  Line(cr, 8, 6.5, 30, 6.5, kInk, 1.2);
  // Bar heights in pixels, standing on row 28; 5 wide and 7.8 apart from column 9, so the eighth
  // ends at 68.6, inside the paper's edge at 73.
  const double bars[] = {8, 12, 10, 15, 13, 19, 17, 22};
  for (int i = 0; i < 8; ++i) {
    double x = 9 + i * 7.8, h = bars[i];
    cairo_rectangle(cr, x, 28 - h, 5, h);
    LitShape(cr, i % 2 ? kCoin : Tone{Hex(0x7fd08c), kChartGreen, Hex(0x2b7a40)}, 0.8);
  }
  Line(cr, 6, 28.5, 71, 28.5, kInk, 1);
  cairo_restore(cr);
}

void WallSafe(cairo_t* cr) {  // 41 x 43
  // The body spans 1-38 by 1-40, keeping two clear columns and rows of the 41 x 43 picture.
  WallShadow(cr, 1, 1, 37, 39, 3);
  RoundRect(cr, 1, 1, 37, 39, 3);
  LitShape(cr, kDarkSteel);
  RoundRect(cr, 5, 5, 29, 31, 2);
  LitShape(cr, kSteel);
  for (double y : {9.0, 31.0}) {
    cairo_rectangle(cr, 2.5, y - 2, 3, 4);
    Shape(cr, kDarkSteel.light, 0.8);
  }
  // The dial: a dark ring of radius 8.5 around a lighter disc of 6, twelve ticks between radii 6.8
  // and 8, and a pointer five pixels straight up.
  Ellipse(cr, 19.5, 20.5, 8.5, 8.5);
  LitShape(cr, kDarkSteel, 1);
  Ellipse(cr, 19.5, 20.5, 6, 6);
  LitShape(cr, kSteel, 0.8);
  for (int t = 0; t < 12; ++t) {
    double a = t * M_PI / 6;
    Line(cr, 19.5 + 6.8 * std::sin(a), 20.5 - 6.8 * std::cos(a), 19.5 + 8 * std::sin(a),
         20.5 - 8 * std::cos(a), kSteel.light, 0.7);
  }
  Line(cr, 19.5, 20.5, 19.5, 15.5, kOutline, 1.4);
  // The handle: three spokes 120 degrees apart, turned 0.4 rad off vertical, each a dark 2.2 wide
  // stroke under a 0.9 light one, around a hub at (29, 31).
  for (int k = 0; k < 3; ++k) {
    double a = k * 2 * M_PI / 3 + 0.4;
    Line(cr, 29, 31, 29 + 4 * std::sin(a), 31 - 4 * std::cos(a), kOutline, 2.2);
    Line(cr, 29, 31, 29 + 4 * std::sin(a), 31 - 4 * std::cos(a), kSteel.light, 0.9);
  }
  Ellipse(cr, 29, 31, 1.6, 1.6);
  Shape(cr, kBrassBase, 0.7);
}

void FounderPortrait(cairo_t* cr) {  // 56 x 40
  Frame(cr, 5, 5, 44, 28, 3.5, kGold, true);
  VGradient(cr, 5, Hex(0x7a3329), 33, Hex(0x3a1612));
  cairo_paint(cr);
  Bust(cr, 27, 8, 1.15, kSmoke);
  // A grand moustache.
  cairo_move_to(cr, 27, 18.3);
  // One closed shape: from the centre out to the left tip at (21, 20), back along the lower edge
  // to (27, 19.4), out to the right tip at (33, 20) and up to the start.
  cairo_curve_to(cr, 24, 17, 21.5, 18.5, 21, 20);
  cairo_curve_to(cr, 23, 19.6, 25, 19.6, 27, 19.4);
  cairo_curve_to(cr, 29, 19.6, 31, 19.6, 33, 20);
  cairo_curve_to(cr, 32.5, 18.5, 30, 17, 27, 18.3);
  Source(cr, kShirtShade);
  cairo_fill(cr);
  cairo_restore(cr);
  RoundRect(cr, 20, 31, 14, 4, 1);
  LitShape(cr, kBrass, 0.7);
}

void Whiteboard(cairo_t* cr) {  // 64 x 44
  Frame(cr, 3, 3, 56, 34, 2, kSteel, true);
  Paper(cr, 3, 3, 56, 34);
  // A pie chart and marker notes.
  Ellipse(cr, 16, 20, 9, 9);
  // The whole disc is filled first; that tone shows wherever no slice covers it.
  Source(cr, kGlass.base);
  cairo_fill(cr);
  // The red slice runs clockwise from twelve (-π/2) to π/4, three eighths of the disc; the coin
  // slice goes on to 0.95π, 0.35 of it; the last 0.275 keeps the disc's tone.
  cairo_move_to(cr, 16, 20);
  cairo_arc(cr, 16, 20, 9, -M_PI / 2, M_PI / 4);
  cairo_close_path(cr);
  Source(cr, kChartRed);
  cairo_fill(cr);
  cairo_move_to(cr, 16, 20);
  cairo_arc(cr, 16, 20, 9, M_PI / 4, M_PI * 0.95);
  cairo_close_path(cr);
  Source(cr, kCoinBase);
  cairo_fill(cr);
  Ellipse(cr, 16, 20, 9, 9);
  Source(cr, kInk);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  for (int i = 0; i < 4; ++i) {
    // Four scribbles at rows 10, 16, 22 and 28, 20, 14, 16 and 14 long: the second is set to 14,
    // the others shorten by 2 per line.
    double y = 10 + i * 6, len = i == 1 ? 14 : 20 - i * 2;
    // The pen zigzags every 2 px: int(x) % 4 is 2 at x = 30 (up 0.8) and 0 at x = 32 (down 0.8),
    // alternating; the last line is red.
    cairo_move_to(cr, 30, y);
    for (double x = 30; x < 30 + len; x += 2)
      cairo_line_to(cr, x + 1, y + (int(x) % 4 ? -0.8 : 0.8));
    Source(cr, i == 3 ? kChartRed : kInk, 0.9);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  RoundRect(cr, 14, 37, 34, 3, 1);
  LitShape(cr, kSteel, 0.8);
  cairo_rectangle(cr, 19, 35.5, 6, 2);
  Shape(cr, kTieBase, 0.6);
}

void Calendar(cairo_t* cr) {  // 39 x 46
  WallShadow(cr, 3, 4, 32, 38, 1);
  Paper(cr, 3, 4, 32, 38);
  cairo_rectangle(cr, 3, 4, 32, 38);
  Source(cr, kOutline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_rectangle(cr, 3, 4, 32, 10);
  LitShape(cr, kRed);
  // Two binder rings at columns 11 and 27, reaching from row 1.5, above the sheet's top at row 4,
  // into the header.
  for (double x : {11.0, 27.0}) {
    RoundRect(cr, x - 1.2, 1.5, 2.4, 5, 1.2);
    Shape(cr, kSteel.base, 0.7);
  }
  // A 5 x 6 day grid on a 4.8 pitch from (5.5, 17); the sixth column is red and stronger, the rest
  // faint ink.
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 6; ++c) {
      cairo_rectangle(cr, 5.5 + c * 4.8, 17 + r * 4.8, 3.4, 3.2);
      Source(cr, c == 5 ? kChartRed : kInk, c == 5 ? 0.55 : 0.35);
      cairo_fill(cr);
    }
  // A red ring around one day, near the cell at column 3, row 2 (centre about 21.6, 28.2).
  Ellipse(cr, 21.8, 27.4, 3.3, 3.0);
  Source(cr, kChartRed);
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
}

void WorldMap(cairo_t* cr) {  // 56 x 40
  const double x0 = 3.5, y0 = 3.5, w = 49, h = 33;
  Frame(cr, x0, y0, w, h, 2.5, kWalnut, true);
  VGradient(cr, y0, Hex(0x8cc6e6), y0 + h, Hex(0x5d9fc8));
  cairo_paint(cr);
  for (int i = 1; i < 4; ++i)
    Line(cr, x0, y0 + i * h / 4, x0 + w, y0 + i * h / 4, kGlass.light, 0.5, 0.6);
  // The continents, as rough outlines in the map's unit square.
  static const std::vector<std::vector<double>> kLands = {
      {0.06, 0.18, 0.2, 0.1, 0.33, 0.15, 0.3, 0.3, 0.24, 0.42, 0.2, 0.5, 0.14, 0.42, 0.08, 0.32},
      {0.24, 0.55, 0.33, 0.58, 0.31, 0.74, 0.26, 0.92, 0.23, 0.78, 0.21, 0.62},
      {0.44, 0.16, 0.54, 0.13, 0.56, 0.26, 0.49, 0.3, 0.44, 0.24},
      {0.45, 0.34, 0.58, 0.33, 0.61, 0.5, 0.55, 0.74, 0.5, 0.73, 0.47, 0.52, 0.42, 0.42},
      {0.57, 0.12, 0.8, 0.09, 0.93, 0.2, 0.87, 0.36, 0.75, 0.45, 0.65, 0.4, 0.58, 0.3},
      {0.8, 0.63, 0.9, 0.6, 0.93, 0.72, 0.83, 0.76}};
  // Each outline is a flat list of x,y pairs in 0-1, mapped to x0 + u·w and y0 + v·h, so (0.06,
  // 0.18) lands near (6.4, 9.4); every list needs an even count.
  for (const auto& land : kLands) {
    for (size_t i = 0; i < land.size(); i += 2) {
      double px = x0 + land[i] * w, py = y0 + land[i + 1] * h;
      if (i == 0)
        cairo_move_to(cr, px, py);
      else
        cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
    Source(cr, Hex(0x9cc870));
    cairo_fill_preserve(cr);
    Source(cr, Hex(0x4f7f3a));
    cairo_set_line_width(cr, 0.8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
  // A pin on the head office.
  Line(cr, x0 + 0.5 * w, y0 + 0.22 * h, x0 + 0.5 * w, y0 + 0.22 * h - 4, kOutline, 0.8);
  // The pin stands at (0.5, 0.22) of the map, about (28, 10.8); its head sits 4.5 above, just over
  // the 4 pixel needle.
  Ellipse(cr, x0 + 0.5 * w, y0 + 0.22 * h - 4.5, 1.6, 1.6);
  Shape(cr, kTieLight, 0.6);
  cairo_restore(cr);
}

// The first banknote the bank ever took, framed behind glass.
void FramedNote(cairo_t* cr) {  // 33 x 24
  Frame(cr, 4, 4, 23, 14, 2.5, kGold, true);
  Source(cr, Hex(0xe9e2c8));
  cairo_paint(cr);
  Banknote(cr, 15.5, 11, 17, 8.5, -0.06);
  // A faint, wide white stroke from lower left to upper right, the glint on the glass.
  Line(cr, 5, 17, 27, 5, Rgb{1, 1, 1}, 3, 0.18);
  cairo_restore(cr);
}

void StillLife(cairo_t* cr) {  // 56 x 40
  Frame(cr, 5, 5, 44, 28, 3.5, kGold, true);
  VGradient(cr, 5, Hex(0x3f6b5a), 33, Hex(0x16302a));
  cairo_paint(cr);
  // A money sack beside a stack of coins on a table edge.
  cairo_rectangle(cr, 5, 29, 44, 4);
  Source(cr, kCoffee.shade);
  cairo_fill(cr);
  cairo_move_to(cr, 16, 14);
  cairo_curve_to(cr, 9, 18, 8, 30, 12, 30);
  cairo_line_to(cr, 26, 30);
  cairo_curve_to(cr, 30, 30, 29, 18, 22, 14);
  cairo_close_path(cr);
  LitShape(cr, {Hex(0xe2c595), Hex(0xc29d63), Hex(0x8a6a3c)});
  cairo_rectangle(cr, 16, 12, 6, 2.5);
  Shape(cr, kCoffee.base, 0.8);
  FitTextPath(cr, "$", 19, 23.5, 7, 8);
  Source(cr, kCoffee.shade);
  cairo_fill(cr);
  // Four coins stacked 2.6 apart upwards from row 27, the bottom one first so each higher coin
  // overlaps the one below.
  for (int i = 0; i < 4; ++i) Coin(cr, 38, 27 - i * 2.6, 5, 0.4);
  cairo_restore(cr);
}

void CorkBoard(cairo_t* cr) {  // 64 x 44
  Frame(cr, 3, 3, 56, 34, 2.5, kWalnut, true);
  LitGradient(cr, 3, 3, 56, 34, kCork);
  cairo_paint(cr);
  // 90 one-pixel specks over the cork, placed by a generator seeded with a constant.
  Random rnd(15);
  for (int i = 0; i < 90; ++i) {
    cairo_rectangle(cr, 3 + rnd.Range(0, 56), 3 + rnd.Range(0, 34), 1, 1);
    Source(cr, kCork.shade, 0.6);
    cairo_fill(cr);
  }
  struct Note {
    double x, y, w, h, angle;
    Rgb c;
  };
  const Note notes[] = {{14, 14, 14, 13, -0.12, Hex(0xfff08a)},
                        {31, 16, 13, 17, 0.08, kPaper.light},
                        {48, 14, 12, 11, 0.15, Hex(0x9fd4ee)},
                        {23, 30, 12, 9, 0.05, Hex(0xf7b3c2)},
                        {46, 30, 14, 10, -0.1, Hex(0xfff08a)}};
  for (const auto& n : notes) {
    // Each note gets its own frame, moved to its centre and turned by its tilt; the save/restore
    // pair undoes both before the next note. Its shadow is the same rectangle shifted 1 right and
    // 1.2 down.
    cairo_save(cr);
    cairo_translate(cr, n.x, n.y);
    cairo_rotate(cr, n.angle);
    cairo_rectangle(cr, -n.w / 2 + 1, -n.h / 2 + 1.2, n.w, n.h);
    Source(cr, kShadow, 0.3);
    cairo_fill(cr);
    cairo_rectangle(cr, -n.w / 2, -n.h / 2, n.w, n.h);
    Shape(cr, n.c, 0.7);
    // Rules 2.6 apart, from 4 below the note's top while more than 2 above its bottom: for h = 13
    // they fall at -2.5, 0.1 and 2.7.
    for (double ly = -n.h / 2 + 4; ly < n.h / 2 - 2; ly += 2.6)
      Line(cr, -n.w / 2 + 2, ly, n.w / 2 - 2.5, ly, kInk, 0.6, 0.45);
    Ellipse(cr, 0, -n.h / 2 + 1.5, 1.4, 1.4);
    Shape(cr, kTieLight, 0.5);
    cairo_restore(cr);
  }
  cairo_restore(cr);
}

void Diploma(cairo_t* cr) {  // 39 x 46
  Frame(cr, 4, 4, 29, 36, 2.5, {Hex(0x4a4a55), Hex(0x2b2b33), Hex(0x15151a)}, true);
  Paper(cr, 4, 4, 29, 36);
  cairo_rectangle(cr, 6, 6, 25, 32);
  Source(cr, kBrassBase, 0.8);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  Line(cr, 11, 10, 26, 10, kInk, 1.6, 0.8);
  for (int i = 0; i < 5; ++i)
    Line(cr, 9, 15 + i * 3.2, 28 - (i % 2) * 4, 15 + i * 3.2, kInk, 0.7, 0.4);
  cairo_restore(cr);
  // Ribbon tails mirrored by dx = ±2, each a triangle through (25 ± 1, 34), (25 ± 3.6, 41) and (25
  // ± 1.2, 39.5); they are drawn before the seal so it covers their tops.
  for (double dx : {-2.0, 2.0}) {
    cairo_move_to(cr, 25 + dx * 0.5, 34);
    cairo_line_to(cr, 25 + dx * 1.8, 41);
    cairo_line_to(cr, 25 + dx * 0.6, 39.5);
    cairo_close_path(cr);
    Shape(cr, kTieBase, 0.7);
  }
  Ellipse(cr, 25, 33, 4, 4);
  LitShape(cr, kRed, 0.8);
  Ellipse(cr, 25, 33, 2.2, 2.2);
  Source(cr, kTieLight);
  cairo_set_line_width(cr, 0.7);
  cairo_stroke(cr);
}

void BankBuilding(cairo_t* cr) {  // 56 x 40
  Frame(cr, 5, 5, 44, 28, 3.5, kGold, true);
  VGradient(cr, 5, Hex(0x9cc8e6), 33, Hex(0xf3e7c9));
  cairo_paint(cr);
  cairo_rectangle(cr, 5, 29, 44, 4);
  Source(cr, kLeaf.base);
  cairo_fill(cr);
  // One stone tone for the whole front, drawn top down: pediment, entablature, columns, then two
  // steps, the lower one wider.
  const Tone stone{Hex(0xfff8ea), Hex(0xe9dcc0), Hex(0xb9a888)};
  cairo_move_to(cr, 13, 14);
  cairo_line_to(cr, 27, 8);
  cairo_line_to(cr, 41, 14);
  cairo_close_path(cr);
  LitShape(cr, stone, 0.8);
  cairo_rectangle(cr, 13, 14, 28, 2.5);
  LitShape(cr, stone, 0.8);
  // Five columns 2.6 wide on a 5.6 pitch from 14.5; the last ends at 39.5, under the entablature's
  // right end at 41.
  for (int i = 0; i < 5; ++i) {
    cairo_rectangle(cr, 14.5 + i * 5.6, 16.5, 2.6, 9.5);
    LitShape(cr, stone, 0.7);
  }
  cairo_rectangle(cr, 12, 26, 30, 2);
  LitShape(cr, stone, 0.8);
  cairo_rectangle(cr, 10.5, 28, 33, 2);
  LitShape(cr, stone, 0.8);
  cairo_restore(cr);
}

void CoatOfArms(cairo_t* cr) {  // 45 x 42
  // Builds the shield's outline at an offset without filling it, so one shape serves for the
  // shadow, the gold body and the inner field.
  auto shield = [&](double dx, double dy) {
    cairo_move_to(cr, 9 + dx, 5 + dy);
    cairo_line_to(cr, 34 + dx, 5 + dy);
    cairo_line_to(cr, 34 + dx, 20 + dy);
    cairo_curve_to(cr, 34 + dx, 30 + dy, 26 + dx, 35 + dy, 21.5 + dx, 38 + dy);
    cairo_curve_to(cr, 17 + dx, 35 + dy, 9 + dx, 30 + dy, 9 + dx, 20 + dy);
    cairo_close_path(cr);
  };
  // Laurel branches behind the shield: a curved stem with leaves along it.
  for (double side : {-1.0, 1.0}) {
    // Stem point for t from 0 at the bottom to 1 at the top: y runs 37 to 7 while x swings out up
    // to 18 px beside column 21.5; at t = 0.5, sin(1.2) ≈ 0.93 puts it about 17.4 out.
    auto at = [&](double t, double* x, double* y) {
      *x = 21.5 + side * (9 + 9 * std::sin(t * 2.4));
      *y = 37 - t * 30;
    };
    for (int k = 0; k <= 12; ++k) {
      double x, y;
      at(k / 12.0, &x, &y);
      if (k == 0)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
    }
    Source(cr, kLeaf.shade);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // Five leaf pairs at t = k / 5.5, about 0.18 to 0.91, both leaves of a pair starting at the
    // same stem point with their ends mirrored by side.
    for (int k = 1; k <= 5; ++k) {
      double x, y;
      at(k / 5.5, &x, &y);
      Leaf(cr, x, y, x + side * 4.5, y - 2.5, 2.8, kLeaf);
      Leaf(cr, x, y, x - side * 1.5, y - 4.5, 2.8, kLeaf);
    }
  }
  shield(1.5, 2);
  Source(cr, kShadow, 0.35);
  cairo_fill(cr);
  shield(0, 0);
  LitShape(cr, kGold, 1.1);
  // The inner field is built under a 0.82 scale about (21.5, 20); cairo keeps paths in device
  // space, so after the restore the path stays scaled and is filled with the normal transform.
  cairo_save(cr);
  cairo_translate(cr, 21.5, 20);
  cairo_scale(cr, 0.82, 0.82);
  cairo_translate(cr, -21.5, -20);
  shield(0, 0);
  cairo_restore(cr);
  LitShape(cr, {Hex(0x4f6aa8), Hex(0x2f4a86), Hex(0x1f3260)}, 0.8);
  // A key over a coin.
  Coin(cr, 21.5, 17, 5.5, 0.95);
  Line(cr, 15, 30, 27, 20, kOutline, 2.6);
  Line(cr, 15, 30, 27, 20, kBrassLight, 1.2);
  Ellipse(cr, 28, 19, 2.4, 2.4);
  Shape(cr, kBrassBase, 0.8);
  Line(cr, 16.5, 28.5, 18.5, 30.8, kBrassBase, 1.3);
}

void Ticker(cairo_t* cr) {  // 78 x 36
  WallShadow(cr, 1, 1, 74, 32, 2);
  RoundRect(cr, 1, 1, 74, 32, 2);
  LitShape(cr, kDarkSteel);
  cairo_rectangle(cr, 4, 4, 68, 24);
  VGradient(cr, 4, Hex(0x1d2b3c), 28, Hex(0x0f1722));
  FillAndOutline(cr, 0.8);
  for (int i = 1; i < 4; ++i) Line(cr, 5, 4 + i * 6, 71, 4 + i * 6, kScreen.light, 0.5, 0.5);
  // Candles as {open, close} rows; a smaller close is higher on screen, so a candle is up when c <
  // o.
  const double candles[][2] = {{22, 18}, {19, 15}, {16, 17}, {17, 12}, {13, 15},
                               {14, 10}, {11, 12}, {12, 8},  {9, 11}};
  for (int i = 0; i < 9; ++i) {
    // Nine candles 7 apart from column 9. The first, o = 22 and c = 18, is up: body rows 18-22,
    // wick rows 15.5-24.5; a body is never under 1.5 tall.
    double x = 9 + i * 7, o = candles[i][0], c = candles[i][1];
    bool up = c < o;
    Line(cr, x, std::min(o, c) - 2.5, x, std::max(o, c) + 2.5, up ? kChartGreen : kChartRed, 0.8);
    cairo_rectangle(cr, x - 2, std::min(o, c), 4, std::max(std::abs(o - c), 1.5));
    Source(cr, up ? Hex(0x5fd07a) : Hex(0xf06a5e));
    cairo_fill(cr);
  }
  Ellipse(cr, 70, 30.5, 1, 1);
  Source(cr, kChartGreen);
  cairo_fill(cr);
}

void DepositBoxes(cairo_t* cr) {  // 41 x 43
  WallShadow(cr, 1, 1, 37, 39, 2);
  RoundRect(cr, 1, 1, 37, 39, 2);
  LitShape(cr, kDarkSteel);
  // Twelve doors, 10 x 8 on an 11 x 9 pitch from (3.5, 3.5); the last ends at (35.5, 38.5), inside
  // the body's edge at (38, 40).
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) {
      double x = 3.5 + c * 11, y = 3.5 + r * 9;
      cairo_rectangle(cr, x, y, 10, 8);
      LitShape(cr, kSteel, 0.8);
      RoundRect(cr, x + 3, y + 2.5, 4, 3, 0.8);
      Shape(cr, kBrassBase, 0.6);
      Ellipse(cr, x + 5, y + 4, 0.6, 0.6);
      Source(cr, kOutline);
      cairo_fill(cr);
    }
}

// Picks a picture by number 1-20; any other number draws nothing.
void DrawPicture(int number, cairo_t* cr) {
  switch (number) {
    case 1:
      BankSign(cr);
      break;
    case 2:
      OvalPortrait(cr, kHairDark);
      break;
    case 3:
      LineChart(cr);
      break;
    case 4:
      Landscape(cr);
      break;
    case 5:
      Sconce(cr);
      break;
    case 6:
      RoundClock(cr, 10.15);
      break;
    case 7:
      BarChart(cr);
      break;
    case 8:
      WallSafe(cr);
      break;
    case 9:
      FounderPortrait(cr);
      break;
    case 10:
      Whiteboard(cr);
      break;
    case 11:
      Calendar(cr);
      break;
    case 12:
      WorldMap(cr);
      break;
    case 13:
      FramedNote(cr);
      break;
    case 14:
      StillLife(cr);
      break;
    case 15:
      CorkBoard(cr);
      break;
    case 16:
      Diploma(cr);
      break;
    case 17:
      BankBuilding(cr);
      break;
    case 18:
      CoatOfArms(cr);
      break;
    case 19:
      Ticker(cr);
      break;
    case 20:
      DepositBoxes(cr);
      break;
  }
}

// The picture's top edge: the first solid row and its leftmost and rightmost solid columns.
struct TopEdge {
  int row = -1, left = 0, right = 0;
};

TopEdge FindTopEdge(cairo_t* cr) {
  // Reads the pixels drawn so far; the top byte of each value counts as alpha, and solid means at
  // least 128.
  Pixels p(cr);
  TopEdge e;
  // The outer loop stops after the first row holding a solid pixel: left is that row's first solid
  // column, right its last; row stays -1 if none is found.
  for (int y = 0; y < p.Height() && e.row < 0; ++y)
    for (int x = 0; x < p.Width(); ++x)
      if ((p.Get(x, y) >> 24) >= 128) {
        if (e.row < 0) e.row = y, e.left = x;
        e.right = x;
      }
  return e;
}

// A picture on a glass partition hangs from the partition's top edge, right under the cap: a
// brass hook there and two taut cords down to the frame's upper corners, drawn behind it.
void HangFromTheTop(cairo_t* cr) {
  const TopEdge e = FindTopEdge(cr);
  // Needs at least three rows above the edge for hook and cords; with no solid pixel, row is -1
  // and nothing is added.
  if (e.row < 3) return;
  // For left 10 and right 49, hookX = 30 and inset = min(4, 9.75) = 4, so the cords run to columns
  // 14 and 46.
  const double hookX = (e.left + e.right + 1) / 2.0,
               inset = std::min(4.0, (e.right - e.left) / 4.0);
  cairo_save(cr);
  // DEST_OVER paints only beneath existing pixels, so the cords pass behind the frame; the restore
  // brings the normal operator back for the hook on top.
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OVER);
  for (double x : {e.left + inset, e.right + 1 - inset}) {
    cairo_move_to(cr, hookX, 1.5);
    cairo_line_to(cr, x, e.row + 1.5);
  }
  Source(cr, Mix(kBrassShade, kOutline, 0.35));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_restore(cr);
  RoundRect(cr, hookX - 1.6, 0, 3.2, 2.6, 0.8);
  LitShape(cr, kBrass, 0.6);
}

}  // namespace

void DrawOnElement(int number, cairo_t* cr) {
  // The sconce and the safe are fixed to the wall; everything else hangs, a few rows lower.
  const bool hangs = number != 5 && number != 8;
  // A hanging picture is drawn 4 rows lower, leaving the rows above it for the hook and cords.
  const double drop = hangs ? 4 : 0;
  DrawWithinRows(cr, drop, int(drop), kPictureLastRow, [number, drop](cairo_t* c) {
    cairo_translate(c, 0, drop);
    DrawPicture(number, c);
  });
  // Runs after the picture is finished, since FindTopEdge reads its pixels.
  if (hangs) HangFromTheTop(cr);
}

}  // namespace scenery
