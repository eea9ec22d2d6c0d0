#include "game/Marvolek_Sound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/KillScripts.h"
#include "assets/SoundLevels.h"
#include "audio/Mixer.h"
#include "audio/SoundArchive.h"
#include "audio/Vorbis.h"
#include "game/Marvolek_State.h"
#include "images/Marvolek_Action.h"
#include "platform/Platform.h"

namespace {

constexpr int kWhoCount = clBankerMax + 1;
constexpr int kBankerStepsHeard = 320;  // the distance within which bankers react to Ruvo
constexpr int kFrameHalf = 44;          // half a character's 88-pixel frame
// A banker's steps come softer the further he is from Ruvo: 2.5 dB a cell, 8 dB at the edge.
constexpr float kBankerStepsDbPerCell = 2.5f;
// A banker grabbing his head yelps 4.4 dB under his cry's own level: a start, not a payoff.
constexpr float kGrabYelpGain = 0.6f;

uint32_t gSoundFrames[kSoundCount];  // each sound's length, known once loaded
int32_t gHeardAction[kWhoCount];
int gHeardTact[kWhoCount];
uint64_t gPostedAt[kSoundCount];      // NowMs + 1 of the last post, 0 for never
int gLastStep[kWhoCount];             // the step variant each character took last
int gLastTick = -1;                   // the moves left at the last tick, -1 for none this floor
uint64_t gTickAtMs = 0;               // when that count was reached
int gWaitingKnock = 0;                // the next knock for waiting on it, 1.., none over the last
SoundId gLastBlow = SoundId::kCount;  // the variant the last blow took

// How far ahead of its moment a knock for waiting is posted: more than a game tick, so it never
// misses its line, and far less than a line, so one knock waits at a time.
constexpr float kMovesTickPostAheadMs = 100;
constexpr float kFanfareLateMs = 450;  // how long a fanfare waits after the kill that earns it

// The variety of footsteps and blows comes from a sequence of this module's own (xorshift32),
// never from the game's random generator, so a game plays the same with or without sound; it
// starts again with every floor, so a replay sounds the same every time.
constexpr uint32_t kVarietySeed = 0x2545F491u;
uint32_t gVariety = kVarietySeed;
uint32_t NextVariety() {
  gVariety ^= gVariety << 13;
  gVariety ^= gVariety >> 17;
  gVariety ^= gVariety << 5;
  return gVariety;
}
// A number in -1..1 from the sequence.
float VarietyBipolar() { return float(int(NextVariety() % 2001) - 1000) / 1000.0f; }

// How late a footstep and a blow may start: enough to take them off the grid of the frames.
constexpr float kStepLateMs = 20, kBlowLateMs = 25;

// How one play of a sound differs from its recording: pitch (playback rate), level and moment.
struct Variation {
  float rate = 1, gain = 1, delayMs = 0;
};
// Pitch within `semitones` either way, level within `db` either way, a start up to `lateMs` late.
Variation Vary(float semitones, float db, float lateMs) {
  Variation v;
  v.rate = std::exp2(semitones * VarietyBipolar() / 12.0f);
  v.gain = std::pow(10.0f, db * VarietyBipolar() / 20.0f);
  v.delayMs = lateMs * 0.5f * (1.0f + VarietyBipolar());
  return v;
}

// Which sounds keep their voice when all are busy: the pay-offs first, footsteps last.
int PriorityOf(SoundId id) {
  // Every step variant, and the marker's click: heard often, they never duck the music.
  if (id >= SoundId::kStepRuvo && id <= SoundId::kStepBanker6) return 1;
  if (id == SoundId::kMarkerClick) return 1;
  switch (id) {
    case SoundId::kMovesTick:
      return audio::Mixer::kFeedbackPriority;
    case SoundId::kFanfare2:
    case SoundId::kFanfare3:
    case SoundId::kFanfare4:
    case SoundId::kFanfare5:
    case SoundId::kFanfare6:
    case SoundId::kFanfare7:
    case SoundId::kJingleCleared:
    case SoundId::kJingleFailed:
    case SoundId::kStartSting:
      return audio::Mixer::kJinglePriority;
    default:
      return audio::Mixer::kKillPriority;  // kills, defeats and the bankers' cries
  }
}

// Starts a sound heard from pixel column aX (-1: the middle), varied as asked.
void Emit(SoundId aSound, int aX, float aGain, const Variation& aVary = {}) {
  // Heard from where it happens: a little to the side, never hard left or right.
  float pan = 0;
  if (aX >= 0 && gScreenWidth > 0) pan = 0.7f * (2.0f * float(aX) / float(gScreenWidth) - 1.0f);
  platform::PlaySound(int(aSound), aGain * aVary.gain, pan, PriorityOf(aSound), aVary.rate,
                      aVary.delayMs);
}

// The same, but a sound posted twice at one moment plays once; false for the second.
bool Post(SoundId aSound, int aX, float aGain, const Variation& aVary = {}) {
  const uint64_t now = platform::NowMs() + 1;
  if (gPostedAt[int(aSound)] == now) return false;
  gPostedAt[int(aSound)] = now;
  Emit(aSound, aX, aGain, aVary);
  return true;
}

// A footstep: one of the character's variants (never the one before), each with its own pitch,
// texture and moment, and played every time a little higher or lower (1.2 semitones either
// way), louder or softer (2 dB) and later (up to 20 ms): no two steps of a walk alike, and no
// two of them on a grid.
void PlayStep(int aWho, SoundId aFirst, int aX, float aGain) {
  const int variant =
      (gLastStep[aWho] + 1 + int(NextVariety() % (kStepVariants - 1))) % kStepVariants;
  gLastStep[aWho] = variant;
  Post(SoundId(int(aFirst) + variant), aX, aGain, Vary(1.2f, 2.0f, kStepLateMs));
}

// The blows a combo may take turns between: a family of variants of one blow, in the sound list's
// order. The big finishers stand alone.
struct BlowFamily {
  SoundId first;
  int count;
};
constexpr BlowFamily kBlowFamilies[] = {
    {SoundId::kPunch, 2}, {SoundId::kPunchLight, 3}, {SoundId::kBonk, 2},
    {SoundId::kSlap, 3},  {SoundId::kSwat, 2},       {SoundId::kBodyBlow, 2},
};

const BlowFamily* FamilyOfBlow(SoundId aSound) {
  for (const BlowFamily& f : kBlowFamilies) {
    if (int(aSound) >= int(f.first) && int(aSound) < int(f.first) + f.count) return &f;
  }
  return nullptr;
}

// How much higher each blow of a family comes than the one of it before.
constexpr float kComboStepSemitones = 0.45f;

// The sounds of a kill's or a defeat's frame. A combo builds: each blow is louder than the one
// before (the kill table's gains), comes 0.45 semitone higher for every blow of its family before
// it (0.7 for a blow of no family played again). Each blow is a little different from the one
// before: within a quarter of a semitone and 0.2 dB either way (less than a step of the combo), and
// up to 25 ms late, so a flurry is not a machine; a blow of a family takes any of its variants but
// the one just heard, so no two combos run alike. The reactions vary by half a semitone, 0.75 dB
// and 3 ms, the endings by their level and moment only. A second banker falling in the same kill
// gets his own defeat: each sound again, a semitone and a half lower, a little softer and 70-110 ms
// later.
void PlayCues(const kills::CueList& aCues, int aTact, int aX) {
  for (int i = 0; i < aCues.count; ++i) {
    const kills::Cue& cue = aCues.cue[i];
    if (cue.frame != aTact) continue;
    const bool blow = cue.role == kills::CueRole::kBlow;
    // A swing is made to peak on its blow's frame, and an ending's sounds fall on the frames of
    // what it shows: both are played at their recorded pitch, so they still do.
    Variation vary = blow                                  ? Vary(0.25f, 0.2f, kBlowLateMs)
                     : cue.role == kills::CueRole::kWindup ? Variation{}
                     : cue.role == kills::CueRole::kEnding ? Vary(0, 0.75f, 3.0f)
                                                           : Vary(0.5f, 0.75f, 3.0f);
    SoundId sound = cue.sound;
    if (blow) {
      const BlowFamily* family = FamilyOfBlow(cue.sound);
      int before = 0;
      for (int k = 0; k < i; ++k) {
        before += family ? (FamilyOfBlow(aCues.cue[k].sound) == family ? 1 : 0)
                         : (aCues.cue[k].sound == cue.sound ? 1 : 0);
      }
      int pick = 0;
      if (family) {
        const int skip =
            FamilyOfBlow(gLastBlow) == family ? int(gLastBlow) - int(family->first) : -1;
        pick = int(NextVariety() % uint32_t(family->count - (skip >= 0 ? 1 : 0)));
        if (skip >= 0 && pick >= skip) ++pick;
        sound = SoundId(int(family->first) + pick);
      }
      gLastBlow = sound;
      vary.rate *= std::exp2((family ? kComboStepSemitones : 0.7f) * float(before) / 12.0f);
    }
    const bool defeat = cue.role == kills::CueRole::kAfter || cue.role == kills::CueRole::kEnding;
    if (!Post(sound, aX, cue.gain, vary) && defeat) {
      vary.rate *= std::exp2(-1.5f / 12.0f);
      vary.delayMs += 70.0f + 40.0f * float(NextVariety() % 1001) / 1000.0f;
      Emit(sound, aX, cue.gain * 0.85f, vary);
    }
  }
}

// A banker's voice, his own: pitch and throat (the playback rate moves both) within 3.5
// semitones either way and level within 2 dB, drawn for his number from a mix of the sound
// module's own (never the game's random generator), so each banker sounds the same every time
// he cries out; each cry a little different still.
Variation BankerVoice(int aBanker) {
  uint32_t h = uint32_t(aBanker) * 0x9E3779B9u + 0x7F4A7C15u;
  h = (h ^ (h >> 16)) * 0x85EBCA6Bu;
  h = (h ^ (h >> 13)) * 0xC2B2AE35u;
  h ^= h >> 16;
  const auto unit = [](uint32_t bits) { return float(bits % 2001) / 1000.0f - 1.0f; };  // -1..1
  Variation v;
  v.rate = std::exp2(3.5f * unit(h) / 12.0f + 0.3f * VarietyBipolar() / 12.0f);
  v.gain = std::pow(10.0f, 2.0f * unit(h >> 11) / 20.0f);
  return v;
}

// How each tune comes in: the last moves' tune on the floor tune's next half-bar line, a floor's
// tune on the titles' tune's next bar line (each fading out into that line), the titles' tune
// (heard a few seconds between floors) going on from where it was left.
audio::TuneEntry TuneEntryOf(SoundId aTune) {
  switch (aTune) {
    case SoundId::kTuneTension:
      return audio::TuneEntry::kOnTheHalfBar;
    case SoundId::kTuneTitle:
      return audio::TuneEntry::kWhereItLeftOff;
    default:
      return audio::TuneEntry::kOnTheBar;
  }
}

}  // namespace

