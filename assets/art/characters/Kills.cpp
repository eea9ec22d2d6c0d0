// Ruvo's ten kills and the bankers' ten deaths, drawn as pairs: each kill and the death of the same
// number share one script, so a blow lands on the same frame number in both. Ruvo faces up (the
// banker, facing down, stands 25 pixels above him) or left (the banker, facing right, stands 43
// pixels to his left); each death ends with the banker gone and its last frame empty.
#include <array>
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
// The first row of a cell (and of a figure's frame) that no back wall covers: what lies on the
// floor is drawn from here down.
constexpr double kFloorTop = 54;
// In the up kills the two stand apart sideways: Ruvo to the right within his frame from the first
// frame on, the banker stepping to the left within his from his stay pose, so that Ruvo's big head
// (at the height of the banker's chest, his frame being drawn 25 pixels lower) stays clear of the
// banker's body and the blows, struck with his near arm, show between them.
constexpr double kRuvoAsideUp = 20, kBankerAsideUp = 20;
// Facing left each backs off a little from his stay pose, so that there is air between the two
// bodies and only what strikes crosses it.
constexpr double kAsideLeft = 2;
double StepAside(int f) { return Span(f, 1, 5); }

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

// Seen from behind, what he swings with both hands goes up and comes down beside his head, on the
// banker's side, not hidden behind it (the hands are mirrored when drawn: see RuvoPoseAt).
void NearSide(P& p, bool up) {
  if (!up) return;
  p.hand[0].x -= 8;
  p.hand[1].x -= 8;
}

