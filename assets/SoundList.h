// The sound catalogue: every sound effect and tune the game plays, in archive order. The generator
// (assets/sound) synthesises one WAV file per entry under its name, the build packs them, and the
// game refers to them by these numbers.
#pragma once

#include <cstdint>
#include <string_view>

enum class SoundId : uint8_t {
  // Footsteps: six of each character's, taken in turn by a sequence of the sound module's own.
  kStepRuvo,
  kStepRuvo2,
  kStepRuvo3,
  kStepRuvo4,
  kStepRuvo5,
  kStepRuvo6,
  kStepBanker,
  kStepBanker2,
  kStepBanker3,
  kStepBanker4,
  kStepBanker5,
  kStepBanker6,
  // Swings before a blow.
  kSwing,
  kSwingHeavy,
  kSpin,
  kMalletRaise,
  kCharge,
  kPiggyRaise,
  kPaperSwing,
  // Blows; a combo takes turns between the variants of one blow.
  kPunch,
  kPunch2,
  kPunchLight,
  kPunchLight2,
  kPunchLight3,
  kUppercut,
  kBonk,
  kBonk2,
  kBonkBig,
  kKick,
  kKickBig,
  kMallet,
  kSlap,
  kSlap2,
  kSlap3,
  kSlapBig,
  kChargeHit,
  kBodyBlow,
  kBodyBlow2,
  kPoke,
  kPiggyShatter,
  kSwat,
  kSwat2,
  kSwatBig,
  kDunk,
  // What follows a blow.
  kLaunch,
  kCoinRain,
  kInflate,
  kScurry,
  kFallThud,
  // Endings of a defeat, as each is drawn.
  kFallHole,      // a falling slide down a hole, a soft landing far below
  kCoinHop,       // a big coin hopping up, dropping, rolling away spilling small coins
  kScrewDrill,    // screwed into the floor
  kNotesBurst,    // a sheaf of bank notes flung
  kPeelFlutter,   // peeled off the floor, fluttering away like paper
  kNotesFunnel,   // a rising whirl of bank notes
  kTwinkle,       // a star in the sky
  kGoldCrumble,   // a gold statue cracking and crumbling into a pour of gold dust
  kCoinsScatter,  // a pile of coins rolling apart
  kMoneyBurst,    // a flash shrinking into a star, exploding into coins and notes
  kPop,           // a hole closing
  kCoinsLand,     // coins dropping on the floor
  // Bankers' reactions.
  kYelp,
  kGasp,
  // Interface.
  kMarkerClick,
  kMovesTick,  // a wood block at ten moves left, played a semitone higher for every move fewer
  kFanfare2,
  kFanfare3,
  kFanfare4,
  kFanfare5,
  kFanfare6,
  kFanfare7,
  kJingleCleared,
  kJingleFailed,
  kStartSting,
  // Looping tunes: the floors' (in turn, floor by floor), the one for the last ten moves, the
  // titles'.
  kTuneFloor,
  kTuneFloor2,
  kTuneFloor3,
  kTuneTension,
  kTuneTitle,
  kCount
};

inline constexpr int kSoundCount = static_cast<int>(SoundId::kCount);
// Each character's footstep variants, kStepRuvo.. and kStepBanker.. in a row.
inline constexpr int kStepVariants = int(SoundId::kStepBanker) - int(SoundId::kStepRuvo);
static_assert(int(SoundId::kSwing) - int(SoundId::kStepBanker) == kStepVariants);

inline constexpr std::string_view kSoundNames[kSoundCount] = {
    "step_ruvo",     "step_ruvo_2",    "step_ruvo_3",   "step_ruvo_4",   "step_ruvo_5",
    "step_ruvo_6",   "step_banker",    "step_banker_2", "step_banker_3", "step_banker_4",
    "step_banker_5", "step_banker_6",  "swing",         "swing_heavy",   "spin",
    "mallet_raise",  "charge",         "piggy_raise",   "paper_swing",   "punch",
    "punch_2",       "punch_light",    "punch_light_2", "punch_light_3", "uppercut",
    "bonk",          "bonk_2",         "bonk_big",      "kick",          "kick_big",
    "mallet",        "slap",           "slap_2",        "slap_3",        "slap_big",
    "charge_hit",    "body_blow",      "body_blow_2",   "poke",          "piggy_shatter",
    "swat",          "swat_2",         "swat_big",      "dunk",          "launch",
    "coin_rain",     "inflate",        "scurry",        "fall_thud",     "fall_hole",
    "coin_hop",      "screw_drill",    "notes_burst",   "peel_flutter",  "notes_funnel",
    "twinkle",       "gold_crumble",   "coins_scatter", "money_burst",   "pop",
    "coins_land",    "yelp",           "gasp",          "marker_click",  "moves_tick",
    "fanfare_2",     "fanfare_3",      "fanfare_4",     "fanfare_5",     "fanfare_6",
    "fanfare_7",     "jingle_cleared", "jingle_failed", "start_sting",   "tune_floor",
    "tune_floor_2",  "tune_floor_3",   "tune_tension",  "tune_title",
};

inline constexpr std::string_view SoundName(SoundId id) {
  return kSoundNames[static_cast<int>(id)];
}
inline constexpr bool IsTune(SoundId id) {
  return id >= SoundId::kTuneFloor && id <= SoundId::kTuneTitle;
}
// A tune's tempo: samples (48 kHz) in a sixteenth note. Its bars are of sixteen, the first at its
// start; the game changes tunes on these beats.
inline constexpr int TuneStepFrames(SoundId id) {
  switch (id) {
    case SoundId::kTuneFloor:
      return 6400;  // 112.5 beats a minute
    case SoundId::kTuneFloor2:
      return 6000;  // 120
    case SoundId::kTuneFloor3:
      return 6900;  // 104.3
    case SoundId::kTuneTension:
      return 4800;  // 150
    case SoundId::kTuneTitle:
      return 5760;  // 125
    default:
      return 0;
  }
}
// Index of a name in the catalogue, or -1.
inline constexpr int FindSound(std::string_view name) {
  for (int i = 0; i < kSoundCount; ++i) {
    if (kSoundNames[i] == name) return i;
  }
  return -1;
}

namespace sound_list_check {
constexpr bool AllNamed() {
  for (std::string_view n : kSoundNames) {
    if (n.empty()) return false;
  }
  return kSoundNames[kSoundCount - 1] == "tune_title";
}
static_assert(AllNamed(), "every sound of SoundId has its name, in order");
}  // namespace sound_list_check