void LoadSounds() {
  // Decoded once, and kept for the whole run: effects whole, tunes as streams that decode as they
  // play. The browser calls again when the archive arrives; until then it is empty.
  static audio::Sound sSounds[kSoundCount];
  static std::vector<int16_t> sSamples[kSoundCount];
  static audio::VorbisStream sStreams[kSoundCount];
  static bool sDecoded = false;
  const SoundArchiveBytes archive = SoundArchive();
  if (archive.begin == archive.end) return;
  if (!sDecoded) {
    sDecoded = true;
    std::vector<audio::ArchiveFile> files;
    std::string error;
    if (!audio::ReadSoundArchive(archive.begin, archive.end, files, error)) {
      std::fprintf(stderr, "Marvolek: %s; playing silent\n", error.c_str());
      return;
    }
    for (const std::string& gap : SoundArchiveGaps(files))
      std::fprintf(stderr, "Marvolek: %s\n", gap.c_str());
    for (const audio::ArchiveFile& f : files) {
      const int id = FindSound(f.name);
      if (id < 0) continue;  // said above
      audio::Sound& s = sSounds[id];
      bool ok;
      if (IsTune(SoundId(id))) {
        ok = sStreams[id].Open(f.data, f.size, error);
        s = {nullptr,
             sStreams[id].Frames(),
             sStreams[id].Channels(),
             &sStreams[id],
             uint32_t(4 * TuneStepFrames(SoundId(id))),
             TuneEntryOf(SoundId(id))};
      } else {
        int channels = 0;
        ok = audio::DecodeVorbis(f.data, f.size, sSamples[id], channels, error);
        if (ok)
          s = {sSamples[id].data(), uint32_t(sSamples[id].size()) / uint32_t(channels), channels};
      }
      if (!ok) {
        s = {};
        std::fprintf(stderr, "Marvolek: the sound %s is damaged (%s); it stays silent\n",
                     std::string(f.name).c_str(), error.c_str());
      }
    }
  }
  for (int i = 0; i < kSoundCount; ++i) gSoundFrames[i] = sSounds[i].frames;
  platform::SetSounds(sSounds, kSoundCount);
}