Timeline RuvoKill(const Pair& k) {
  bool up = k.up;
  Timeline t(RuvoBase(up));
  // Seen from behind, a punch goes in wide of his head so that the fist shows beside it.
  auto punch = [up](int side, double y, double reach, double lunge) {
    return [=](P& p, L& l) {
      Guard(p);
      p.hand[side] = HandAt(side, up ? 1 : -5, y, reach);
      p.twist = side == 0 ? -18 : 18;
      p.x = p.y = 0;
      Toward(p, up, lunge);
      Ground(kRuvo, p);
      // Side-on he keeps his big head back, so that the fist leads and his face stays clear of
      // the banker's.
      p.lean = up ? 8 : 1;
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
      NearSide(p, up);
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
      NearSide(p, up);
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
  // until the last frames settle into the stay pose.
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
      // Two hop kicks, facing the banker all the way: crouch, knee up, the foot shot out into
      // his belly with a lunge, and back on guard.
      for (int r = 0; r < 2; ++r) {
        int b = kScripts[3].blows[r];
        t.Key(b - 6,
              [](P& p, L&) {
                Crouch(p, 2.5);
                Guard(p);
                p.twist = 10;
              })
            .Key(
                b - 3,
                [up](P& p, L&) {
                  p.lift = up ? 0 : 4;  // facing up his shadow stays at his cell
                  p.hip += 2.5;
                  p.foot[1] = {-4, 9, 4};
                  p.lean = -6;
                  Toward(p, up, 0.15);
                },
                Ease::kIn)
            .Key(
                b,
                [up](P& p, L& l) {
                  // Facing left a high kick, into his belly above the wall in front; facing up a
                  // front kick at his shins.
                  p.foot[1] = up ? V3{-3, 20, 21} : V3{-3, 27, 14};
                  p.lean = up ? -14 : -24;
                  p.hand[0] = HandAt(0, 8, 4, -2);
                  p.hand[1] = HandAt(1, 6, -3, -6);
                  p.x = p.y = 0;
                  Toward(p, up, 0.45);
                  l.eyes = Eyes::kAngry;
                },
                Ease::kOut)
            .Key(b + 3, [](P& p, L& l) {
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
                  // Side-on into his chest, below the two faces, so the fist shows between them.
                  p.hand[side] = HandAt(side, -12, up ? 9 : 3, finale ? 17 : 14);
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
                p.lift = up ? 1 : 4;
                p.heel[0] = p.heel[1] = 30;
              },
              Ease::kOut)
          .Key(
              27,
              [up](P& p, L&) {  // leaps after him; seen from behind, arms spread wide of his
                                // head and lower, so that they show beside it
                p.lift = up ? 2 : 16;
                for (int i = 0; i < 2; ++i)
                  p.hand[i] = up ? HandAt(i, 8, 14, 6) : HandAt(i, -5, 18, 2);
                p.foot[0] = {4.4, up ? 1.0 : 4.0, 3};
                p.foot[1] = {-4.4, up ? 2.0 : 7.0, -2};
                p.heel[0] = p.heel[1] = 30;
                p.x = p.y = 0;
                Toward(p, up, 0.3);
                if (up) Ground(kRuvo, p);  // on tiptoe: his shadow stays at his cell
              },
              Ease::kOut)
          .Key(30,
               [up](P& p, L&) {
                 p.lift = up ? 3 : 20;
                 p.lean = -8;
               })
          .Key(
              32,
              [=](P& p, L& l) {  // the dunk
                p.lift = up ? 1 : 12;
                for (int i = 0; i < 2; ++i)
                  p.hand[i] = up ? HandAt(i, 3, 4, 16) : HandAt(i, -5, 2, 16);
                p.lean = 22;
                l.eyes = Eyes::kAngry;
                p.mouthOpen = 1;
                p.x = p.y = 0;
                Toward(p, up, 0.34);
                if (up) Ground(kRuvo, p);
              },
              Ease::kLinear)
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

// The alpha of a pixel of a scratch picture.
int AlphaAt(cairo_surface_t* img, int x, int y) {
  uint32_t px;
  std::memcpy(
      &px, cairo_image_surface_get_data(img) + y * cairo_image_surface_get_stride(img) + x * 4, 4);
  return int(px >> 24);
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
Pose BankerPoseAt(const Pair& k, const Timeline& t, int f, Look* look, bool lean = true);

// Where a blow lands on the banker, in pixels below the middle of his head, and the size of its
// star.
struct BlowMark {
  double below, r;
};
BlowMark BlowAt(int n, int f) {
  switch (n) {
    case 2:
    case 4:
    case 8:
      return {-2, 9};  // a briefcase, a mallet, a piggy bank on his head
    case 9:
      return {-2, 6.5};  // a newspaper swat
    case 3:
      return {20, 7};  // a kick in his belly
    case 5:
      return {2, 6.5};  // slaps in the face
    case 6:
    case 7:
      return {16, 6.5};  // a charge, body blows
    case 1:
      if (f == 18) return {6, 6.5};  // the uppercut, on his chin
      [[fallthrough]];
    default:
      return {12, 6.5};  // punches to his chest
  }
}

// Where the banker's head is at frame f of the death that goes with this kill, in Ruvo's frame.
Pt BankerHeadSeenByRuvo(const Pair& kill, int f);

// Of each row of a figure's picture, the solid column furthest to the left (or right); -1 where
// the row is empty.
std::array<int, 88> Fronts(const Pose& p, const Look& look, Who who, bool leftmost) {
  std::array<int, 88> front;
  front.fill(-1);
  cairo_surface_t* img = FigureImage(p, look, who);
  const unsigned char* data = cairo_image_surface_get_data(img);
  int stride = cairo_image_surface_get_stride(img);
  for (int y = 0; y < 88; ++y)
    for (int x = 0; x < 88; ++x) {
      uint32_t px;
      std::memcpy(&px, data + y * stride + x * 4, 4);
      if ((px >> 24) < 128) continue;
      if (front[y] < 0 || leftmost == (x < front[y])) front[y] = x;
    }
  cairo_surface_destroy(img);
  return front;
}

Pose RuvoPoseAt(const Pair& k, const Timeline& t, int f, Look* look, bool reach = true);

// Facing left, how much of a gap is left between Ruvo and the banker on the frame of a blow, and
// 2 pixels more, so that the blow goes into him but the two read apart: measured between their
// fronts on the rows of the blow (his chest and head, or his belly and hips for a kick).
double GapToClose(int n, const Pose& ruvo, const Look& ruvoLook, const Pose& banker,
                  const Look& bankerLook) {
  std::array<int, 88> his = Fronts(banker, bankerLook, kBanker, false);
  std::array<int, 88> mine = Fronts(ruvo, ruvoLook, kRuvo, true);
  bool kick = n == 3;
  double gap = 88;
  for (int y = kick ? 36 : 10; y < (kick ? 64 : 60); ++y)
    if (his[y] >= 0 && mine[y] >= 0) gap = std::min(gap, mine[y] + kGapLeft - his[y]);
  return gap < 88 ? std::max(0.0, gap + 2) : 0;
}

constexpr double kReachLeft = 10, kLeanLeft = 12;
// How much further Ruvo reaches on the frame of a blow facing left; what his frame's margin does
// not let him reach, the banker leans into (see BankerPoseAt).
double ReachFurther(const Pair& k, const Timeline& t, int blow) {
  Look look;
  Pose p = RuvoPoseAt(k, t, blow, &look, false);
  Pair die{false, k.n, kDieRight[k.n]};
  Look bankerLook;
  Pose banker = BankerPoseAt(die, BankerDie(die), blow, &bankerLook, false);
  return GapToClose(k.n, p, look, banker, bankerLook);
}

// The blow of kill n nearest to frame f (0 when none is near), and how much of a move made for
// it shows on frame f: all of it on the blow, none two and a half frames away.
int NearestBlow(int n, int f, double* weight) {
  int nearest = 0;
  *weight = 0;
  for (int b : kScripts[n].blows) {
    if (b == 0) break;
    double w = 1 - std::fabs(f - b) / 2.5;
    if (w > *weight) *weight = w, nearest = b;
  }
  return nearest;
}

// ---- Blows facing up ----
// Ruvo's frame is drawn 25 pixels below the banker's: his head is at the height of the banker's
// chest, and what he strikes with reaches the banker's belly with a fist, his head with a prop held
// high and his knees with a foot. He keeps his feet on the shadow the game draws and strikes
// beside his head with his near arm (the one on the banker's side), a prop or his foot, on the
// banker's side towards him; what he cannot reach the banker leans into.

enum class Strike { kFist, kProp, kFoot };
Strike StrikeOf(int n) {
  if (n == 3) return Strike::kFoot;
  if (n == 2 || n == 4 || n == 8 || n == 9) return Strike::kProp;
  return Strike::kFist;
}

struct UpBlow {
  int side = 0;        // the hand he strikes with, as drawn: the one nearer the banker
  bool aimed = false;  // a fist, whose hand target is `hand`
  V3 hand;
  double lunge = 0;  // his step sideways towards the banker
  Pt contact;        // where on the banker it lands, before he leans in, in Ruvo's frame
  Pt touch;          // where the banker's side meets what strikes, in Ruvo's frame
};

// Where the blow lands on the banker, in Ruvo's frame: his front towards Ruvo, on the row of the
// blow or the nearest one Ruvo can reach.
Pt LandingUp(const Pair& kill, int blow) {
  Pair die{true, kill.n, kDieDown[kill.n]};
  Look look;
  Pose b = BankerPoseAt(die, BankerDie(die), blow, &look, false);
  std::array<int, 88> front = Fronts(b, look, kBanker, false);
  Pt head = FigureHead(kBanker, b);
  const Strike s = StrikeOf(kill.n);
  const double highest = s == Strike::kFist ? 58 : s == Strike::kProp ? 34 : 78;
  const double lowest = s == Strike::kFoot ? 84 : 74;
  int row = int(std::clamp(head.y + BlowAt(kill.n, blow).below, highest, lowest));
  for (int d = 0; d < 88; ++d)
    for (int r : {row + d, row - d})
      if (r >= 0 && r < 88 && front[r] >= 0) return {front[r] + 0.5, r + 0.5 - kGapUp};
  return {head.x, head.y - kGapUp};
}

// Of Ruvo's figure, the solid pixel of what he strikes with nearest to `at`: of the prop (what
// shows with it and not without), or of his legs for a kick.
Pt StrikingTip(const Pose& p, const Look& look, Strike s, Pt at) {
  cairo_surface_t* with = FigureImage(p, look, kRuvo);
  Look bare = look;
  bare.prop[0] = bare.prop[1] = Prop::kNone;
  cairo_surface_t* without = s == Strike::kProp ? FigureImage(p, bare, kRuvo) : nullptr;
  const int legs = int(FrameView(kRuvo).oy + p.y - p.hip * kHeight * 0.6);
  Pt best = at;
  double nearest = 1e9;
  for (int y = 0; y < 88; ++y)
    for (int x = 0; x < 88; ++x) {
      if (AlphaAt(with, x, y) < 128) continue;
      if (without ? AlphaAt(without, x, y) >= 64 : y < legs) continue;
      double d = std::hypot(x + 0.5 - at.x, y + 0.5 - at.y);
      if (d < nearest) nearest = d, best = {x + 0.5, y + 0.5};
    }
  cairo_surface_destroy(with);
  if (without) cairo_surface_destroy(without);
  return best;
}

// How the blow on frame `blow` of an up kill is struck and where it meets the banker.
UpBlow AimUp(const Pair& k, const Timeline& t, int blow) {
  UpBlow s;
  Look look;
  Pose p = RuvoPoseAt(k, t, blow, &look, false);
  s.contact = LandingUp(k, blow);
  Pose rest = p;
  rest.hand[0] = RestHand(kRuvo, 0);
  rest.hand[1] = RestHand(kRuvo, 1);
  s.side = FigureHand(kRuvo, rest, 0).x <= FigureHand(kRuvo, rest, 1).x ? 0 : 1;
  const Strike kind = StrikeOf(k.n);
  Pt tip;
  if (kind == Strike::kFist) {
    // The fist's middle stops 2 pixels short of his side: its round edge touches him.
    const Pt aim{s.contact.x + 2, s.contact.y};
    double nearest = 1e9;
    for (double out = 0; out <= 12; out += 3)
      for (double y = -4; y <= 22; y += 2)
        for (double z = 0; z <= 20; z += 4) {
          Pose q = p;
          q.hand[s.side] = HandAt(s.side, out, y, z);
          q.elbowOut[s.side] = 0.7;  // a hook, the elbow out to the side, so that the arm shows
          Pt h = FigureHand(kRuvo, q, s.side);
          double d = std::hypot(h.x - aim.x, h.y - aim.y);
          if (d < nearest) nearest = d, s.hand = q.hand[s.side], tip = h;
        }
    s.aimed = true;
    tip.x -= 2;
  } else {
    tip = StrikingTip(p, look, kind, s.contact);
    tip.x += 1;  // one pixel into him
  }
  // A short step sideways closes part of the gap; his head stays clear of the banker.
  s.lunge = std::clamp(s.contact.x - tip.x, -5.0, 0.0);
  s.touch = {tip.x + s.lunge, tip.y};
  return s;
}

// The middle of the star of an up blow, in Ruvo's frame: from where the blow meets the banker,
// moved towards his head until most of a star of radius r lies on him, so that the fist, prop or
// foot shows beside it.
Pt StarUp(const Pair& k, int f, double r) {
  // A kick reaches no higher than his feet: its star is on his shins, over the foot.
  const UpBlow blow = AimUp(k, RuvoKill(k), f);
  const Pt touch = StrikeOf(k.n) == Strike::kFoot ? blow.contact : blow.touch;
  const Pt head = BankerHeadSeenByRuvo(k, f);
  Pair die{true, k.n, kDieDown[k.n]};
  Look look;
  Pose banker = BankerPoseAt(die, BankerDie(die), f, &look);
  cairo_surface_t* img = FigureImage(banker, look, kBanker);
  auto onHim = [&](Pt c) {  // the share of the star's disc that covers him
    int all = 0, on = 0;
    for (int y = int(c.y - r); y <= int(c.y + r); ++y)
      for (int x = int(c.x - r); x <= int(c.x + r); ++x) {
        if (std::hypot(x + 0.5 - c.x, y + 0.5 - c.y) > r * 0.8) continue;
        ++all;
        const int by = y + int(kGapUp);
        on += x >= 0 && x < 88 && by >= 0 && by < 88 && AlphaAt(img, x, by) >= 128;
      }
    return all > 0 ? double(on) / all : 0.0;
  };
  const double len = std::max(1e-9, std::hypot(head.x - touch.x, head.y - touch.y));
  Pt at = touch;
  for (double d = 0; d <= std::min(len, 3 * r); d += 1) {
    at = {touch.x + (head.x - touch.x) * d / len, touch.y + (head.y - touch.y) * d / len};
    if (onHim(at) >= 0.7) break;
  }
  cairo_surface_destroy(img);
  return at;
}

// Ruvo's pose at frame f of his kill, as it is drawn; `reach` adds the reach of his blows facing
// left.
// Once his part of a kill is done he does not stand frozen till it ends: from frame `from` he
// dusts off his hands, looking at them, then stands hands on hips with his chest out and nods,
// pleased, until frame `to`.
void Triumph(Pose& p, Look& look, double f, double from, double to) {
  if (to - from < 8 || f <= from) return;
  double dustEnd = from + std::min(10.0, (to - from) * 0.5);
  Pose dust = p, hips = p;
  double s = std::sin((f - from) * 2.2);
  dust.hand[0] = HandAt(0, -7.5, -7 + 1.8 * s, 7);
  dust.hand[1] = HandAt(1, -7.5, -7 - 1.8 * s, 7);
  dust.elbowOut[0] = dust.elbowOut[1] = 0.3;
  dust.headPitch = 12;
  dust.smile = 0.7;
  for (int i = 0; i < 2; ++i) hips.hand[i] = HandAt(i, 0.5, -10.5, -0.5), hips.elbowOut[i] = 1;
  hips.lean = -5;
  hips.headPitch = -6 + 5 * std::max(0.0, std::sin((f - dustEnd) * 0.9));
  hips.smile = 1;
  hips.hip += 0.4 * std::sin((f - dustEnd) * 0.7);
  Pose q = Lerp(dust, hips, Span(f, dustEnd - 1, dustEnd + 1));
  p = Lerp(p, q, Span(f, from, from + 3) * (1 - Span(f, to - 1, to + 3)));
  if (f > dustEnd + 1 && f < to - 1) look.eyes = Eyes::kHappy;
}

Pose RuvoPoseAt(const Pair& k, const Timeline& t, int f, Look* lookOut, bool reach) {
  Look look;
  Pose p = t.At(f, &look);
  Breathe(p, f, k.count);
  // The last frames settle into the stay pose of his direction, feet together.
  Pose ready = RuvoBase(k.up);
  int settle = k.count - 4;
  if (look.prop[0] == Prop::kNone && look.prop[1] == Prop::kNone)
    Triumph(p, look, f, t.LastKey() + 2, settle);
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
  // Facing up he stands to the right of the banker and turned towards him, so that his big head
  // does not hide the victim he is drawn over: he eases there from his stay pose over the first
  // frames, while the banker steps aside to his left, and back onto his line as he settles.
  if (k.up) {
    double w = (1 - u) * StepAside(f);
    p.x += kRuvoAsideUp * w;
    p.yaw += 32 * w;
    p.roll += 5 * w;
    // Where the banker ends on the floor, Ruvo steps back after the last blow to watch.
    if (k.n == 2 || k.n == 4 || k.n == 8) {
      int last = 0;
      for (int b : kScripts[k.n].blows) last = b ? b : last;
      p.x += 8 * Span(f, last + 1, last + 5) * (1 - u);
    }
  }
  if (!k.up) p.x += kAsideLeft * (1 - u) * StepAside(f);
  // Every blow lands: he lunges into it, easing in and out of the lunge round the blow.
  double w = 0;
  int blow = reach ? NearestBlow(k.n, f, &w) : 0;
  if (blow && k.up) {
    UpBlow s = AimUp(k, t, blow);
    if (s.aimed) {
      p.hand[s.side] = p.hand[s.side] + (s.hand - p.hand[s.side]) * w;
      p.elbowOut[s.side] += (0.7 - p.elbowOut[s.side]) * w;
    }
    p.x += w * s.lunge;
  } else if (blow) {
    // A short step at most, so that his feet stay over his shadow; the banker leans into the rest.
    p.x -= w * std::min(ReachFurther(k, t, blow), kReachLeft);
  }
  p.scarfWave = f * 0.13;
  KeepInFrame(p, look, kRuvo);
  if (lookOut) *lookOut = look;
  return p;
}

void DrawRuvoKill(cairo_t* cr, const Pair& k, int f) {
  Timeline t = RuvoKill(k);
  Look look;
  Pose p = RuvoPoseAt(k, t, f, &look);
  RenderFigure(cr, kRuvo, p, look);
  // Facing up, impact stars where his blows land; facing left the banker's frame draws them (the
  // banker stands mostly past the left edge of Ruvo's frame).
  if (k.up && IsBlow(k.n, f)) {
    // Smaller than facing left: it must sit on the side of him that Ruvo reaches.
    const double r = std::min(BlowAt(k.n, f).r, StrikeOf(k.n) == Strike::kFoot ? 5.0 : 6.0);
    const Pt star = StarUp(k, f, r), at = Inside(star.x, star.y, r);
    PowStar(cr, at.x, at.y, r, f * 17, 7);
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
      if (f >= b - 2 && f <= b) {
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

// Openings of their own, so that not every kill starts with the same fright: he admires a coin,
// unaware of what is coming, or puts up his fists to fight back.
void AdmiresACoin(P& p, L& l) {
  l.eyes = Eyes::kHappy;
  l.prop[1] = Prop::kCoin;
  p.smile = 0.9;
  p.hand[1] = HandAt(1, -3, 9, 7);
  p.headPitch = 8;
}
void PutsUpHisFists(P& p, L& l) {
  l.eyes = Eyes::kAngry;
  p.brows = -0.6;
  p.mouthOpen = 0;
  p.smile = -0.4;
  p.hand[0] = HandAt(0, -2, 7, 8);
  p.hand[1] = HandAt(1, -2, 7, 8);
  p.elbowOut[0] = p.elbowOut[1] = 0.3;
}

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
           Ease::kInOut)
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
           13, [=](P& p, L& l) { Recoil(p, up, 0.1, 1, Eyes::kDizzy, l); }, Ease::kOut)
          .Key(
              20,
              [up](P& p, L&) {  // spun round once, facing Ruvo again for the second kick
                p.yaw += 360;
                p.x = p.y = 0;
                Away(p, up, 0.2);
                Ground(kBanker, p);
                p.lean = 0;
              },
              Ease::kLinear)
          .Key(
              23,
              [up](P& p, L&) {
                p.lift = 6;
                p.x = p.y = 0;
                Away(p, up, 0.3);
              },
              Ease::kLinear)
          .Key(
              32,
              [=](P& p, L& l) {
                p.yaw += 360;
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
          .Key(16,
               [](P& p, L&) {
                 p.sy = 0.36;
                 p.sx = 1.52;
               })
          .Key(
              17,
              [](P& p, L&) {
                p.sy = 0.24;
                p.sx = 1.63;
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
              37,
              [](P& p, L&) {
                p.fallPitch = -10;
                p.roll = 7;
              },
              Ease::kIn)
          .Key(
              41,
              [](P& p, L&) {
                p.fallPitch = -76;
                p.roll = 0;
              },
              Ease::kLinear)
          .Key(
              fin,
              [](P& p, L&) {
                p.fallPitch = -90;
                p.lift = 0.5;
              },
              Ease::kOut);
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
                p.scale = 0.36;
                p.x = p.y = 0;
                Away(p, up, 0.65);
              },
              Ease::kLinear)
          .Key(fin, [](P& p, L&) {
            p.scale = 0.1;
            p.lift = 34;
          });
      break;
    case 7:
      t.Key(6, [](P& p, L& l) { AdmiresACoin(p, l); }).Key(9, [](P& p, L& l) {
        l.prop[1] = Prop::kNone;
        Scared(p, l);
      });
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
      double sc[3] = {0.82, 0.66, 0.52};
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
      t.Key(fin - 1, [](P& p, L&) { p.scale = 0.5; });
      break;
    }
    case 10:
    default:
      t.Key(6, [](P& p, L& l) { PutsUpHisFists(p, l); });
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

// Facing down he hops aside to the left of Ruvo, half turned to him, and falls on his back, up
// the screen. Facing right he falls on his back away from Ruvo: he sits down first, so that lying
// with his knees up he stays where he stood and inside his frame.
void Stage(const Pair& k, int f, Pose& p) {
  if (k.up) {
    double w = StepAside(f);
    double wide = std::clamp((p.sx - 1) * 0.9, 0.0, 0.6);  // a flattened banker is wider
    p.x -= kBankerAsideUp * w * (1 - wide);
    // After the last blow he drifts further aside, out of the way Ruvo walks on.
    int last = kills::LastBlow(k.n);
    p.x -= 10 * Span(f, last + 2, last + 8);
    p.yaw += 24 * w;
    p.fallPitch = std::fabs(p.fallPitch);  // falling towards Ruvo would leave the frame
    return;
  }
  p.x -= kAsideLeft * StepAside(f);
  if (p.fallPitch != 0) {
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

// Facing down, once the blows are over, Ruvo (drawn over the banker) would hide the fallen
// banker's body: he slides back up the floor, far enough that the middle of his figure stays above
// row kShowRow while his head keeps a margin from the top, so that his end shows. During the blows
// he stays within Ruvo's reach. Averaged over five frames, so that he glides. Facing right he
// stays: both fighters keep their feet on the shadows the game draws under them, and the glass of
// the wall in front shows their legs.
constexpr double kShowRow = 34, kTopMargin = 4;
double KnockBack(const Pair& k, const Timeline& t, int f) {
  if (!k.up) return 0;
  const int last = kills::LastBlow(k.n);
  double w = Span(f, last + 1, last + 12);
  if (w <= 0) return 0;
  double sum = 0;
  for (int g = f - 2; g <= f + 2; ++g) {
    Look look;
    Pose p = ScriptedPose(k, t, g, &look);
    Extent e = MeasurePose(p, look);
    if (e.x1 <= e.x0) continue;
    sum += std::clamp(e.cy - kShowRow, 0.0, std::max(0.0, e.y0 - kTopMargin));
  }
  return w * sum / 5;
}

// The banker's pose at frame f of his death, as it is drawn.
// `lean`: he leans into the blows that Ruvo cannot reach far enough.
Pose BankerPoseAt(const Pair& k, const Timeline& t, int f, Look* look, bool lean) {
  Look drawn;
  Pose p = ScriptedPose(k, t, f, &drawn);
  if (look) *look = drawn;
  p.y -= KnockBack(k, t, f);
  // A fist's blow facing up he leans into; a prop or a foot comes to him.
  if (k.up && lean && StrikeOf(k.n) == Strike::kFist) {
    double w = 0;
    if (int b = NearestBlow(k.n, f, &w)) {
      Pair kill{true, k.n, kKillUp[k.n]};
      UpBlow s = AimUp(kill, RuvoKill(kill), b);
      p.x += w * std::clamp(s.touch.x - s.contact.x, -2.0, 10.0);
      p.y += w * std::clamp(s.touch.y - s.contact.y, -4.0, 6.0);
    }
  }
  if (!k.up && lean) {
    double w = 0;
    if (int b = NearestBlow(k.n, f, &w)) {
      Pair kill{false, k.n, kKillLeft[k.n]};
      Timeline ruvo = RuvoKill(kill);
      Look ruvoLook, bankerLook;
      Pose r = RuvoPoseAt(kill, ruvo, b, &ruvoLook);
      Pose banker = BankerPoseAt(k, t, b, &bankerLook, false);
      // Only a little: leaning further, his head would merge into Ruvo's.
      p.x += w * std::min(GapToClose(k.n, r, ruvoLook, banker, bankerLook), kLeanLeft);
    }
  }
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
    cairo_arc(cr, x, y, 1.1 + 1.2 * t, 0, 2 * kPi);
    SetSource(cr, kOutline, a * 0.5);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke_preserve(cr);
    SetSource(cr, kShirt, a);
    cairo_fill(cr);
  }
}

// Coins thrown up from c that bounce and come to rest on the floor line; u counts frames since
// they were thrown, `fade` how much of them still shows.
void CoinShower(cairo_t* cr, int n, int count, double u, double fade, Pt c, double ground) {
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

// Banknotes blown out of c that flutter down to the floor line.
void NoteShower(cairo_t* cr, int n, int count, double u, double fade, Pt c, double ground) {
  if (fade <= 0.05) return;
  for (int i = 0; i < count; ++i) {
    double a = Hash01(n, i + 7) * 2 * kPi;
    double spread = std::min(u, 8.0) * (2.0 + 1.2 * Hash01(n, i + 3));
    double x = c.x + std::cos(a) * spread + std::sin(u * 0.5 + i) * 3;
    double y = c.y - 8 + std::sin(a) * spread * 0.6 +
               std::max(0.0, u - 6) * (0.9 + 0.4 * Hash01(n, i + 9));
    y = std::min(y, ground - 2 + 6 * Hash01(n, i + 11));
    x = std::clamp(x, 10.0, 78.0);
    y = std::clamp(y, 8.0, 82.0);
    cairo_push_group(cr);
    Note(cr, x, y, 8, std::sin(u * 0.6 + i) * 35 + i * 25, std::sin(u * 0.9 + i));
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, fade);
  }
}

// ---------------------------------------------------------------------------------------------
// How each defeat ends. From the finale on the banker leaves the way his gag calls for, and all
// of it has faded by the time Ruvo walks on over the place.

// What an ending is drawn from: the figure as it was at the finale and its box, the middle of
// what was there, the floor line under it, the frames since the finale and how much still shows
// (1, falling to 0).
struct Leaving {
  cairo_t* cr;
  cairo_surface_t* img;
  Extent e;
  Pt c;
  double ground;
  double u;
  double fade;
  int n;
  bool up;
};

// The picture scaled by (sx, sy) and turned by `rot` (radians) about `pivot`, then moved by `by`.
void PaintAbout(cairo_t* cr, cairo_surface_t* img, Pt pivot, Pt by, double rot, double sx,
                double sy, double alpha) {
  if (alpha <= 0.01 || std::fabs(sx) < 0.02 || std::fabs(sy) < 0.02) return;
  cairo_save(cr);
  cairo_translate(cr, pivot.x + by.x, pivot.y + by.y);
  cairo_rotate(cr, rot);
  cairo_scale(cr, sx, sy);
  cairo_set_source_surface(cr, img, -pivot.x, -pivot.y);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

// A hole in the floor round (x, y): dark inside, a broken rim of floorboards.
void FloorHole(cairo_t* cr, double x, double y, double rx, double ry, double alpha) {
  if (rx < 0.5 || ry < 0.3 || alpha <= 0.01) return;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, rx);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.04, 0.03, 0.05, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.16, 0.12, 0.12, alpha * 0.9);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetSource(cr, Hex(0x6b4a2e), alpha);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// Half the width of the gold statue's mound of dust, as it crumbles and after.
constexpr double kMoundHalfWidth = 14;

// The last of a defeat once Ruvo walks on: the ending's debris settles on the floor where he was
// while a twinkle drifts up, all fading by the last frame. `after` counts the frames since Ruvo
// walked on, `u` those since the finale.
void Leftovers(cairo_t* cr, int n, Pt body, double ground, double u, double after, double alpha) {
  const double floor = std::min(ground, 84.0) - 2;
  switch (n) {
    case 7: {  // the mound of gold dust settles, glinting, the last chunks lying round it
      double h = 6 - 1.5 * Span(after, 0, 16), w = kMoundHalfWidth - 1.5 * Span(after, 0, 16);
      double cx = std::clamp(body.x, w + 4, 84 - w);
      // Chunks that broke off last roll out of the mound and come to rest either side of it.
      for (int i = 0; i < 5; ++i) {
        double side = i % 2 ? 1 : -1, out = w - 3 + (3 + 5 * Hash01(74, i)) * Span(after, 0, 5);
        double x = std::round(cx + side * out), y = std::round(floor - 1 - (i % 3));
        SetSource(cr, i % 2 ? kCoinShade : kCoinBase, alpha);
        cairo_rectangle(cr, x - 1, y - 1.5, 2.5 + (i % 2), 2.5);
        cairo_fill(cr);
        SetSource(cr, kCoinLight, alpha);
        cairo_rectangle(cr, x - 1, y - 1.5, 1, 1);
        cairo_fill(cr);
      }
      // The last gold dust in the air settles onto it.
      double dust = alpha * (1 - Span(after, 2, 14, Ease::kLinear));
      for (int i = 0; dust > 0.02 && i < 8; ++i) {
        double x = cx + (Hash01(75, i) - 0.5) * 2 * w;
        double y = std::min(floor - h * 0.5, floor - h - 9 * Hash01(76, i) + 0.8 * after);
        SetSource(cr, i % 3 ? kCoinBase : kCoinLight, dust);
        cairo_arc(cr, x, y, 0.9, 0, 2 * kPi);
        cairo_fill(cr);
      }
      cairo_save(cr);
      cairo_translate(cr, cx, floor);
      cairo_scale(cr, w, std::max(h, 0.5));
      cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
      cairo_restore(cr);
      cairo_close_path(cr);
      SetSource(cr, kCoinBase, alpha * 0.9);
      cairo_fill(cr);
      for (int i = 0; i < 3; ++i) {
        double slide = std::fmod(after * 0.6 + i * 0.33, 1.0);
        double side = i % 2 ? 1 : -1;
        SetSource(cr, kCoinLight, alpha * (1 - slide));
        cairo_arc(cr, cx + side * (3 + slide * (w - 2)), floor - h * (1 - slide) - 0.5, 0.9, 0,
                  2 * kPi);
        cairo_fill(cr);
      }
      int g = int(after) % 4;
      Sparkle(cr, cx + (g - 1.5) * 5, floor - h - 1, 1.6 + 0.6 * (g % 2), 1, alpha);
      break;
    }
    case 8: {  // the last coins still roll on, wobble and lie down flat
      const double spread[3] = {-16, 13, -5};
      double cx = std::clamp(body.x, 28.0, 60.0);
      for (int i = 0; i < 3; ++i) {
        double roll = (spread[i] < 0 ? -1 : 1) * 8 * (1 - std::pow(0.8, after));
        double wobble = 75 * std::pow(0.78, after) * std::sin(after * 1.9 + i);
        Coin(cr, std::clamp(cx + spread[i] + roll, 8.0, 80.0), floor - 1 - 1.5 * i,
             2.8 * std::min(1.0, alpha * 1.3), wobble);
      }
      break;
    }
    case 9: {  // the dust he raised along his way up the floor spreads, settles and thins out
      cairo_push_group(cr);
      for (int i = 0; i < 4; ++i) {
        double along = 3 + 4 * i;  // where he raised it: it stays there
        Pt at = Inside(body.x - 3.2 * along + (i - 1.5) * 0.15 * after,
                       floor - 3 - 1.6 * along + 0.1 * after, 5);
        Puff(cr, at.x, at.y, 3.4 - 0.3 * i + 0.06 * after,
             std::clamp(0.3 + after * 0.012 + i * 0.06, 0.0, 1.0), 95 + i);
      }
      cairo_pop_group_to_source(cr);
      cairo_paint_with_alpha(cr, alpha);
      break;
    }
    default:
      break;
  }
  Sparkle(cr, body.x + std::sin(u * 0.7) * 4, std::max(8.0, body.y - 6 - u * 1.3),
          2.2 + 0.5 * std::sin(u * 1.3), 1, 0.6 * alpha);
}

// Defeat 1: out cold on his back, he sinks through a hole in the floor as his stars fade.
void SinksThroughTheFloor(const Leaving& l) {
  cairo_t* cr = l.cr;
  const Extent& e = l.e;
  Pt mid{(e.x0 + e.x1) / 2, (e.y0 + e.y1) / 2};
  // Within the frame's margin, and above the ground row where the feet stand.
  double rx = std::min({(e.x1 - e.x0) / 2 + 3, mid.x - 4, 84 - mid.x});
  double ry = std::min((e.y1 - e.y0) / 2 + 3, 85 - mid.y);
  Pt hole = mid;
  double sinkEnd = 4.5;
  if (l.up) {
    // Facing down he lies up by the back wall: the hole opens in the floor at his feet, below
    // the rows a back wall covers, and he is pulled into it feet first.
    ry = std::min(rx * 0.5, (84 - kFloorTop) / 2);
    hole.y = kFloorTop + ry;
    sinkEnd = 5.5;
  }
  // It closes by 40 % of its area a frame once he is gone.
  double open =
      Span(l.u, 0, 1.5, Ease::kOut) * std::pow(0.6, std::max(0.0, l.u - (sinkEnd - 0.5)) / 2);
  FloorHole(cr, hole.x, hole.y, rx * open, ry * std::min(1.0, open * 1.3), 0.9);
  double sink = Span(l.u, 1, sinkEnd, Ease::kIn);
  // What goes below the hole's near rim outside it is gone; above its middle he still shows.
  double drop = l.up ? hole.y + ry - e.y0 + 2 : 2 * ry + 2;
  cairo_save(cr);
  if (sink > 0) {  // the hole is larger than he is: it only clips him once he goes down in it
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, hole.x, hole.y);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    if (l.up) cairo_rectangle(cr, 0, 0, 88, hole.y);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr);
  }
  PaintAbout(cr, l.img, mid, {0, sink * drop}, 0, 1 - 0.15 * sink, 1 - 0.15 * sink, 1 - 0.4 * sink);
  cairo_restore(cr);
  double stars = (1 - Span(l.u, 1, 8, Ease::kLinear)) * l.fade;
  if (stars > 0.02) {
    cairo_push_group(cr);
    Pt at = Inside(mid.x, e.y0 - 2 - 2 * l.u, 12);
    DizzyStars(cr, at.x, at.y, 9, l.u * 0.12 + 0.4);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, stars);
  }
}

// Defeat 2: flattened, he rolls up into a big gold coin that hops, drops, rolls away from Ruvo
// and spills a few small ones.
void TurnsIntoACoin(const Leaving& l) {
  cairo_t* cr = l.cr;
  const Extent& e = l.e;
  Pt mid{(e.x0 + e.x1) / 2, (e.y0 + e.y1) / 2};
  const double r = 8.5;
  if (l.u < 3) {
    // The pancake goes gold and gathers itself into the coin's round.
    Gild(l.img, Span(l.u, -0.5, 2));
    double m = Span(l.u, 0, 3, Ease::kLinear);
    double sx = 1 + (2 * r / std::max(1.0, e.x1 - e.x0) - 1) * m;
    double sy = 1 + (2 * r / std::max(1.0, e.y1 - e.y0) - 1) * m;
    PaintAbout(cr, l.img, mid, {0, -3 * m}, 0, sx, sy, 1);
    return;
  }
  double hop = 14 * std::sin(kPi * Span(l.u, 3, 7, Ease::kLinear));
  double roll = Span(l.u, 7, 13, Ease::kOut);
  Pt at = Inside(mid.x - 26 * roll, mid.y - 3 - hop, r);
  double turn = l.u < 7 ? (l.u - 3) * 45 : 12 * std::sin(l.u * 1.7) * (1 - roll);
  Coin(cr, at.x, at.y, r * std::min(1.0, l.fade * 1.4), turn);
  CoinShower(cr, l.n, 4, l.u - 5, l.fade, {mid.x, mid.y + 4}, l.ground);
}

// Defeat 3: still spinning like a top, he screws himself down into the floor, flinging
// banknotes.
void DrillsIntoTheFloor(const Leaving& l, const Pose& p, const Look& look) {
  cairo_t* cr = l.cr;
  Pose q = p;
  q.yaw += l.u * 45;
  q.roll = 0;
  q.hand[0] = HandAt(0, 9, 14, 0);
  q.hand[1] = HandAt(1, 9, 14, 0);
  cairo_surface_t* img = FigureImage(q, look);
  Extent e = Measure(img);
  cairo_surface_destroy(img);
  double feet = l.e.y1, h = e.y1 - e.y0;
  double sink = Span(l.u, 0.5, 8, Ease::kLinear);
  double cx = (e.x0 + e.x1) / 2, rx = std::min((e.x1 - e.x0) / 2 + 2, 11.0);
  FloorHole(cr, cx, std::min(feet, 84.0) - 3,
            rx * Span(l.u, 0, 1.5, Ease::kOut) * (1 - Span(l.u, 8, 11)), 2.5, 0.85 * l.fade);
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, 88, feet);
  cairo_clip(cr);
  q.y += sink * (h + 2);
  RenderFigure(cr, kBanker, q, look);
  cairo_restore(cr);
  if (sink < 0.9) {
    Pt at = Inside(cx, feet - 10 - 14 * (1 - sink), rx + 4);
    Swoosh(cr, at.x, at.y, rx + 4, 5, 200 + l.u * 70, 340 + l.u * 70, 2.5, 1, 0.8 * l.fade);
  }
  NoteShower(cr, l.n, 7, l.u, l.fade, {cx, feet - 16}, l.ground);
}

// Defeat 4: pressed flat as paper, he peels off the floor and flutters away like a sheet.
void FluttersAway(const Leaving& l) {
  cairo_t* cr = l.cr;
  const Extent& e = l.e;
  Pt mid{(e.x0 + e.x1) / 2, (e.y0 + e.y1) / 2};
  double w = e.x1 - e.x0;
  double peel = Span(l.u, 0, 3);
  double away = std::max(0.0, l.u - 2);
  // The print he leaves on the floor.
  SetSource(cr, kOutline, 0.25 * (1 - peel * 0.5) * l.fade);
  cairo_save(cr);
  cairo_translate(cr, mid.x, e.y1 - 2);
  cairo_scale(cr, w / 2, 3);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_fill(cr);
  double scale = 1 - 0.35 * Span(l.u, 2, 12);
  double half = w / 2 * scale + 2;
  // Inside the margin once it has left the place where it lay, however wide it lay there.
  auto within = [](double v, double from, double r) {
    return std::clamp(v, std::min(from, 4 + r), std::max(from, 84 - r));
  };
  double flutter = std::cos(away * 0.7);
  double rot = 0.25 * std::sin(away * 0.6) - 0.3 * peel * (1 - Span(l.u, 2, 4));
  double tall = half * std::fabs(std::sin(rot)) + (e.y1 - e.y0) / 2 * scale + 1;
  Pt at{within(mid.x - 1.6 * away + 9 * std::sin(away * 0.7), mid.x, half),
        within(mid.y - 8 * peel - 3.2 * away, mid.y, tall)};
  PaintAbout(cr, l.img, mid, {at.x - mid.x, at.y - mid.y}, rot,
             scale * (0.6 + 0.4 * std::fabs(flutter)), scale, l.fade);
}

// Defeat 5: face down on the floor, he turns into a whirl of banknotes that spirals up and away.
void WhirlsAwayAsNotes(const Leaving& l) {
  cairo_t* cr = l.cr;
  const Extent& e = l.e;
  Pt mid{(e.x0 + e.x1) / 2, (e.y0 + e.y1) / 2};
  double s = std::sqrt(1 - Span(l.u, 0, 7, Ease::kLinear));
  PaintAbout(cr, l.img, mid, {0, -4 * (1 - s)}, 0, s, s, 1);
  if (l.fade <= 0.05) return;
  // A funnel of notes, widening as it rises, each note let go a little after the one before.
  const int count = 10;
  for (int i = 0; i < count; ++i) {
    double out = std::clamp(l.u - i * 0.35, 0.0, 1.0);
    if (out <= 0) continue;
    double a = i * 2.4 + l.u * 0.85;
    double height = i * 1.6 + 3.2 * l.u;
    double r = (5 + height * 0.45) * out;
    Pt at = Inside(mid.x + std::cos(a) * r, mid.y - height + std::sin(a) * r * 0.35, 4);
    cairo_push_group(cr);
    Note(cr, at.x, at.y, 8, a * 180 / kPi + 90, std::sin(l.u * 0.9 + i));
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, l.fade * out);
  }
  double top = mid.y - 3.2 * l.u;
  if (l.u > 1 && l.u < 9)
    Swoosh(cr, mid.x, std::max(10.0, top), 9 + 1.5 * l.u, 4, l.u * 50, l.u * 50 + 160, 2.2, 1,
           0.7 * l.fade);
}

// Defeat 7: the gold statue cracks, then crumbles into chunks that fall and turn to gold dust.
void CrumblesToGoldDust(const Leaving& l) {
  cairo_t* cr = l.cr;
  const Extent& e = l.e;
  Gild(l.img, 1);
  // Cracks run over the metal from a point at his chest, drawn into the statue so that they fall
  // with its chunks.
  {
    cairo_t* c = cairo_create(l.img);
    cairo_set_operator(c, CAIRO_OPERATOR_ATOP);
    Pt from{(e.x0 + e.x1) / 2, e.y0 + (e.y1 - e.y0) * 0.4};
    SetSource(c, Hex(0x3a2604));
    cairo_set_line_width(c, 1.4);
    for (int i = 0; i < 7; ++i) {
      double a = i * 2 * kPi / 7 + 0.4;
      double len = (12 + 12 * Hash01(70, i)) * std::min(1.0, 0.6 + 0.4 * l.u);
      cairo_move_to(c, from.x, from.y);
      for (int j = 1; j <= 3; ++j) {
        double b = a + (Hash01(71, i * 4 + j) - 0.5) * 0.9;
        cairo_line_to(c, from.x + std::cos(b) * len * j / 3, from.y + std::sin(b) * len * j / 3);
      }
      cairo_stroke(c);
    }
    cairo_destroy(c);
    cairo_surface_flush(l.img);
  }
  if (l.u < 2) {
    PaintImage(cr, l.img);
    return;
  }
  // It crumbles from the head down, over a quarter of what stands a frame, into chunks: each chunk
  // of a grid breaks off when the crumbling reaches its row (a little sooner or later than its
  // neighbours), drops, drifts aside and is gone into the mound of gold dust on the floor. A
  // falling chunk is cut a pixel smaller than its cell with uneven corners, and everything moves
  // by whole pixels, so the pieces read apart while what still stands shows no seams.
  const int size = 6;
  const double kStands = 0.72;  // the share of the statue still standing a frame later
  const double floor = l.ground - 2, height = std::max(1.0, floor - e.y0), mid = (e.x0 + e.x1) / 2;
  const double mound = 1.5 + 4.5 * (1 - std::pow(kStands, std::max(0.0, l.u - 1.5)));
  cairo_push_group(cr);
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, 88, floor);
  cairo_clip(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  for (int y = int(e.y0); y < floor; y += size) {
    const double rest = std::max(0.01, (floor - y) / height);
    const double rowBreaks = 1.5 + std::log(rest) / std::log(kStands);
    for (int x = int(e.x0); x < e.x1; x += size) {
      const double t = l.u - (rowBreaks + 0.9 * (Hash01(x, y) - 0.5));
      cairo_save(cr);
      if (t < 0) {
        cairo_rectangle(cr, x, y, size, size);
        cairo_clip(cr);
        PaintImage(cr, l.img);
        cairo_restore(cr);
        continue;
      }
      // It lands on the mound, lies there a frame or two and is gone into it; it wears to dust as
      // it goes.
      const double onMound = floor - mound - size - y;
      double fall = std::round(1 + 4 * t + 3 * t * t);
      if (fall > onMound + 20) {
        cairo_restore(cr);
        continue;
      }
      fall = std::min(fall, std::round(onMound));
      const double away = x + size / 2.0 < mid ? -1 : 1;
      const double side = std::clamp(std::round((away * 0.8 + 2.4 * (Hash01(y, x) - 0.5)) * t),
                                     4.0 - x, 84.0 - size - x);  // inside the frame's margin
      auto corner = [&](int i) { return 1.2 * Hash01(x * 7 + i, y); };
      cairo_move_to(cr, x + side + corner(0), y + fall + corner(1));
      cairo_line_to(cr, x + side + size - 1 - corner(2), y + fall + corner(3));
      cairo_line_to(cr, x + side + size - 1 - corner(4), y + fall + size - 1 - corner(5));
      cairo_line_to(cr, x + side + corner(6), y + fall + size - 1 - corner(7));
      cairo_close_path(cr);
      cairo_clip(cr);
      cairo_set_source_surface(cr, l.img, side, fall);
      cairo_paint_with_alpha(cr, fall >= onMound ? 0.5 : std::max(0.15, 1 - 0.4 * t));
      cairo_restore(cr);
    }
  }
  cairo_restore(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, std::min(1.0, l.fade * 3));  // the last of it goes as Ruvo comes
  // The mound grows as the statue goes into it, then fades.
  double sunk = 1 - std::pow(kStands, std::max(0.0, l.u - 1.5));
  if (sunk > 0) {
    double cx = mid;
    double w = std::min({(e.x1 - e.x0) / 2 + 2 + 4 * sunk, kMoundHalfWidth, cx - 4, 84 - cx}),
           h = mound;
    cairo_save(cr);
    cairo_translate(cr, cx, floor);
    cairo_scale(cr, w, h);
    cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
    cairo_restore(cr);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, floor - h, 0, floor);
    // Whole until the leftovers take it over once Ruvo walks on.
    const double a = l.fade > 0 ? 1 : 0;
    cairo_pattern_add_color_stop_rgba(g, 0, kCoinLight.r, kCoinLight.g, kCoinLight.b, a);
    cairo_pattern_add_color_stop_rgba(g, 1, kCoinShade.r, kCoinShade.g, kCoinShade.b, a);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Dust puffing up where the columns go in.
    for (int i = 0; i < 8; ++i) {
      double x = e.x0 + (e.x1 - e.x0) * Hash01(72, i);
      double y = floor - h * 0.6 - 6 * Hash01(73, i + int(l.u) * 8);
      SetSource(cr, i % 2 ? kCoinLight : kCoinBase, 0.9 * l.fade);
      cairo_arc(cr, x, y, 1.1, 0, 2 * kPi);
      cairo_fill(cr);
    }
  }
  for (int i = 0; i < 3; ++i) {
    double life = l.u - 2 - i * 1.5;
    if (life > 0 && life < 5)
      Sparkle(cr, e.x0 + (e.x1 - e.x0) * (0.2 + 0.3 * i), l.ground - 4 - life * 2,
              2.5 * (1 - life / 5), 1, l.fade);
  }
}

// Defeat 8: the pile of coins he sank into spills and rolls apart.
void PileRollsApart(const Leaving& l, double pileX) {
  cairo_t* cr = l.cr;
  for (int i = 0; i < 14; ++i) {
    double a = i * 0.7;
    double r = 3 + 9 * Hash01(8, i);
    double x0 = pileX + std::cos(a) * r * 1.4;
    double y0 = l.ground - 3 - (i % 3) * 2.5 - std::sin(a) * r * 0.3;
    double dir = x0 < pileX ? -1 : 1;
    double go = Span(l.u, 0, 9, Ease::kOut) * (10 + 16 * Hash01(83, i));
    double hop = std::fabs(std::sin(l.u * 0.9 + i)) * 3 * (1 - Span(l.u, 0, 8));
    double x = std::clamp(x0 + dir * go, 6.0, 82.0);
    double y = std::clamp(y0 + (i % 3) * 2.5 * Span(l.u, 0, 3) - hop, 6.0, 84.0);
    Coin(cr, x, y, 2.5 * std::min(1.0, l.fade * 1.3), l.u * 45 + i * 40);
  }
}

// Defeat 9: shrunk to a mouse, he scurries off up the floor, away from Ruvo, raising dust.
void ScurriesOff(const Leaving& l, const Pose& p, const Look& look) {
  cairo_t* cr = l.cr;
  double run = l.u;
  Pose q = p;
  q.yaw = l.up ? 215 : 250;
  q.x -= 3.2 * run;
  q.y -= 1.6 * run;
  int step = int(run) % 2;
  q.foot[0] = {4.4, step ? 4.0 : 0.0, step ? 5.0 : -5.0};
  q.foot[1] = {-4.4, step ? 0.0 : 4.0, step ? -5.0 : 5.0};
  q.hand[0] = HandAt(0, 3, 15, step ? 2 : -2);
  q.hand[1] = HandAt(1, 3, 15, step ? -2 : 2);
  q.lean = 14;
  Look scared = look;
  scared.eyes = Eyes::kWide;
  KeepInFrame(q, scared, kBanker);  // measured while still opaque
  q.alpha = std::min(1.0, l.fade * 1.5);
  RenderFigure(cr, kBanker, q, scared);
  Pt h = FigureHead(kBanker, q);
  // Dust kicked up behind him and a streak of speed.
  cairo_push_group(cr);
  for (int i = 1; i <= 3; ++i) {
    double back = run - i * 1.2;
    if (back < 0) continue;
    Pt at = Inside(h.x + 3.2 * i * 1.2 + 4, h.y + 14 * q.scale / 0.4 + 1.6 * i, 3);
    Puff(cr, at.x, at.y, 2.2 + 0.4 * i, 0.3 + 0.2 * i, 90 + i + int(run));
  }
  for (int i = 0; i < 2; ++i) Streak(cr, h.x + 7, h.y + 2 + i * 5, h.x + 15, h.y + 4 + i * 5, 1);
  Pt drop = Inside(h.x - 3, h.y - 6, 2);
  if (int(run) % 4 < 2) Drop(cr, drop.x, drop.y, 1.6);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, l.fade);
}

