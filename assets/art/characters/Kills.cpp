// Ruvo's ten kills and the bankers' ten deaths, drawn as pairs: each kill and the death of the same
// number share one script, so a blow lands on the same frame number in both. Ruvo faces up (the
// banker, facing down, stands 25 pixels above him) or left (the banker, facing right, stands 43
// pixels to his left); each death ends with the banker gone and its last frame empty.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

#include "assets/KillScripts.h"
#include "assets/art/characters/Families.h"
#include "assets/art/characters/Fx.h"

namespace rig {
namespace {

using namespace palette;
using P = Pose;
using L = Look;
constexpr Who kRuvo = Who::kRuvo;
constexpr Who kBanker = Who::kBanker;

// Frame counts: the frames the game plays, and the frames registered.
constexpr auto kKillUp = kills::FramesPlayed(kills::kRuvoUp);
constexpr auto kKillLeft = kills::FramesPlayed(kills::kRuvoLeft);
constexpr auto kDieDown = kills::FramesPlayed(kills::kBankerDown);
constexpr auto kDieRight = kills::FramesPlayed(kills::kBankerRight);

// Where the two stand relative to each other, in screen pixels.
constexpr double kGapUp = 25, kGapLeft = 43;
// In the up kills the two step apart sideways, from the stay pose of the first frame: Ruvo to the
// right within his frame, the banker to the left within his, so that the blows and the banker's
// end show beside Ruvo's head. The punches and kicks of kills 1 and 3 aim at the banker's middle,
// right over Ruvo's head: there the two stand further apart.
double RuvoAsideUp(int n) { return n == 1 || n == 3 ? 20 : 14; }
double BankerAsideUp(int n) { return n == 1 || n == 3 ? 25 : 17; }
double StepAside(int f) { return Span(f, 1, 5); }
// In the left kills the banker backs away up the floor (see KnockBack) and Ruvo follows him.
constexpr double kFollowLeft = 12;

struct Pair {
  bool up;    // Ruvo faces up, the banker down
  int n;      // variant 1..10
  int count;  // frames played of this side's animation
};

// Moves Ruvo towards the banker by `u` times the gap between them (sideways a little less, so
// that a lunge stays inside his frame). Facing up the banker stands to his upper left: he lunges
// mostly sideways and only a little up, so that his feet stay on the shadow the game draws.
void Toward(P& p, bool up, double u) {
  if (up) {
    p.y -= kGapUp * 0.16 * u;
    p.x -= kGapUp * 0.4 * u;
  } else {
    p.x -= kGapLeft * 0.62 * u;
  }
}
// Moves the banker away from Ruvo by `u` times the gap: facing down he is knocked up and to the
// left, out from behind Ruvo's head.
void Away(P& p, bool up, double u) {
  if (up) {
    p.y -= kGapUp * 0.45 * u;
    p.x -= kGapUp * 0.6 * u;
  } else {
    p.x -= kGapLeft * 0.7 * u;
  }
}

Pose RuvoBase(bool up) {
  Pose p = StandPose(kRuvo, up ? 180 : 270);
  Ground(kRuvo, p);
  return p;
}
Pose RuvoWalkReady(bool up) {
  Pose p = WalkPose(kRuvo, up ? 180 : 270, 1);
  Ground(kRuvo, p);
  return p;
}
Pose BankerBase(bool up) {
  Pose p = StandPose(kBanker, up ? 0 : 90);
  Ground(kBanker, p);
  return p;
}

// Blow landing frames and finales: the timing table shared with the sounds.
using Script = kills::Script;
constexpr const auto& kScripts = kills::kScripts;

bool IsBlow(int n, int f) {
  for (int b : kScripts[n].blows) {
    if (b == 0) break;
    if (b == f) return true;
  }
  return false;
}

// A centre that keeps an effect reaching r pixels round it inside the margin of the frame.
Pt Inside(double x, double y, double r) {
  const double m = 4 + r;
  return {std::clamp(x, m, 88 - m), std::clamp(y, m, 88 - m)};
}

// ---------------------------------------------------------------------------------------------
// Ruvo's side.

const V3 kGuardL = HandAt(0, -3, 1, 8), kGuardR = HandAt(1, -3, 1, 8);
void Guard(P& p) {
  p.hand[0] = kGuardL;
  p.hand[1] = kGuardR;
}
void Crouch(P& p, double d) {
  p.hip -= d;
  p.foot[0].z = 3;
  p.foot[1].z = -3;
}

Timeline RuvoKill(const Pair& k) {
  bool up = k.up;
  Timeline t(RuvoBase(up));
  auto punch = [up](int side, double y, double reach, double lunge) {
    return [=](P& p, L& l) {
      Guard(p);
      p.hand[side] = HandAt(side, -5, y, reach);
      p.twist = side == 0 ? -18 : 18;
      p.x = p.y = 0;
      Toward(p, up, lunge);
      Ground(kRuvo, p);
      p.lean = 8;
      l.eyes = Eyes::kAngry;
      p.mouthOpen = 0.4;
    };
  };
  auto guard = [up](double lunge) {
    return [=](P& p, L& l) {
      Guard(p);
      p.twist = 6;
      p.x = p.y = 0;
      Toward(p, up, lunge);
      Ground(kRuvo, p);
      p.lean = 4;
      p.mouthOpen = 0;
      l.eyes = Eyes::kOpen;
    };
  };
  auto hold = [](Prop prop) {
    return [=](P& p, L& l) {
      l.prop[1] = prop;
      p.hand[1] = HandAt(1, -1, -5, -7);
      p.propAngle = -60;
    };
  };
  auto raise = [up](double lunge) {
    return [=](P& p, L& l) {
      p.hand[0] = HandAt(0, -6, 13, -3);
      p.hand[1] = HandAt(1, -6, 13, -3);
      p.propAngle = -50;
      p.lean = -10;
      p.x = p.y = 0;
      Toward(p, up, lunge);
      Ground(kRuvo, p);
      p.heel[0] = p.heel[1] = 15;
      l.eyes = Eyes::kAngry;
      p.mouthOpen = 0.3;
    };
  };
  auto smash = [up](double lunge) {
    return [=](P& p, L&) {
      p.hand[0] = HandAt(0, -7, 0, 15);
      p.hand[1] = HandAt(1, -7, 0, 15);
      p.propAngle = 100;
      p.lean = 18;
      p.x = p.y = 0;
      Toward(p, up, lunge);
      Ground(kRuvo, p);
      p.heel[0] = p.heel[1] = 0;
      p.mouthOpen = 0.8;
    };
  };
  // The hands swap sides when drawn (below): what is raised after the job is his far hand facing
  // left, so that it does not hide his face in profile.
  const int raised = 0, onHip = 1;
  auto pose = [=](P& p, L& l) {  // a hero's pose after the job
    p.x = p.y = 0;
    Guard(p);
    p.hand[onHip] = HandAt(onHip, 0.5, -10, -0.5);
    p.elbowOut[onHip] = 1;
    p.elbowOut[raised] = 0;
    p.hand[raised] = HandAt(raised, 6, 15, up ? 2 : 4);
    p.twist = 0;
    p.lean = -3;
    p.roll = 0;
    p.headRoll = 0;
    p.lift = 0;
    p.sx = p.sy = 1;
    l.eyes = Eyes::kHappy;
    l.prop[0] = l.prop[1] = Prop::kNone;
    p.mouthOpen = 0.3;
    p.smile = 1;
    p.headPitch = up ? -8 : 0;
    Ground(kRuvo, p);
  };
  // After the pose he does not freeze: he shifts his weight and tilts his head now and then
  // until the last frames settle into the walk.
  auto relax = [&t, &k](int from) {
    int i = 0;
    for (int f = from + 4; f < k.count - 4; f += 4, ++i) {
      bool even = i % 2 == 0;
      t.Key(f, [even](P& p, L&) {
        p.headRoll = even ? 6 : -4;
        p.roll = even ? 2.5 : -1.5;
        p.hip += even ? -0.7 : 0.7;
        p.headPitch += even ? 3 : -3;
      });
    }
  };
  switch (k.n) {
    case 1:
      t.Key(3, guard(0))
          .Key(5,
               [](P& p, L&) {
                 Crouch(p, 1.5);
                 p.lift = 0;
               })
          .Key(7, guard(0.05))
          .Key(8, punch(0, 4, 20, 0.35), Ease::kOut)
          .Key(10, guard(0.2))
          .Key(12, punch(1, 4, 20, 0.4), Ease::kOut)
          .Key(15,
               [=](P& p, L& l) {
                 guard(0.25)(p, l);
                 p.hand[0] = HandAt(0, -2, -9, 5);
                 Crouch(p, 3);
                 p.twist = 20;
               })
          .Key(
              18,
              [=](P& p, L& l) {
                punch(0, 19, 14, 0.4)(p, l);
                p.lift = 3;
                p.heel[0] = p.heel[1] = 25;
                p.hip += 2;
              },
              Ease::kOut)
          .Key(22,
               [](P& p, L&) {
                 p.lift = 1;
                 p.heel[0] = p.heel[1] = 0;
               })
          .Key(27, pose)
          .Key(31, [=](P& p, L&) { p.hand[raised] = HandAt(raised, 5, 13, up ? 2 : 4); });
      relax(31);
      break;
    case 2:
      t.Key(3,
            [](P& p, L&) {
              p.hand[1] = HandAt(1, 2, -8, -8);
              p.headYaw = -30;
            })
          .Key(5, hold(Prop::kBriefcase))
          .Key(9, raise(0.1))
          .Key(13, smash(0.3), Ease::kIn)
          .Key(17, raise(0.15))
          .Key(21, smash(0.3), Ease::kIn)
          .Key(24,
               [=](P& p, L& l) {
                 raise(0.1)(p, l);
                 p.hand[0].y = p.hand[1].y = 18;
                 p.lift = 2;
               })
          .Key(
              27,
              [=](P& p, L& l) {
                smash(0.35)(p, l);
                p.lean = 24;
              },
              Ease::kLinear)
          .Key(31, [](P& p, L&) { p.lean = 10; })
          .Key(35,
               [](P& p, L& l) {
                 p.hand[1] = HandAt(1, 2, -6, -8);
                 p.hand[0] = RestHand(kRuvo, 0);
                 p.propAngle = -60;
                 p.lean = 0;
                 p.x = p.y = 0;
                 Ground(kRuvo, p);
                 l.eyes = Eyes::kHappy;
                 p.mouthOpen = 0;
               })
          .Key(38,
               [](P& p, L& l) {
                 l.prop[1] = Prop::kNone;
                 p.hand[1] = RestHand(kRuvo, 1);
               })
          .Key(42, pose);
      relax(42);
      break;
    case 3:
      for (int r = 0; r < 2; ++r) {
        int b = kScripts[3].blows[r];
        double base = up ? 180 : 270;
        t.Key(b - 6,
              [base](P& p, L&) {
                Crouch(p, 2.5);
                p.yaw = base;
                Guard(p);
                p.twist = 10;
              })
            .Key(
                b - 3,
                [base](P& p, L&) {
                  p.yaw = base - 180;
                  p.lift = 4;
                  p.hip += 2.5;
                  p.foot[1] = {-4, 6, -6};
                },
                Ease::kIn)
            .Key(
                b,
                [base, up](P& p, L& l) {
                  p.yaw = base - 360;
                  p.foot[1] = {-3, 14, 13};
                  p.lean = -14;
                  p.hand[0] = HandAt(0, 8, 4, -2);
                  p.hand[1] = HandAt(1, 6, -3, -6);
                  Toward(p, up, 0.12);
                  l.eyes = Eyes::kAngry;
                },
                Ease::kOut)
            .Key(b + 3, [base](P& p, L& l) {
              p.yaw = base;
              p.foot[1] = RestFoot(1);
              p.lift = 0;
              p.lean = 0;
              Guard(p);
              p.x = p.y = 0;
              l.eyes = Eyes::kOpen;
            });
      }
      t.Key(31, pose).Key(38,
                          [=](P& p, L&) { p.hand[raised] = HandAt(raised, 5, 14, up ? 2 : 4); });
      relax(38);
      break;
    case 4:
      t.Key(3,
            [](P& p, L& l) {  // pulls the mallet out from behind his head
              p.hand[1] = HandAt(1, 3, 14, -5);
              p.headPitch = -10;
              l.prop[1] = Prop::kMallet;
              p.propAngle = -150;
            })
          .Key(5,
               [](P& p, L& l) {
                 l.prop[1] = Prop::kMallet;
                 p.propAngle = -30;
                 p.hand[1] = HandAt(1, 0, 8, -4);
               })
          .Key(9, raise(0.05))
          .Key(12,
               [=](P& p, L& l) {
                 raise(0.1)(p, l);
                 p.propAngle = -80;
                 p.lean = -16;
                 p.hand[0].y = p.hand[1].y = 16;
               })
          .Key(
              15,
              [=](P& p, L& l) {
                smash(0.22)(p, l);
                p.propAngle = 95;
                p.lean = 22;
                p.hip -= 3;
              },
              Ease::kIn)
          .Key(20, [](P& p, L&) { p.hip += 1; })
          .Key(24,
               [](P& p, L& l) {
                 p.hand[1] = HandAt(1, 2, 6, -2);
                 p.hand[0] = RestHand(kRuvo, 0);
                 p.propAngle = 10;
                 p.lean = 0;
                 p.hip += 2;
                 p.x = p.y = 0;
                 Ground(kRuvo, p);
                 l.eyes = Eyes::kHappy;
               })
          .Key(27,
               [](P& p, L& l) {
                 l.prop[1] = Prop::kNone;
                 p.hand[1] = RestHand(kRuvo, 1);
               })
          .Key(30, pose);
      relax(30);
      break;
    case 5: {
      t.Key(4, guard(0.2)).Key(6, [](P& p, L&) {
        p.hand[0] = HandAt(0, 4, 6, 4);
        p.hand[1] = HandAt(1, 4, 6, 4);
      });
      int side = 0;
      for (int b : kScripts[5].blows) {
        if (b == 0) break;
        bool finale = b == 26;
        t.Key(b - 1,
              [side](P& p, L&) {
                p.hand[side] = HandAt(side, 9, 9, 6);
                p.twist = side == 0 ? 14 : -14;
              })
            .Key(
                b,
                [side, up, finale](P& p, L& l) {
                  p.hand[side] = HandAt(side, -12, 9, finale ? 17 : 14);
                  p.hand[1 - side] = HandAt(1 - side, 4, 6, 4);
                  p.twist = side == 0 ? -22 : 22;
                  p.x = p.y = 0;
                  Toward(p, up, finale ? 0.42 : 0.3);
                  Ground(kRuvo, p);
                  l.eyes = Eyes::kAngry;
                  p.mouthOpen = finale ? 0.9 : 0.3;
                },
                Ease::kOut);
        side = 1 - side;
      }
      const double low = up ? 0 : -5;  // below his chin in profile
      t.Key(30, [low](P& p, L& l) {    // dusts off his hands
        p.x = p.y = 0;
        Ground(kRuvo, p);
        p.hand[0] = HandAt(0, -5, -4 + low, 9);
        p.hand[1] = HandAt(1, -5, -2 + low, 9);
        p.twist = 0;
        l.eyes = Eyes::kHappy;
        p.mouthOpen = 0;
      });
      for (int f = 31; f <= 35; ++f)
        t.Key(f, [f, low](P& p, L&) {
          p.hand[0].y = (f % 2 ? -2 : -5) + low;
          p.hand[1].y = (f % 2 ? -5 : -2) + low;
        });
      t.Key(39, pose);
      relax(39);
      break;
    }
    case 6:
      t.Key(4,
            [=](P& p, L& l) {
              Crouch(p, 3.5);
              p.lean = 22;
              p.hand[0] = HandAt(0, 2, -9, -7);
              p.hand[1] = HandAt(1, 2, -9, -7);
              p.x = p.y = 0;
              Toward(p, up, -0.1);
              Ground(kRuvo, p);
              l.eyes = Eyes::kAngry;
            })
          .Key(8,
               [](P& p, L&) {
                 p.foot[0].z = 2;
                 p.heel[1] = 20;
               })
          .Key(
              11,
              [up](P& p, L&) {
                p.x = p.y = 0;
                Toward(p, up, 0.3);
                Ground(kRuvo, p);
                p.lean = 30;
                p.foot[0] = {4.4, 2, 8};
                p.foot[1] = {-4.4, 3, -9};
                p.heel[1] = 40;
              },
              Ease::kIn)
          .Key(
              13,
              [up](P& p, L&) {
                p.x = p.y = 0;
                Toward(p, up, 0.45);
                Ground(kRuvo, p);
                p.lean = 26;
                p.hand[0] = HandAt(0, -2, 2, 9);
                p.twist = -20;
                p.foot[0] = {4.4, 0, 4};
                p.foot[1] = {-4.4, 1, -6};
                p.mouthOpen = 0.7;
              },
              Ease::kOut)
          .Key(18,
               [up](P& p, L&) {
                 p.lean = 6;
                 p.twist = 0;
                 p.hip += 2;
                 p.x = p.y = 0;
                 Toward(p, up, 0.25);
                 Ground(kRuvo, p);
               })
          .Key(24,
               [](P& p, L& l) {
                 p.x = p.y = 0;
                 p.foot[0] = RestFoot(0);
                 p.foot[1] = RestFoot(1);
                 p.heel[1] = 0;
                 p.hand[0] = RestHand(kRuvo, 0);
                 p.hand[1] = HandAt(1, -6, 17, 6);  // shades his eyes, watching him fly
                 p.lean = -6;
                 p.headPitch = -16;
                 p.mouthOpen = 0.5;
                 p.smile = 1;
                 l.eyes = Eyes::kOpen;
                 Ground(kRuvo, p);
               })
          .Key(34,
               [](P& p, L&) {
                 p.headPitch = -24;
                 p.mouthOpen = 0.2;
               })
          .Key(38, pose);
      relax(38);
      break;
    case 7:
      t.Key(4, guard(0.15))
          .Key(7,
               [](P& p, L&) {
                 Crouch(p, 2);
                 p.hand[0] = HandAt(0, 2, -4, -2);
                 p.twist = 15;
               })
          .Key(
              10,
              [=](P& p, L& l) {
                punch(0, -2, 18, 0.38)(p, l);
                p.hip -= 2;
              },
              Ease::kOut)
          .Key(12,
               [](P& p, L&) {
                 p.hand[0] = kGuardL;
                 p.hand[1] = HandAt(1, 2, -4, -2);
                 p.twist = -15;
               })
          .Key(
              14,
              [=](P& p, L& l) {
                punch(1, -2, 18, 0.4)(p, l);
                p.hip -= 2;
              },
              Ease::kOut)
          .Key(17, guard(0.3))
          .Key(
              20,
              [=](P& p, L& l) {  // the poke: boop
                guard(0.36)(p, l);
                p.hand[1] = HandAt(1, -6, 3, 20);
                p.twist = 10;
                l.eyes = Eyes::kHappy;
                p.smile = 1;
              },
              Ease::kOut)
          .Key(25,
               [](P& p, L&) {
                 p.x = p.y = 0;
                 Ground(kRuvo, p);
                 p.hand[0] = HandAt(0, -2, 12, 7);
                 p.hand[1] = HandAt(1, -2, 12, 7);
                 p.lean = -4;
                 p.headPitch = -10;
               })
          .Key(30, [](P& p, L&) { p.headPitch = -18; })
          .Key(34, pose);
      relax(34);
      break;
    case 8:
      t.Key(3,
            [](P& p, L& l) {  // pulls the piggy bank out from behind his back
              p.hand[1] = HandAt(1, 2, -8, -8);
              p.headYaw = -25;
              l.prop[1] = Prop::kPiggy;
            })
          .Key(5,
               [](P& p, L& l) {
                 l.prop[1] = Prop::kPiggy;
                 p.hand[1] = HandAt(1, -3, -2, 6);
                 p.headYaw = 0;
                 p.smile = 1;
               })
          .Key(9,
               [](P& p, L& l) {
                 p.hand[0] = HandAt(0, -6, 1, 7);
                 l.prop[0] = Prop::kNone;
               })
          .Key(13,
               [=](P& p, L& l) {
                 p.hand[0] = HandAt(0, -6, 16, 1);
                 p.hand[1] = HandAt(1, -6, 16, 1);
                 p.lean = -10;
                 p.heel[0] = p.heel[1] = 18;
                 p.x = p.y = 0;
                 Toward(p, up, 0.2);
                 Ground(kRuvo, p);
                 l.eyes = Eyes::kAngry;
               })
          .Key(
              17,
              [=](P& p, L& l) {
                smash(0.38)(p, l);
                p.hand[0] = HandAt(0, -6, 7, 18);
                p.hand[1] = HandAt(1, -6, 7, 18);
                l.prop[1] = Prop::kNone;
              },
              Ease::kIn)
          .Key(22,
               [](P& p, L& l) {
                 p.lean = 0;
                 p.x = p.y = 0;
                 Ground(kRuvo, p);
                 p.hand[0] = HandAt(0, 6, 4, 3);
                 p.hand[1] = HandAt(1, 6, 4, 3);  // a shrug
                 p.headRoll = 12;
                 l.eyes = Eyes::kHappy;
                 p.mouthOpen = 0.2;
               })
          .Key(28, [](P& p, L&) { p.headRoll = -8; })
          .Key(33, pose);
      relax(33);
      break;
    case 9:
      t.Key(3,
            [](P& p, L& l) {  // pulls the newspaper out from behind his back
              p.hand[1] = HandAt(1, 2, -6, -8);
              l.prop[1] = Prop::kRolled;
              p.propAngle = -120;
            })
          .Key(5, hold(Prop::kRolled));
      for (int b : {9, 15, 21}) {
        t.Key(b - 3,
              [=](P& p, L& l) {
                p.hand[1] = HandAt(1, -2, 14, -2);
                p.hand[0] = HandAt(0, 3, -10, 2);
                p.propAngle = -40;
                p.lean = -6;
                p.x = p.y = 0;
                Toward(p, up, 0.18);
                Ground(kRuvo, p);
                l.eyes = Eyes::kAngry;
              })
            .Key(
                b,
                [up, b](P& p, L&) {
                  p.hand[1] = HandAt(1, -5, 2, 17);
                  p.propAngle = 115;
                  p.lean = 14;
                  p.x = p.y = 0;
                  Toward(p, up, 0.3 + (b - 9) * 0.004);
                  Ground(kRuvo, p);
                  p.mouthOpen = 0.5;
                },
                Ease::kIn);
      }
      t.Key(26,
            [](P& p, L& l) {
              p.x = p.y = 0;
              Ground(kRuvo, p);
              p.hand[1] = HandAt(1, 3, 10, -3);
              p.propAngle = -10;
              p.lean = 0;
              p.headPitch = 12;
              l.eyes = Eyes::kHappy;
              p.mouthOpen = 0;
            })
          .Key(30,
               [](P& p, L& l) {
                 l.prop[1] = Prop::kNone;
                 p.hand[1] = RestHand(kRuvo, 1);
                 p.headPitch = 0;
               })
          .Key(33, pose);
      relax(33);
      break;
    case 10:
    default: {
      t.Key(4, guard(0.2)).Key(6, [](P& p, L&) { Crouch(p, 2); });
      int side = 0;
      for (int b : {8, 10, 12, 14, 16, 18}) {
        t.Key(b - 1, guard(0.28)).Key(b, punch(side, 3 + (b % 4), 19, 0.36), Ease::kOut);
        side = 1 - side;
      }
      t.Key(21,
            [=](P& p, L& l) {
              guard(0.3)(p, l);
              Crouch(p, 4);
              p.hand[1] = HandAt(1, -2, -9, 5);
              p.twist = -20;
            })
          .Key(
              24,
              [=](P& p, L& l) {
                punch(1, 20, 13, 0.42)(p, l);
                p.lift = 4;
                p.heel[0] = p.heel[1] = 30;
              },
              Ease::kOut)
          .Key(
              27,
              [up](P& p, L&) {  // leaps after him
                p.lift = 16;
                p.hand[0] = HandAt(0, -5, 18, 2);
                p.hand[1] = HandAt(1, -5, 18, 2);
                p.foot[0] = {4.4, 4, 3};
                p.foot[1] = {-4.4, 7, -2};
                p.heel[0] = p.heel[1] = 30;
                p.x = p.y = 0;
                Toward(p, up, 0.3);
              },
              Ease::kOut)
          .Key(30,
               [](P& p, L&) {
                 p.lift = 20;
                 p.lean = -8;
               })
          .Key(
              32,
              [=](P& p, L& l) {  // the dunk
                p.lift = 12;
                p.hand[0] = HandAt(0, -5, 2, 16);
                p.hand[1] = HandAt(1, -5, 2, 16);
                p.lean = 22;
                l.eyes = Eyes::kAngry;
                p.mouthOpen = 1;
                p.x = p.y = 0;
                Toward(p, up, 0.34);
              },
              Ease::kIn)
          .Key(
              36,
              [up](P& p, L&) {
                p.lift = 0;
                p.foot[0] = {4.4, 0, 3};
                p.foot[1] = {-4.4, 0, -3};
                p.heel[0] = p.heel[1] = 0;
                p.hip -= 4;
                p.lean = 14;
                p.x = p.y = 0;
                Toward(p, up, 0.2);
                Ground(kRuvo, p);
              },
              Ease::kIn)
          .Key(40,
               [=](P& p, L& l) {  // victory: both fists up, or a fist pump seen from the side
                 p.x = p.y = 0;
                 p.hip += 4;
                 p.foot[0] = RestFoot(0);
                 p.foot[1] = RestFoot(1);
                 p.hand[0] = HandAt(0, 7, 17, 2);
                 p.hand[1] = up ? HandAt(1, 7, 17, 2) : HandAt(1, 1, -4, 9);
                 p.lean = -5;
                 p.headPitch = -10;
                 l.eyes = Eyes::kHappy;
                 p.mouthOpen = 0.8;
                 p.smile = 1;
                 Ground(kRuvo, p);
               })
          .Key(44,
               [](P& p, L&) {
                 p.lift = 3;
                 p.heel[0] = p.heel[1] = 25;
               })
          .Key(47,
               [](P& p, L&) {
                 p.lift = 0;
                 p.heel[0] = p.heel[1] = 0;
               })
          .Key(51, pose);
      relax(51);
      break;
    }
  }
  return t;
}

// The figure drawn alone on a scratch picture of the frame's size, widened by `border` at each
// side, for effects that need its pixels. The caller destroys it.
cairo_surface_t* FigureImage(const Pose& p, const Look& look, Who who = kBanker, int border = 0) {
  cairo_surface_t* img =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 88 + 2 * border, 88 + 2 * border);
  cairo_t* c = cairo_create(img);
  cairo_translate(c, border, border);
  RenderFigure(c, who, p, look);
  cairo_destroy(c);
  cairo_surface_flush(img);
  return img;
}

// Box of the mostly opaque pixels, covered area and its middle row of a scratch picture.
struct Extent {
  double x0 = 88, y0 = 88, x1 = 0, y1 = 0, area = 0, cy = 0;
};
// `border` is the width of the border round the frame on a larger picture (see FigureImage).
Extent Measure(cairo_surface_t* img, int border = 0) {
  Extent e;
  e.x0 = e.y0 = 88 + border;
  e.x1 = e.y1 = -border;
  const unsigned char* data = cairo_image_surface_get_data(img);
  int stride = cairo_image_surface_get_stride(img);
  int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
  double rows = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t px;
      std::memcpy(&px, data + y * stride + x * 4, 4);
      int a = px >> 24;
      if (a == 0) continue;
      double fy = y - border + 0.5;
      e.area += a / 255.0;
      rows += a / 255.0 * fy;
      if (a < 128) continue;
      e.x0 = std::min<double>(e.x0, x - border);
      e.y0 = std::min<double>(e.y0, y - border);
      e.x1 = std::max<double>(e.x1, x - border + 1);
      e.y1 = std::max<double>(e.y1, y - border + 1);
    }
  if (e.area > 0) e.cy = rows / e.area;
  return e;
}
// Measured on a picture one frame wider at each side, so that what lies past the frame counts.
Extent MeasurePose(const Pose& p, const Look& look, Who who = kBanker) {
  cairo_surface_t* img = FigureImage(p, look, who, 88);
  Extent e = Measure(img, 88);
  cairo_surface_destroy(img);
  return e;
}