std::vector<std::string> SoundArchiveGaps(const std::vector<audio::ArchiveFile>& aFiles) {
  std::vector<std::string> gaps;
  bool present[kSoundCount] = {};
  for (const audio::ArchiveFile& f : aFiles) {
    const int id = FindSound(f.name);
    if (id < 0)
      gaps.push_back("the sound archive holds \"" + std::string(f.name) +
                     "\", which is no sound of the game; it is left out");
    else
      present[id] = true;
  }
  for (int i = 0; i < kSoundCount; ++i) {
    if (!present[i])
      gaps.push_back("the sound archive has no sound \"" + std::string(kSoundNames[i]) +
                     "\"; it stays silent");
  }
  return gaps;
}

void PlaySound(SoundId aSound, int aX, float aGain) {
  // A multi-kill's fanfare waits for the kill's last big hit and the fall after it to pass, so it
  // leads instead of starting under them.
  const bool fanfare = aSound >= SoundId::kFanfare2 && aSound <= SoundId::kFanfare7;
  Post(aSound, aX, aGain, Variation{1, 1, fanfare ? kFanfareLateMs : 0.0f});
}

void PlayBankerVoice(SoundId aCry, int aBanker, int aX, float aGain) {
  Post(aCry, aX, sound_levels::InGameGain(aCry) * aGain, BankerVoice(aBanker));
}

