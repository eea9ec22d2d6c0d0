// Stays, walks and turns, the same for Ruvo and the bankers apart from their manner.
#include <cmath>

#include "assets/KillScripts.h"
#include "assets/art/characters/Families.h"

namespace rig {

View FrameView(Who who) {
  View v;
  v.ox = kFrameCx;
  v.oy = kGroundLine - FootBottom(who, StandPose(who, 0));
  return v;
}

double YawOf(const std::string& facing) {
  if (facing == "down") return 0;
  if (facing == "right") return 90;
  if (facing == "up") return 180;
  return 270;
}

void Ground(Who who, Pose& p) { p.y += (kGroundLine - FrameView(who).oy) - FootBottom(who, p); }

void RenderFigure(cairo_t* cr, Who who, const Pose& p, const Look& look) {
  Figure f;
  f.who = who;
  f.pose = p;
  f.look = look;
  DrawFigure(cr, f, FrameView(who));
}

Pt FigureHand(Who who, const Pose& p, int side) {
  Figure f;
  f.who = who;
  f.pose = p;
  return HandPoint(f, FrameView(who), side);
}

Pt FigureHead(Who who, const Pose& p) {
  Figure f;
  f.who = who;
  f.pose = p;
  return HeadPoint(f, FrameView(who));
}

Pose WalkPose(Who who, double yaw, int frame) {
  Pose p = StandPose(who, yaw);
  bool hero = who == Who::kRuvo;
  // Forward travel of a planted foot per frame: 7 pixels on the screen sideways; along the depth
  // axis the stride is kept short so that the feet stay on the ground line.
  double side = std::fabs(std::sin(Rad(yaw))), front = 1 - side;
  // Seen from the front or the back the stride shows in how high the knees come up and in the
  // weight passing from foot to foot; Ruvo steps a little longer and lifts his feet higher than a
  // banker.
  double step = 2.2 + (7.0 - 2.2) * side + (hero ? 2.0 : 1.2) * front;
  double high = 0.8 + 1.0 * front + (hero ? 0.6 * front : 0);
  int ph = (frame - 1) % 8;
  // Phase 0 is a foot's contact pose; the footstep sounds are played on these frames.
  static_assert((kills::kWalkFootDown[0] - 1) % 8 == 0 && (kills::kWalkFootDown[1] - 1) % 8 == 4);
  for (int i = 0; i < 2; ++i) {
    int k = (ph + (i == 0 ? 0 : 4)) % 8;
    double z = 0, lift = 0, heel = 0;
    switch (k) {
      case 0:
        z = 1.5 * step;
        heel = -8;
        break;  // contact, toe up
      case 1:
        z = 0.5 * step;
        break;
      case 2:
        z = -0.5 * step;
        break;
      case 3:
        z = -1.5 * step;
        heel = 12;
        break;
      case 4:
        z = -1.8 * step;
        lift = 1.2;
        heel = 40;
        break;  // toe-off
      case 5:
        z = -0.6 * step;
        lift = 4.2;
        heel = 20;
        break;
      case 6:
        z = 0.6 * step;
        lift = 4.6;
        heel = 0;
        break;  // passing, knee up
      case 7:
        z = 1.6 * step;
        lift = 1.8;
        heel = -12;
        break;
    }
    p.foot[i].z = z;
    p.foot[i].y = lift * high;
    p.heel[i] = heel;
  }
  static constexpr double kBob[4] = {-1.0, -1.9, -0.2, 0.5};
  p.hip += kBob[ph % 4];
  double c = std::cos(2 * kPi * ph / 8.0);  // +1 when the left foot is forward
  // Arms swing against the legs, wider seen from the side where the swing shows; the forward arm
  // bends at the elbow and lifts its hand, the backward one stays nearly straight.
  // Seen from the front or the back his arms swing wider and the forward hand comes up, close to
  // his body.
  double amp = (hero ? 7.5 + 3.5 * front : 5.5) + (hero ? 4.5 : 4.0) * side;
  double rise = 2.6 * side + (hero ? 2.4 * front : 0);
  for (int i = 0; i < 2; ++i) {
    double sgn = i == 0 ? -1 : 1;
    double s = sgn * c;  // +1 fully forward
    p.hand[i].z += s * amp + 0.8 * side;
    p.hand[i].y += 1.6 * std::fabs(c) + (hero ? 1.5 : 0.5) + rise * std::max(0.0, s);
    p.hand[i].x += (i == 0 ? 1 : -1) * (0.6 + 0.8 * side - (hero ? 1.6 * front : 0));
  }
  p.twist = -c * (hero ? 7 : 4);
  p.lean = hero ? 7 : 3;
  p.headPitch = hero ? -4 : 0;
  p.roll = c * (1.5 + 2.0 * front);
  // The body sways over the planted foot.
  p.x += std::sin(2 * kPi * ph / 8.0) * 1.4 * front;
  p.scarfWave = ph / 8.0;
  p.scarfLift = 0.2 + 0.3 * side;  // the walk's own wind lifts the tails behind him
  return p;
}

bool DrawLocomotion(const ArtEntry& e, cairo_t* cr) {
  const std::string& f = e.family;
  Who who;
  std::string rest;
  if (StartsWith(f, "ruvo_")) {
    who = Who::kRuvo;
    rest = f.substr(5);
  } else if (StartsWith(f, "bankir_")) {
    who = Who::kBanker;
    rest = f.substr(7);
  } else {
    return false;
  }
  if (StartsWith(rest, "stay_")) {
    Pose p = StandPose(who, YawOf(rest.substr(5)));
    Ground(who, p);
    RenderFigure(cr, who, p);
    return true;
  }
  if (StartsWith(rest, "walk_")) {
    std::string facing = rest.substr(5, rest.size() - 6);
    Pose p = WalkPose(who, YawOf(facing), e.number);
    Ground(who, p);
    RenderFigure(cr, who, p);
    return true;
  }
  if (StartsWith(rest, "turn_")) {
    // "turn_down_to_left_": the yaw runs through the in-between angles the short way round.
    std::string body = rest.substr(5, rest.size() - 6);
    size_t to = body.find("_to_");
    double a = YawOf(body.substr(0, to)), b = YawOf(body.substr(to + 4));
    double d = std::remainder(b - a, 360.0);
    int n = e.number;
    static constexpr double kT[6] = {0, 0.14, 0.36, 0.62, 0.85, 1.0};
    double t = kT[std::clamp(n, 1, 5)];
    Pose p = StandPose(who, a + d * t);
    if (n <= 4) {
      // The head leads the turn and the feet shuffle round.
      p.headYaw = (d > 0 ? 1 : -1) * 14 * std::sin(t * kPi);
      int lifted = (n % 2 == 0) == (d > 0) ? 0 : 1;
      p.foot[lifted].y = n == 4 ? 0.8 : 2.2;
      p.foot[lifted].z += 1.0;
      p.hip -= 0.6;
      p.scarfWave = n / 5.0;
      for (int i = 0; i < 2; ++i) p.hand[i].z += (i == lifted ? 2.0 : -1.5);
    }
    Ground(who, p);
    RenderFigure(cr, who, p);
    return true;
  }
  return false;
}

}  // namespace rig