// Moves a figure that reaches past the margin of its frame back inside it; below, nothing may reach
// lower than standing feet.
void KeepInFrame(Pose& p, const Look& look, Who who) {
  const double lo = 4, hi = 84, feet = 87;
  Extent e = MeasurePose(p, look, who);
  if (e.x1 <= e.x0) return;
  p.x += e.x0 < lo ? lo - e.x0 : e.x1 > hi ? hi - e.x1 : 0;
  p.y += e.y0 < lo ? lo - e.y0 : e.y1 > feet ? feet - e.y1 : 0;
}

Timeline BankerDie(const Pair& k);
// Where the banker's head is at frame f of the death that goes with this kill, in Ruvo's frame.
Pt BankerHeadSeenByRuvo(const Pair& kill, int f);

void DrawRuvoKill(cairo_t* cr, const Pair& k, int f) {
  Timeline t = RuvoKill(k);
  Look look;
  Pose p = t.At(f, &look);
  Breathe(p, f, k.count);
  // The last frames settle into the first frame of the walk that follows the kill.
  Pose ready = RuvoWalkReady(k.up);
  int settle = k.count - 4;
  double u = Span(f, settle, k.count);
  if (f >= settle) {
    p = Lerp(p, ready, u);
    if (u > 0.5) look = Look{};
  }
  // He swaps hands, so that what he swings is seen and on the banker's side: facing left his
  // right hand is the far one, facing up the banker stands to his left.
  {
    std::swap(p.hand[0], p.hand[1]);
    p.hand[0].x = -p.hand[0].x;
    p.hand[1].x = -p.hand[1].x;
    std::swap(p.elbowOut[0], p.elbowOut[1]);
    std::swap(look.prop[0], look.prop[1]);
    p.twist = -p.twist;
  }
  // Facing up he steps to his right and turns towards the banker at his upper left, so that his
  // big head does not hide the victim he is drawn over.
  if (k.up) {
    double w = StepAside(f) * (1 - u);
    p.x += RuvoAsideUp(k.n) * w;
    p.yaw += 32 * w;
    p.roll += 5 * w;
    // Where the banker ends on the floor, Ruvo steps back after the last blow to watch.
    if (k.n == 2 || k.n == 4 || k.n == 8) {
      int last = 0;
      for (int b : kScripts[k.n].blows) last = b ? b : last;
      p.x += 8 * Span(f, last + 1, last + 5) * (1 - u);
    }
  } else {
    // Facing left he follows the banker, who backs away up the floor, and steps back onto his
    // own line after the last blow.
    int last = kills::LastBlow(k.n);
    p.y -= kFollowLeft * Span(f, 3, kills::FirstBlow(k.n) + 1) * (1 - Span(f, last + 3, last + 9));
  }
  p.scarfWave = f * 0.13;
  KeepInFrame(p, look, kRuvo);
  RenderFigure(cr, kRuvo, p, look);
  // Impact stars where his blows land.
  if (IsBlow(k.n, f) && k.n != 3) {
    int hand = 1;
    if (k.n == 1 || k.n == 7 || k.n == 10) hand = (f == 8 || f == 10 || f == 12 || f == 16) ? 0 : 1;
    if (k.n == 1) hand = f == 12 ? 1 : 0;
    if (k.n == 5) {
      int idx = 0;
      for (int b : kScripts[5].blows) {
        if (b == f) break;
        ++idx;
      }
      hand = idx % 2 == 0 ? 0 : 1;
    }
    Pt h = FigureHand(kRuvo, p, 1 - hand);
    bool overhead = k.n == 2 || k.n == 4 || k.n == 8 || k.n == 9;
    double r = (k.n == 2 || k.n == 4 || k.n == 8) ? 9 : 6.5;
    double dy = overhead ? -10 : -2;
    if (k.up) {
      // The banker stands above and to the left: the blow lands on his head or his chest.
      Pt b = BankerHeadSeenByRuvo(k, f);
      if (!overhead) b.y += 12;
      double w = overhead ? 0.85 : 0.55;
      h = {h.x + (b.x - h.x) * w, h.y + (b.y - h.y) * w};
      dy = 0;
    }
    Pt at = Inside(h.x + (k.up ? 0 : -4), h.y + dy, r);
    PowStar(cr, at.x, at.y, r, f * 17, 7);
  }
  if (k.n == 3 && IsBlow(3, f)) {
    Pt c{kFrameCx + (k.up ? 0 : -18), k.up ? 46.0 : 58.0};
    PowStar(cr, c.x, c.y, 7, f * 11, 7);
  }
  // The piggy bank bursts into coins on the banker's head.
  if (k.n == 8 && f >= 17 && f <= 24) {
    Pt h = k.up ? BankerHeadSeenByRuvo(k, 17) : FigureHand(kRuvo, t.At(17), 0);
    if (k.up) h.y += 4;
    double u = f - 17;
    for (int i = 0; i < 8; ++i) {
      double a = -kPi / 2 + (Hash01(81, i) - 0.5) * 2.6;
      double sp = 2.5 + 2.5 * Hash01(82, i);
      double x = h.x + std::cos(a) * sp * u, y = h.y - 8 + std::sin(a) * sp * u + 0.5 * u * u;
      Coin(cr, std::clamp(x, 6.0, 82.0), std::clamp(y, 6.0, 82.0), 2.4 * (1 - u / 9),
           u * 60 + i * 40);
    }
  }
  // Swooshes on the swings.
  if ((k.n == 2 || k.n == 4 || k.n == 9) && IsBlow(k.n, f + 1)) {
    Pt h = FigureHand(kRuvo, p, 0);
    Swoosh(cr, h.x, h.y + 6, 10, 8, -150, -40, 3);
  }
  if (k.n == 3) {
    for (int b : {13, 23})
      if (f >= b - 3 && f <= b) {
        double cy = FrameView(kRuvo).oy + p.y - 14;
        Swoosh(cr, kFrameCx + p.x, cy, 15, 6, 200 + (f - b) * 60, 330 + (f - b) * 60, 3);
      }
  }
}