// Defeat 10: he flashes white and explodes into a fountain of coins and banknotes.
void ExplodesIntoMoney(const Leaving& l) {
  cairo_t* cr = l.cr;
  const Extent& e = l.e;
  Pt mid{(e.x0 + e.x1) / 2, (e.y0 + e.y1) / 2};
  if (l.u == 0) {
    PaintImage(cr, l.img);
    cairo_push_group(cr);
    PaintImage(cr, l.img);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    SetSource(cr, kShirt, 0.8);
    cairo_paint(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
  } else if (l.u < 5) {
    // What is left of him shrinks into the burst, glowing, as the money flies out of it.
    cairo_push_group(cr);
    double s = 1 - 0.2 * l.u;
    PaintAbout(cr, l.img, mid, {0, 0}, 0, s, s, 1);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    SetSource(cr, kCoinLight, 0.3 + 0.1 * l.u);
    cairo_paint(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
  }
  if (l.u < 4) {
    Pt at = Inside(mid.x, mid.y, 15 - l.u * 3);
    PowStar(cr, at.x, at.y, 15 - l.u * 3, l.u * 30, 10);
  }
  CoinShower(cr, l.n, 9, l.u, l.fade, mid, l.ground);
  NoteShower(cr, l.n, 7, l.u, l.fade, mid, l.ground);
}

// Defeat 6: launched high up, he twinkles out like a star at the end of his arc, and a few coins
// rain down from there; `flown` counts frames since the launch.
void TwinklesOut(const Leaving& l, Pt launch, double flown) {
  cairo_t* cr = l.cr;
  FlightTrail(cr, launch, l.c, flown, std::clamp(1 - l.u / 6.0, 0.0, 1.0));
  double tw = l.u / 4.0;
  if (tw < 3) {
    double pulse = 1 + 0.2 * std::sin(l.u * 1.9);
    double r = 10 * pulse * std::sin(std::min(tw, 1.0) * kPi / 2) * (tw > 2 ? 3 - tw : 1);
    SetSource(cr, kCoinLight, 0.45 * (tw > 2 ? 3 - tw : 1));
    cairo_arc(cr, l.c.x, l.c.y, r * 0.6, 0, 2 * kPi);
    cairo_fill(cr);
    Sparkle(cr, l.c.x, l.c.y, r, 1);
  }
  if (l.u < 2) PowStar(cr, l.c.x, l.c.y, 9 - 3 * l.u, l.u * 25, 8);  // the flash as he goes
  for (int i = 0; i < 4; ++i) {
    double t = l.u - 6 - i * 3;
    if (t <= 0) continue;
    double y = std::min(l.c.y + t * t * 0.35, l.ground - 3 + i * 2.0);
    Coin(cr, l.c.x - 10 + i * 7, y, 2.3 * l.fade, l.u * 40 + i * 60);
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
  // Ground point of the banker and a point in the middle of his body, for the effects.
  View v = FrameView(kBanker);
  Pose atFin = BankerPoseAt(k, t, fin, nullptr);
  Pt body = FigureHead(kBanker, atFin);
  body.y += 14 * atFin.sy;
  double ground = v.oy + atFin.y + 1;
  // Defeat 6 twinkles out high up and to the side away from Ruvo, at the end of a dotted arc.
  Pt launch{kFrameCx + atFin.x, ground - 30};
  if (k.n == 6) body = {k.up ? 20.0 : 22.0, 17.0};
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
    // Facing right the blow's star is drawn on him, at his front where it lands.
    if (!k.up && IsBlow(k.n, f)) {
      const BlowMark b = BlowAt(k.n, f);
      int row = std::clamp(int(h.y + b.below), 0, 87);
      int front = Fronts(p, look, kBanker, false)[row];
      Pt at = Inside(front >= 0 ? front + 1 : h.x + 5, h.y + b.below, b.r);
      PowStar(cr, at.x, at.y, b.r, f * 17, 7);
    }
    bool dizzy = look.eyes == Eyes::kDizzy && f > s.blows[0] + 1;
    if (dizzy && k.n != 6 && k.n != 9) {
      // A ring clear above his head: on the hair, seen from behind, they would read as eyes.
      const double k = p.sy * p.scale;
      DizzyStars(cr, std::clamp(h.x, 16.0, 72.0), std::max(h.y - 19 * k, 8.0), 9, f * 0.12);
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
  // From the finale on: each defeat's own way of leaving, faded out by the time Ruvo walks on
  // over the place (and by the last frame).
  double u = f - fin;
  int left = total - 1 - f;
  int shown = (k.up ? kKillUp[k.n] : kKillLeft[k.n]) + 3 - f;
  double fade =
      std::min(std::clamp((left + 1) / 7.0, 0.0, 1.0), std::clamp((shown + 1) / 7.0, 0.0, 1.0));
  cairo_surface_t* img = FigureImage(p, look);
  Extent e = Measure(img);
  if (e.x1 <= e.x0) e = {body.x - 4, body.y - 4, body.x + 4, body.y + 4, 0, body.y};
  Leaving l{cr, img, e, body, ground, u, fade, k.n, k.up};
  switch (k.n) {
    case 1:
      SinksThroughTheFloor(l);
      break;
    case 2:
      TurnsIntoACoin(l);
      break;
    case 3:
      DrillsIntoTheFloor(l, p, look);
      break;
    case 4:
      FluttersAway(l);
      break;
    case 5:
      WhirlsAwayAsNotes(l);
      break;
    case 6:
      TwinklesOut(l, launch, u + fin - 18);
      break;
    case 7:
      CrumblesToGoldDust(l);
      break;
    case 8:
      PileRollsApart(l, kFrameCx + p.x);
      break;
    case 9:
      ScurriesOff(l, p, look);
      break;
    default:
      ExplodesIntoMoney(l);
      break;
  }
  cairo_surface_destroy(img);
  // What is left after he has gone settles and fades with the frames that are left.
  if (shown < 0 && left >= 0)
    Leftovers(cr, k.n, body, ground, u, -shown, std::clamp((left + 1) / 7.0, 0.0, 1.0));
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
