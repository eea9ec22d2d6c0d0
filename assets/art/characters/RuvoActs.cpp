// Ruvo's birth and idles. His kills are drawn with their deaths in Kills.cpp.
#include <cmath>
#include <cstdio>

#include "assets/ActionFrames.h"
#include "assets/art/characters/Families.h"
#include "assets/art/characters/Fx.h"

namespace rig {
namespace {

constexpr Who kRuvo = Who::kRuvo;

// Yaw 0 faces down the screen, towards the viewer. Every idle timeline starts from this pose, and
// so does the birth before its per-frame overrides.
Pose Stand() { return StandPose(kRuvo, 0); }

// Rising out of a teleport swirl, spinning through every facing, landing on the stay.
void DrawBorn(cairo_t* cr, int f) {
  // The swirl and the column of light sit on gx, the view's ground x. The sparkles are placed from
  // the same point, so all three effects stay centred under the figure.
  View v = FrameView(kRuvo);
  double gx = v.ox, gy = kGroundLine - 5.5;
  // The swirl grows, then fades once he has landed.
  static constexpr double kSwirlR[12] = {0, 7, 14, 19, 21, 21, 20, 18, 13, 7, 2, 0};
  static constexpr double kSwirlA[12] = {0, 0.7, 1, 1, 1, 1, 0.95, 0.85, 0.6, 0.35, 0.12, 0};
  // The tables are indexed by the frame number, which DrawRuvoActs clamps to 1..11, so entry 0 is
  // never read. The swirl's phase advances 0.23 per frame.
  Swirl(cr, gx, gy, kSwirlR[f], f * 0.23, kSwirlA[f]);
  if (f >= 2 && f <= 8) {
    // A column of light over the swirl.
    double a = f <= 6 ? 0.22 + 0.05 * f : 0.5 - 0.15 * (f - 6);
    double w = kSwirlR[f] * 0.75;
    // The gradient runs from fully transparent 70 px above gy to opacity a at gy, so the column
    // fades out upwards.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, gy - 70, 0, gy);
    cairo_pattern_add_color_stop_rgba(g, 0, palette::kTeleportLight.r, palette::kTeleportLight.g,
                                      palette::kTeleportLight.b, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, palette::kTeleportLight.r, palette::kTeleportLight.g,
                                      palette::kTeleportLight.b, a);
    cairo_new_path(cr);
    cairo_rectangle(cr, gx - w, gy - 70, 2 * w, 70);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // cairo_set_source keeps its own reference to the pattern, so it can be destroyed here once
    // the fill is done.
    cairo_pattern_destroy(g);
  }
  Pose p = Stand();
  Look look;
  // Frames 1-2: only the swirl. 3-7: he rises and spins in. 8: lands. 9-10: ta-da. 11: stay.
  static constexpr double kScale[12] = {0, 0, 0, 0.3, 0.55, 0.8, 0.95, 1, 1, 1, 1, 1};
  // Yaw falls from 900 (two and a half turns) to 0 over frames 3 to 8, so he unwinds through every
  // facing. Each facing is a real rotation of the skeleton.
  static constexpr double kYaw[12] = {0, 0, 0, 900, 620, 400, 200, 40, 0, 0, 0, 0};
  static constexpr double kLift[12] = {0, 0, 0, 8, 16, 20, 14, 4, 0, 0, 0, 0};
  // Solid soon, so that his face never shows washed out.
  static constexpr double kAlpha[12] = {0, 0, 0, 0.6, 0.9, 1, 1, 1, 1, 1, 1, 1};
  p.scale = kScale[f];
  p.yaw = kYaw[f];
  p.lift = kLift[f];
  p.alpha = kAlpha[f];
  p.scarfWave = f * 0.17;
  // Frames 4 to 7 are the spin: arms tucked, feet raised 2 with heels lifted 25, eyes shut. The
  // continuous eyesOpen and the discrete Eyes are set together so that both agree.
  if (f >= 4 && f <= 7) {
    for (int i = 0; i < 2; ++i) {
      p.hand[i] = HandAt(i, 9, -6, 1);
      p.foot[i].y = 2.0;
      p.heel[i] = 25;
    }
    p.eyesOpen = 0;
    look.eyes = Eyes::kClosed;
  }
  // These changes are absolute edits of the stand pose, not of the previous frame, because p is
  // rebuilt from Stand() on every call.
  if (f == 8) {  // landing squash
    p.hip = 21.5;
    p.sx = 1.06;
    p.sy = 0.93;
    for (int i = 0; i < 2; ++i) p.hand[i] = HandAt(i, 7, -11, 4);
    p.foot[0].x += 1.5;
    p.foot[1].x -= 1.5;
    p.lean = 10;
  }
  if (f == 9) {  // arms up: here I am
    for (int i = 0; i < 2; ++i) p.hand[i] = HandAt(i, 9, 14, 2);
    p.hip = 25.5;
    p.mouthOpen = 0.6;
    p.smile = 1;
    look.eyes = Eyes::kHappy;
  }
  if (f == 10) {
    for (int i = 0; i < 2; ++i) p.hand[i] = HandAt(i, 5, -10, 2);
    p.smile = 0.9;
    p.headPitch = 4;
  }
  // Frames 1 and 2 have scale 0, so no figure is drawn and only the swirl and the light show.
  if (p.scale > 0) RenderFigure(cr, kRuvo, p, look);
  // Sparkles round him while he arrives, kept off his face.
  if (f >= 2 && f <= 10) {
    // The head point comes from the same pose that was just rendered, so the keep-out circle
    // follows the head as it rises and shrinks.
    Pt head = FigureHead(kRuvo, p);
    double clear = 15 * p.scale;
    for (int i = 0; i < 6; ++i) {
      double a = i * 1.05 + f * 0.6;
      // The base radius, 8 plus 14 times Hash01(i, 7), stays fixed for each sparkle. From frame 8
      // on, the radius grows by 4 px per frame, for example +12 at frame 10, so the sparkles
      // spread as he lands. The height is rehashed every frame.
      double r = 8 + 14 * Hash01(i, 7) + (f > 7 ? (f - 7) * 4 : 0);
      double h = 10 + 50 * Hash01(i, f);
      // The phase wraps at 1 by fmod and advances 0.21 per frame. The sine of it sets the sparkle
      // size between 1.2 and 3.0 px.
      double life = std::sin(kPi * std::fmod(Hash01(i, 3) + f * 0.21, 1.0));
      double x = gx + std::cos(a) * r, y = gy - h * 0.7;
      double d = std::hypot(x - head.x, y - head.y);
      // A sparkle inside the circle of radius 15 * scale around the head is pushed out along its
      // own direction onto the circle. At scale 0.55 that radius is 8.25. A sparkle exactly on the
      // head centre goes to the circle's right edge.
      if (p.scale > 0 && d < clear) {
        double k = clear / std::max(d, 1e-6);
        x = d > 1e-6 ? head.x + (x - head.x) * k : head.x + clear;
        y = d > 1e-6 ? head.y + (y - head.y) * k : y;
      }
      Sparkle(cr, x, y, 1.2 + 1.8 * life, 1, f >= 9 ? 0.6 : 1);
    }
  }
}

Timeline Idle(int n) {
  // Within each case, a key lambda edits the pose carried over from the previous key. Fields it
  // leaves alone keep their values, and relative edits such as hip += 1.5 accumulate until a later
  // key undoes them. Each case ends with Back one or two frames after its last key.
  Timeline t(Stand());
  switch (n) {
    case 1:  // a nod, a blink and a wave of his hand up beside his head
      t.Key(2,
            [](Pose& p, Look& l) {
              p.headPitch = 10;
              p.eyesOpen = 0;
              l.eyes = Eyes::kClosed;
              p.hand[1] = HandAt(1, 6, 6, 2);
              p.elbowOut[1] = 1;
            })
          .Key(3,
               [](Pose& p, Look& l) {
                 p.headPitch = -4;
                 p.eyesOpen = 1;
                 l.eyes = Eyes::kHappy;
                 p.smile = 1;
                 p.hand[1] = HandAt(1, 10, 17, 2);
                 p.headRoll = 6;
               })
          .Key(4, [](Pose& p, Look&) { p.hand[1] = HandAt(1, 6, 18, 2); })
          .Key(5,
               [](Pose& p, Look& l) {
                 p.hand[1] = HandAt(1, 10, 16, 2);
                 p.headPitch = 2;
                 p.smile = 0.7;
                 l.eyes = Eyes::kOpen;
               })
          .Back(6);
      break;
    case 2:  // a big stretch
      t.Key(3,
            [](Pose& p, Look&) {
              for (int i = 0; i < 2; ++i) p.hand[i] = HandAt(i, 4, 2, 4);
              p.elbowOut[0] = p.elbowOut[1] = 1;
            })
          .Key(5,
               [](Pose& p, Look& l) {
                 // Arms up in a wide V, so that the head stays clear between them.
                 for (int i = 0; i < 2; ++i) p.hand[i] = HandAt(i, 11.5, 16.5, -3), p.heel[i] = 28;
                 // This raise is matched by the -= 1.5 at key 10, so the hip returns to the stand
                 // height.
                 p.hip += 1.5;
                 p.lean = -4;
                 p.headPitch = -12;
                 p.mouthOpen = 0.5;
                 l.eyes = Eyes::kClosed;
               })
          .Key(7,
               [](Pose& p, Look&) {
                 p.lean = -8;
                 p.roll = 6;
                 p.mouthOpen = 0.7;
               })
          .Key(8, [](Pose& p, Look&) { p.roll = -6; })
          .Key(10,
               [](Pose& p, Look& l) {
                 for (int i = 0; i < 2; ++i) p.hand[i] = HandAt(i, 13, 2, 0), p.heel[i] = 0;
                 p.hip -= 1.5;
                 p.lean = 0;
                 p.roll = 0;
                 p.headPitch = 0;
                 p.mouthOpen = 0;
                 p.smile = 0.9;
                 l.eyes = Eyes::kHappy;
               })
          .Key(12,
               [](Pose& p, Look& l) {
                 for (int i = 0; i < 2; ++i) p.hand[i] = HandAt(i, 4, -15, 0.5);
                 p.elbowOut[0] = p.elbowOut[1] = 0;
                 l.eyes = Eyes::kOpen;
               })
          .Back(13);
      break;
    case 3:  // shades his eyes with a hand and looks round the room, turning from the waist
      t.Key(3,
            [](Pose& p, Look&) {
              p.headYaw = 55;
              p.gazeX = 1;
              p.twist = 22;
              p.hand[1] = HandAt(1, -1, 23, 6);  // over his brow, clear of his eyes
            })
          .Key(5,
               [](Pose& p, Look&) {
                 p.headYaw = 60;
                 p.headPitch = 4;
                 p.brows = -0.3;
               })
          .Key(7,
               [](Pose& p, Look&) {
                 p.headYaw = -55;
                 p.gazeX = -1;
                 p.twist = -22;
                 p.headPitch = 0;
               })
          .Key(9,
               [](Pose& p, Look&) {
                 p.headYaw = -60;
                 p.brows = 0.4;
               })
          .Key(11,
               [](Pose& p, Look&) {
                 p.headYaw = 0;
                 p.gazeX = 0;
                 p.twist = 0;
                 p.headPitch = -8;
                 p.gazeY = 1;
                 p.hand[1] = HandAt(1, -3, 16, 6);
               })
          .Back(13);
      break;
    case 4:  // hands on hips, tapping a foot
      t.Key(3, [](Pose& p, Look&) {
        for (int i = 0; i < 2; ++i) p.hand[i] = HandAt(i, 0.5, -10.5, -0.5), p.elbowOut[i] = 1;
        p.roll = 3;
        p.headRoll = -6;
        p.brows = -0.4;
        p.smile = 0.2;
      });
      // Keys 4 to 11 alternate, with even frames up (heel -28, toe forward 1.5) and odd frames
      // down. That gives four taps, and linear easing keeps the beats evenly spaced.
      for (int k = 4; k <= 11; ++k) {
        bool up = k % 2 == 0;
        t.Key(
            k,
            [up](Pose& p, Look&) {
              p.heel[1] = up ? -28 : 0;
              p.foot[1].z = up ? 1.5 : 1.0;
              p.headRoll = up ? -7 : -5;
            },
            Ease::kLinear);
      }
      t.Key(12, [](Pose& p, Look&) {
         for (int i = 0; i < 2; ++i) p.hand[i] = HandAt(i, 3, -15, 0.5), p.elbowOut[i] = 0;
         p.roll = 0;
         p.headRoll = 0;
         p.heel[1] = 0;
         // The resting toe offset goes back to 0, the stand value, not to the 1.0 used between
         // taps.
         p.foot[1].z = 0;
       }).Back(13);
      break;
    case 5:  // a huge yawn
      t.Key(4,
            [](Pose& p, Look&) {
              for (int i = 0; i < 2; ++i) p.hand[i] = HandAt(i, 11, 6, 2);
              p.elbowOut[0] = p.elbowOut[1] = 0.8;
              p.headPitch = -10;
              p.mouthOpen = 0.35;
              p.eyesOpen = 0.5;
            })
          .Key(7,
               [](Pose& p, Look& l) {
                 p.mouthOpen = 1;
                 l.eyes = Eyes::kClosed;
                 p.lean = -6;
                 // This is undone by hip -= 0.8 at key 15.
                 p.hip += 0.8;
                 for (int i = 0; i < 2; ++i) p.hand[i] = HandAt(i, 12, 9, 0);
               })
          .Key(10,
               [](Pose& p, Look&) {
                 p.mouthOpen = 0.95;
                 p.roll = 3;
               })
          .Key(12,
               [](Pose& p, Look&) {
                 p.hand[1] = HandAt(1, -6, 11, 9);
                 p.elbowOut[1] = 0;
                 p.hand[0] = HandAt(0, 4, -15, 0.5);
                 p.elbowOut[0] = 0;
                 p.mouthOpen = 0.6;
                 p.lean = 0;
                 p.roll = 0;
               })
          .Key(15,
               [](Pose& p, Look& l) {
                 p.hand[1] = HandAt(1, 3, -15, 0.5);
                 p.mouthOpen = 0;
                 p.headPitch = 3;
                 l.eyes = Eyes::kOpen;
                 p.eyesOpen = 0.45;
                 p.smile = 0.3;
                 p.hip -= 0.8;
               })
          .Hold(16)
          .Back(18);
      break;
    case 6:  // punches his palm: ready for business
      t.Key(3, [](Pose& p, Look&) {
        p.hand[0] = HandAt(0, -6, -4, 8);
        p.hand[1] = HandAt(1, 2, -3, -2);
        p.twist = -12;
        p.brows = -0.5;
        p.smile = 0.8;
      });
      // The hits fall on frames 4 and 6, the same frames on which DrawIdle draws the smack.
      for (int k = 4; k <= 7; ++k) {
        bool hit = k % 2 == 0;
        t.Key(
            k,
            [hit](Pose& p, Look&) {
              p.hand[1] = hit ? HandAt(1, -4.5, -3.5, 9) : HandAt(1, 2, -2, -1);
              p.twist = hit ? 8 : -10;
            },
            hit ? Ease::kIn : Ease::kOut);
      }
      t.Key(9, [](Pose& p, Look&) {
         p.hand[0] = HandAt(0, 3, -15, 0.5);
         p.hand[1] = HandAt(1, 3, -15, 0.5);
         p.twist = 0;
         p.headRoll = 14;
       }).Back(11);
      break;
    case 7:  // shadow boxing
      t.Key(3, [](Pose& p, Look&) {
        for (int i = 0; i < 2; ++i) p.hand[i] = HandAt(i, -3, 1, 8);
        p.twist = 12;
        p.hip -= 1.5;
        p.foot[0].z = 3;
        p.foot[1].z = -3;
        p.brows = -0.6;
        p.smile = 0.6;
      });
      {
        struct Jab {
          int f, side;
          double reach;
        };
        // In kJabs, f is the frame and side is the punching hand, 0 or 1. A side of -1 is a recoil
        // frame that brings both fists back to guard with a small hop of 1.2.
        static constexpr Jab kJabs[] = {{5, 0, 1},  {6, -1, 0},  {8, 0, 1},    {9, -1, 0},
                                        {11, 1, 1}, {12, -1, 0}, {14, 1, 0.8}, {15, -1, 0}};
        for (const Jab& j : kJabs) {
          t.Key(
              j.f,
              [j](Pose& p, Look&) {
                for (int i = 0; i < 2; ++i) p.hand[i] = HandAt(i, -3, 1, 8);
                p.lift = 0;
                if (j.side >= 0) {
                  p.hand[j.side] =
                      j.f == 14 ? HandAt(j.side, -5, 12, 12) : HandAt(j.side, -6, 3, 19);
                  p.twist = j.side == 0 ? 18 : -10;
                } else {
                  p.twist = 12;
                  p.lift = 1.2;
                }
              },
              j.side >= 0 ? Ease::kOut : Ease::kInOut);
        }
      }
      t.Key(16, [](Pose& p, Look&) {
         for (int i = 0; i < 2; ++i) p.hand[i] = HandAt(i, 3, -15, 0.5);
         p.twist = 0;
         p.hip += 1.5;
         p.foot[0].z = 0;
         p.foot[1].z = 0;
         p.brows = 0;
         p.lift = 0;
       }).Back(18);
      break;
    case 8:  // waves at the player
    // Any idle number without its own case gets the wave.
    default:
      t.Key(3, [](Pose& p, Look& l) {
        p.hand[1] = HandAt(1, 7, 14, 4);
        p.smile = 1;
        p.mouthOpen = 0.3;
        l.eyes = Eyes::kHappy;
        p.headRoll = 6;
      });
      // Keys 4 to 8 swing the hand out (11) on even frames and in (3) on odd frames, linearly,
      // before it drops at key 10.
      for (int k = 4; k <= 8; ++k) {
        bool out = k % 2 == 0;
        t.Key(
            k, [out](Pose& p, Look&) { p.hand[1] = HandAt(1, out ? 11 : 3, 14, 4); },
            Ease::kLinear);
      }
      t.Key(10, [](Pose& p, Look& l) {
         p.hand[1] = HandAt(1, 3, -15, 0.5);
         p.mouthOpen = 0;
         p.headRoll = 0;
         l.eyes = Eyes::kOpen;
       }).Back(11);
      break;
  }
  return t;
}

void DrawIdle(cairo_t* cr, int n, int f, int count) {
  Timeline t = Idle(n);
  Look look;
  // At returns the interpolated continuous pose. The discrete Look comes through the pointer.
  Pose p = t.At(f, &look);
  Breathe(p, f, count);
  // The sine term is 0 on the first and last frames and peaks in the middle. The drift of 0.02 * f
  // is also dropped on those two frames, so the ends match. For count 13 and f = 7: 0.08 * sin(pi
  // / 2) + 0.14 = 0.22. max(1, count - 1) avoids a division by zero when count is 1.
  p.scarfWave = 0.08 * std::sin(kPi * (f - 1) / std::max(1, count - 1)) +
                (f == 1 || f == count ? 0 : 0.02 * f);
  RenderFigure(cr, kRuvo, p, look);
  if (n == 6 && (f == 4 || f == 6)) {  // the smack of fist on palm
    // Hand 0 is the palm that the right fist strikes, so the star sits just above and right of it.
    Pt h = FigureHand(kRuvo, p, 0);
    PowStar(cr, h.x + 2, h.y - 5, 4, f * 20, 6);
  }
}

}  // namespace

// The result reports whether the entry's family belongs to Ruvo's acts. False leaves the picture
// for other drawers.
bool DrawRuvoActs(const ArtEntry& e, cairo_t* cr) {
  const std::string& f = e.family;
  if (f == "ruvo_born_") {
    DrawBorn(cr, std::clamp(e.number, 1, 11));
    return true;
  }
  int n = 0;
  // sscanf counts only the %d conversion, so the result is 1 whenever a number follows
  // "ruvo_idle". The idle number is then clamped into the catalogue's range before the frame count
  // is looked up.
  if (std::sscanf(f.c_str(), "ruvo_idle%d_", &n) == 1) {
    n = std::clamp(n, 1, actions::kRuvoIdles.Count());
    DrawIdle(cr, n, e.number, actions::kRuvoIdles.Frames(n));
    return true;
  }
  return false;
}

}  // namespace rig