// ---------------------------------------------------------------------------------------------
// The banker's side.

void Recoil(P& p, bool up, double away, double strength, Eyes e, L& l) {
  p.x = p.y = 0;
  Away(p, up, away);
  Ground(kBanker, p);
  p.lean = -14 * strength;
  p.headPitch = -18 * strength;
  p.hand[0] = HandAt(0, 9, 4 + 6 * strength, -3);
  p.hand[1] = HandAt(1, 9, 4 + 6 * strength, -3);
  p.heel[0] = 20 * strength;
  l.eyes = e;
  p.mouthOpen = 0.8;
  p.brows = 0.8;
}

void Scared(P& p, L& l) {
  l.eyes = Eyes::kWide;
  p.mouthOpen = 0.5;
  p.brows = 0.9;
  p.hand[0] = HandAt(0, 4.6, 13.5, -0.5);
  p.hand[1] = HandAt(1, 4.6, 13.5, -0.5);
  p.elbowOut[0] = p.elbowOut[1] = 1;
}

// How the finale looks: 0 smoke, 1 coins, 2 banknotes, 3 twinkle, 4 coins and notes.
int FinaleKind(int n) { return kills::kFinaleKinds[n]; }

Timeline BankerDie(const Pair& k) {
  bool up = k.up;
  Timeline t(BankerBase(up));
  const Script& s = kScripts[k.n];
  int fin = s.finale;
  // Everyone is surprised at first.
  t.Key(3, [](P& p, L& l) {
    l.eyes = Eyes::kWide;
    p.brows = 0.8;
    p.mouthOpen = 0.3;
  });
  auto hits = [&](double away0, double step, Eyes e) {
    int i = 0;
    for (int b : s.blows) {
      if (b == 0) break;
      double a = away0 + step * i;
      t.Key(b - 1, [up, a](P& p, L& l) {
        Recoil(p, up, a, 0.2, Eyes::kWide, l);
        p.mouthOpen = 0.4;
      });
      t.Key(
          b, [up, a, e](P& p, L& l) { Recoil(p, up, a + 0.05, 1, e, l); }, Ease::kOut);
      ++i;
    }
  };
  switch (k.n) {
    case 1:
      t.Key(6, [](P& p, L& l) { Scared(p, l); });
      hits(0, 0.05, Eyes::kClosed);
      t.Key(
           21,
           [=](P& p, L& l) {  // flies back and lands flat
             p.x = p.y = 0;
             Away(p, up, 0.35);
             p.lift = 9;
             p.fallPitch = 55;
             p.hand[0] = HandAt(0, 10, 8, -2);
             p.hand[1] = HandAt(1, 10, 8, -2);
             p.foot[0] = {4.4, 5, 4};
             p.foot[1] = {-4.4, 3, 6};
             l.eyes = Eyes::kDizzy;
           },
           Ease::kOut)
          .Key(
              24,
              [](P& p, L&) {
                p.lift = 0;
                p.fallPitch = 88;
                p.foot[0].y = 0;
                p.foot[1].y = 0;
              },
              Ease::kIn)
          .Key(
              26,
              [](P& p, L&) {
                p.lift = 2.5;
                p.fallPitch = 80;
              },
              Ease::kOut)
          .Key(
              28,
              [](P& p, L&) {
                p.lift = 0;
                p.fallPitch = 90;
                p.mouthOpen = 0.4;
              },
              Ease::kIn)
          .Key(fin, [](P& p, L&) { p.headRoll = 10; });
      break;
    case 2:
      t.Key(8, [](P& p, L& l) {
        Scared(p, l);
        p.headPitch = -14;
      });
      t.Key(12, [](P& p, L&) { p.headPitch = -20; })
          .Key(
              13,
              [=](P& p, L& l) {
                Recoil(p, up, 0.02, 0.4, Eyes::kClosed, l);
                p.sy = 0.82;
                p.sx = 1.12;
              },
              Ease::kOut)
          .Key(16,
               [](P& p, L& l) {
                 p.sy = 0.88;
                 p.sx = 1.07;
                 l.eyes = Eyes::kDizzy;
               })
          .Key(
              21,
              [=](P& p, L& l) {
                Recoil(p, up, 0.04, 0.4, Eyes::kClosed, l);
                p.sy = 0.62;
                p.sx = 1.25;
              },
              Ease::kOut)
          .Key(24,
               [](P& p, L& l) {
                 p.sy = 0.7;
                 p.sx = 1.18;
                 l.eyes = Eyes::kDizzy;
               })
          .Key(
              27,
              [](P& p, L& l) {
                p.sy = 0.3;
                p.sx = 1.6;
                l.eyes = Eyes::kClosed;
                p.hand[0] = HandAt(0, 12, -4, 0);
                p.hand[1] = HandAt(1, 12, -4, 0);
              },
              Ease::kOut)
          .Key(30,
               [](P& p, L& l) {
                 p.sy = 0.36;
                 p.sx = 1.5;
                 l.eyes = Eyes::kDizzy;
               })
          .Key(33,
               [](P& p, L&) {
                 p.sy = 0.3;
                 p.sx = 1.58;
               })
          .Key(fin, [](P& p, L&) {
            p.sy = 0.38;
            p.sx = 1.45;
          });
      break;
    case 3:
      t.Key(8, [](P& p, L& l) { Scared(p, l); });
      t.Key(
           13,
           [=](P& p, L& l) {
             Recoil(p, up, 0.1, 1, Eyes::kDizzy, l);
             p.yaw += 40;
           },
           Ease::kOut)
          .Key(
              20,
              [up](P& p, L&) {
                p.yaw += 270;
                p.x = p.y = 0;
                Away(p, up, 0.2);
                Ground(kBanker, p);
                p.lean = 0;
              },
              Ease::kLinear)
          .Key(
              23,
              [up](P& p, L&) {
                p.yaw += 135;
                p.lift = 6;
                p.x = p.y = 0;
                Away(p, up, 0.3);
              },
              Ease::kLinear)
          .Key(
              32,
              [=](P& p, L& l) {
                p.yaw += 200;
                p.lift = 0;
                p.x = p.y = 0;
                Away(p, up, 0.36);
                Ground(kBanker, p);
                p.hand[0] = HandAt(0, 11, 2, 0);
                p.hand[1] = HandAt(1, 11, 2, 0);
                l.eyes = Eyes::kDizzy;
              },
              Ease::kOut)
          .Key(
              fin - 1,
              [](P& p, L&) {
                p.yaw += 130;
                p.roll = 12;
                p.headRoll = 15;
              },
              Ease::kOut);
      break;
    case 4:
      t.Key(8,
            [](P& p, L& l) {
              Scared(p, l);
              p.headPitch = -16;
            })
          .Key(12,
               [](P& p, L&) {  // cowers under the mallet
                 p.headPitch = -22;
                 p.hip -= 2;
                 p.sy = 0.93;
                 p.sx = 1.04;
                 p.hand[0] = HandAt(0, 4, 16, 1);
                 p.hand[1] = HandAt(1, 4, 16, 1);
               })
          .Key(14,
               [](P& p, L&) {
                 p.sy = 0.72;
                 p.sx = 1.16;
               })
          .Key(
              15,
              [](P& p, L& l) {
                p.sy = 0.5;
                p.sx = 1.35;
                l.eyes = Eyes::kClosed;
                p.hand[0] = HandAt(0, 12, -2, 0);
                p.hand[1] = HandAt(1, 12, -2, 0);
              },
              Ease::kOut)
          .Key(
              17,
              [](P& p, L&) {
                p.sy = 0.22;
                p.sx = 1.65;
              },
              Ease::kOut)
          .Key(20,
               [](P& p, L& l) {
                 p.sy = 0.3;
                 p.sx = 1.5;
                 l.eyes = Eyes::kDizzy;
               })
          .Key(23,
               [](P& p, L&) {
                 p.sy = 0.24;
                 p.sx = 1.6;
               })
          .Key(fin, [](P& p, L&) {
            p.sy = 0.28;
            p.sx = 1.55;
          });
      break;
    case 5: {
      t.Key(6, [](P& p, L& l) {
        l.eyes = Eyes::kWide;
        p.brows = 1;
      });
      int i = 0;
      for (int b : s.blows) {
        if (b == 0) break;
        double dir = i % 2 == 0 ? 1 : -1;  // the head snaps away from each slap
        bool last = b == 26;
        t.Key(
            b,
            [up, dir, i, last](P& p, L& l) {
              p.headYaw = dir * (last ? 80 : 55);
              p.headRoll = dir * 10;
              p.twist = dir * 10;
              l.eyes = last ? Eyes::kDizzy : Eyes::kClosed;
              p.mouthOpen = 0.7;
              p.x = p.y = 0;
              Away(p, up, 0.03 * i);
              Ground(kBanker, p);
            },
            Ease::kOut);
        ++i;
      }
      t.Key(
           33,
           [](P& p, L&) {
             p.yaw += 720;
             p.headYaw = 0;
             p.twist = 0;
             p.hand[0] = HandAt(0, 11, 4, 0);
             p.hand[1] = HandAt(1, 11, 4, 0);
           },
           Ease::kOut)
          .Key(36,
               [](P& p, L&) {
                 p.roll = 10;
                 p.headRoll = 20;
               })
          .Key(
              38,
              [](P& p, L&) {
                p.fallPitch = -30;
                p.roll = 5;
              },
              Ease::kIn)
          .Key(
              41,
              [](P& p, L&) {
                p.fallPitch = -86;
                p.roll = 0;
              },
              Ease::kOut)
          .Key(fin, [](P& p, L&) {
            p.fallPitch = -90;
            p.lift = 0.5;
          });
      break;
    }
    case 6:
      t.Key(8, [](P& p, L& l) { Scared(p, l); })
          .Key(12, [](P& p, L&) { p.mouthOpen = 1; })
          .Key(
              13,
              [=](P& p, L& l) {
                Recoil(p, up, 0.15, 1, Eyes::kDizzy, l);
                p.lift = 4;
              },
              Ease::kOut)
          .Key(20,
               [up](P& p, L&) {  // leaves slowly while he is big, then flies off fast
                 p.lift = 14;
                 p.spin = 70;
                 p.scale = 0.56;
                 p.x = p.y = 0;
                 Away(p, up, 0.3);
               })
          .Key(
              fin - 3,
              [up](P& p, L&) {
                p.lift = 30;
                p.spin = 180;  // tumbling slowly enough to follow
                p.scale = 0.2;
                p.x = p.y = 0;
                Away(p, up, 0.65);
              },
              Ease::kLinear)
          .Key(fin, [](P& p, L&) {
            p.scale = 0.02;
            p.lift = 34;
          });
      break;
    case 7:
      t.Key(7, [](P& p, L& l) { Scared(p, l); });
      hits(0, 0.03, Eyes::kClosed);
      t.Key(24,
            [](P& p, L& l) {  // puffs up
              p.lean = 0;
              p.headPitch = 0;
              p.hand[0] = HandAt(0, 9, -2, 0);
              p.hand[1] = HandAt(1, 9, -2, 0);
              p.sx = 1.3;
              p.sy = 1.1;
              l.eyes = Eyes::kWide;
              p.mouthOpen = 0;
            })
          .Key(28,
               [](P& p, L&) {
                 p.sx = 1.5;
                 p.sy = 1.1;
                 p.lift = 3;
                 p.foot[0].y = 2;
                 p.foot[1].y = 3;
               })
          .Key(fin - 4,
               [](P& p, L&) {
                 p.sx = 1.5;
                 p.sy = 1.12;
                 p.lift = 5;
                 p.spin = -8;
               })
          .Key(fin - 1, [](P& p, L&) {
            p.sx = 1.6;
            p.sy = 1.16;
            p.lift = 6;
            p.spin = 6;
          });
      break;
    case 8:
      t.Key(8,
            [](P& p, L& l) {
              Scared(p, l);
              p.headPitch = -14;
            })
          .Key(16, [](P& p, L&) { p.headPitch = -20; })
          .Key(
              17,
              [=](P& p, L& l) {
                Recoil(p, up, 0.02, 0.5, Eyes::kClosed, l);
                p.sy = 0.85;
                p.sx = 1.1;
              },
              Ease::kOut)
          .Key(20, [](P& p, L& l) {
            p.sy = 1;
            p.sx = 1;
            l.eyes = Eyes::kDizzy;
            p.hand[0] = HandAt(0, 6, -8, 1);
            p.hand[1] = HandAt(1, 6, -8, 1);
            p.mouthOpen = 0.3;
          });
      for (int f = 22; f <= 30; f += 2)
        t.Key(f, [f](P& p, L&) {
          p.roll = f % 4 ? 7 : -7;
          p.headRoll = f % 4 ? 10 : -10;
        });
      t.Key(
          fin - 2,
          [](P& p, L&) {
            p.sy = 0.05;
            p.roll = 0;
            p.headRoll = 0;
          },
          Ease::kIn);
      break;
    case 9: {
      t.Key(6, [](P& p, L& l) { Scared(p, l); });
      double sc[3] = {0.78, 0.58, 0.4};
      int i = 0;
      for (int b : {9, 15, 21}) {
        double scale = sc[i++];
        t.Key(
             b,
             [scale](P& p, L& l) {
               p.scale = scale;
               p.sy = 0.8;
               l.eyes = Eyes::kClosed;
               p.lean = 0;
             },
             Ease::kOut)
            .Key(b + 2, [](P& p, L& l) {
              p.sy = 1;
              l.eyes = Eyes::kWide;
              p.mouthOpen = 0.8;
            });
      }
      // Tiny now, he runs round in panic.
      for (int f = 24; f <= fin - 4; f += 2) {
        int j = (f - 24) / 2;
        t.Key(
            f,
            [up, j](P& p, L&) {
              double a = j * 0.9;
              p.x = std::sin(a) * 10;
              p.y = -8 + std::cos(a) * 3.5;
              if (up) {
                p.y -= 4;
                p.x = std::sin(a) * 8 - 6;  // clear of Ruvo, who is drawn over this side
              } else {
                p.x -= 6;
              }
              p.yaw = 90 + a * 57.3;
              p.foot[0] = {4.4, j % 2 ? 4.0 : 0.0, j % 2 ? 4.0 : -4.0};
              p.foot[1] = {-4.4, j % 2 ? 0.0 : 4.0, j % 2 ? -4.0 : 4.0};
              p.hand[0] = HandAt(0, 4.6, 13.5, -0.5);
              p.hand[1] = HandAt(1, 4.6, 13.5, -0.5);
            },
            Ease::kLinear);
      }
      t.Key(fin - 1, [](P& p, L&) { p.scale = 0.3; });
      break;
    }
    case 10:
    default:
      t.Key(6, [](P& p, L& l) { Scared(p, l); });
      for (int b : {8, 10, 12, 14, 16, 18}) {
        double a = 0.02 * (b - 8) / 2;
        t.Key(
            b,
            [up, a, b](P& p, L& l) {
              Recoil(p, up, a, 0.8, Eyes::kClosed, l);
              p.headYaw = b % 4 ? 25 : -25;
            },
            Ease::kOut);
      }
      t.Key(21, [=](P& p, L& l) { Recoil(p, up, 0.12, 0.3, Eyes::kDizzy, l); })
          .Key(
              24,
              [=](P& p, L& l) {
                Recoil(p, up, 0.15, 1, Eyes::kClosed, l);
                p.lift = 8;
              },
              Ease::kOut)
          .Key(26,
               [](P& p, L& l) {  // curls up as he spins, so that he turns like a ball
                 p.lift = 15;
                 p.spin = 55;
                 p.scale = 0.9;
                 p.sy = 0.8;
                 p.hip -= 3;
                 p.foot[0] = {4.4, 5, 5};
                 p.foot[1] = {-4.4, 5, 5};
                 l.eyes = Eyes::kDizzy;
               })
          .Key(
              28,
              [](P& p, L&) {
                p.lift = 20;
                p.spin = 135;
                p.scale = 0.8;
              },
              Ease::kLinear)
          .Key(
              30,
              [](P& p, L&) {
                p.lift = 22;
                p.spin = 215;
              },
              Ease::kLinear)
          .Key(
              32,
              [](P& p, L&) {
                p.lift = 16;
                p.spin = 295;
                p.scale = 0.85;
              },
              Ease::kLinear)
          .Key(
              34,
              [](P& p, L&) {  // lands, squashing over three frames
                p.lift = 0;
                p.spin = 360;
                p.sy = 0.75;
                p.sx = 1.18;
                p.scale = 1;
                p.hip += 3;
                p.foot[0] = RestFoot(0);
                p.foot[1] = RestFoot(1);
              },
              Ease::kLinear)
          .Key(
              36,
              [](P& p, L&) {
                p.sy = 0.5;
                p.sx = 1.4;
              },
              Ease::kOut)
          .Key(39,
               [](P& p, L&) {
                 p.lift = 4;
                 p.sy = 1.08;
                 p.sx = 0.96;
               })
          .Key(
              41,
              [](P& p, L&) {
                p.lift = 0;
                p.sy = 0.8;
                p.sx = 1.15;
              },
              Ease::kIn)
          .Key(fin, [](P& p, L&) {
            p.sy = 1.05;
            p.sx = 1.1;
          });
      break;
  }
  return t;
}

