// Building blocks of the furniture and wall decorations, in the walls' projection: a solid's top
// is seen directly above its front, lighter, and nothing of its sides shows.
#pragma once

#include <cairo.h>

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
// Makes every pixel of rows [y0, y1) fully opaque or fully transparent (at half alpha), for the
// parts of foreground pictures that the game keys on pure green and so must not be blended.
void HardenAlpha(cairo_t* cr, int y0, int y1);

}  // namespace scenery
