// The inner walls seen from above at three-quarter angle, their end pieces, and the back wall.
//
// A wall piece is painted pixel by pixel so that its covered area is exact and the pieces join
// without seams: a bottom wall is a cap (rows 40-43) over a partition face (rows 44-99): a glass
// pane in a walnut frame down to row 76, through which whoever stands behind the wall shows,
// tinted, and a solid walnut panel with its skirting below; the frame's posts stand on the cell
// edges. A right wall is the same cap turned on its side (columns 94-99). End pieces reuse the
// same rows and columns, so caps, rails, panels and skirtings line up wherever the layout puts two
// pieces side by side.
#include <cmath>
#include <string_view>

#include "assets/art/scenery/Colours.h"
#include "assets/art/scenery/Scenery.h"

namespace scenery {
namespace {

constexpr int kCapTop = 40;    // top outline of a bottom wall
constexpr int kFaceTop = 44;   // first row of a wall's front face
constexpr int kWallLeft = 94;  // left outline of a right wall

Rgb Grain(Rgb base, int x, int y, uint32_t seed, double depth = 1.0) {
  double n = 0.6 * Noise(x / 10.0, y / 1.7, 10, 64, seed) +
             0.4 * Noise(x / 4.0, y / 0.9, 25, 128, seed + 1);
  return Mix(Darker(base, 0.09 * depth), Lighter(base, 0.07 * depth), n);
}

Rgb Plaster(Rgb base, int x, int y) {
  double n = Hash01(uint32_t(x % 100), uint32_t(y % 100), 77);
  return Mix(base, n < 0.5 ? kCapShade : kCapLight, n < 0.5 ? 0.10 * (0.5 - n) : 0.12 * (n - 0.5));
}

// The walnut face of a wall at column x (any, repeats every 50) and row y (46-99). `plain` keeps
// to the stiles, for the narrow end faces.
Rgb Face(int x, int y, bool plain) {
  int lx = ((x % 50) + 50) % 50;
  switch (y - kFaceTop) {
    case 0:
      return Lighter(kWallLight, 0.22);
    case 1:
      return kWallLight;
    case 2:
      return Grain(kWallBase, x, y, 5, 0.5);
    case 3:
      return kWallShade;
  }
  if (y >= 92) {
    if (y == 92) return Darker(kWallShade, 0.15);
    if (y == 93) return Mix(kSkirting, kWallLight, 0.45);
    if (y <= 97) return Grain(kSkirting, x, y, 9, 0.8);
    if (y == 98) return Darker(kSkirting, 0.35);
    return kOutline;
  }
  // Rails and stiles with raised panels between them, slightly darker towards the floor.
  Rgb stile = Mix(Grain(kWallBase, x, y, 3), kWallShade, (y - 50) / 160.0);
  if (plain || lx < 3 || lx > 46 || y < 52 || y > 88) return stile;
  if (lx == 3 || lx == 46 || y == 52 || y == 88) return Darker(kWallShade, 0.3);
  if (y == 53 || lx == 4) return Lighter(kWallLight, 0.12);
  if (y == 87 || lx == 45) return kWallShade;
  if (y == 54 || lx == 5) return Mix(kWallLight, kWallBase, 0.4);
  if (y == 86 || lx == 44) return Mix(kWallBase, kWallShade, 0.5);
  return Mix(Grain(Mix(kWallBase, kWallLight, 0.18), x, y, 11), kWallShade, (y - 54) / 200.0);
}

// The cap of a bottom wall at row y (40-43): seen from above at three-quarter angle it shows
// narrower than a right wall's six columns.
Rgb HorizontalCap(int x, int y) {
  switch (y - kCapTop) {
    case 0:
      return kOutline;
    case 1:
      return kCapLight;
    case 3:
      return Mix(kOutline, kWallShade, 0.35);
    default:
      return Plaster(kWallTop, x, y);
  }
}

// The cap of a right wall at column x (94-99): a lit edge and the plaster top, then the walnut of
// the partition's shaded side, so that a wall running down the screen reads as a solid beam and
// not as a pale line.
Rgb VerticalCap(int x, int y) {
  switch (x - kWallLeft) {
    case 0:
    case 5:
      return kOutline;
    case 1:
      return kCapLight;
    case 3:
      return Mix(kWallTop, kCapShade, 0.55);
    case 4:
      return Grain(kWallShade, x, y, 3);
    default:
      return Plaster(kWallTop, x, y);
  }
}

// Where a right wall's cap meets a bottom wall's cap, the outline between them is softened.
Rgb Seam() { return Mix(kOutline, kCapSeam, 0.55); }

// The glass of a partition: from right under the cap down to the bottom rail.
constexpr int kGlassTop = kFaceTop;
constexpr int kGlassBottom = 76;  // then the bottom rail and the solid panel

// The pane at column x (0-99 of its cell) and row y: a cool tint over what stands behind, a light
// sheen along the top and two thin slanting reflections. The upper half, where the legs and feet
// of whoever stands behind the wall are seen, is nearly clear, so that their shapes and outlines
// read through it; the tint deepens towards the bottom rail.
void Glass(Pixels& p, int x, int y) {
  const double down = double(y - kGlassTop) / (kGlassBottom - kGlassTop);
  double alpha = 0.09 + 0.21 * Smoothstep(0.45, 1.0, down);
  Rgb c = Mix(kGlass.base, kGlass.shade, 0.35 + 0.4 * down);
  // Reflections: two bands slanting up to the right, repeating every cell.
  for (int band : {14, 58}) {
    const int d = ((x + (y - kGlassTop) - band) % 100 + 100) % 100;
    const double w = d < 5 ? 1.0 - std::abs(d - 2) / 3.0 : 0.0;
    if (w > 0) {
      c = Mix(c, kGlass.light, 0.8 * w);
      alpha += 0.16 * w;
    }
  }
  if (y == kGlassTop) c = Mix(c, kGlass.light, 0.6), alpha += 0.18;  // the pane's lit top edge
  p.Set(x, y, c, alpha);
}

int CellColumn(int x) { return ((x % 100) + 100) % 100; }

// Glass everywhere between the rails but on the posts, columns 98-99 and 0-1 of every cell.
bool IsGlass(int x, int y) {
  const int lx = CellColumn(x);
  return y >= kGlassTop && y <= kGlassBottom && lx >= 2 && lx <= 97;
}

// The partition's frame and panel at column x and row y of the face (all of it but the glass).
Rgb Frame(int x, int y) {
  if (y > kGlassBottom + 3) return Face(x, y, true);  // the solid panel and its skirting
  if (y > kGlassBottom) {                             // the bottom rail
    if (y == kGlassBottom + 1) return Lighter(kWallLight, 0.2);
    if (y == kGlassBottom + 3) return Darker(kWallShade, 0.3);
    return Grain(kWallBase, x, y, 5, 0.5);
  }
  // A post on the cell edge: a dark line against the pane on its left, lit on its left side.
  switch (CellColumn(x)) {
    case 98:
      return Darker(kWallShade, 0.35);
    case 99:
      return Lighter(kWallLight, 0.1);
    case 0:
      return Grain(kWallBase, x, y, 3);
    default:
      return kWallShade;
  }
}

void WallBottom(Pixels& p, int fromX, int toX) {
  for (int y = kCapTop; y < 100; ++y)
    for (int x = fromX; x <= toX; ++x) {
      if (y < kFaceTop)
        p.Set(x, y, HorizontalCap(x, y));
      else if (IsGlass(x, y))
        Glass(p, x, y);
      else
        p.Set(x, y, Frame(x, y));
    }
}

void WallRight(Pixels& p) {
  for (int y = 0; y < 100; ++y)
    for (int x = kWallLeft; x < 100; ++x) p.Set(x, y, VerticalCap(x, y));
}

// The upper end of a right wall: its cap starts at the top outline of a bottom wall.
void WallRightAngleUp(Pixels& p) {
  for (int y = kCapTop; y < 100; ++y)
    for (int x = kWallLeft; x < 100; ++x) {
      Rgb c = VerticalCap(x, y);
      if (y == kCapTop)
        c = kOutline;
      else if (y == kCapTop + 1 && x > kWallLeft && x < 99)
        c = kCapLight;
      else if (y < kFaceTop && (x == kWallLeft || x == 99))
        c = Seam();
      p.Set(x, y, c);
    }
}

// The lower end of a right wall: the cap ends in the same lip as a bottom wall and a narrow
// front face with the bottom wall's moulding and skirting goes down to the floor.
void WallRightAngleBottom(Pixels& p) {
  for (int y = kCapTop; y < 100; ++y)
    for (int x = kWallLeft; x < 100; ++x) {
      Rgb c;
      if (y < kFaceTop - 1) {
        c = VerticalCap(x, y);
        if (x == 99 && y > kCapTop) c = Seam();
      } else if (y == kFaceTop - 1) {
        c = x == kWallLeft ? kOutline : HorizontalCap(x, y);
      } else if (x == kWallLeft || y == 99) {
        c = kOutline;
      } else if (x == 99) {
        c = Mix(kOutline, kWallShade, 0.45);
      } else {
        c = Face(x, y, true);
        if (x == kWallLeft + 1 && y > kFaceTop + 1 && y < 92) c = Mix(c, kWallLight, 0.5);
      }
      p.Set(x, y, c);
    }
}

// The left end of a bottom wall: six more columns of the same wall, closed by an outline.
void WallBottomAngleLeft(Pixels& p) {
  WallBottom(p, kWallLeft, 99);
  for (int y = kCapTop; y < 100; ++y) p.Set(kWallLeft, y, kOutline);
}

// The right end of a bottom wall: its closing outline.
void WallBottomAngleRight(Pixels& p) {
  for (int y = kCapTop; y < 100; ++y) p.Set(99, y, kOutline);
}

// The back wall: green damask above a brass rail and a short walnut wainscot. Only rows 47-99
// are ever seen, at the top of the field, behind the clock and the counter plaques.
void WallMain(cairo_t* cr) {
  {
    Pixels p(cr);
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        Rgb c;
        if (y < 80) {
          // Wallpaper: broad stripes with a faint weave, darker near the ceiling.
          int sx = x % 25;
          double weave = Noise(x / 3.0, y / 3.0, 34, 34, 21);
          c = sx < 12 ? kBackBase : Mix(kBackBase, kBackShade, 0.45);
          if (sx == 0 || sx == 12) c = Mix(kBackBase, kBackLight, 0.55);
          c = Mix(c, Darker(c, 0.2), 0.35 * weave);
          c = Mix(c, kBackShade, Clamp01((60 - y) / 90.0));
          if (y == 79) c = Darker(kBackShade, 0.25);  // shadow under the rail
        } else if (y <= 83) {
          static const Rgb rail[] = {kBrassLight, kBrassBase, Mix(kBrassBase, kBrassShade, 0.5),
                                     kBrassShade};
          c = rail[y - 80];
          if (y == 81 && x % 25 == 3) c = Lighter(kBrassLight, 0.4);  // glints
        } else if (y == 84) {
          c = kOutline;
        } else {
          // Wainscot: short raised panels, the same walnut as the inner walls.
          int lx = x % 50;
          c = Mix(Grain(kWallBase, x, y, 13), kWallShade, (y - 84) / 40.0);
          bool inPanel = lx >= 4 && lx <= 45 && y >= 86 && y <= 94;
          if (inPanel) {
            if (lx == 4 || lx == 45 || y == 86 || y == 94)
              c = Darker(kWallShade, 0.3);
            else if (y == 87 || lx == 5)
              c = Lighter(kWallLight, 0.1);
            else if (y == 93 || lx == 44)
              c = kWallShade;
            else
              c = Grain(Mix(kWallBase, kWallLight, 0.18), x, y, 17);
          }
          if (y == 96) c = Darker(kWallShade, 0.15);
          if (y == 97) c = Mix(kSkirting, kWallLight, 0.45);
          if (y == 98) c = kSkirting;
          if (y == 99) c = Darker(kSkirting, 0.45);
        }
        p.Set(x, y, c);
      }
  }
  // A gilt frieze along the top of what shows, a row of small coins under it, and on every
  // light stripe a stencilled medallion: a coin ring between two leaves, at alternate heights.
  Line(cr, 0, 48.5, 100, 48.5, kBrassBase, 1, 0.75);
  Line(cr, 0, 50, 100, 50, kBrassShade, 0.6, 0.5);
  for (int i = 0; i < 8; ++i) {
    Ellipse(cr, 6.25 + i * 12.5, 52.6, 1.1, 1.1);
    Source(cr, kBrassBase, 0.55);
    cairo_fill(cr);
  }
  for (int i = 0; i < 4; ++i) {
    const double cx = 6 + i * 25, cy = i % 2 ? 62 : 71;
    Ellipse(cr, cx, cy, 3, 3);
    Source(cr, kBrassBase, 0.5);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    Ellipse(cr, cx, cy, 1, 1);
    Source(cr, kBrassLight, 0.5);
    cairo_fill(cr);
    for (double side : {-1.0, 1.0}) {
      cairo_move_to(cr, cx + side * 3.5, cy);
      cairo_curve_to(cr, cx + side * 5, cy - 2.5, cx + side * 6, cy - 3.5, cx + side * 5.5, cy - 5);
      cairo_curve_to(cr, cx + side * 4, cy - 3.5, cx + side * 3.5, cy - 2, cx + side * 3.5, cy);
      Source(cr, kBrassBase, 0.45);
      cairo_fill(cr);
    }
  }
}

}  // namespace

bool DrawWallPiece(std::string_view name, cairo_t* cr) {
  static constexpr struct {
    std::string_view name;
    void (*draw)(Pixels&);
  } kPieces[] = {
      {"wall_right", WallRight},
      {"wall_bottom", [](Pixels& p) { WallBottom(p, 0, 99); }},
      {"wall_right_angle_up", WallRightAngleUp},
      {"wall_right_angle_bottom", WallRightAngleBottom},
      {"wall_bottom_angle_left", WallBottomAngleLeft},
      {"wall_bottom_angle_right", WallBottomAngleRight},
  };
  if (name == "wall_main") {
    WallMain(cr);
    return true;
  }
  for (const auto& piece : kPieces)
    if (piece.name == name) {
      Pixels p(cr);
      piece.draw(p);
      return true;
    }
  return false;
}

}  // namespace scenery