// Scattered money and smoke after the finale; u counts frames since it, `left` the frames to go,
// `shown` the frames until Ruvo walks on over the place: by then it has faded, and only a faint
// twinkle is left.
void Finale(cairo_t* cr, int kind, int n, double u, int left, int shown, Pt c, double ground) {
  double fade =
      std::min(std::clamp((left + 1) / 7.0, 0.0, 1.0), std::clamp((shown + 1) / 7.0, 0.0, 1.0));
  if (kind == 0 || kind == 1 || kind == 2 || kind == 4) {
    // A puff of smoke where he was.
    double t = u / 10.0;
    if (t < 1) {
      for (int i = 0; i < 3; ++i) {
        double a = i * 2.1 + n;
        double r = 10 + 5 * t - 3 * i;
        Pt at =
            Inside(c.x + std::cos(a) * (4 + 10 * t), c.y + std::sin(a) * (3 + 6 * t) - 4 * t, r);
        Puff(cr, at.x, at.y, r, t, n * 7 + i);
      }
    }
  }
  if (kind == 0 || shown < 0) {
    // One last twinkle drifts up and fades with the frames that are left.
    Sparkle(cr, c.x + std::sin(u * 0.7) * 4, std::max(8.0, c.y - 6 - u * 1.3),
            2.2 + 0.5 * std::sin(u * 1.3), 1,
            shown < 0 ? 0.6 * std::clamp((left + 1) / 7.0, 0.0, 1.0) : fade);
  }
  if (kind == 0) {
    for (int i = 0; i < 5; ++i) {
      double life = u - 6 - i * 2;
      if (life > 0 && life < 10) {
        Pt at = Inside(c.x - 16 + i * 8, c.y - 10 - life * 1.5 + (i % 2) * 6, 2.5);
        Sparkle(cr, at.x, at.y, 2.2 * (1 - life / 10), 1, fade);
      }
    }
  }
  if (kind == 1 || kind == 4) {
    int count = kind == 1 ? 11 : 7;
    for (int i = 0; i < count; ++i) {
      double vx = (Hash01(n, i) - 0.5) * 5.2, vy = -3.0 - 3.5 * Hash01(n, i + 50);
      double land = ground - 12 + 7 * Hash01(n, i + 90);
      double tt = u * 0.8;
      double x = c.x + vx * tt, y = c.y - 6 + vy * tt + 0.45 * tt * tt;
      if (y > land) {  // a little bounce, then rest
        double over = y - land;
        y = land - std::max(0.0, 4 - over * 0.25) * std::fabs(std::sin(over * 0.25));
        x = c.x + vx * std::min(tt, 14.0);
      }
      x = std::clamp(x, 8.0, 80.0);
      y = std::max(y, 8.0);
      double r = 2.6 * std::min(1.0, fade * 1.2);
      if (r > 0.3) Coin(cr, x, y, r, u * 50 + i * 30);
    }
  }
  if (kind == 2 || kind == 4) {
    int count = kind == 2 ? 8 : 6;
    for (int i = 0; i < count; ++i) {
      double a = Hash01(n, i + 7) * 2 * kPi;
      double spread = std::min(u, 8.0) * (2.0 + 1.2 * Hash01(n, i + 3));
      double x = c.x + std::cos(a) * spread + std::sin(u * 0.5 + i) * 3;
      double y = c.y - 8 + std::sin(a) * spread * 0.6 +
                 std::max(0.0, u - 6) * (0.9 + 0.4 * Hash01(n, i + 9));
      y = std::min(y, ground - 2 + 6 * Hash01(n, i + 11));
      x = std::clamp(x, 10.0, 78.0);
      y = std::clamp(y, 8.0, 82.0);
      if (fade > 0.05) {
        cairo_push_group(cr);
        Note(cr, x, y, 8, std::sin(u * 0.6 + i) * 35 + i * 25, std::sin(u * 0.9 + i));
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, fade);
      }
    }
  }
  if (kind == 3) {
    // A twinkle where he vanished, then a little shower of coins.
    double tw = u / 4.0;
    double pulse = 1 + 0.2 * std::sin(u * 1.9);
    if (tw < 3)
      Sparkle(cr, c.x, c.y,
              5 * pulse * std::sin(std::min(tw, 1.0) * kPi / 2) * (tw > 2 ? 3 - tw : 1), 1);
    for (int i = 0; i < 4; ++i) {
      double t = u - 6 - i * 3;
      if (t <= 0) continue;
      double y = std::min(c.y + t * t * 0.35, ground - 3 + i * 2.0);
      Coin(cr, c.x - 10 + i * 7, y, 2.3 * fade, u * 40 + i * 60);
    }
  }
}

