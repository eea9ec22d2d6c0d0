// The counters: the plaque on the back wall, its digit eraser, the digits and labels, the record
// gauge of the title pictures, and the clock board beside the plaques.
//
// A plaque is a dark enamel window in a brass bezel. Its window is one flat colour from row 3 to
// row 28 (the rows the digits cover when the plaque is drawn two pixels below the field's top),
// and the eraser is exactly that colour, so rubbing a digit out leaves no trace. Digits and labels
// are drawn on a transparent ground and blend onto the enamel.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "assets/art/scenery/Colours.h"
#include "assets/art/scenery/Scenery.h"

namespace scenery {
namespace {

// The counters' digits and labels are engraved in the bold serif, like the figures on a banknote,
// condensed to this share of its width.
constexpr double kSerifCondensed = 0.8;

// How tall the serif's capitals stand, in em.
double SerifCapsPerEm(cairo_t* cr) {
  SerifFont(cr, 100, 100);
  return TextInk(cr, "H").h / 100;
}

// The counters' lettering, the plaques' digits and labels and the record gauge's alike: one
// condensed cut of the bold serif, a warm ivory-to-gold fill, a dark drop line and a fine bright
// edge on the lit side, so that "FLOOR 07" reads as one engraved inscription. `height` is the
// height of the capitals and figures, centred on row `middle`; the text's ink starts at `left`, or
// is centred on `centre` when `left` is negative. The ink's left edge and the baseline are put on
// whole pixels, so that the stems and the foot of the figures stay sharp at the game's size.
void GildedLettering(cairo_t* cr, std::string_view text, double left, double centre, double height,
                     double middle) {
  const double sizeY = height / SerifCapsPerEm(cr);
  SerifFont(cr, sizeY * kSerifCondensed, sizeY);
  const Ink ink = TextInk(cr, text);
  const double x = std::round(left >= 0 ? left : centre - ink.w / 2) - ink.x;
  const double baseline = std::round(middle + height / 2);
  TextPath(cr, text, x + 1, baseline + 1);
  Source(cr, Rgb{0, 0, 0}, 0.75);
  cairo_fill(cr);
  TextPath(cr, text, x, baseline);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, baseline - height, 0, baseline);
  cairo_pattern_add_color_stop_rgb(p, 0, kDigitLight.r, kDigitLight.g, kDigitLight.b);
  cairo_pattern_add_color_stop_rgb(p, 0.5, kDigitBase.r, kDigitBase.g, kDigitBase.b);
  cairo_pattern_add_color_stop_rgb(p, 1, kDigitShade.r, kDigitShade.g, kDigitShade.b);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
  cairo_fill(cr);
  // The bevel's lit edge: the rim along the letters' upper left, inside them.
  cairo_save(cr);
  TextPath(cr, text, x, baseline);
  cairo_clip(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_rectangle(cr, -10, -10, 1000, 1000);
  TextPath(cr, text, x + 0.6, baseline + 0.6);
  Source(cr, Lighter(kDigitLight, 0.6), 0.8);
  cairo_fill(cr);
  cairo_restore(cr);
}

// A screw head: a small brass dome with a slot.
void Screw(cairo_t* cr, double cx, double cy, double r) {
  Ellipse(cr, cx, cy, r, r);
  LitShape(cr, kBrass, 0.8);
  Line(cr, cx - r * 0.6, cy + r * 0.6, cx + r * 0.6, cy - r * 0.6, kBrassShade, 0.8);
}

// A lit brass plate filling the rounded box, with a highlight along its top edge.
void BrassPlate(cairo_t* cr, double x, double y, double w, double h, double r) {
  RoundRect(cr, x, y, w, h, r);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(p, 0, kBrassLight.r, kBrassLight.g, kBrassLight.b);
  cairo_pattern_add_color_stop_rgb(p, 0.35, kBrassBase.r, kBrassBase.g, kBrassBase.b);
  cairo_pattern_add_color_stop_rgb(p, 0.75, kBrassBase.r, kBrassBase.g, kBrassBase.b);
  cairo_pattern_add_color_stop_rgb(p, 1, kBrassShade.r, kBrassShade.g, kBrassShade.b);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
  FillAndOutline(cr, 1.0);
  Line(cr, x + r, y + 1.5, x + w - r, y + 1.5, Lighter(kBrassLight, 0.5), 1.0, 0.8);
}

// A sunken enamel window: a shaded bezel around a flat panel of exactly kPanel.
void Window(cairo_t* cr, double x, double y, double w, double h) {
  RoundRect(cr, x - 2, y - 2, w + 4, h + 4, 2.5);
  VGradient(cr, y - 2, kBrassShade, y + h + 2, kBrassLight);
  FillAndOutline(cr, 1.0);
  cairo_rectangle(cr, x, y, w, h);
  Source(cr, kPanel);
  cairo_fill(cr);
}

// A small coin stack, the gauge's icon for kills.
void CoinStack(cairo_t* cr, double cx, double bottom) {
  for (int i = 0; i < 4; ++i) {
    double y = bottom - 3 - i * 3.2;
    Ellipse(cr, cx + (i % 2 ? 0.6 : -0.4), y, 7, 2.6);
    LitShape(cr, kCoin, 0.9);
  }
  Ellipse(cr, cx + 0.6, bottom - 3 - 3 * 3.2, 4.2, 1.3);
  Source(cr, kCoinLight);
  cairo_fill(cr);
}

// A five-pointed star, the gauge's icon for the record.
void Star(cairo_t* cr, double cx, double cy, double r) {
  for (int i = 0; i < 10; ++i) {
    double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? r * 0.45 : r;
    double px = cx + rr * std::cos(a), py = cy + rr * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, px, py);
    else
      cairo_line_to(cr, px, py);
  }
  cairo_close_path(cr);
  LitShape(cr, kCoin, 1.0);
}

}  // namespace

