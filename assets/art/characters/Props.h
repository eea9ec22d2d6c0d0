// Things the characters hold, drawn in the hand's frame so that they turn with the body.
#pragma once

#include <cairo.h>

#include "assets/art/characters/Rig.h"

namespace rig {

// Where a prop is drawn: the hand's screen point and the screen images of one unit along the
// torso's three axes (x to the character's left, y up, z forward).
struct PropFrame {
  Pt hand, other;
  Pt ax, ay, az;
  double scale = 1;
  int side = 0;
  double angle = 0;  // free rotation in the torso's front plane, degrees
  double open = 1;
  double facing = 1;  // how much the torso's front faces the camera (-1 .. 1)
  Pt Map(double u, double v, double w) const {
    return {hand.x + ax.x * u + ay.x * v + az.x * w, hand.y + ax.y * u + ay.y * v + az.y * w};
  }
};

void DrawProp(cairo_t* cr, Prop prop, const PropFrame& f);
// Props held away from the body sit a little in front of or behind the hand.
double PropDepthBias(Prop prop, const PropFrame& f);

}  // namespace rig