// Facing down he hops aside to the left of Ruvo, half turned to him, and falls on his back, up
// the screen. Facing right he falls on his back away from Ruvo: he sits down first, so that lying
// with his knees up he stays where he stood and inside his frame.
void Stage(const Pair& k, int f, Pose& p) {
  if (k.up) {
    double w = StepAside(f);
    double wide = std::clamp((p.sx - 1) * 0.9, 0.0, 0.6);  // a flattened banker is wider
    p.x -= BankerAsideUp(k.n) * w * (1 - wide);
    // After the last blow he drifts further aside, out of the way Ruvo walks on.
    int last = kills::LastBlow(k.n);
    p.x -= 10 * Span(f, last + 2, last + 8);
    p.yaw += 24 * w;
    p.fallPitch = std::fabs(p.fallPitch);  // falling towards Ruvo would leave the frame
  } else if (p.fallPitch != 0) {
    double a = std::clamp(std::fabs(p.fallPitch) / 90.0, 0.0, 1.0);
    p.fallPitch = std::fabs(p.fallPitch);
    p.x += 45 * a;
    for (V3& foot : p.foot) {
      foot.y += 10 * a;
      foot.z += 8 * a;
    }
  }
}

// The banker's pose at frame f of his death as the script and the staging give it.
Pose ScriptedPose(const Pair& k, const Timeline& t, int f, Look* look) {
  int fin = kScripts[k.n].finale;
  int g = std::clamp(f, 1, fin);
  Pose p = t.At(g, look);
  Breathe(p, g, fin);
  Stage(k, g, p);
  return p;
}

