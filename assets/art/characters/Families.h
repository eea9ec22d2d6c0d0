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
// The bankers' idles, head grabs and deaths.
bool DrawBankerActs(const ArtEntry& e, cairo_t* cr);

// Poses shared by families: one frame of a walk cycle (frame 1..8) facing `yaw`.
Pose WalkPose(Who who, double yaw, int frame);

}  // namespace rig
