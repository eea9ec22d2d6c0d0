// Props held by the characters.
#include "assets/art/characters/Props.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rig {
namespace {

using namespace palette;

// Starts a new sub-path instead of a new path, so several polygons can be gathered into one path
// before a single fill. The last point is joined back to the first.
void Poly(cairo_t* cr, const std::vector<Pt>& p) {
  cairo_new_sub_path(cr);
  for (size_t i = 0; i < p.size(); ++i) {
    if (i == 0)
      cairo_move_to(cr, p[i].x, p[i].y);
    else
      cairo_line_to(cr, p[i].x, p[i].y);
  }
  cairo_close_path(cr);
}

// Axes of a prop rotated by `deg` in the torso's side plane: (up, forward).
struct Axes {
  // Identity axes by default: u is the torso's left, v its up and w its forward. With these
  // unchanged (`flat` below), MapA reduces to the frame's own Map.
  V3 u{1, 0, 0}, v{0, 1, 0}, w{0, 0, 1};
};
// Rotates up and forward about the left axis; left stays put. Positive angles tip up towards
// forward: at 90 degrees v becomes (0, 0, 1) and w becomes (0, -1, 0), so the prop's up points
// straight ahead.
Axes Turned(double deg) {
  double c = std::cos(Rad(deg)), s = std::sin(Rad(deg));
  Axes a;
  a.v = {0, c, s};
  a.w = {0, -s, c};
  return a;
}

// Places q along the prop axes a, starting from o, then sends the result through the frame's
// projection of torso space, so the point follows both the hand and the torso's turn.
Pt MapA(const PropFrame& f, V3 o, const Axes& a, V3 q) {
  V3 p = o + a.u * q.x + a.v * q.y + a.w * q.z;
  return f.Map(p.x, p.y, p.z);
}

// A box in prop space: centre o, half sizes h, along the axes a.
void Box(cairo_t* cr, const PropFrame& f, V3 o, V3 h, const Axes& a, const Tone& t) {
  // Each bit of i picks the sign of one half size (bit 0 for x, bit 1 for y, bit 2 for z), giving
  // the eight corners. A projected box is convex, so the hull of the corners is its outline.
  std::vector<Pt> pts;
  for (int i = 0; i < 8; ++i) {
    V3 q{(i & 1 ? 1 : -1) * h.x, (i & 2 ? 1 : -1) * h.y, (i & 4 ? 1 : -1) * h.z};
    pts.push_back(MapA(f, o, a, q));
  }
  auto hull = ConvexHull(pts);
  ToonShape(
      cr, [&](cairo_t* c) { Poly(c, hull); }, t, 1.4 * f.scale, 2.0 * f.scale);
}

// A disc of radius r in the plane of axes (p, q) of a, centred at o.
std::vector<Pt> Disc(const PropFrame& f, V3 o, const Axes& a, double r, int plane, double th = 0) {
  // Twenty points round the circle. `plane` picks which axes carry it: 0 uses (u, v) with
  // thickness along w, 1 uses (u, w) with thickness along v, 2 uses (v, w) with thickness along u.
  // With th > 0 both faces are emitted, 40 points, and the hull becomes the outline of a short
  // cylinder. With th == 0 only one face is kept.
  std::vector<Pt> pts;
  for (int i = 0; i < 20; ++i) {
    double ang = i * 2 * kPi / 20;
    double c = std::cos(ang) * r, s = std::sin(ang) * r;
    for (double d : {-th, th}) {
      V3 q = plane == 0 ? V3{c, s, d} : plane == 1 ? V3{c, d, s} : V3{d, c, s};
      pts.push_back(MapA(f, o, a, q));
      if (th == 0) break;
    }
  }
  return ConvexHull(pts);
}

// The new path keeps anything left on the current path from being stroked as well.
void Line(cairo_t* cr, Pt a, Pt b, double w, Rgb c) {
  cairo_new_path(cr);
  cairo_move_to(cr, a.x, a.y);
  cairo_line_to(cr, b.x, b.y);
  cairo_set_line_width(cr, w);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetSource(cr, c);
  cairo_stroke(cr);
}

// Each tone lists light, base and shade, in that order, matching the three-tone fill that
// ToonShape uses.
const Tone kPaper{kPaperLight, kPaperBase, kPaperShade};
const Tone kDevice{kDeviceLight, kDeviceBase, kDeviceShade};
const Tone kLeather{kLeatherLight, kLeatherBase, kLeatherShade};
const Tone kGold{kCoinLight, kCoinBase, kCoinShade};
const Tone kNote{kNoteLight, kNoteBase, kNoteShade};
const Tone kWood{kWoodLight, kWoodBase, kWoodShade};
const Tone kPig{kPigLight, kPigBase, kPigShade};

}  // namespace