void DrawPlaque(cairo_t* cr) {
  // Brass bezel: two rows on top, two columns at each side and the last row at the bottom; the
  // enamel fills rows 3-28, where the digits are erased and drawn.
  RoundRect(cr, 0.5, 0.5, 129, 29, 2.5);
  VGradient(cr, 0, kBrassLight, 30, kBrassShade);
  FillAndOutline(cr, 1.0);
  cairo_rectangle(cr, 3, 3, 124, 26);
  Source(cr, kPanel);
  cairo_fill(cr);
  cairo_rectangle(cr, 2, 29, 126, 1);
  Source(cr, kBrassBase);
  cairo_fill(cr);
  Line(cr, 3, 1.5, 127, 1.5, Lighter(kBrassLight, 0.45), 1.0);
  // Rivets in the bezel's top corners.
  for (double x : {4.0, 126.0}) {
    cairo_rectangle(cr, x - 1, 1, 2, 2);
    Source(cr, kBrassShade);
    cairo_fill(cr);
  }
}

void DrawEraser(cairo_t* cr) {
  Source(cr, kPanel);
  cairo_paint(cr);
}

// Steepens the anti-aliased edges of lettering drawn on a transparent ground: coverage under a
// quarter fades out, over three quarters becomes solid and the ramp between is twice as steep,
// so that small figures keep crisp edges where they are blended onto the enamel.
void SteepenEdges(cairo_t* cr) {
  Pixels px(cr);
  for (int y = 0; y < px.Height(); ++y) {
    for (int x = 0; x < px.Width(); ++x) {
      const uint32_t p = px.Get(x, y);
      const double a = (p >> 24) / 255.0;
      if (a <= 0 || a >= 1) continue;
      const double b = Clamp01((a - 0.25) * 2), k = b / a;
      auto ch = [&](int shift) {
        return uint32_t(std::lround(std::min(255.0, (p >> shift & 255) * k)));
      };
      px.Put(x, y, uint32_t(std::lround(b * 255)) << 24 | ch(16) << 16 | ch(8) << 8 | ch(0));
    }
  }
}

void DrawDigit(int digit, cairo_t* cr) {
  // Tall figures centred on the 11-pixel digit place (also for the 9-pixel "1").
  GildedLettering(cr, std::string(1, char('0' + digit)), -1, 5.5, 17, 13);
  SteepenEdges(cr);
}