// The lower half of the banker's frame is hidden in play: facing right, by the wall in front of
// him (his cell has one, or Ruvo could not have come from the right); facing down, by Ruvo, who
// is drawn over him. Scared, he backs away up the floor until the first blow, far enough that the
// middle of his figure stays above row kShowRow while his head keeps a margin from the top: what
// he does then shows. Averaged over five frames, so that he glides.
constexpr double kShowRow = 34, kMargin = 4;
double KnockBack(const Pair& k, const Timeline& t, int f) {
  double w = Span(f, 3, kScripts[k.n].blows[0] + 1);
  if (w <= 0) return 0;
  double sum = 0;
  for (int g = f - 2; g <= f + 2; ++g) {
    Look look;
    Pose p = ScriptedPose(k, t, g, &look);
    Extent e = MeasurePose(p, look);
    if (e.x1 <= e.x0) continue;
    sum += std::clamp(e.cy - kShowRow, 0.0, std::max(0.0, e.y0 - kMargin));
  }
  return w * sum / 5;
}

// The banker's pose at frame f of his death, as it is drawn.
Pose BankerPoseAt(const Pair& k, const Timeline& t, int f, Look* look) {
  Look drawn;
  Pose p = ScriptedPose(k, t, f, &drawn);
  if (look) *look = drawn;
  p.y -= KnockBack(k, t, f);
  KeepInFrame(p, drawn, kBanker);  // thrown about, he still stays inside his frame
  return p;
}

