// The bankers' idles and head grabs. Their deaths are drawn with Ruvo's kills in Kills.cpp.
#include <cmath>
#include <cstdio>

#include "assets/ActionFrames.h"
#include "assets/art/characters/Families.h"
#include "assets/art/characters/Fx.h"

namespace rig {
namespace {

// Character tag passed to every rig call in this file that takes one (StandPose, RestHand,
// FigureHand, FigureHead, RenderFigure), so all acts here are posed and drawn on the banker's
// body.
constexpr Who kBanker = Who::kBanker;
using L = Look;
using P = Pose;

// First key of every timeline built here. Each act ends with Back(N), which copies this key, so
// the figure finishes every act on the pose it started from.
Pose Stand() { return StandPose(kBanker, 0); }
// Resting target for hand 0 or 1. Keys near the end of an act use it to bring a hand home before
// Back(N) closes the act.
V3 Rest(int side) { return RestHand(kBanker, side); }
// Where a hand goes to take a thing out of hiding or put it back: the right hand into his breast
// pocket or his trouser pocket or behind his back, the left one inside his jacket.
const V3 kBreastPocket = HandAt(1, -10, -6, 5), kTrouserPocket = HandAt(1, -3, -16, 3.5),
         kBehindBack = HandAt(1, -5.5, -12, -7), kInsideJacket = HandAt(0, -9, -7, 4.5);

// Alternates between two edits on every frame from a to b.
void Wiggle(Timeline& t, int a, int b, const Timeline::Edit& even, const Timeline::Edit& odd,
            int every = 1) {
  // Each key starts from the previous one, so an edit only needs to set the fields that swing and
  // everything else carries over. Parity comes from the step index, not the frame: with a = 3, b =
  // 9 and every = 2, keys fall on 3, 5, 7, 9 with indexes 0, 1, 2, 3, giving even, odd, even, odd.
  // If b - a is not a multiple of every, the last key lands before b.
  for (int k = a; k <= b; k += every) t.Key(k, ((k - a) / every) % 2 == 0 ? even : odd);
}

// Builds the timeline for idle n. Timeline::At takes the look from the key at or before the frame,
// so eyes and props switch exactly on a key's frame instead of blending. That is why a hand
// reaches a pocket on one key and the prop shows on a separate key one frame later.
Timeline Idle(int n) {
  Timeline t(Stand());
  // Length of this idle in frames. Back(N) closes each case on it, and case 9 also places its last
  // keys relative to it.
  int N = actions::kBankerIdles.Frames(n);
  switch (n) {
    // The watch belongs to the look of key 5, so it shows only from frame 5 on. During frames 1 to
    // 4 the arm swings out empty.
    case 1:  // flings his arm out to look at his watch, holds it to his ear, shakes it, sighs
      t.Key(5,
            [](P& p, L& l) {
              p.hand[0] = HandAt(0, 15, 2, 5);
              p.elbowOut[0] = 1;
              p.headYaw = 35;
              p.headPitch = 6;
              p.gazeX = 1;
              p.roll = -3;
              l.prop[0] = Prop::kWatch;
            })
          .Key(10, [](P& p, L&) { p.brows = -0.4; })
          .Key(15,
               [](P& p, L&) {
                 p.hand[0] = HandAt(0, 3.5, 12.5, 1.5);
                 p.elbowOut[0] = 1;
                 p.headYaw = 10;
                 p.headRoll = 14;
                 p.gazeX = 0;
                 p.eyesOpen = 0.4;
                 p.brows = 0.3;
                 p.roll = 4;
               })
          .Hold(19);
      // Six keys on frames 21 to 26. Frames 21, 23 and 25 take the first hand target and 22, 24
      // and 26 the second. Because of the Hold at 19, the ear pose stays still from 15 to 19
      // before the shaking starts.
      Wiggle(
          t, 21, 26, [](P& p, L&) { p.hand[0] = HandAt(0, 14, 6, 4); },
          [](P& p, L&) { p.hand[0] = HandAt(0, 11, 9, 2); });
      t.Key(29,
            [](P& p, L& l) {
              p.hand[0] = Rest(0);
              p.elbowOut[0] = 0;
              l.prop[0] = Prop::kNone;
              p.headYaw = 0;
              p.headRoll = 0;
              p.roll = 0;
              p.headPitch = 12;
              // The hip drops by a relative amount here, and key 33 adds the same amount back.
              // This keeps the sigh from shifting the body before Back(N).
              p.hip -= 1.2;
              l.eyes = Eyes::kClosed;
              p.mouthOpen = 0.3;
              p.smile = -0.4;
            })
          .Key(33,
               [](P& p, L& l) {
                 p.headPitch = 0;
                 p.hip += 1.2;
                 p.mouthOpen = 0;
                 l.eyes = Eyes::kOpen;
                 p.eyesOpen = 1;
                 p.brows = 0;
               })
          .Back(N);
      break;
    case 2:  // tugs his tie, then smooths his hair back with both hands, elbows high
      // Only hand 1 goes to the tie. Hand 0 joins at key 6, when both hands go up to the hair.
      t.Key(3, [](P& p, L&) {
        p.hand[1] = HandAt(1, -7.5, 1.5, 6.5);
        p.elbowOut[1] = 1;
        p.headPitch = -10;
        p.headRoll = 6;
      });
      t.Key(6,
            [](P& p, L&) {
              // Both sides get the same offsets through their index i. elbowOut stays at 1 until
              // key 10 sets it back to 0, so the elbows stay high for the whole smoothing.
              for (int i = 0; i < 2; ++i) p.hand[i] = HandAt(i, 0, 16, -3), p.elbowOut[i] = 1;
              p.headPitch = -6;
              p.headRoll = 0;
              p.lean = -5;
              p.eyesOpen = 0.4;
              p.smile = 0.7;
            })
          .Key(8,
               [](P& p, L& l) {
                 for (int i = 0; i < 2; ++i) p.hand[i] = HandAt(i, 2, 13, -6);
                 l.eyes = Eyes::kHappy;
               })
          .Key(10,
               [](P& p, L&) {
                 for (int i = 0; i < 2; ++i) p.hand[i] = Rest(i), p.elbowOut[i] = 0;
                 p.lean = 0;
                 p.headPitch = 0;
                 p.eyesOpen = 1;
               })
          .Back(N);
      break;
    case 3:  // takes a wad of banknotes from inside his jacket, counts it, turning away and
             // peering over his shoulder, and tucks it away again
      t.Key(2, [](P& p, L&) { p.hand[0] = kInsideJacket; })
          .Key(3,
               [](P& p, L& l) {
                 // The notes join the look on frame 3, one frame after the hand reaches
                 // kInsideJacket at key 2.
                 l.prop[0] = Prop::kNotes;
                 p.propOpen = 0.2;
               })
          .Key(5, [](P& p, L& l) {
            p.hand[0] = HandAt(0, -6, -4, 8);
            p.hand[1] = HandAt(1, -5, -3, 9);
            p.headPitch = 18;
            p.gazeY = -1;
            p.propOpen = 0.2;
            l.prop[0] = Prop::kNotes;
          });
      // Key 9 turns him away. Keys 13 and 17 then swing twist and headYaw over to the other side,
      // each eased from the key before with the default in-out curve.
      t.Key(9, [](P& p, L&) {
        p.twist = -30;
        p.lean = 12;
        p.hip -= 1.5;
        p.headYaw = -62;
        p.headPitch = 4;
        p.gazeY = 0;
        p.gazeX = -1;
        p.brows = -0.5;
        p.smile = -0.1;
      });
      t.Key(13, [](P& p, L&) {
        p.headYaw = -18;
        p.twist = 25;
        p.gazeX = 1;
      });
      t.Key(17, [](P& p, L&) {
        p.headYaw = 60;
        p.twist = 30;
      });
      // Five counts, on k = 20, 22, 24, 26 and 28. Each k key snaps hand 1 with kOut, and the k +
      // 1 key (frames 21 to 29) draws it back. The lambda captures k by value, so each key keeps
      // its own count after the loop moves on.
      for (int k = 20; k <= 28; k += 2) {
        t.Key(
            k,
            [k](P& p, L&) {
              p.headYaw = 10;
              p.twist = 12;
              p.headPitch = 20;
              p.gazeX = 0;
              p.gazeY = -1;
              p.hand[1] = HandAt(1, -6.5, -1.5, 10);
              // Worked example: k = 24 gives (24 - 20) / 2 = 2 and propOpen 0.5. The wad opens one
              // step further on each count, from 0.3 up to 0.7.
              p.propOpen = 0.3 + 0.1 * ((k - 20) / 2);
              p.smile = 0.8;
            },
            Ease::kOut);
        t.Key(k + 1, [](P& p, L&) { p.hand[1] = HandAt(1, -4.5, -3.5, 9); });
      }
      // hip += 1.5 undoes the drop made at key 9. The notes stay visible until key 33, one frame
      // after the hand is back at kInsideJacket.
      t.Key(32,
            [](P& p, L& l) {
              p.hand[0] = kInsideJacket;
              p.hand[1] = Rest(1);
              p.twist = 0;
              p.lean = 0;
              p.hip += 1.5;
              p.headYaw = 0;
              p.headPitch = 0;
              p.gazeY = 0;
              p.brows = 0;
              l.eyes = Eyes::kHappy;
            })
          .Key(33, [](P&, L& l) { l.prop[0] = Prop::kNone; })
          .Key(35,
               [](P& p, L& l) {
                 p.hand[0] = Rest(0);
                 l.eyes = Eyes::kOpen;
               })
          .Back(N);
      break;
    case 4:  // looks round, shifty: hunched, rubbing his hands, he sidles and peers each way
      t.Key(4,
            [](P& p, L&) {
              p.headYaw = 50;
              p.twist = 20;
              p.gazeX = 1;
              p.brows = -0.5;
              p.hip -= 1.5;
              p.lean = 10;
              // p.x shifts the whole figure, -3 here and 3 at key 11, which makes him sidle from
              // side to side. Key 18 returns it to 0.
              p.x = -3;
              p.hand[0] = HandAt(0, -3, -4, 7);
              p.hand[1] = HandAt(1, -3, -6, 7);
            })
          .Key(8,
               [](P& p, L&) {
                 p.headYaw = 58;
                 p.twist = 26;
                 // Only the y of each hand changes on these keys, swapping which hand is higher. x
                 // and z keep the values from key 4.
                 p.hand[0].y = -6;
                 p.hand[1].y = -4;
               })
          .Key(11,
               [](P& p, L&) {
                 p.headYaw = -50;
                 p.twist = -20;
                 p.gazeX = -1;
                 p.x = 3;
                 p.hand[0].y = -4;
                 p.hand[1].y = -6;
               })
          .Key(15,
               [](P& p, L&) {
                 p.headYaw = -58;
                 p.twist = -26;
                 p.brows = -0.2;
                 p.hand[0].y = -6;
                 p.hand[1].y = -4;
               })
          .Key(18,
               [](P& p, L&) {
                 p.headYaw = 0;
                 p.twist = 0;
                 p.gazeX = 0;
                 p.brows = 0;
                 // Undoes the relative hip drop from key 4 before Back(N).
                 p.hip += 1.5;
                 p.lean = 0;
                 p.x = 0;
                 p.hand[0] = Rest(0);
                 p.hand[1] = Rest(1);
               })
          .Back(N);
      break;
    case 5:  // yawns and stretches
      t.Key(5,
            [](P& p, L&) {
              for (int i = 0; i < 2; ++i) p.hand[i] = HandAt(i, 11, 6, 1), p.elbowOut[i] = 0.8;
              p.headPitch = -12;
              p.mouthOpen = 0.4;
              p.eyesOpen = 0.5;
              p.lean = -4;
            })
          .Key(10,
               [](P& p, L& l) {
                 p.mouthOpen = 1;
                 l.eyes = Eyes::kClosed;
                 p.lean = -8;
                 // The hip rises at the height of the yawn, and key 20 takes the same 0.8 off
                 // again.
                 p.hip += 0.8;
               })
          .Key(16,
               [](P& p, L&) {
                 p.mouthOpen = 0.95;
                 p.roll = 4;
               })
          .Key(20,
               [](P& p, L&) {
                 for (int i = 0; i < 2; ++i) p.hand[i] = Rest(i), p.elbowOut[i] = 0;
                 p.mouthOpen = 0.1;
                 p.lean = 0;
                 p.roll = 0;
                 p.hip -= 0.8;
               })
          .Key(25,
               [](P& p, L& l) {
                 l.eyes = Eyes::kOpen;
                 p.eyesOpen = 0.5;
                 p.headPitch = 4;
                 p.mouthOpen = 0;
               })
          .Back(N);
      break;
    case 6:  // takes his glasses from his breast pocket, holds them up to the light at arm's
             // length, polishes them, tries them on
      t.Key(2, [](P& p, L&) { p.hand[1] = kBreastPocket; })
          .Key(3, [](P&, L& l) { l.prop[1] = Prop::kGlasses; })
          .Key(6,
               [](P& p, L& l) {
                 // While the glasses are held up, the look switches to kSquint. Hold(9) then keeps
                 // this exact pose from frame 6 to frame 9.
                 p.hand[1] = HandAt(1, 6, 16, 4);
                 p.elbowOut[1] = 0.7;
                 p.headPitch = -16;
                 p.headRoll = -6;
                 p.gazeY = 1;
                 p.roll = 5;
                 l.eyes = Eyes::kSquint;
               })
          .Hold(9)
          .Key(12, [](P& p, L& l) {
            p.hand[1] = HandAt(1, -6, -2, 9);
            p.hand[0] = HandAt(0, -6, -3, 9);
            p.elbowOut[1] = 0;
            // The hanky appears in hand 0 on this key, while hand 1 still holds the glasses in
            // prop slot 1.
            l.prop[0] = Prop::kHanky;
            p.headPitch = 16;
            p.headRoll = 0;
            p.gazeY = -1;
            p.roll = 0;
            l.eyes = Eyes::kOpen;
          });
      // Six keys on frames 13 to 18. propAngle flips between 30 and -30 while hand 0 moves between
      // two points, which rocks the hanky on every frame.
      Wiggle(
          t, 13, 18,
          [](P& p, L&) {
            p.hand[0] = HandAt(0, -7.5, -1.5, 10);
            p.propAngle = 30;
          },
          [](P& p, L&) {
            p.hand[0] = HandAt(0, -4.5, -3.5, 9);
            p.propAngle = -30;
          });
      t.Key(21,
            [](P& p, L& l) {
              p.hand[0] = Rest(0);
              l.prop[0] = Prop::kNone;
              p.propAngle = 0;
              p.hand[1] = HandAt(1, -7, 9, 9);
              p.headPitch = 0;
              p.gazeY = 0;
            })
          .Key(23,
               [](P& p, L& l) {
                 l.prop[1] = Prop::kNone;
                 // The glasses leave hand 1 and show as worn on the same key. Key 28 clears
                 // glassesOn again.
                 l.glassesOn = true;
                 p.hand[1] = HandAt(1, -6, 8, 7);
                 p.smile = 0.8;
               })
          .Key(26,
               [](P& p, L&) {
                 p.hand[1] = Rest(1);
                 p.brows = 0.4;
               })
          .Key(28,
               [](P& p, L& l) {
                 l.glassesOn = false;
                 p.hand[1] = HandAt(1, -7, 2, 6);
               })
          .Back(N);
      break;
    case 7:  // a phone call: out of his breast pocket, to his ear, back into the pocket
      t.Key(3,
            [](P& p, L&) {
              p.hand[1] = kBreastPocket;
              p.headPitch = 8;
            })
          .Key(4, [](P&, L& l) { l.prop[1] = Prop::kPhone; })
          .Key(6,
               [](P& p, L&) {
                 p.hand[1] = HandAt(1, -5, -3, 7);
                 p.headPitch = 12;
               })
          .Key(8, [](P& p, L&) {
            p.hand[1] = HandAt(1, 2.5, 13.5, 1.5);
            p.headRoll = -10;
            p.headPitch = 0;
          });
      // Steps of 3 from 9 give keys on 9, 12, ..., 39, which is beats 0 to 10. Frame 40 itself
      // never gets a key, because the next step would be 42.
      for (int k = 9; k <= 40; k += 3) {
        int beat = (k - 9) / 3;
        t.Key(k, [beat](P& p, L& l) {
          // Worked example for beat 5: mouthOpen 0.05, headPitch -2 (5 % 3 is 2), and 5 % 4 = 1 <
          // 2 puts hand 0 out with z argument 9 + 1 * 2 = 11.
          p.mouthOpen = beat % 2 == 0 ? 0.5 : 0.05;
          p.headPitch = beat % 3 == 0 ? 8 : -2;
          // beat % 2 * 2 reads as (beat % 2) * 2. Hand 0 is lifted on beats 0, 1, 4, 5, 8 and 9
          // and rests on the others.
          p.hand[0] = beat % 4 < 2 ? HandAt(0, -4, -6, 9 + beat % 2 * 2) : Rest(0);
          // Smile rises from beat 7 on, while the happy eyes come only on beats 9 and 10.
          p.smile = beat > 6 ? 0.9 : 0.1;
          l.eyes = beat > 8 ? Eyes::kHappy : Eyes::kOpen;
        });
      }
      // Closing moves start here. The phone stays in hand 1 until key 47, one frame after the hand
      // is back at kBreastPocket.
      t.Key(44,
            [](P& p, L& l) {
              p.hand[1] = HandAt(1, -5, -3, 7);
              p.headRoll = 0;
              p.mouthOpen = 0;
              l.eyes = Eyes::kOpen;
              p.hand[0] = Rest(0);
            })
          .Key(46,
               [](P& p, L&) {
                 p.hand[1] = kBreastPocket;
                 p.headPitch = 6;
               })
          .Key(47, [](P&, L& l) { l.prop[1] = Prop::kNone; })
          .Back(N);
      break;
    case 8:  // takes a folded newspaper from his breast pocket, reads it, is startled by the
             // news, reads on and folds it away again
      t.Key(3,
            [](P& p, L&) {
              p.hand[1] = kBreastPocket;
              p.headPitch = 4;
            })
          .Key(4, [](P&, L& l) { l.prop[1] = Prop::kRolled; })
          .Key(6,
               [](P& p, L&) {
                 p.hand[0] = HandAt(0, 0.5, 3, 10);
                 p.hand[1] = HandAt(1, 0.5, 3, 10);
                 p.headPitch = 10;
               })
          .Key(7,
               [](P& p, L& l) {
                 // The prop swaps from the rolled paper to the open newspaper on this key, while
                 // propOpen eases from 0.3 at key 7 to 1 at key 10.
                 l.prop[1] = Prop::kNewspaper;
                 p.propOpen = 0.3;
               })
          .Key(10, [](P& p, L&) { p.propOpen = 1; })
          .Key(15,
               [](P& p, L&) {
                 p.headYaw = -10;
                 p.gazeX = 0.6;
               })
          .Key(20,
               [](P& p, L&) {
                 p.headYaw = 14;
                 p.gazeX = -0.6;
                 p.hand[0].y = 1;
               })
          .Key(24,
               [](P& p, L&) {
                 p.propOpen = 0.4;
                 p.hand[0] = HandAt(0, -4, 3, 10);
               })
          .Key(27,
               [](P& p, L&) {
                 p.propOpen = 1;
                 p.hand[0] = HandAt(0, 0.5, 3, 10);
                 p.headYaw = -12;
                 p.gazeX = 0;
               })
          .Key(
              30,
              [](P& p, L& l) {  // the news: he lowers the paper, wide-eyed
                p.hand[0] = HandAt(0, 0.5, -3, 10);
                p.hand[1] = HandAt(1, 0.5, -3, 10);
                p.headPitch = -2;
                p.headYaw = 0;
                p.brows = 0.8;
                p.mouthOpen = 0.5;
                // kOut runs fast at first and slows into the pose. Halfway from key 27, eased u is
                // 1 - 0.5 * 0.5 = 0.75, so the paper is already three quarters of the way down.
                l.eyes = Eyes::kWide;
              },
              Ease::kOut)
          .Key(34, [](P& p, L&) { p.headRoll = 8; })
          .Key(37,
               [](P& p, L& l) {
                 p.hand[0] = HandAt(0, 0.5, 3, 10);
                 p.hand[1] = HandAt(1, 0.5, 3, 10);
                 p.headPitch = 10;
                 p.headRoll = 0;
                 p.brows = 0;
                 p.mouthOpen = 0;
                 l.eyes = Eyes::kOpen;
               })
          .Key(41,
               [](P& p, L&) {
                 p.headYaw = 10;
                 p.hand[1].y = 1;
               })
          .Key(45,
               [](P& p, L&) {
                 p.propOpen = 0.3;
                 p.headYaw = 0;
               })
          .Key(46,
               [](P& p, L& l) {
                 // propOpen closes to 0.3 at key 45. Then the prop swaps back to kRolled, and
                 // propOpen is set to 1 for it.
                 l.prop[1] = Prop::kRolled;
                 p.propOpen = 1;
               })
          .Key(48,
               [](P& p, L&) {
                 p.hand[0] = Rest(0);
                 p.hand[1] = kBreastPocket;
                 p.headPitch = 4;
               })
          .Key(49, [](P&, L& l) { l.prop[1] = Prop::kNone; })
          .Back(N);
      break;
    case 9:  // brings his coffee from behind his back, sips it with a hand on his hip, drains
             // the last drop with his head thrown back and hides the cup again
      t.Key(3, [](P& p, L&) { p.hand[1] = kBehindBack; })
          .Key(4, [](P&, L& l) { l.prop[1] = Prop::kCup; })
          .Key(7, [](P& p, L&) {
            p.hand[1] = HandAt(1, -4.5, -2, 8);
            p.hand[0] = HandAt(0, 2.5, -14, -2);
            p.elbowOut[0] = 1;
            p.roll = -3;
          });
      // Three sips starting at k = 10, 26 and 42, each on keys k, k + 4 and k + 8. Only the third
      // sip, flagged by last, tilts the head and cup far back.
      for (int sip = 0; sip < 3; ++sip) {
        int k = 10 + sip * 16;
        bool last = sip == 2;
        t.Key(k,
              [last](P& p, L& l) {
                // The cup at the corner of his mouth, beside his face rather than over it.
                p.hand[1] = last ? HandAt(1, -1.5, 13, 5) : HandAt(1, -2.5, 9, 8);
                // last changes only targets, not timing, so all three sips take eight frames.
                p.headPitch = last ? -14 : -8;
                p.lean = last ? -9 : 0;
                l.eyes = Eyes::kClosed;
                p.propAngle = last ? -60 : -20;
              })
            .Key(k + 4,
                 [last](P& p, L&) {
                   p.headPitch = last ? -18 : -12;
                   p.propAngle = last ? -85 : -40;
                 })
            .Key(k + 8, [](P& p, L& l) {
              p.hand[1] = HandAt(1, -4.5, -2, 8);
              p.headPitch = 4;
              p.lean = 0;
              l.eyes = Eyes::kHappy;
              p.propAngle = 0;
              p.smile = 0.9;
            });
      }
      // At expects keys in rising frame order, so these keys rely on N - 5 lying past frame 50,
      // the last sip's final key.
      t.Key(N - 5,
            [](P& p, L& l) {
              p.hand[1] = kBehindBack;
              p.hand[0] = Rest(0);
              p.elbowOut[0] = 0;
              p.roll = 0;
              l.eyes = Eyes::kOpen;
              p.headPitch = 0;
            })
          .Key(N - 4, [](P&, L& l) { l.prop[1] = Prop::kNone; })
          .Back(N);
      break;
    case 10:  // scratches his head
      t.Key(3, [](P& p, L&) {
        p.hand[1] = HandAt(1, -3, 20, 2);
        p.headRoll = -8;
        p.brows = 0.5;
        p.smile = -0.3;
      });
      // Seven keys on frames 4 to 10, with hand 1's x alternating 2, 4, 2, ... starting on frame
      // 4. y and z keep the values from key 3.
      Wiggle(
          t, 4, 10, [](P& p, L&) { p.hand[1].x = 2; }, [](P& p, L&) { p.hand[1].x = 4; });
      t.Key(12, [](P& p, L&) {
         p.hand[1] = Rest(1);
         p.headRoll = 0;
         p.brows = 0;
       }).Back(N);
      break;
    case 11:  // takes a calculator from inside his jacket, works out a sum on it held far off,
              // cheers at the result and puts it back
      t.Key(2, [](P& p, L&) { p.hand[0] = kInsideJacket; })
          .Key(3, [](P&, L& l) { l.prop[0] = Prop::kCalculator; })
          .Key(5, [](P& p, L& l) {
            p.hand[0] = HandAt(0, 9, -3, 10);
            p.hand[1] = HandAt(1, -10, -1, 11);
            p.headPitch = 12;
            p.headYaw = 18;
            p.gazeY = -1;
            p.gazeX = 1;
            p.roll = -6;
            l.eyes = Eyes::kSquint;
          });
      // Eight presses, on k = 6, 8, ..., 20, with i from 0 to 7. For i = 4: x = -10.5 - 1 * 0.8 =
      // -11.3 and y = -1.5 + 0 = -1.5. The i % 3 and i % 2 terms move the finger between presses.
      for (int k = 6; k <= 20; k += 2) {
        int i = (k - 6) / 2;
        t.Key(
            k, [i](P& p, L&) { p.hand[1] = HandAt(1, -10.5 - (i % 3) * 0.8, -1.5 + (i % 2), 12); },
            Ease::kOut);
        t.Key(k + 1, [](P& p, L&) {
          // Relative edit on the pose left by key k: for i = 4, y goes from -1.5 to -0.7 and z
          // pulls back to 10.5.
          p.hand[1].z = 10.5;
          p.hand[1].y += 0.8;
        });
      }
      t.Key(23,
            [](P& p, L& l) {
              p.headYaw = 0;
              p.roll = 0;
              p.gazeX = 0;
              l.eyes = Eyes::kWide;
              p.mouthOpen = 0.5;
              p.hip -= 2;
            })
          .Key(
              25,
              [](P& p, L& l) {
                for (int i = 0; i < 2; ++i) p.hand[i] = HandAt(i, 9, 14, 1), p.elbowOut[i] = 1;
                p.hip += 2;
                // The jump rises with kOut and lands with kIn on key 28. Halfway up, eased u is
                // 0.75, while halfway down it is only 0.25, so he slows near the top and speeds up
                // on the way down.
                p.lift = 4;
                p.heel[0] = p.heel[1] = 30;
                p.headPitch = -10;
                p.gazeY = 1;
                p.mouthOpen = 0.8;
                p.smile = 1;
                l.eyes = Eyes::kHappy;
              },
              Ease::kOut)
          .Key(
              28,
              [](P& p, L&) {
                p.lift = 0;
                p.heel[0] = p.heel[1] = 0;
                p.mouthOpen = 0.2;
              },
              Ease::kIn)
          .Key(31,
               [](P& p, L&) {
                 p.hand[0] = kInsideJacket;
                 p.hand[1] = Rest(1);
                 p.elbowOut[0] = p.elbowOut[1] = 0;
                 p.headPitch = 0;
                 p.gazeY = 0;
                 p.mouthOpen = 0;
               })
          .Key(32, [](P&, L& l) { l.prop[0] = Prop::kNone; })
          .Back(N);
      break;
    case 12:  // tugs his jacket straight, proudly
      t.Key(3,
            [](P& p, L&) {
              for (int i = 0; i < 2; ++i) p.hand[i] = HandAt(i, -5.5, -1, 6.5);
              p.headPitch = -4;
            })
          .Key(6,
               [](P& p, L& l) {
                 for (int i = 0; i < 2; ++i) p.hand[i] = HandAt(i, -5.5, -4, 6.5);
                 // The proud lean back peaks at -5 here, eases to -3 at key 9, and returns to 0 at
                 // key 13.
                 p.lean = -5;
                 p.headPitch = -12;
                 p.smile = 0.9;
                 l.eyes = Eyes::kHappy;
               })
          .Key(9, [](P& p, L&) { p.lean = -3; })
          .Key(13,
               [](P& p, L& l) {
                 for (int i = 0; i < 2; ++i) p.hand[i] = Rest(i);
                 p.lean = 0;
                 p.headPitch = 0;
                 l.eyes = Eyes::kOpen;
               })
          .Back(N);
      break;
    case 13:  // rocks on his heels, whistling, hands behind his back
      t.Key(4, [](P& p, L&) {
        for (int i = 0; i < 2; ++i) p.hand[i] = HandAt(i, -3, -11, -6);
        p.mouthOpen = 0.15;
        p.smile = 0;
        p.headPitch = -6;
      });
      // Seven keys on 6, 9, ..., 24. The even step indexes (frames 6, 12, 18 and 24) rock onto the
      // toes, with heel 30 and lean 6. Frames 9, 15 and 21 rock back, with heel -18 and lean -6.
      for (int k = 6; k <= 24; k += 3) {
        bool toes = ((k - 6) / 3) % 2 == 0;
        t.Key(k, [toes](P& p, L&) {
          for (int i = 0; i < 2; ++i) p.heel[i] = toes ? 30 : -18;
          p.lean = toes ? 6 : -6;
          p.headRoll = toes ? 8 : -8;
          p.roll = toes ? 3 : -3;
        });
      }
      t.Key(27, [](P& p, L&) {
         for (int i = 0; i < 2; ++i) p.hand[i] = Rest(i), p.heel[i] = 0;
         p.lean = 0;
         p.roll = 0;
         p.headRoll = 0;
         p.mouthOpen = 0;
         p.headPitch = 0;
       }).Back(N);
      break;
    case 14:  // pats his pockets, twists round to try his back pocket, finds a coin and bites it
      // With every = 2, keys fall on 3, 5, 7 and 9. The even edit sets the head, lean and brows on
      // frame 3, and they carry over the odd keys, which only swap the hands.
      Wiggle(
          t, 3, 9,
          [](P& p, L&) {
            p.hand[0] = HandAt(0, 3, -15, 3);
            p.hand[1] = HandAt(1, 3.5, -13, 1);
            p.headPitch = 18;
            p.lean = 8;
            p.brows = 0.4;
          },
          [](P& p, L&) {
            p.hand[0] = HandAt(0, 3.5, -13, 1);
            p.hand[1] = HandAt(1, 3, -15, 3);
          },
          2);
      t.Key(13,
            [](P& p, L& l) {
              p.twist = 32;
              p.lean = 6;
              p.headYaw = 58;
              p.headPitch = 22;
              // Twisted round with hand 1 reaching behind, at z argument -7. Hold(15) keeps this
              // searching pose still for two frames.
              p.hand[1] = HandAt(1, 1, -14, -7);
              p.elbowOut[1] = 0.6;
              p.hand[0] = Rest(0);
              l.eyes = Eyes::kWide;
            })
          .Hold(15)
          .Key(18,
               [](P& p, L& l) {
                 p.twist = 0;
                 p.lean = 0;
                 p.headYaw = 0;
                 p.headPitch = 4;
                 p.elbowOut[1] = 0;
                 p.hand[1] = HandAt(1, -5, 1, 9);
                 // The coin appears in hand 1 on frame 18, the same key on which he turns back and
                 // smiles.
                 l.prop[1] = Prop::kCoin;
                 l.eyes = Eyes::kHappy;
                 p.smile = 1;
               })
          .Key(22,
               [](P& p, L& l) {
                 p.hand[1] = HandAt(1, -6.5, 7, 8);
                 // propAngle 80 turns the coin up toward his mouth for the bite. Key 27 lays it
                 // flat again.
                 p.propAngle = 80;
                 p.mouthOpen = 0.5;
                 l.eyes = Eyes::kClosed;
               })
          .Key(24, [](P& p, L&) { p.mouthOpen = 0.1; })
          .Key(27,
               [](P& p, L& l) {
                 p.hand[1] = HandAt(1, -5, 1, 9);
                 p.propAngle = 0;
                 l.eyes = Eyes::kHappy;
               })
          .Key(31,
               [](P& p, L& l) {
                 p.hand[1] = HandAt(1, 0.5, -10, 2);
                 l.prop[1] = Prop::kNone;
                 l.eyes = Eyes::kOpen;
                 p.headPitch = 0;
                 p.smile = 0.1;
               })
          .Back(N);
      break;
    case 15:  // takes a coin out of his trouser pocket, flips it and catches it, and puts it back
      t.Key(2, [](P& p, L&) { p.hand[1] = kTrouserPocket; })
          .Key(3,
               [](P& p, L& l) {
                 l.prop[1] = Prop::kCoin;
                 p.propAngle = 70;
               })
          .Key(5, [](P& p, L&) { p.hand[1] = HandAt(1, -5, -3, 8); });
      // Two throws. For k = 8 the keys fall on 8, 9, 14, 20 and 23; for k = 24 they fall on 24,
      // 25, 30, 36 and 39. The first group ends before the second begins, so the keys stay in
      // rising order.
      for (int k : {8, 24}) {
        t.Key(k,
              [](P& p, L&) {
                p.hand[1] = HandAt(1, -5, -5, 8);
                p.lean = 2;
              })
            .Key(
                k + 1,
                [](P& p, L& l) {
                  p.hand[1] = HandAt(1, -5, 0, 8);
                  // While the coin is in the air, the hand's prop slot is empty, and DrawAct draws
                  // the flying coin itself.
                  l.prop[1] = Prop::kNone;
                  p.headPitch = -18;
                  p.gazeY = 1;
                },
                Ease::kOut)
            .Key(k + 6,
                 [](P& p, L&) {
                   p.headPitch = -24;
                   p.hand[1] = HandAt(1, -5, -3, 8);
                 })
            .Key(k + 12,
                 [](P& p, L& l) {
                   // The coin is back in the hand at k + 12, which is exactly when DrawAct's
                   // flight parameter reaches 1 and stops drawing it.
                   l.prop[1] = Prop::kCoin;
                   p.headPitch = 14;
                   p.gazeY = -1;
                   p.propAngle = 10;
                 })
            .Key(k + 15, [](P& p, L& l) {
              p.smile = 1;
              l.eyes = Eyes::kHappy;
              p.lean = 0;
            });
      }
      // The coin stays visible until key 43, one frame after the hand reaches kTrouserPocket.
      t.Key(42,
            [](P& p, L& l) {
              p.hand[1] = kTrouserPocket;
              l.eyes = Eyes::kOpen;
              p.headPitch = 0;
              p.gazeY = 0;
            })
          .Key(43, [](P&, L& l) { l.prop[1] = Prop::kNone; })
          .Back(N);
      break;
    case 16:  // a sneeze: ah... ah... choo!
      t.Key(5,
            [](P& p, L& l) {
              p.headPitch = -14;
              p.mouthOpen = 0.4;
              l.eyes = Eyes::kSquint;
              p.lean = -4;
              p.brows = 0.6;
            })
          .Key(9,
               [](P& p, L&) {
                 p.headPitch = -20;
                 p.mouthOpen = 0.6;
                 p.lean = -7;
                 p.hand[1] = HandAt(1, -5, 4, 7);
               })
          .Key(
              11,
              [](P& p, L& l) {
                // The choo key uses kOut, so the head snaps forward early in frames 9 to 11.
                // DrawAct adds the puff from frame 11 to 15.
                p.headPitch = 18;
                p.lean = 10;
                p.mouthOpen = 0.9;
                l.eyes = Eyes::kClosed;
                p.hand[1] = HandAt(1, -7, 9, 10);
              },
              Ease::kOut)
          .Key(14,
               [](P& p, L&) {
                 p.headPitch = 8;
                 p.lean = 4;
                 p.mouthOpen = 0.1;
               })
          .Key(19,
               [](P& p, L& l) {
                 p.hand[1] = Rest(1);
                 p.headPitch = 0;
                 p.lean = 0;
                 l.eyes = Eyes::kOpen;
                 p.brows = 0;
                 p.smile = -0.2;
               })
          .Back(N);
      break;
    case 17:  // takes out his pen and notebook, ponders with the pen at his chin, weight on one
              // leg, then jots the idea down and puts both away
      t.Key(2,
            [](P& p, L&) {
              p.hand[1] = kBreastPocket;
              p.hand[0] = kInsideJacket;
            })
          .Key(3,
               [](P&, L& l) {
                 l.prop[1] = Prop::kPen;
                 l.prop[0] = Prop::kNotebook;
               })
          .Key(6,
               [](P& p, L&) {
                 p.hand[1] = HandAt(1, -8.5, 4, 9);
                 p.hand[0] = HandAt(0, 4.5, -16, 1.5);
                 p.propAngle = 40;
                 p.headRoll = 12;
                 p.headYaw = -14;
                 p.gazeY = 1;
                 p.gazeX = -1;
                 p.roll = 6;
                 // A relative shift of the resting foot. Key 16 restores the foot with RestFoot(1)
                 // rather than by adding the 1.5 back.
                 p.foot[1].x -= 1.5;
                 p.foot[1].y = 0.6;
                 p.heel[1] = 25;
                 p.brows = 0.3;
                 p.smile = -0.1;
               })
          .Hold(9)
          .Key(11, [](P& p, L&) { p.hand[1] = HandAt(1, -8, 5, 10); })
          .Key(13, [](P& p, L&) { p.hand[1] = HandAt(1, -8.5, 4, 9); })
          .Key(16, [](P& p, L& l) {
            p.hand[0] = HandAt(0, 6, 0, 10);
            p.elbowOut[0] = 0.5;
            p.hand[1] = HandAt(1, -12, 0.5, 11);
            p.headRoll = -4;
            p.headYaw = 20;
            p.headPitch = 12;
            p.gazeY = -1;
            p.gazeX = 1;
            p.roll = -3;
            p.foot[1] = RestFoot(1);
            p.heel[1] = 0;
            l.eyes = Eyes::kHappy;
            p.smile = 0.8;
          });
      // Five jots on k = 18 to 26, with linear ease. For i = 2: x = -11 + 2 * 1.2 = -8.6 and y =
      // 0.5 - 0 = 0.5.
      for (int k = 18; k <= 26; k += 2) {
        int i = (k - 18) / 2;
        t.Key(
            k,
            [i](P& p, L&) { p.hand[1] = HandAt(1, -11 + (i % 3) * 1.2, 0.5 - (i % 2) * 0.8, 11); },
            Ease::kLinear);
      }
      t.Key(30,
            [](P& p, L& l) {
              p.hand[0] = kInsideJacket;
              p.hand[1] = kBreastPocket;
              p.elbowOut[0] = 0;
              p.headPitch = 0;
              p.headYaw = 0;
              p.headRoll = 0;
              p.roll = 0;
              // Both props go away on key 31, one frame after both hands are back at their
              // pockets.
              p.gazeX = p.gazeY = 0;
              l.eyes = Eyes::kOpen;
              p.smile = 0.1;
            })
          .Key(31, [](P&, L& l) { l.prop[0] = l.prop[1] = Prop::kNone; })
          .Back(N);
      break;
    case 18:  // pulls the handkerchief from his breast pocket, wipes his brow and tucks it back
    // Idle 18 and any other n take this case.
    default:
      t.Key(2, [](P& p, L&) { p.hand[1] = kBreastPocket; })
          .Key(3, [](P&, L& l) { l.prop[1] = Prop::kHanky; })
          .Key(6, [](P& p, L&) {
            p.hand[1] = HandAt(1, -4, 18, 6);
            p.headPitch = -6;
            p.brows = 0.5;
          });
      // Ten keys on frames 7 to 16 sweep hand 1 between x = -1 and x = -6. propAngle tilts the
      // hanky at ±40 with each stroke.
      Wiggle(
          t, 7, 16,
          [](P& p, L&) {
            p.hand[1].x = -1;
            p.propAngle = 40;
          },
          [](P& p, L&) {
            p.hand[1].x = -6;
            p.propAngle = -40;
          });
      t.Key(19,
            [](P& p, L& l) {
              p.smile = 0.8;
              l.eyes = Eyes::kClosed;
              p.mouthOpen = 0.2;
            })
          .Key(23,
               [](P& p, L& l) {
                 p.hand[1] = kBreastPocket;
                 l.eyes = Eyes::kOpen;
                 p.headPitch = 0;
                 p.mouthOpen = 0;
               })
          .Key(24, [](P&, L& l) { l.prop[1] = Prop::kNone; })
          .Back(N);
      break;
  }
  return t;
}

// Panic: he grabs his head.
Timeline Grab(int n) {
  // Builds head-grab act n, with length N taken from its own table. Every case ends on Back(N),
  // and the sweat value set here drives the drops DrawAct paints.
  Timeline t(Stand());
  int N = actions::kHeadGrabs.Frames(n);
  // Edit for key 3 of grab 1: both hands to the head, wide eyes, and sweat 1.
  auto grab = [](P& p, L& l) {
    for (int i = 0; i < 2; ++i) p.hand[i] = HandAt(i, 4.6, 13.5, -0.5), p.elbowOut[i] = 1;
    l.eyes = Eyes::kWide;
    p.mouthOpen = 0.8;
    p.brows = 0.8;
    p.sweat = 1;
  };
  switch (n) {
    case 1:  // doubles over, tearing at his hair
      t.Key(3, grab, Ease::kOut).Key(5, [](P& p, L& l) {
        for (int i = 0; i < 2; ++i) p.hand[i] = HandAt(i, 3, 17, 1);
        p.lean = 16;
        p.headPitch = 14;
        p.hip -= 2;
        l.eyes = Eyes::kClosed;
        p.mouthOpen = 1;
      });
      // Only two keys, on 6 and 7: one roll to each side.
      Wiggle(
          t, 6, 7,
          [](P& p, L&) {
            p.headRoll = 10;
            p.roll = 4;
          },
          [](P& p, L&) {
            p.headRoll = -10;
            p.roll = -4;
          });
      t.Key(9, [](P& p, L& l) {
         for (int i = 0; i < 2; ++i) p.hand[i] = Rest(i), p.elbowOut[i] = 0;
         p.headRoll = 0;
         p.roll = 0;
         p.lean = 0;
         p.headPitch = 0;
         // Undoes key 5's relative hip drop of 2 before Back(N).
         p.hip += 2;
         p.mouthOpen = 0.2;
         l.eyes = Eyes::kOpen;
       }).Back(N);
      break;
    case 2:  // hands to the cheeks, a jump of fright
      t.Key(
           3,
           [](P& p, L& l) {
             for (int i = 0; i < 2; ++i) p.hand[i] = HandAt(i, 1.8, 9.5, 4.5);
             l.eyes = Eyes::kWide;
             p.mouthOpen = 1;
             p.brows = 1;
             p.sweat = 1;
             // The jump of fright goes up with kOut by key 3 and comes down with kIn by key 5. Key
             // 5 also dips the hip to take the landing, and key 7 restores it.
             p.lift = 5;
             for (int i = 0; i < 2; ++i) p.foot[i].y = 1, p.heel[i] = 30;
           },
           Ease::kOut)
          .Key(
              5,
              [](P& p, L&) {
                p.lift = 0;
                for (int i = 0; i < 2; ++i) p.foot[i].y = 0, p.heel[i] = 0;
                p.hip -= 1.5;
              },
              Ease::kIn)
          .Key(7, [](P& p, L&) {
            p.hip += 1.5;
            // The stretch set here is cancelled by the even Wiggle edit on frame 8. The odd keys
            // carry sy = 1 forward.
            p.sy = 1.03;
          });
      Wiggle(
          t, 8, 11,
          [](P& p, L&) {
            p.x = -0.8;
            p.sy = 1;
          },
          [](P& p, L&) { p.x = 0.8; });
      t.Key(13, [](P& p, L& l) {
         for (int i = 0; i < 2; ++i) p.hand[i] = Rest(i);
         p.x = 0;
         p.mouthOpen = 0.3;
         l.eyes = Eyes::kOpen;
         p.sweat = 0.5;
       }).Back(N);
      break;
    case 3:  // cowers, knees bent, hands over his eyes, and shivers
    default:
      t.Key(
          3,
          [](P& p, L& l) {
            for (int i = 0; i < 2; ++i) p.hand[i] = HandAt(i, -0.5, 15, 7), p.elbowOut[i] = 0.6;
            p.hip -= 6;
            p.yaw += 35;  // half turned away
            // Feet spread forward and back for the crouch. Key 13 sets both z values back to 0.
            for (int i = 0; i < 2; ++i) p.foot[i].z = i == 0 ? 2 : -2;
            p.lean = 10;
            p.headPitch = 10;
            l.eyes = Eyes::kClosed;
            p.mouthOpen = 0.5;
            p.sweat = 1;
          },
          Ease::kOut);
      // Six keys on frames 5 to 10, shivering between x = -1 and x = 1.
      Wiggle(
          t, 5, 10, [](P& p, L&) { p.x = -1; }, [](P& p, L&) { p.x = 1; });
      t.Key(11,
            [](P& p, L& l) {
              p.x = 0;
              for (int i = 0; i < 2; ++i) p.hand[i] = HandAt(i, 2, 11, 6);
              l.eyes = Eyes::kWide;
              p.gazeX = 1;
            })
          .Key(13,
               [](P& p, L& l) {
                 for (int i = 0; i < 2; ++i) p.hand[i] = Rest(i), p.elbowOut[i] = 0;
                 p.hip += 6;
                 // Undoes the relative turn and, above, the hip drop from key 3, so the figure
                 // faces and stands as before Back(N).
                 p.yaw -= 35;
                 for (int i = 0; i < 2; ++i) p.foot[i].z = 0;
                 p.lean = 0;
                 p.headPitch = 0;
                 p.gazeX = 0;
                 l.eyes = Eyes::kOpen;
                 p.mouthOpen = 0.3;
               })
          .Back(N);
      break;
  }
  return t;
}

// Draws one frame f of an act. count is the act's length, passed on to Breathe. grab turns on
// sweat drops, and idle selects the extra effects for idles 9, 15 and 16.
void DrawAct(cairo_t* cr, const Timeline& t, int f, int count, bool grab, int idle) {
  Look look;
  // Pose and look for frame f, with the look taken from the key at or before f.
  Pose p = t.At(f, &look);
  Breathe(p, f, count);
  // The coin of the coin flip flies on its own.
  RenderFigure(cr, kBanker, p, look);
  // Only idle 15 throws a coin, and the two flights start at the same k values as the keys in its
  // loop.
  if (idle == 15) {
    for (int k : {8, 24}) {
      // u runs from 0 at the throw key k + 1 to 1 at k + 12. Only frames strictly between them
      // draw the coin: for k = 8 that is frames 10 to 19.
      double u = (f - (k + 1)) / 11.0;
      if (u > 0 && u < 1) {
        // Uses hand 1 of the pose at the throw key, so every frame of a flight starts from the
        // same point, whatever the hand does later.
        Pt h = FigureHand(kBanker, t.At(k + 1), 1);
        // 34 * 4 * u * (1 - u) peaks at 34 when u = 0.5. For k = 8 and f = 14, u = 5 / 11 ≈ 0.455
        // and the offset is about 33.7, so y ≈ h.y - 37.7.
        double y = h.y - 4 - 34 * 4 * u * (1 - u);
        Coin(cr, h.x, y, 2.4, f * 70);
      }
    }
  }
  // Steam needs idle 9, the cup in prop slot 1, and hand 1 with a positive z.
  if (idle == 9 && look.prop[1] == Prop::kCup && p.hand[1].z > 0) {
    // No steam while the cup is at his face: it would veil his features.
    Pt h = FigureHand(kBanker, p, 1);
    // Steam is drawn only while the hand point lies more than 20 units past the head point in y.
    if (h.y > FigureHead(kBanker, p).y + 20) Steam(cr, h.x, h.y - 6, f * 0.18);
  }
  // Five frames, 11 to 15, starting on the choo key of idle 16.
  if (idle == 16 && f >= 11 && f <= 15) {
    Pt h = FigureHead(kBanker, p);
    // At f = 11 the call gets h.y + 10, 3 and 0. At f = 15 it gets h.y + 16, 9.4 and about 0.89.
    // The last argument stays 16.
    Puff(cr, h.x, h.y + 10 + (f - 11) * 1.5, 3 + (f - 11) * 1.6, (f - 11) / 4.5, 16);
  }
  // sweat is blended by Lerp like any pose field, so the drops fade with it and stop once it falls
  // to 0.05 or below.
  if (grab && p.sweat > 0.05) {
    Pt h = FigureHead(kBanker, p);
    for (int i = 0; i < 3; ++i) {
      // Base angles for i = 0, 1, 2 are -2.4, -1.65 and -0.9 radians, each wobbling by up to 0.1
      // with sin(f + i).
      double a = -2.4 + i * 0.75 + 0.1 * std::sin(f + i);
      // The radius cycles through 15, 17 and 19 as f + i steps. The 0.8 factor on y flattens the
      // ring of drops around the head point.
      double r = 15 + 2 * ((f + i) % 3);
      // The drop size scales with sweat: 1.4 at sweat 1, and 0.7 at the 0.5 that grab 2 sets on
      // key 13.
      Drop(cr, h.x + std::cos(a) * r, h.y + std::sin(a) * r * 0.8 + ((f + i) % 3), 1.4 * p.sweat);
    }
  }
}

}  // namespace

// Draws an art entry if its family names a banker idle or head grab, and returns whether it did.
bool DrawBankerActs(const ArtEntry& e, cairo_t* cr) {
  const std::string& f = e.family;
  int n = 0;
  // sscanf returns 1 when an integer follows the literal prefix. Nothing after the number changes
  // that count, since no conversion follows the final underscore.
  if (std::sscanf(f.c_str(), "banker_idle%d_", &n) == 1) {
    // Out-of-range numbers are pulled into 1..Count: 0 becomes 1, and anything above Count becomes
    // the last idle.
    n = std::clamp(n, 1, actions::kBankerIdles.Count());
    // e.number is the frame fed to Timeline::At. Idle n goes to DrawAct as well, so it can add the
    // coin, steam or puff.
    DrawAct(cr, Idle(n), e.number, actions::kBankerIdles.Frames(n), false, n);
    return true;
  }
  if (std::sscanf(f.c_str(), "banker_grabs_head%d_", &n) == 1) {
    n = std::clamp(n, 1, actions::kHeadGrabs.Count());
    // Grabs pass grab = true and idle 0, so of the extra effects only the sweat drops can appear.
    DrawAct(cr, Grab(n), e.number, actions::kHeadGrabs.Frames(n), true, 0);
    return true;
  }
  // Neither family pattern matched, so nothing was drawn.
  return false;
}

}  // namespace rig