bool DrawLabel(std::string_view name, cairo_t* cr) {
  // The floor and kills labels are drawn 10 pixels into their plaques, the moves label 11: each
  // starts where its ink lands 11 pixels into its plaque, so that all three line up alike.
  static constexpr struct {
    std::string_view name, text;
    double left;
  } kLabels[] = {{"font_floor", "FLOOR", 1},
                 {"font_moves", "MOVES", 0},
                 {"font_kills", "KILLS", 1},
                 {"font_total", "TOTAL", 1},
                 {"font_turns", "TURNS", 1}};
  for (const auto& l : kLabels)
    if (l.name == name) {
      GildedLettering(cr, l.text, l.left, 0, 12, 13);
      SteepenEdges(cr);
      return true;
    }
  return false;
}

void DrawRecordGauge(cairo_t* cr) {
  // A brass plate over the bottom of the title picture (its last two rows lie below the screen)
  // framing one long enamel window, lettered like the plaques on the wall: gilded serif on the
  // enamel. The digits are drawn at x 140 and 337, rows 9-34, each in a window of its own.
  BrassPlate(cr, 0.5, 1.5, 391, 40, 7);
  for (double x : {7.0, 385.0}) Screw(cr, x, 21.5, 2.6);
  Window(cr, 15, 6, 362, 32);
  Window(cr, 137, 7, 41, 30);
  Window(cr, 334, 7, 41, 30);
  CoinStack(cr, 30, 31);
  GildedLettering(cr, "TOTAL", -1, 88, 14, 22);
  Star(cr, 205, 21.5, 8.5);
  GildedLettering(cr, "RECORD", -1, 274, 14, 22);
}

void DrawWallClock(cairo_t* cr) {
  // A walnut board with three brass-rimmed clocks showing the hours of three exchanges.
  RoundRect(cr, 0.5, 0.5, 149, 28, 3);
  LitGradient(cr, 0, 0, 150, 29, kWalnut);
  FillAndOutline(cr, 1.0);
  Line(cr, 3, 2.5, 147, 2.5, kWallLight, 1.0, 0.9);
  Line(cr, 3, 26.5, 147, 26.5, kBrassShade, 1.0);
  const double hours[] = {9.25, 14.5, 22.75};
  for (int i = 0; i < 3; ++i) {
    double cx = 30 + 45 * i, cy = 14.5, r = 11.5;
    Ellipse(cr, cx + 0.8, cy + 1.0, r, r);
    Source(cr, kShadow, 0.45);
    cairo_fill(cr);
    Ellipse(cr, cx, cy, r, r);
    LitShape(cr, kBrass, 1.0);
    Ellipse(cr, cx, cy, r - 2.2, r - 2.2);
    VGradient(cr, cy - r, kPaper.light, cy + r, kPaper.shade);
    cairo_fill(cr);
    for (int t = 0; t < 12; ++t) {
      double a = t * M_PI / 6, r0 = t % 3 ? r - 4.2 : r - 5.2;
      Line(cr, cx + r0 * std::sin(a), cy - r0 * std::cos(a), cx + (r - 3.2) * std::sin(a),
           cy - (r - 3.2) * std::cos(a), kInk, t % 3 ? 0.7 : 1.1);
    }
    double h = hours[i], ah = h / 12 * 2 * M_PI, am = std::fmod(h, 1.0) * 2 * M_PI;
    Line(cr, cx, cy, cx + 4.6 * std::sin(ah), cy - 4.6 * std::cos(ah), kOutline, 1.6);
    Line(cr, cx, cy, cx + 7.2 * std::sin(am), cy - 7.2 * std::cos(am), kOutline, 1.1);
    Ellipse(cr, cx, cy, 1.2, 1.2);
    Source(cr, kTieBase);
    cairo_fill(cr);
  }
  // Brass name tags between the clocks.
  for (double x : {52.5, 97.5}) {
    RoundRect(cr, x - 4, 8, 8, 13, 1.5);
    LitShape(cr, kBrass, 0.8);
    for (int k = 0; k < 3; ++k)
      Line(cr, x - 1.8, 11 + k * 3, x + 1.8, 11 + k * 3, kBrassShade, 0.8);
  }
}

}  // namespace scenery
