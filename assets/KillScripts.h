// The table of Ruvo's kills and the bankers' defeats: their frame counts, action numbers and
// catalogue families, the script of blows and finale, and the sounds on their frames. Read by the
// art generator (which poses both figures of a pair on these frames and draws the frames the
// catalogue registers), the catalogue manifest, the sound generator and the game (its animation
// table, strikes and sounds). A kill and its defeat start together and land every blow on the
// same frame number, so one row serves both; moving a blow here moves its picture and its sound.
//
// Frames count from 1, as the game shows them: frame f is the picture of tick f of the action.
#pragma once

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <string_view>

#include "assets/ActionFrames.h"
#include "assets/SoundLevels.h"
#include "assets/SoundList.h"

namespace kills {

// A sound of a defeat's ending, on the frame `after` frames past its finale, at a gain of 0..1.
struct EndingSound {
  int after = 0;
  SoundId sound = SoundId::kCount;  // kCount: none (ends the list)
  float gain = 1;
};

// Frames of Ruvo's side of a kill: the frames the game plays, and the frames drawn and registered
// in the catalogue (some kills are drawn longer than they play).
struct RuvoFrames {
  int played;
  int drawn;
};

using S = SoundId;

// One kill and its defeat: the frame counts of the four animations, the script both follow, and
// the sounds on its frames. The sounds are placed relative to the script, so they follow it: the
// swing some frames before the first blow (it rises into the contact, so one swing sound keeps one
// lead in every pair), one sound per blow (a combo takes turns between variants), and the banker's
// sounds after the last blow or at the finale.
struct Kill {
  RuvoFrames up, left;  // Ruvo facing up (the banker facing down), or facing left
  int defeatDown;       // the banker's defeat facing down, struck from below, drawn as played
  int defeatRight;      // and facing right, struck from his right
  int blows[8];         // the frames where blows land, rising (0 ends the list)
  int finale;           // the defeat's ending starts on this frame
  int windupLead;       // frames between the swing's start and the first blow
  SoundId windup;
  SoundId blowSounds[8];  // the sound of each blow, in order
  int reactionAfter = 0;  // the banker's reaction, frames after the last blow (0: none)
  SoundId reaction = S::kCount;
  EndingSound ending[4];  // the ending's sounds, on the frames of what it shows
};

// Kill n is row n - 1. A new kill is a row here, its drawing (assets/art/characters/Kills.cpp) and
// its sounds (assets/sound/); the action numbers, the catalogue's families and the game follow.
inline constexpr Kill kKills[] = {
    // 1 one-two and an uppercut: flat on his back, he sinks through a hole in the floor (a falling
    // slide, a far drop once he is gone), and the hole closes
    {.up = {35, 40},
     .left = {35, 40},
     .defeatDown = 40,
     .defeatRight = 40,
     .blows = {8, 12, 18},
     .finale = 31,
     .windupLead = 3,
     .windup = S::kSwing,
     .blowSounds = {S::kPunch, S::kPunch2, S::kUppercut},
     .reactionAfter = 5,
     .reaction = S::kFallThud,
     .ending = {{0, S::kFallHole}, {8, S::kPop, 0.5f}}},
    // 2 briefcase bonks: squashed flat, he rolls up into a big coin that hops, drops and rolls
    // away spilling small coins
    {.up = {47, 54},
     .left = {47, 54},
     .defeatDown = 54,
     .defeatRight = 54,
     .blows = {13, 21, 27},
     .finale = 37,
     .windupLead = 4,
     .windup = S::kSwingHeavy,
     .blowSounds = {S::kBonk, S::kBonk2, S::kBonkBig},
     .ending = {{4, S::kCoinHop}}},
    // 3 hop kicks: still spinning, he screws himself into the floor flinging banknotes
    {.up = {49, 59},
     .left = {49, 59},
     .defeatDown = 59,
     .defeatRight = 59,
     .blows = {13, 23},
     .finale = 41,
     .windupLead = 6,
     .windup = S::kSpin,
     .blowSounds = {S::kKick, S::kKickBig},
     .reactionAfter = 4,
     .reaction = S::kFallThud,
     .ending = {{2, S::kScrewDrill}, {3, S::kNotesBurst, 0.8f}}},
    // 4 cartoon mallet: pressed flat, he peels off the floor and flutters away like paper
    {.up = {37, 42},
     .left = {37, 42},
     .defeatDown = 42,
     .defeatRight = 42,
     .blows = {15},
     .finale = 28,
     .windupLead = 6,
     .windup = S::kMalletRaise,
     .blowSounds = {S::kMallet},
     .ending = {{1, S::kPeelFlutter}}},
    // 5 a flurry of slaps: spins, falls face down, shrinks into a rising funnel of banknotes
    {.up = {49, 59},
     .left = {49, 61},
     .defeatDown = 59,
     .defeatRight = 61,
     .blows = {8, 11, 14, 17, 20, 26},
     .finale = 42,
     .windupLead = 3,
     .windup = S::kSwing,
     .blowSounds = {S::kSlap, S::kSlap2, S::kSlap3, S::kSlap, S::kSlap2, S::kSlapBig},
     .reactionAfter = 6,
     .reaction = S::kFallThud,
     .ending = {{1, S::kNotesFunnel}}},
    // 6 shoulder charge: launched off, a twinkle in the sky and a little shower of coins
    {.up = {49, 49},
     .left = {49, 49},
     .defeatDown = 59,
     .defeatRight = 59,
     .blows = {13},
     .finale = 27,
     .windupLead = 5,
     .windup = S::kCharge,
     .blowSounds = {S::kChargeHit},
     .reactionAfter = 1,
     .reaction = S::kLaunch,
     .ending = {{0, S::kTwinkle}, {7, S::kCoinsLand}}},
    // 7 body blows and a poke: swells into a gold statue, which cracks and crumbles into gold
    // dust
    {.up = {40, 40},
     .left = {40, 40},
     .defeatDown = 66,
     .defeatRight = 66,
     .blows = {10, 14, 20},
     .finale = 36,
     .windupLead = 3,
     .windup = S::kSwing,
     .blowSounds = {S::kBodyBlow, S::kBodyBlow2, S::kPoke},
     .reactionAfter = 2,
     .reaction = S::kInflate,
     .ending = {{0, S::kGoldCrumble}}},
    // 8 piggy bank on the head: sinks into a pile of coins, which rolls apart
    {.up = {48, 48},
     .left = {52, 52},
     .defeatDown = 65,
     .defeatRight = 67,
     .blows = {17},
     .finale = 40,
     .windupLead = 6,
     .windup = S::kPiggyRaise,
     .blowSounds = {S::kPiggyShatter},
     .reactionAfter = 1,
     .reaction = S::kCoinRain,
     .ending = {{0, S::kCoinsScatter}}},
    // 9 newspaper swats: shrinks at each, then scurries off kicking up dust
    {.up = {41, 41},
     .left = {40, 40},
     .defeatDown = 64,
     .defeatRight = 69,
     .blows = {9, 15, 21},
     .finale = 36,
     .windupLead = 4,
     .windup = S::kPaperSwing,
     .blowSounds = {S::kSwat, S::kSwat2, S::kSwatBig},
     .ending = {{0, S::kScurry}}},
    // 10 flurry, uppercut, dunk: flashes, shrinks into a star and explodes into coins and notes
    {.up = {63, 63},
     .left = {70, 70},
     .defeatDown = 69,
     .defeatRight = 79,
     .blows = {8, 10, 12, 14, 16, 18, 24, 32},
     .finale = 42,
     .windupLead = 3,
     .windup = S::kSwing,
     .blowSounds = {S::kPunchLight, S::kPunchLight2, S::kPunchLight3, S::kPunchLight,
                    S::kPunchLight2, S::kPunchLight3, S::kUppercut, S::kDunk},
     .ending = {{0, S::kMoneyBurst}, {13, S::kCoinsLand}}},
};

// The number of kills; kill variants are numbered 1..kCount.
inline constexpr int kCount = int(std::size(kKills));
constexpr const Kill& KillOf(int n) { return kKills[n - 1]; }

// ---- Actions ----

// The four series of the animation table, in the order of their action numbers: Ruvo's kills
// facing up, then facing left, then the bankers' defeats facing right, then facing down; each
// series holds one action per kill.
enum Series { kRuvoUp, kRuvoLeft, kBankerRight, kBankerDown };
inline constexpr int kSeriesCount = 4;
// The first kill's action number; the actions before it are the stays, walks, turns, idles and
// grabs (assets/ActionFrames.h), and the defeats' series is the end of the table.
inline constexpr int kFirstAction = actions::kHeadGrabs.LastAction() + 1;
inline constexpr int kActionsEnd = kFirstAction + kSeriesCount * kCount;

// The series Ruvo plays when he strikes facing up (or else left), and the banker's defeat that
// goes with it: struck from below he falls facing down, struck from his right facing right.
constexpr Series RuvoSeries(bool aUp) { return aUp ? kRuvoUp : kRuvoLeft; }
constexpr Series BankerSeries(bool aUp) { return aUp ? kBankerDown : kBankerRight; }

constexpr int ActionOf(Series s, int n) { return kFirstAction + int(s) * kCount + n - 1; }
constexpr int FirstActionOf(Series s) { return ActionOf(s, 1); }
constexpr int LastActionOf(Series s) { return ActionOf(s, kCount); }
// The kill number (1..kCount) of a kill or defeat action.
constexpr int NumberOf(int action) { return (action - kFirstAction) % kCount + 1; }

constexpr int FramesPlayed(Series s, int n) {
  const Kill& k = KillOf(n);
  switch (s) {
    case kRuvoUp:
      return k.up.played;
    case kRuvoLeft:
      return k.left.played;
    case kBankerRight:
      return k.defeatRight;
    case kBankerDown:
      return k.defeatDown;
  }
  return 0;
}
// A series' frames played, by kill number (entry 0 unused).
constexpr std::array<int, kCount + 1> FramesPlayed(Series s) {
  std::array<int, kCount + 1> frames{};
  for (int n = 1; n <= kCount; ++n) frames[n] = FramesPlayed(s, n);
  return frames;
}
constexpr int FramesDrawn(Series s, int n) {
  return s == kRuvoUp     ? KillOf(n).up.drawn
         : s == kRuvoLeft ? KillOf(n).left.drawn
                          : FramesPlayed(s, n);
}

// The catalogue family of a series' pictures, "<n>" standing for the kill number.
inline constexpr std::string_view kFamilyPatterns[kSeriesCount] = {
    "ruvo_kill<n>_up_", "ruvo_kill<n>_left_", "banker_die<n>_right_", "banker_die<n>_down_"};
inline std::string FamilyOf(Series s, int n) {
  return actions::NumberedName(kFamilyPatterns[s], n);
}

// ---- The script ----

// The blows and the finale by kill number (entry 0 unused), as the art generator reads them.
struct Script {
  int blows[8];
  int finale;
};
inline constexpr auto kScripts = [] {
  std::array<Script, kCount + 1> scripts{};
  for (int n = 1; n <= kCount; ++n) {
    for (int i = 0; i < 8; ++i) scripts[n].blows[i] = KillOf(n).blows[i];
    scripts[n].finale = KillOf(n).finale;
  }
  return scripts;
}();

inline constexpr int BlowCount(int n) {
  int c = 0;
  while (c < 8 && KillOf(n).blows[c] != 0) ++c;
  return c;
}
inline constexpr int FirstBlow(int n) { return KillOf(n).blows[0]; }
inline constexpr int LastBlow(int n) { return KillOf(n).blows[BlowCount(n) - 1]; }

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

// A combo builds: each blow is heard kComboStepDb louder than the one before, and its last (the
// finisher) kFinisherJumpDb over the one before it and at least kFinisherOverFirstDb over the
// first.
inline constexpr double kComboStepDb = 1.0, kFinisherJumpDb = 1.5, kFinisherOverFirstDb = 3.2;
// A swing is heard this far under the first blow it leads into.
inline constexpr double kSwingUnderBlowDb = 6.2;

// 10^(db/20) for the few dB of the levels here, usable at compile time.
constexpr double GainOfDb(double db) {
  const double x = db * 0.11512925464970229;  // ln(10) / 20
  double term = 1, sum = 1;
  for (int k = 1; k < 30; ++k) sum += term *= x / k;
  return sum;
}

// How much louder blow i of kill n is heard than its first.
constexpr double BlowRiseDb(int n, int i) {
  const int last = BlowCount(n) - 1;
  if (i < last || last == 0) return kComboStepDb * i;
  return std::max(kComboStepDb * (i - 1) + kFinisherJumpDb, kFinisherOverFirstDb);
}
// The loudness blow i of kill n is heard at (LUFS, as its sound is mastered): the combo's ladder,
// set as loud as it goes with no blow over its sound's full gain.
constexpr double BlowHeard(int n, int i) {
  double base = 0;
  for (int k = 0; k < BlowCount(n); ++k) {
    const double top = sound_levels::TargetLoudness(KillOf(n).blowSounds[k]) - BlowRiseDb(n, k);
    if (k == 0 || top < base) base = top;
  }
  return base + BlowRiseDb(n, i);
}
constexpr float BlowGain(int n, int i) {
  return float(GainOfDb(BlowHeard(n, i) - sound_levels::TargetLoudness(KillOf(n).blowSounds[i])));
}
// The swing's gain: kSwingUnderBlowDb under the first blow, never over full.
constexpr float WindupGain(int n) {
  const double db =
      BlowHeard(n, 0) - kSwingUnderBlowDb - sound_levels::TargetLoudness(KillOf(n).windup);
  return float(GainOfDb(std::min(0.0, db)));
}

// Ruvo's side of kill n (1..10): the swing and the blows.
inline constexpr CueList KillCues(int n) {
  CueList l;
  const Kill& k = KillOf(n);
  l.Add(FirstBlow(n) - k.windupLead, k.windup, CueRole::kWindup, WindupGain(n));
  for (int i = 0; i < BlowCount(n); ++i) {
    l.Add(k.blows[i], k.blowSounds[i], CueRole::kBlow, BlowGain(n, i));
  }
  return l;
}

// The frames a swing sound leads its blow by (0: not a swing); the swing is made to peak there.
inline constexpr int WindupLead(SoundId windup) {
  for (const Kill& k : kKills) {
    if (k.windup == windup) return k.windupLead;
  }
  return 0;
}

// The banker's side of defeat n (1..10): his reaction and the sounds of his ending.
inline constexpr CueList DefeatCues(int n) {
  CueList l;
  const Kill& k = KillOf(n);
  if (k.reactionAfter > 0) l.Add(LastBlow(n) + k.reactionAfter, k.reaction, CueRole::kAfter);
  for (const EndingSound& e : k.ending) {
    if (e.sound != SoundId::kCount) l.Add(k.finale + e.after, e.sound, CueRole::kEnding, e.gain);
  }
  return l;
}

namespace check {
inline constexpr int kMaxFrames = 80;  // frames an action of the animation table can hold
constexpr bool Consistent() {
  for (int n = 1; n <= kCount; ++n) {
    const Kill& k = KillOf(n);
    if (BlowCount(n) == 0 || FirstBlow(n) - k.windupLead < 2) return false;
    for (int i = 0; i < BlowCount(n); ++i) {
      if (k.blowSounds[i] == SoundId::kCount) return false;  // a blow without a sound
      if (i > 0 && k.blows[i] <= k.blows[i - 1]) return false;
    }
    if (LastBlow(n) >= k.finale) return false;
    // The ending sounds in order, within the shorter of the defeat's two animations.
    if (k.ending[0].sound == SoundId::kCount) return false;
    for (int i = 1; i < int(std::size(k.ending)); ++i) {
      const EndingSound &e = k.ending[i], &before = k.ending[i - 1];
      if (e.sound != SoundId::kCount &&
          (before.sound == SoundId::kCount || e.after <= before.after))
        return false;
    }
    for (const EndingSound& e : k.ending) {
      if (k.finale + e.after > std::min(k.defeatDown, k.defeatRight)) return false;
    }
    if (WindupLead(k.windup) != k.windupLead) return false;
    if (k.up.drawn < k.up.played || k.left.drawn < k.left.played) return false;
    // The defeat outlasts the kill, so the banker is still falling when Ruvo walks on; and every
    // animation fits the animation table's 80 frames.
    if (k.defeatDown <= k.up.played || k.defeatRight <= k.left.played) return false;
    for (int frames : {k.up.drawn, k.left.drawn, k.defeatDown, k.defeatRight})
      if (frames > kMaxFrames) return false;
  }
  return true;
}
static_assert(Consistent(),
              "every blow has a sound, blows rise, the finale comes after them, an ending's "
              "sounds rise and fit in its defeat, a swing sound "
              "leads its blow by the same frames in every pair, no kill is drawn shorter than it "
              "plays, every defeat outlasts its kill, and none is longer than 80 frames");
}  // namespace check

}  // namespace kills
