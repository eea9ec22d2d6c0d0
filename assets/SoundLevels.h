// How loud each sound is heard: the gain the game plays it at and the loudness its group is
// mastered to (BS.1770, LUFS, of the sound played centred at that gain: an effect's momentary
// maximum, a tune's integrated loudness at the music's gain). The sound generator scales every
// sound to its target; the game plays it at its gain; the loudness figures on the sounds page and
// in the tests are read against the same table.
#pragma once

#include "assets/SoundList.h"

namespace sound_levels {

enum class Group : uint8_t { kStep, kSwing, kBlow, kEnding, kReaction, kInterface, kJingle, kTune };

inline constexpr Group GroupOf(SoundId id) {
  using S = SoundId;
  if (IsTune(id)) return Group::kTune;
  if (id <= S::kStepBanker6) return Group::kStep;
  if (id <= S::kPaperSwing) return Group::kSwing;
  if (id <= S::kDunk) return Group::kBlow;
  if (id <= S::kCoinsLand) return Group::kEnding;
  if (id <= S::kGasp) return Group::kReaction;
  if (id <= S::kMovesTick) return Group::kInterface;
  return Group::kJingle;
}

// The loudness of a group, heard in play.
inline constexpr double TargetOf(Group g) {
  // The jingles lead: a few LU over the loudest blows, and 6 LU or more over the music around them.
  constexpr double kTarget[] = {-30, -24, -18, -15.5, -17, -26, -13, -20};
  return kTarget[static_cast<int>(g)];
}

// The gain the game plays a sound at (bankers' steps: the nearest, fainter further away).
inline constexpr float InGameGain(SoundId id) {
  using S = SoundId;
  if (id >= S::kStepRuvo && id <= S::kStepRuvo6) return 0.45f;
  if (id >= S::kStepBanker && id <= S::kStepBanker6) return 0.35f;
  if (id == S::kYelp) return 0.6f;
  if (id == S::kGasp) return 0.5f;
  if (id == S::kMarkerClick) return 0.7f;
  return 1.0f;
}

// The highest sample peak (dBFS) a sound's file may reach, 0 for none but the true-peak limit:
// what is heard over and over (the footsteps, the marker's click) stays a soft sound under the
// mix, never a spike at its ceiling, and gives up loudness rather than go over.
inline constexpr double PeakCeiling(SoundId id) {
  using S = SoundId;
  if (id >= S::kStepRuvo && id <= S::kStepBanker6) return -4;
  if (id == S::kMarkerClick) return -13;
  return 0;
}

// The loudness a sound is mastered to, heard in play; a few stand apart from their group.
inline constexpr double TargetLoudness(SoundId id) {
  // The last moves' tick is heard over the tune for the last moves, and under the blows.
  if (id == SoundId::kMovesTick) return -20.5;
  // A multi-kill's fanfare sounds over the music ducked under it: a little under the jingles.
  if (id >= SoundId::kFanfare2 && id <= SoundId::kFanfare7) return -14;
  switch (id) {
    case SoundId::kLaunch:  // a long whistle: loud enough over its whole length already
      return -22;
    case SoundId::kMarkerClick:  // a click's answer: a soft tick, under the footsteps
      return -35;
    // A combo's finisher, and a kill's one big blow, lands harder than the blows before it; the
    // mallet hardest of all.
    case SoundId::kSlapBig:
    case SoundId::kKickBig:
    case SoundId::kBonkBig:
    case SoundId::kSwatBig:
    case SoundId::kUppercut:
    case SoundId::kDunk:
    case SoundId::kChargeHit:
    case SoundId::kPiggyShatter:
      return -16;
    case SoundId::kMallet:
      return -13.5;
    // The long wind-ups before a single big blow have room under it to be heard.
    case SoundId::kMalletRaise:
      return -20.5;
    case SoundId::kPiggyRaise:
    case SoundId::kCharge:
      return -22.5;
    case SoundId::kFallThud:     // a body landing has to be heard over the blow before it
    case SoundId::kPeelFlutter:  // paper fluttering away after the mallet
      return -14.5;
    default:
      return TargetOf(GroupOf(id));
  }
}

}  // namespace sound_levels