Pt BankerHeadSeenByRuvo(const Pair& kill, int f) {
  Pair die{kill.up, kill.n, kill.up ? kDieDown[kill.n] : kDieRight[kill.n]};
  Timeline t = BankerDie(die);
  Pt h = FigureHead(kBanker, BankerPoseAt(die, t, f, nullptr));
  if (kill.up)
    h.y -= kGapUp;
  else
    h.x -= kGapLeft;
  return h;
}

// Turns the figure into polished gold by `g` (0..1): its light is mapped onto a metal ramp with
// hard highlights, while the dark outline stays dark.
void Gild(cairo_surface_t* img, double g) {
  unsigned char* data = cairo_image_surface_get_data(img);
  int stride = cairo_image_surface_get_stride(img);
  const Rgb ramp[5] = {Hex(0x7a4e08), kCoinShade, kCoinBase, kCoinLight, Hex(0xfffbe6)};
  for (int y = 0; y < 88; ++y)
    for (int x = 0; x < 88; ++x) {
      uint32_t px;
      std::memcpy(&px, data + y * stride + x * 4, 4);
      int a = px >> 24;
      if (a == 0) continue;
      double r = ((px >> 16) & 255) / double(a), gr = ((px >> 8) & 255) / double(a),
             b = (px & 255) / double(a);
      double lum = 0.3 * r + 0.59 * gr + 0.11 * b;
      Rgb out;
      if (lum < 0.125) {
        out = Mix(kOutline, Hex(0x3a2604), 0.6);  // the outline stays, a warm dark brown
      } else {
        // The dark suit becomes the body of the metal, skin and shirt its bright highlights.
        double t = std::sqrt(std::clamp((lum - 0.125) / 0.5, 0.0, 1.0)) * 0.9;
        double pos = t * 4;
        int i = std::min(3, int(pos));
        out = Mix(ramp[i], ramp[i + 1], pos - i);
      }
      Rgb src{r, gr, b};
      Rgb m = Mix(src, out, g);
      uint32_t q = uint32_t(a) << 24 | uint32_t(std::lround(m.r * a)) << 16 |
                   uint32_t(std::lround(m.g * a)) << 8 | uint32_t(std::lround(m.b * a));
      std::memcpy(data + y * stride + x * 4, &q, 4);
    }
  cairo_surface_mark_dirty(img);
}

void PaintImage(cairo_t* cr, cairo_surface_t* img, double alpha = 1) {
  cairo_set_source_surface(cr, img, 0, 0);
  cairo_paint_with_alpha(cr, alpha);
}