// Added to the hand's depth when parts are sorted back to front, so a larger value draws the prop
// later, over more of the figure. The newspaper, at +6, covers the chest between the hands; the
// briefcase, at -1, ends up 0.9 below the hand, so it hangs behind the fingers.
double PropDepthBias(Prop prop, const PropFrame&) {
  switch (prop) {
    case Prop::kNewspaper:
      return 6;
    case Prop::kBriefcase:
      return -1;
    default:
      return 0.5;
  }
}

void DrawProp(cairo_t* cr, Prop prop, const PropFrame& f) {
  const double s = f.scale;
  Axes flat;
  Axes turned = Turned(f.angle);
  switch (prop) {
    case Prop::kNone:
      break;
    case Prop::kBriefcase: {
      Box(cr, f, {0, -5.2, 0.5}, {6.2, 4.4, 1.8}, turned, kLeather);
      // Handle and clasp.
      Pt h0 = MapA(f, {0, -5.2, 0.5}, turned, {-2.0, 4.4, 0}),
         h1 = MapA(f, {0, -5.2, 0.5}, turned, {2.0, 4.4, 0});
      // The handle's control points both take hm's height, so the curve bows up above the case's
      // top face (at 4.4) towards 6.2.
      Pt hm = MapA(f, {0, -5.2, 0.5}, turned, {0, 6.2, 0});
      cairo_new_path(cr);
      cairo_move_to(cr, h0.x, h0.y);
      cairo_curve_to(cr, h0.x, hm.y, h1.x, hm.y, h1.x, h1.y);
      cairo_set_line_width(cr, 2.6 * s);
      SetSource(cr, kOutline);
      // A wide outline stroke first, then a thin leather line over the same path, which
      // stroke_preserve keeps.
      cairo_stroke_preserve(cr);
      cairo_set_line_width(cr, 1.0 * s);
      SetSource(cr, kLeatherShade);
      cairo_stroke(cr);
      // The clasp sits on whichever face points at the camera: +1.9 in front, -1.9 behind. Both
      // lie just outside the 1.8 half depth, so the clasp shows over the box.
      Pt c = MapA(f, {0, -5.2, 0.5}, turned, {0, 2.6, f.facing >= 0 ? 1.9 : -1.9});
      cairo_new_path(cr);
      cairo_rectangle(cr, c.x - 1.1 * s, c.y - 0.8 * s, 2.2 * s, 1.6 * s);
      SetSource(cr, kBrassBase);
      cairo_fill(cr);
      break;
    }
    case Prop::kPhone: {
      Box(cr, f, {0, 1.5, 0.6}, {1.3, 2.9, 0.6}, turned, kDevice);
      Pt a = MapA(f, {0, 1.5, 0.6}, turned, {-0.6, 1.8, 0.7}),
         b = MapA(f, {0, 1.5, 0.6}, turned, {0.6, -1.2, 0.7});
      // The screen is drawn only while the torso's front is not turned well away from the camera.
      // Its rectangle is kept at least one pixel each way, so it still shows when seen nearly
      // edge-on.
      if (f.facing > -0.2) {
        cairo_new_path(cr);
        cairo_rectangle(cr, std::min(a.x, b.x), std::min(a.y, b.y),
                        std::max(1.0, std::fabs(b.x - a.x)), std::max(1.0, std::fabs(b.y - a.y)));
        SetSource(cr, kScreen);
        cairo_fill(cr);
      }
      break;
    }
    case Prop::kNewspaper: {
      // Spread between the two hands, a little above them.
      Pt up{f.ay.x * 8.5, f.ay.y * 8.5};
      // The spread runs from 0.55 when closed to 1 when fully open, and the 1.45 factor is applied
      // on top. At open = 1 the paper spans 1.45 times the gap between the hands; at open = 0 it
      // spans about 0.8 times that gap.
      double w = 0.55 + 0.45 * f.open;
      Pt a = f.hand, b = f.other;
      Pt mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
      a = {mid.x + (a.x - mid.x) * w * 1.45, mid.y + (a.y - mid.y) * w * 1.45};
      b = {mid.x + (b.x - mid.x) * w * 1.45, mid.y + (b.y - mid.y) * w * 1.45};
      // Keep a newspaper seen edge-on at least a few pixels wide.
      if (std::fabs(a.x - b.x) < 3 * s) {
        double d = (3 * s - std::fabs(a.x - b.x)) / 2;
        if (a.x < b.x) {
          a.x -= d;
          b.x += d;
        } else {
          a.x += d;
          b.x -= d;
        }
      }
      // Corners run top a, top b, bottom b, bottom a. The top edge sits a full `up` above the
      // hands and one more scaled pixel higher; the bottom edge sits 0.55 of `up` below them.
      std::vector<Pt> q = {{a.x + up.x * 1.0, a.y + up.y * 1.0 - 1.0 * s},
                           {b.x + up.x * 1.0, b.y + up.y * 1.0 - 1.0 * s},
                           {b.x - up.x * 0.55, b.y - up.y * 0.55},
                           {a.x - up.x * 0.55, a.y - up.y * 0.55}};
      ToonShape(
          cr, [&](cairo_t* c) { Poly(c, q); }, kPaper, 1.6 * s, 2.0 * s);
      // Fold and columns of print.
      Pt t0{(q[0].x + q[1].x) / 2, (q[0].y + q[1].y) / 2},
          b0{(q[2].x + q[3].x) / 2, (q[2].y + q[3].y) / 2};
      Line(cr, t0, b0, 0.8 * s, kPaperShade);
      // Two columns, from 0.1 to 0.42 and from 0.58 to 0.9, with five rows each, from v = 0.15 to
      // 0.79. Row 0 is a thicker full-width headline, and rows 1 and 3 end 0.08 short. `at`
      // interpolates across the quad in both directions, so the print follows any skew of the
      // paper.
      for (int col = 0; col < 2; ++col) {
        for (int r = 0; r < 5; ++r) {
          double v = 0.15 + r * 0.16;
          double u0 = col == 0 ? 0.1 : 0.58, u1 = col == 0 ? 0.42 : 0.9;
          auto at = [&](double u, double vv) {
            Pt top{q[0].x + (q[1].x - q[0].x) * u, q[0].y + (q[1].y - q[0].y) * u};
            Pt bot{q[3].x + (q[2].x - q[3].x) * u, q[3].y + (q[2].y - q[3].y) * u};
            return Pt{top.x + (bot.x - top.x) * vv, top.y + (bot.y - top.y) * vv};
          };
          Line(cr, at(u0, v), at(r == 0 ? u1 : u1 - 0.08 * (r % 2), v), (r == 0 ? 1.2 : 0.7) * s,
               kInk);
        }
      }
      break;
    }
    case Prop::kCup: {
      V3 o{0, 1.2, 1.0};
      // Plane 1 lays the circles flat along the torso's left and forward axes. The narrower base,
      // 2.3 at height 0.2, and the wider top, 2.6 at height 3.2, hull into a tapered cup. The
      // coffee disc, 2.0, sits just inside the rim.
      auto body = Disc(f, o + V3{0, -1.0, 0}, flat, 2.3, 1, 0);
      auto top = Disc(f, o + V3{0, 2.0, 0}, flat, 2.6, 1, 0);
      std::vector<Pt> all = body;
      all.insert(all.end(), top.begin(), top.end());
      auto hull = ConvexHull(all);
      ToonShape(
          cr, [&](cairo_t* c) { Poly(c, hull); }, {kCream, kShirt, kShirtShade}, 1.2 * s, 2.0 * s);
      auto rim = Disc(f, o + V3{0, 2.0, 0}, flat, 2.0, 1, 0);
      cairo_new_path(cr);
      Poly(cr, rim);
      SetSource(cr, kCoffee);
      cairo_fill(cr);
      break;
    }
    case Prop::kNotes: {
      for (int i = 0; i < 4; ++i) {
        Axes a = Turned(0);
        // The notes fan out 22 degrees apart, scaled by `open`. At open = 1 they sit at -35, -13,
        // 9 and 31 degrees plus f.angle; at open = 0 all four stack at -35. Later notes are
        // painted over earlier ones.
        double ang = Rad(-35 + i * 22 * f.open + f.angle);
        a.u = {std::cos(ang), std::sin(ang), 0};
        a.v = {-std::sin(ang), std::cos(ang), 0};
        V3 o{0, 0, 1.2 + i * 0.1};
        std::vector<Pt> q = {MapA(f, o, a, {-1.4, 0, 0}), MapA(f, o, a, {1.4, 0, 0}),
                             MapA(f, o, a, {1.4, 6.5, 0}), MapA(f, o, a, {-1.4, 6.5, 0})};
        ToonShape(
            cr, [&](cairo_t* c) { Poly(c, q); }, kNote, 0.8 * s, 1.6 * s);
        Pt m = MapA(f, o, a, {0, 3.8, 0});
        cairo_new_path(cr);
        cairo_arc(cr, m.x, m.y, 0.9 * s, 0, 2 * kPi);
        SetSource(cr, kNoteShade);
        cairo_fill(cr);
      }
      break;
    }
    case Prop::kGlasses: {
      for (int i = -1; i <= 1; i += 2) {
        // Plane 0 stands the lenses in the torso's front plane, 1.9 to either side. The screen
        // tint is filled at 0.8 alpha before the outline is stroked.
        auto ring = Disc(f, {i * 1.9, 1.2, 1.0}, flat, 1.5, 0, 0);
        cairo_new_path(cr);
        Poly(cr, ring);
        SetSource(cr, kScreen, 0.8);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.0 * s);
        SetSource(cr, kOutline);
        cairo_stroke(cr);
      }
      Line(cr, f.Map(-0.5, 1.4, 1.0), f.Map(0.5, 1.4, 1.0), 0.9 * s, kOutline);
      break;
    }
    case Prop::kCalculator: {
      // Turned(-25) tips the calculator's top back, away from forward. The display and the 2 x 3
      // keys sit at 0.7, just past the 0.6 half depth of the face.
      Box(cr, f, {0, 1.5, 1.5}, {2.6, 3.4, 0.6}, Turned(-25), kDevice);
      Pt a = MapA(f, {0, 1.5, 1.5}, Turned(-25), {0, 2.0, 0.7});
      cairo_new_path(cr);
      cairo_rectangle(cr, a.x - 1.8 * s, a.y - 0.8 * s, 3.6 * s, 1.5 * s);
      SetSource(cr, kNoteLight);
      cairo_fill(cr);
      for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
          Pt k = MapA(f, {0, 1.5, 1.5}, Turned(-25), {-1.5 + c * 1.5, -0.2 - r * 1.6, 0.7});
          cairo_new_path(cr);
          cairo_rectangle(cr, k.x - 0.5 * s, k.y - 0.4 * s, 1.0 * s, 0.8 * s);
          SetSource(cr, kShirt);
          cairo_fill(cr);
        }
      break;
    }
    case Prop::kCoin: {
      double ang = Rad(f.angle);
      Axes a;
      a.u = {1, 0, 0};
      // These are the same axes as Turned(f.angle). The 0.45 thickness along w lets a coin that is
      // turned edge-on still show a rim.
      a.v = {0, std::cos(ang), std::sin(ang)};
      a.w = {0, -std::sin(ang), std::cos(ang)};
      auto d = Disc(f, {0, 2.0, 1.0}, a, 2.2, 0, 0.45);
      ToonShape(
          cr, [&](cairo_t* c) { Poly(c, d); }, kGold, 0.9 * s, 1.6 * s);
      break;
    }
    case Prop::kNotebook: {
      Box(cr, f, {0, 2.0, 1.5}, {3.2, 4.2, 0.5}, Turned(-30), kPaper);
      for (int r = 0; r < 3; ++r)
        Line(cr, MapA(f, {0, 2.0, 1.5}, Turned(-30), {-2, 2 - r * 1.6, 0.6}),
             MapA(f, {0, 2.0, 1.5}, Turned(-30), {2, 2 - r * 1.6, 0.6}), 0.6 * s, kInk);
      break;
    }
    case Prop::kPen: {
      Pt a = MapA(f, {0, 0, 0.5}, turned, {0, -1.0, 0}),
         b = MapA(f, {0, 0, 0.5}, turned, {0, 4.0, 0});
      Line(cr, a, b, 2.6 * s, kOutline);
      Line(cr, a, b, 1.2 * s, kTieBase);
      break;
    }
    case Prop::kHanky: {
      // Five points in the torso's front plane. Only the bottom point moves, by up to one unit
      // with sin(f.angle), which makes the cloth flap.
      std::vector<Pt> q = {f.Map(-2.5, 1.5, 1.2), f.Map(2.0, 2.5, 1.2), f.Map(2.8, -1.5, 1.2),
                           f.Map(0.5, -4.0 + std::sin(Rad(f.angle)) * 1.0, 1.2),
                           f.Map(-2.2, -2.0, 1.2)};
      ToonShape(
          cr, [&](cairo_t* c) { Poly(c, q); }, {kShirt, kShirt, kShirtShade}, 1.0 * s, 1.8 * s);
      break;
    }
    case Prop::kMallet: {
      V3 o{0, 0, 0};
      Pt a = MapA(f, o, turned, {0, -2.0, 0}), b = MapA(f, o, turned, {0, 13.0, 0});
      Line(cr, a, b, 3.6 * s, kOutline);
      Line(cr, a, b, 1.8 * s, kWoodBase);
      Axes head = turned;
      std::swap(head.u, head.w);
      std::vector<Pt> pts;
      for (double e : {-4.5, 4.5}) {
        // The disc axes {v, u, w} stand each end cap across w, at ±4.5, 15 units up the shaft. The
        // hull of both caps gives the outline of a drum-shaped head lying along w.
        auto d = Disc(f, o + turned.v * 15.0 + turned.w * e, Axes{turned.v, turned.u, turned.w},
                      3.6, 0, 0);
        pts.insert(pts.end(), d.begin(), d.end());
      }
      auto hull = ConvexHull(pts);
      ToonShape(
          cr, [&](cairo_t* c) { Poly(c, hull); }, kWood, 1.6 * s, 2.2 * s);
      break;
    }
    case Prop::kPiggy: {
      // A flattened cylinder facing forward; its front face lies at 2 + 4 = 6. The snout at z 6.5
      // and the eyes sit on or in front of that face, and the slot sits on the top edge, at 6.5 +
      // 7 - 0.5.
      auto body = Disc(f, {0, 6.5, 2.0}, flat, 7.0, 0, 4.0);
      ToonShape(
          cr, [&](cairo_t* c) { Poly(c, body); }, kPig, 2.2 * s, 2.0 * s);
      for (int e = -1; e <= 1; e += 2) {  // ears
        Pt ear = f.Map(e * 4.0, 12.5, 2.0);
        ToonShape(
            cr, [&](cairo_t* c) { cairo_arc(c, ear.x, ear.y, 1.6 * s, 0, 2 * kPi); }, kPig, 0.6 * s,
            1.6 * s);
      }
      Pt sn = f.Map(0, 5.5, 6.5);
      ToonShape(
          cr, [&](cairo_t* c) { cairo_arc(c, sn.x, sn.y, 2.0 * s, 0, 2 * kPi); }, kPig, 0.8 * s,
          1.4 * s);
      for (int e = -1; e <= 1; e += 2) {
        Pt eye = f.Map(e * 2.6, 8.5, 5.5);
        cairo_new_path(cr);
        cairo_arc(cr, eye.x, eye.y, 0.8 * s, 0, 2 * kPi);
        SetSource(cr, kOutline);
        cairo_fill(cr);
      }
      Pt slot = f.Map(0, 13.0, 2.0);
      Line(cr, {slot.x - 1.5 * s, slot.y}, {slot.x + 1.5 * s, slot.y}, 0.8 * s, kOutline);
      break;
    }
    case Prop::kPie: {
      // Both discs lie flat (plane 1). The thin plate is 4.2 wide; the cream mound, 3.4 wide and
      // 0.9 thick, rests one unit higher.
      auto plate = Disc(f, {0, 1.5, 2.0}, flat, 4.2, 1, 0.3);
      ToonShape(
          cr, [&](cairo_t* c) { Poly(c, plate); }, {kShirt, kShirtShade, kInk}, 1.0 * s, 1.8 * s);
      auto cream = Disc(f, {0, 2.5, 2.0}, flat, 3.4, 1, 0.9);
      ToonShape(
          cr, [&](cairo_t* c) { Poly(c, cream); }, {kShirt, kCream, kPaperBase}, 1.0 * s, 1.6 * s);
      break;
    }
    case Prop::kRolled: {
      Pt a = MapA(f, {0, 0, 0}, turned, {0, -2.5, 0}), b = MapA(f, {0, 0, 0}, turned, {0, 13.0, 0});
      Line(cr, a, b, 5.0 * s, kOutline);
      Line(cr, a, b, 3.2 * s, kPaperBase);
      // The highlight is moved up and left by half a scaled pixel, matching the light side used by
      // the three-tone fill.
      Line(cr, {a.x - 0.5 * s, a.y - 0.5 * s}, {b.x - 0.5 * s, b.y - 0.5 * s}, 1.0 * s,
           kPaperLight);
      break;
    }
    case Prop::kWatch: {
      auto d = Disc(f, {0, 0.5, 1.5}, flat, 1.3, 1, 0);
      ToonShape(
          cr, [&](cairo_t* c) { Poly(c, d); }, kGold, 0.6 * s, 1.4 * s);
      break;
    }
  }
}

}  // namespace rig
