// The character rig: a posed skeleton of simple solids (torso sections, limb capsules, a textured
// head sphere, shoes and props) seen through one fixed three-quarter camera, drawn as cut-out parts
// with a dark silhouette outline, lighter interior lines and three tones lit from the top-left.
// Every facing is a real rotation of the skeleton, so the light never flips.
#pragma once

#include <cairo.h>

#include <cmath>
#include <functional>
#include <vector>

#include "assets/art/Palette.h"

namespace rig {

inline constexpr double kPi = 3.14159265358979323846;
inline double Rad(double deg) { return deg * kPi / 180.0; }

// Local space of a body part: x to the character's left, y up, z forward. World space: X to the
// right of the screen, H up, D towards the viewer; a point (X, H, D) lands on the screen at
// (X, D * kDepth - H * kHeight) from the character's ground point.
struct V3 {
  double x = 0, y = 0, z = 0;
};
inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator*(V3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
inline double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline double Len(V3 a) { return std::sqrt(Dot(a, a)); }
inline V3 Norm(V3 a) {
  double l = Len(a);
  return l > 1e-9 ? a * (1 / l) : V3{0, 0, 0};
}
inline V3 Cross(V3 a, V3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Camera: elevation about 34 degrees above the floor.
inline constexpr double kDepth = 0.56;
inline constexpr double kHeight = 0.83;

struct Tone {
  Rgb light, base, shade;
};

enum class Who { kRuvo, kBanker };

// What a hand holds; drawn with the hand and turned with it.
enum class Prop {
  kNone,
  kBriefcase,
  kPhone,
  kNewspaper,  // held open between both hands (drawn with the right hand)
  kCup,
  kNotes,  // a fan of banknotes
  kGlasses,
  kCalculator,
  kCoin,
  kNotebook,
  kPen,
  kHanky,
  kMallet,
  kPiggy,
  kPie,
  kRolled,  // a rolled-up newspaper
  kWatch,   // the wristwatch face turned up
};

enum class Eyes { kOpen, kClosed, kWide, kDizzy, kHappy, kAngry, kSquint };

// The continuous part of a pose: every field interpolates linearly between key poses.
struct Pose {
  double yaw = 0;           // facing: 0 down, 90 right, 180 up, 270 left (degrees)
  double x = 0, y = 0;      // offset of the ground point on the screen, pixels
  double lift = 0;          // height of the body above the floor (jumps)
  double hip = 22.5;        // hip height above the feet
  double lean = 0;          // torso forward bend, degrees
  double roll = 0;          // torso bend to the character's left, degrees
  double twist = 0;         // torso turn against the hips, degrees (to the character's left)
  double headYaw = 0;       // head turn to the character's left
  double headPitch = 0;     // nod down
  double headRoll = 0;      // tilt to the character's left
  V3 hand[2];               // hand targets from the shoulder in torso space ([0] left, [1] right)
  V3 foot[2];               // ankle targets in the hip's ground frame, from the ground point
  double heel[2] = {0, 0};  // heel raise, degrees
  double elbowOut[2] = {0, 0};  // elbows pointing back (0) or out to the sides (1)
  double fallPitch = 0;   // whole body tipped backwards about the feet (90 = flat on the back)
  double fallRoll = 0;    // whole body tipped to its left
  double spin = 0;        // screen rotation of the whole drawing about its middle, degrees
  double sx = 1, sy = 1;  // screen squash and stretch about the ground point
  double scale = 1;       // uniform shrink about the middle of the body
  double alpha = 1;       // opacity of the whole figure
  double eyesOpen = 1;    // 0 closed .. 1 open
  double gazeX = 0;       // pupils to the character's left (-1..1)
  double gazeY = 0;       // pupils up
  double mouthOpen = 0;   // 0 closed .. 1 wide
  double smile = 0.4;     // -1 frown .. 1 grin
  double brows = 0;       // raised (+) or knitted (-)
  double scarfWave = 0;   // phase of the scarf's flutter
  double sweat = 0;       // drops of panic, 0 .. 1
  double propAngle = 0;   // free rotation of held props, degrees
  double propOpen = 1;    // how far a newspaper is open, how full a cup is...

  // Ruvo's scarf tails: 0 hang straight down .. 1 stream out behind him.
  double scarfLift = 0.2;
};

// The discrete part of a pose: taken from the latest key.
struct Look {
  Eyes eyes = Eyes::kOpen;
  Prop prop[2] = {Prop::kNone, Prop::kNone};
  bool glassesOn = false;
};

struct Figure {
  Who who = Who::kBanker;
  Pose pose;
  Look look;
};

// Where and how big the figure is drawn: (ox, oy) is the ground point under the feet in device
// pixels, scale multiplies every length (1 for the 88 x 88 frames).
struct View {
  double ox = 48, oy = 85.5, scale = 1;
};

// Standing pose facing `yaw`.
Pose StandPose(Who who, double yaw);
// Hand and foot positions helpers in the pose's own spaces.
V3 RestHand(Who who, int side);
V3 RestFoot(int side);

// Draws the figure. Thread-safe: all state is local.
void DrawFigure(cairo_t* cr, const Figure& f, const View& v);

// The screen point (device pixels) of a hand of the posed figure, for effects that follow it.
struct Pt {
  double x = 0, y = 0;
};
Pt HandPoint(const Figure& f, const View& v, int side);
Pt HeadPoint(const Figure& f, const View& v);
// How far below the ground point (screen pixels at scale 1) the lowest shoe reaches.
double FootBottom(Who who, const Pose& p);

// Drawing helpers shared by effects and props: an outlined, three-tone shape.
// `build` adds the shape's path (in device space); `width` is the outline width.
void ToonShape(cairo_t* cr, const std::function<void(cairo_t*)>& build, const Tone& tone,
               double shadeShift, double outline);
Rgb Mix(Rgb a, Rgb b, double t);
// Convex hull of screen points, counter-clockwise.
std::vector<Pt> ConvexHull(std::vector<Pt> p);

}  // namespace rig