// A cloud of smoke over the box of what was there, shrinking and rising frame by frame (u from
// 1), so that a figure never vanishes at once.
void CoverCloud(cairo_t* cr, const Extent& e, double u, uint32_t seed) {
  double s = std::pow(0.76, u - 1);
  if (s < 0.2) return;
  double w = e.x1 - e.x0, h = e.y1 - e.y0;
  double cx = (e.x0 + e.x1) / 2, cy = (e.y0 + e.y1) / 2 - (1 - s) * 8;
  bool wide = w >= h;
  double major = std::max(w, h), minor = std::max(8.0, std::min(w, h));
  int n = std::clamp(int(std::lround(major / minor)), 1, 4);
  double r = std::min(26.0, std::max(minor / 2, major / (2 * n)) * 1.1) * s;
  for (int i = 0; i < n; ++i) {
    double off = n == 1 ? 0 : (i / double(n - 1) - 0.5) * (major - minor) * s;
    Pt at = Inside(cx + (wide ? off : 0), cy + (wide ? 0 : off), r);
    Puff(cr, at.x, at.y, r, std::max(0.0, (u - 3) * 0.12), seed + i);
  }
}

// The flying banker of defeat 6: a tumbling speck on a dotted arc from where he stood up to the
// place where he twinkles out; u counts frames since the launch.
void FlightTrail(cairo_t* cr, Pt from, Pt to, double u, double alpha) {
  if (alpha <= 0.02) return;
  const int dots = 9;
  for (int i = 0; i < dots; ++i) {
    double t = (i + 0.5) / dots;
    if (t > std::min(1.0, u / 3.0)) break;
    double x = from.x + (to.x - from.x) * t;
    double y = from.y + (to.y - from.y) * t - std::sin(t * kPi) * 10;
    double a = alpha * (0.35 + 0.65 * t);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, 0.8 + 0.9 * t, 0, 2 * kPi);
    SetSource(cr, kOutline, a * 0.5);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke_preserve(cr);
    SetSource(cr, kShirt, a);
    cairo_fill(cr);
  }
}

void DrawBankerDie(cairo_t* cr, const Pair& k, int f) {
  const Script& s = kScripts[k.n];
  int fin = s.finale;
  int total = k.count;
  if (f >= total) return;  // the last frame is empty: he is gone
  Timeline t = BankerDie(k);
  Look look;
  Pose p = BankerPoseAt(k, t, f, &look);
  int kind = FinaleKind(k.n);
  // Ground point of the banker and a point in the middle of his body, for the effects.
  View v = FrameView(kBanker);
  Pose atFin = BankerPoseAt(k, t, fin, nullptr);
  Pt body = FigureHead(kBanker, atFin);
  body.y += 14 * atFin.sy;
  double ground = v.oy + atFin.y + 1;
  // Facing right, what he leaves lands on the floor behind him, where the wall does not hide it.
  if (!k.up) ground = std::min(ground, kShowRow + 9);
  // Defeat 6 twinkles out high up and to the side away from Ruvo, at the end of a dotted arc.
  Pt launch{kFrameCx + atFin.x, ground - 30};
  if (k.n == 6) body = {k.up ? 20.0 : 22.0, k.up ? 12.0 : 16.0};
  if (k.n == 8) body = {kFrameCx + atFin.x, ground - 18};
  // Before the finale: the banker himself, with his own stars and effects.
  if (f < fin) {
    if (k.n == 8 && f > 17) {
      // The pile of coins he sinks into grows round his feet.
      double grow = std::clamp((f - 17) / 20.0, 0.0, 1.0);
      RenderFigure(cr, kBanker, p, look);
      for (int i = 0; i < 9; ++i) {
        double a = i * 0.7;
        double r = 3 + 9 * grow * Hash01(8, i);
        Coin(cr, kFrameCx + p.x + std::cos(a) * r * 1.4,
             ground - 3 - (i % 3) * 2.5 * grow - std::sin(a) * r * 0.3, 2.5, i * 40);
      }
    } else if (k.n == 7 && f > 22) {
      // Turning to gold as he swells, with glints running over the metal.
      double g = std::clamp((f - 22) / 10.0, 0.0, 1.0);
      cairo_surface_t* img = FigureImage(p, look);
      Extent e = Measure(img);
      Gild(img, g);
      PaintImage(cr, img);
      cairo_surface_destroy(img);
      if (g > 0.5) {
        double w = e.x1 - e.x0, h = e.y1 - e.y0;
        const double spots[3][2] = {{0.3, 0.22}, {0.62, 0.5}, {0.4, 0.72}};
        int i = f % 3;
        double pulse = std::sin((f % 6) * kPi / 5);
        Sparkle(cr, e.x0 + w * spots[i][0], e.y0 + h * spots[i][1], 2 + 2.5 * pulse, 1, g);
      }
    } else {
      RenderFigure(cr, kBanker, p, look);
    }
    // Stars round his head on every blow, dizzy stars afterwards.
    Pt h = FigureHead(kBanker, p);
    if (IsBlow(k.n, f) || IsBlow(k.n, f - 1)) {
      bool fresh = IsBlow(k.n, f);
      for (int i = 0; i < 3; ++i) {
        double a = -kPi / 2 + (i - 1) * 0.9 + f;
        Pt at = Inside(h.x + std::cos(a) * 14, h.y + std::sin(a) * 10, 5);
        Sparkle(cr, at.x, at.y, fresh ? 3.0 : 1.8);
      }
    }
    bool dizzy = look.eyes == Eyes::kDizzy && f > s.blows[0] + 1;
    if (dizzy && k.n != 6 && k.n != 9) {
      Pt at = Inside(h.x, h.y - 12 * p.sy, 12);
      DizzyStars(cr, at.x, std::max(at.y, 10.0), 9, f * 0.12);
    }
    if (k.n == 6 && f > 13) {
      double x = std::max(h.x, 12.0);
      for (int i = 0; i < 3; ++i)
        Streak(cr, x - 6 + i * 6, h.y + 10 + i * 2, x - 6 + i * 6 + (k.up ? 0 : 8),
               h.y + 22 + i * 2, 1.2);
    }
    if (k.n == 6 && f > 18) FlightTrail(cr, launch, h, f - 18, 1);
    return;
  }
  // The finale and what stays after it; the last frames fade out. The money and smoke burst from
  // the middle of what was there.
  double u = f - fin;
  int left = total - 1 - f;
  cairo_surface_t* img = FigureImage(p, look);
  Extent e = Measure(img);
  if (k.n != 6 && k.n != 8 && e.x1 > e.x0)
    body = {(e.x0 + e.x1) / 2, std::min(body.y, (e.y0 + e.y1) / 2)};
  if (k.n == 1 || k.n == 4) {
    // The body fades inside the smoke.
    double a = 1 - std::clamp(u / 4.0, 0.0, 1.0);
    if (a > 0) {
      Pose q = p;
      q.alpha = a;
      RenderFigure(cr, kBanker, q, look);
    }
  } else {
    // A figure that is still large bursts: it flashes white for a frame, then a cloud as big as
    // it was covers it and shrinks away.
    if (e.area > 400) {
      if (u == 0) {
        if (k.n == 7) Gild(img, 1);
        PaintImage(cr, img);
        cairo_push_group(cr);
        PaintImage(cr, img);
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        SetSource(cr, kShirt, 0.8);
        cairo_paint(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
      } else {
        CoverCloud(cr, e, u, 40 + k.n);
      }
    }
  }
  cairo_surface_destroy(img);
  auto burst = [cr](double x, double y, double r, double rot, int points) {
    Pt at = Inside(x, y, r);
    PowStar(cr, at.x, at.y, r, rot, points);
  };
  if (k.n == 7 && u < 3) burst(body.x, body.y - 10, 14 - u * 3, u * 30, 9);
  if ((k.n == 10 || k.n == 3 || k.n == 5) && u < 3) burst(body.x, body.y, 15 - u * 3, u * 30, 10);
  if (k.n == 2 && u < 2) burst(body.x, ground - 6, 11 - u * 4, 10, 9);
  if (k.n == 6) FlightTrail(cr, launch, body, u + fin - 18, std::clamp(1 - u / 6.0, 0.0, 1.0));
  Pt c = body;
  if (k.n == 7) c.y -= 8;
  int shown = (k.up ? kKillUp[k.n] : kKillLeft[k.n]) + 3 - f;
  Finale(cr, kind, k.n, u, left, shown, c, ground);
}

}  // namespace

bool DrawKillsAndDeaths(const ArtEntry& e, cairo_t* cr) {
  int n = 0;
  char dir[8] = {0};
  const std::string& f = e.family;
  if (std::sscanf(f.c_str(), "ruvo_kill%d_%5[a-z]_", &n, dir) == 2) {
    n = std::clamp(n, 1, kills::kCount);
    bool up = std::string(dir) == "up";
    Pair k{up, n, up ? kKillUp[n] : kKillLeft[n]};
    DrawRuvoKill(cr, k, std::min(e.number, k.count + 200));
    return true;
  }
  if (std::sscanf(f.c_str(), "banker_die%d_%5[a-z]_", &n, dir) == 2) {
    n = std::clamp(n, 1, kills::kCount);
    bool up = std::string(dir) == "down";
    Pair k{up, n, up ? kDieDown[n] : kDieRight[n]};
    DrawBankerDie(cr, k, e.number);
    return true;
  }
  return false;
}

}  // namespace rig
