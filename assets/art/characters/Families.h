// The character families of the catalogue, grouped by who draws them.
#pragma once

#include <cairo.h>

#include <string>

#include "assets/art/Art.h"
#include "assets/art/characters/Anim.h"
#include "assets/art/characters/Rig.h"

namespace rig {

// Frames are 88 x 88 with the feet on one ground line at the bottom centre.
inline constexpr double kFrameCx = 44;
// Lowest point of the standing shoes, in frame pixels.
inline constexpr double kGroundLine = 85.0;

inline bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The view that puts a figure's standing shoes on the ground line.
View FrameView(Who who);

// Yaw of a facing name: "down" 0, "right" 90, "up" 180, "left" 270.
double YawOf(const std::string& facing);

// Stays, walks and turns of Ruvo and the bankers. Return false for other families.
bool DrawLocomotion(const ArtEntry& e, cairo_t* cr);
// Ruvo's birth, idles and kills.
bool DrawRuvoActs(const ArtEntry& e, cairo_t* cr);
// The bankers' idles and head grabs.
bool DrawBankerActs(const ArtEntry& e, cairo_t* cr);
// Ruvo's kills and the bankers' deaths, drawn as pairs.
bool DrawKillsAndDeaths(const ArtEntry& e, cairo_t* cr);

// Poses shared by families: one frame of a walk cycle (frame 1..8) facing `yaw`.
Pose WalkPose(Who who, double yaw, int frame);

// Draws a figure in the frame view of its kind.
void RenderFigure(cairo_t* cr, Who who, const Pose& p, const Look& look = {});
// Screen points of a hand and of the head's centre in the frame view.
Pt FigureHand(Who who, const Pose& p, int side);
Pt FigureHead(Who who, const Pose& p);
// Moves the lowest shoe onto the ground line.
void Ground(Who who, Pose& p);

// A hand target for `side` (0 left, 1 right): `out` away from the body's middle line.
inline V3 HandAt(int side, double out, double y, double z) {
  return {side == 0 ? out : -out, y, z};
}
// A quiet breath over frames 1..n: zero at both ends so that idles begin and end on the stay.
inline void Breathe(Pose& p, double f, double n, double amount = 1) {
  double w = std::sin(kPi * (f - 1) / std::max(1.0, n - 1)) * amount;
  p.hip += 0.35 * w * std::sin(f * 1.7);
  p.hand[0].y += 0.3 * w * std::sin(f * 1.3);
  p.hand[1].y += 0.3 * w * std::cos(f * 1.1);
}

}  // namespace rig