void PlayTune(SoundId aTune) { platform::PlayTune(static_cast<int>(aTune)); }

void PlayFloorTune() {
  constexpr int kFloorTunes = 3;  // kTuneFloor, kTuneFloor2, kTuneFloor3
  const int turn = (gFloorNumber + kFloorTunes - 1) % kFloorTunes;
  PlayTune(SoundId(int(SoundId::kTuneFloor) + turn));
}

void PlayTitleTuneAfter(SoundId aJingle) {
  platform::DropWaitingSound(int(SoundId::kMovesTick));
  gWaitingKnock = kMovesTickWaitingKnocks + 1;
  // The titles' tune comes in a third of the way through the jingle, rising under its last chord
  // held down, and comes up as that dies away: no silence between them.
  const uint64_t ms = uint64_t(gSoundFrames[int(aJingle)]) * 1000 / audio::kSampleRate;
  platform::PlayTune(int(SoundId::kTuneTitle), int(ms / 3));
}

void PlayMovesTick(int aMovesLeft) {
  if (aMovesLeft < 0 || aMovesLeft > 10) return;
  const uint64_t now = platform::NowMs();
  const int beats = MovesTickBeats(aMovesLeft);
  const float lineMs = float(beats * 4 * TuneStepFrames(SoundId::kTuneTension)) * 1000.0f /
                       float(audio::kSampleRate);
  const float rate = std::exp2(float(10 - aMovesLeft) / 12.0f);
  if (aMovesLeft != gLastTick) {
    // Each count knocks once, as it is reached; a move drops the knock still waiting.
    gLastTick = aMovesLeft;
    gTickAtMs = now;
    gWaitingKnock = aMovesLeft == 0 ? kMovesTickWaitingKnocks + 1 : 1;
    platform::DropWaitingSound(int(SoundId::kMovesTick));
    Post(SoundId::kMovesTick, -1, 1, Variation{rate, 1, 0});
    if (aMovesLeft > 0 && aMovesLeft <= 3)
      Emit(SoundId::kMovesTick, -1, 0.6f, Variation{rate, 1, 160});
    PlayTune(SoundId::kTuneTension);
  }
  // While the player waits, knock k waits at least k - 1/2 times the lines' spacing, so each lands
  // on the next line of the music's beat (the mixer finds it). Each is posted only a little ahead
  // of that moment, so it holds a voice for at most a line, never all of them at once.
  if (gWaitingKnock > kMovesTickWaitingKnocks) return;
  const float dueMs = (float(gWaitingKnock) - 0.5f) * lineMs;
  const float elapsedMs = float(now - gTickAtMs);
  if (elapsedMs + kMovesTickPostAheadMs < dueMs) return;
  const float gain = kMovesTickAgainGain * std::pow(kMovesTickFading, float(gWaitingKnock - 1));
  platform::PlaySound(int(SoundId::kMovesTick), gain, 0, PriorityOf(SoundId::kMovesTick), rate,
                      std::max(0.0f, dueMs - elapsedMs), beats);
  ++gWaitingKnock;
}

