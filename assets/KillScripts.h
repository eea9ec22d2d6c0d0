// The timing of Ruvo's ten kills and the bankers' ten defeats, shared by the art generator (which
// poses both figures of a pair on these frames), the sound generator and the game (which plays
// each sound on its frame). A kill and its defeat start together and land every blow on the same
// frame number, so one table serves both; moving a blow here moves its picture and its sound.
//
// Frames count from 1, as the game shows them: frame f is the picture of tick f of the action.
#pragma once

#include "assets/SoundList.h"

namespace kills {

// Blow landing frames of each variant (0 ends the list) and the frame where the defeat's finale
// (puff, burst, twinkle) happens.
struct Script {
  int blows[8];
  int finale;
};
inline constexpr Script kScripts[11] = {
    {{0}, 0},
    {{8, 12, 18, 0}, 31},                   // 1 one-two and an uppercut: flat on his back, smoke
    {{13, 21, 27, 0}, 37},                  // 2 briefcase bonks: squashed flat, pops into coins
    {{13, 23, 0}, 41},                      // 3 spinning kicks: spun away, bursts into banknotes
    {{15, 0}, 28},                          // 4 cartoon mallet: pressed into the floor, smoke
    {{8, 11, 14, 17, 20, 26, 0}, 42},       // 5 a flurry of slaps: spins, falls, banknotes
    {{13, 0}, 27},                          // 6 shoulder charge: launched off, a twinkle in the sky
    {{10, 14, 20, 0}, 36},                  // 7 body blows and a poke: inflates, floats, pops
    {{17, 0}, 40},                          // 8 piggy bank on the head: sinks into a pile of coins
    {{9, 15, 21, 0}, 36},                   // 9 newspaper swats: shrinks and runs, pop
    {{8, 10, 12, 14, 16, 18, 24, 32}, 42},  // 10 flurry, uppercut, dunk: explodes into money
};

// How a defeat's finale looks.
enum FinaleKind { kSmoke = 0, kCoins = 1, kBanknotes = 2, kTwinkle = 3, kCoinsAndNotes = 4 };
inline constexpr FinaleKind kFinaleKinds[11] = {kSmoke, kSmoke,     kCoins,        kBanknotes,
                                                kSmoke, kBanknotes, kTwinkle,      kCoinsAndNotes,
                                                kCoins, kSmoke,     kCoinsAndNotes};

inline constexpr int BlowCount(int n) {
  int c = 0;
  while (c < 8 && kScripts[n].blows[c] != 0) ++c;
  return c;
}
inline constexpr int FirstBlow(int n) { return kScripts[n].blows[0]; }
inline constexpr int LastBlow(int n) { return kScripts[n].blows[BlowCount(n) - 1]; }

// The walk cycle (8 frames) sets a foot down on these frames: the left foot's contact pose on
// frame 1, the right foot's half a cycle later.
inline constexpr int kWalkFootDown[2] = {1, 5};

// ---- Sounds on these frames ----

enum class CueRole : uint8_t { kWindup, kBlow, kAfter, kEnding };

// Characters show a new frame every 90 ms (every other game tick).
inline constexpr int kFrameMs = 90;

// A sound on a frame of an action, at a gain of 0..1.
struct Cue {
  int frame = 0;
  SoundId sound = SoundId::kCount;
  CueRole role = CueRole::kBlow;
  float gain = 1;
};

struct CueList {
  Cue cue[12];
  int count = 0;
  constexpr void Add(int frame, SoundId sound, CueRole role, float gain = 1) {
    cue[count++] = {frame, sound, role, gain};
  }
};

// The sound design of each pair. The frames are given relative to the script above, so they follow
// it: the swing some frames before the first blow (it rises into the contact, so one swing sound
// keeps one lead in every pair), one sound per blow (a combo takes turns between variants), and the
// banker's sounds after the last blow or at the finale.
struct PairSounds {
  int windupLead;  // frames between the swing's start and the first blow
  SoundId windup;
  SoundId blow[8];    // the sound of each blow of the script, in order
  int reactionAfter;  // the banker's reaction, frames after the last blow (0: none)
  SoundId reaction;
  SoundId ending;  // at the finale
};

using S = SoundId;
inline constexpr PairSounds kPairSounds[11] = {
    {0, S::kCount, {}, 0, S::kCount, S::kCount},
    {3, S::kSwing, {S::kPunch, S::kPunch2, S::kUppercut}, 5, S::kFallThud, S::kPuff},
    {4, S::kSwingHeavy, {S::kBonk, S::kBonk2, S::kBonkBig}, 0, S::kCount, S::kCoinBurst},
    {6, S::kSpin, {S::kKick, S::kKickBig}, 4, S::kFallThud, S::kNotesBurst},
    {6, S::kMalletRaise, {S::kMallet}, 0, S::kCount, S::kPuff},
    {3,
     S::kSwing,
     {S::kSlap, S::kSlap2, S::kSlap3, S::kSlap, S::kSlap2, S::kSlapBig},
     6,
     S::kFallThud,
     S::kNotesBurst},
    {5, S::kCharge, {S::kChargeHit}, 1, S::kLaunch, S::kTwinkle},
    {3, S::kSwing, {S::kBodyBlow, S::kBodyBlow2, S::kPoke}, 2, S::kInflate, S::kMoneyBurst},
    {6, S::kPiggyRaise, {S::kPiggyShatter}, 1, S::kCoinRain, S::kCoinBurst},
    {4, S::kPaperSwing, {S::kSwat, S::kSwat2, S::kSwatBig}, 4, S::kScurry, S::kPop},
    {3,
     S::kSwing,
     {S::kPunchLight, S::kPunchLight2, S::kPunchLight3, S::kPunchLight, S::kPunchLight2,
      S::kPunchLight3, S::kUppercut, S::kDunk},
     0,
     S::kCount,
     S::kMoneyBurst},
};

// Coins of a finale land on the floor this many frames after it (the twinkle's little shower
// comes sooner than a burst's coins, which fly up first).
inline constexpr int CoinsLandAfter(FinaleKind k) {
  return k == kTwinkle ? 7 : (k == kCoins || k == kCoinsAndNotes) ? 13 : 0;
}

// A combo builds: its first blow 0.9 dB under its last.
inline constexpr float kComboStartGain = 0.9f;
inline constexpr float BlowGain(int n, int i) {
  const int count = BlowCount(n);
  return count < 2 ? 1.0f : kComboStartGain + (1 - kComboStartGain) * float(i) / float(count - 1);
}

// Ruvo's side of kill n (1..10): the swing and the blows.
inline constexpr CueList KillCues(int n) {
  CueList l;
  const PairSounds& s = kPairSounds[n];
  l.Add(FirstBlow(n) - s.windupLead, s.windup, CueRole::kWindup);
  for (int i = 0; i < BlowCount(n); ++i) {
    l.Add(kScripts[n].blows[i], s.blow[i], CueRole::kBlow, BlowGain(n, i));
  }
  return l;
}

// The frames a swing sound leads its blow by (0: not a swing); the swing is made to peak there.
inline constexpr int WindupLead(SoundId windup) {
  for (int n = 1; n <= 10; ++n) {
    if (kPairSounds[n].windup == windup) return kPairSounds[n].windupLead;
  }
  return 0;
}

// The banker's side of defeat n (1..10): his reaction, the finale and the coins landing.
inline constexpr CueList DefeatCues(int n) {
  CueList l;
  const PairSounds& s = kPairSounds[n];
  if (s.reactionAfter > 0) l.Add(LastBlow(n) + s.reactionAfter, s.reaction, CueRole::kAfter);
  l.Add(kScripts[n].finale, s.ending, CueRole::kEnding);
  if (int after = CoinsLandAfter(kFinaleKinds[n]); after > 0) {
    l.Add(kScripts[n].finale + after, SoundId::kCoinsLand, CueRole::kEnding);
  }
  return l;
}

namespace check {
constexpr bool Consistent() {
  for (int n = 1; n <= 10; ++n) {
    if (BlowCount(n) == 0 || FirstBlow(n) - kPairSounds[n].windupLead < 2) return false;
    for (int i = 0; i < BlowCount(n); ++i) {
      if (kPairSounds[n].blow[i] == SoundId::kCount) return false;  // a blow without a sound
      if (i > 0 && kScripts[n].blows[i] <= kScripts[n].blows[i - 1]) return false;
    }
    if (LastBlow(n) >= kScripts[n].finale) return false;
    if (WindupLead(kPairSounds[n].windup) != kPairSounds[n].windupLead) return false;
  }
  return true;
}
static_assert(Consistent(),
              "every blow has a sound, blows rise, the finale comes after them, and a swing sound "
              "leads its blow by the same frames in every pair");
}  // namespace check

}  // namespace kills
