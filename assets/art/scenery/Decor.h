// Building blocks of the furniture and wall decorations, in the walls' projection: a solid's top
// is seen directly above its front, lighter, and nothing of its sides shows.
#pragma once

#include <cairo.h>

#include <functional>

#include "assets/art/scenery/Colours.h"

namespace scenery {

// A box whose front face is (x, y, w, h) and whose top face is the `depth` rows above it.
void Box(cairo_t* cr, double x, double y, double w, double h, double depth, const Tone& t);
// A picture frame of width `border` around (x, y, w, h) (the inside), with a shadow on the wall;
// leaves a clip to the inside set when `clipInside`, to be released with cairo_restore.
void Frame(cairo_t* cr, double x, double y, double w, double h, double border, const Tone& t,
           bool clipInside);
// The soft shadow of a piece of furniture on the floor, an ellipse around (cx, cy).
void FloorShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.35);
// The shadow a hanging object throws on the wall behind it.
void WallShadow(cairo_t* cr, double x, double y, double w, double h, double r);
// A little bust for portraits: a figure in a dark suit, white shirt and red tie.
void Bust(cairo_t* cr, double cx, double top, double scale, Rgb hair);
// A leaf: a pointed ellipse from (x0, y0) to (x1, y1), `width` wide at its middle, with a vein.
void Leaf(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Tone& t);
// A gold coin lying flat (an ellipse) or upright.
void Coin(cairo_t* cr, double cx, double cy, double r, double squash = 0.5);
// A paper banknote rotated by `angle` radians around its centre.
void Banknote(cairo_t* cr, double cx, double cy, double w, double h, double angle);
// Where the layout puts them, row q of a wall picture lies level with row 28 + q of a piece of
// furniture standing in front of the same wall, and either may stand anywhere along it. Pictures
// keep their solid part in their rows 0 to kPictureLastRow and furniture in its rows from
// kFurnitureFirstRow on, so that no piece ever stands in front of a picture.
inline constexpr int kPictureLastRow = 21;
inline constexpr int kFurnitureFirstRow = 50;

// Draws with `draw`, scaled down about the centre of row `anchorY` by the least that keeps its
// solid part (alpha 128 or more) within rows `top` to `bottom`, in steps of 2 %.
void DrawWithinRows(cairo_t* cr, double anchorY, int top, int bottom,
                    const std::function<void(cairo_t*)>& draw);
// Draws with `draw`, moved up or down and, only if it does not fit, scaled down about its middle,
// so that every visible pixel (alpha 16 or more) lies within rows `top` to `bottom`.
void DrawMovedIntoRows(cairo_t* cr, int top, int bottom, const std::function<void(cairo_t*)>& draw);

}  // namespace scenery