void PostFrameSounds(int aWho, int32_t aAction, int aTact, int aX, int aY, int aRuvoX, int aRuvoY) {
  if (aWho < 0 || aWho >= kWhoCount) return;
  if (gHeardAction[aWho] == aAction && gHeardTact[aWho] == aTact) return;  // shown before
  gHeardAction[aWho] = aAction;
  gHeardTact[aWho] = aTact;
  const int xCentre = aX + kFrameHalf;
  if (InSet(gSetActionWalk, aAction)) {
    if (aTact != kills::kWalkFootDown[0] && aTact != kills::kWalkFootDown[1]) return;
    if (aWho == clSoundRuvo) {
      PlayStep(aWho, SoundId::kStepRuvo, xCentre, sound_levels::InGameGain(SoundId::kStepRuvo));
      return;
    }
    const int xDistance = std::abs(aX - aRuvoX) + std::abs(aY - aRuvoY);
    if (xDistance > kBankerStepsHeard) return;
    const float db = -kBankerStepsDbPerCell * float(xDistance) / float(clCellSize);
    PlayStep(aWho, SoundId::kStepBanker, xCentre,
             sound_levels::InGameGain(SoundId::kStepBanker) * std::pow(10.0f, db / 20.0f));
  } else if (InSet(gSetActionKill, aAction)) {
    PlayCues(kills::KillCues(kills::NumberOf(aAction)), aTact, xCentre);
  } else if (InSet(gSetActionDie, aAction)) {
    PlayCues(kills::DefeatCues(kills::NumberOf(aAction)), aTact, xCentre);
  } else if (InSet(gSetActionGrab, aAction) && aTact == 1) {
    PlayBankerVoice(SoundId::kYelp, aWho, xCentre, kGrabYelpGain);
  }
}

void ResetFrameSounds() {
  for (int i = 0; i < kWhoCount; ++i) {
    gHeardAction[i] = -1;
    gHeardTact[i] = -1;
    gLastStep[i] = 0;
  }
  gVariety = kVarietySeed;
  gLastBlow = SoundId::kCount;
  gLastTick = -1;
  gWaitingKnock = kMovesTickWaitingKnocks + 1;
  for (uint64_t& t : gPostedAt) t = 0;
}
