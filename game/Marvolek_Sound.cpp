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

uint32_t gSoundFrames[kSoundCount];  // each sound's length, known once loaded
int32_t gHeardAction[kWhoCount];
int gHeardTact[kWhoCount];
uint64_t gPostedAt[kSoundCount];  // NowMs + 1 of the last post, 0 for never
int gLastStep[kWhoCount];         // the step variant each character took last

// The footsteps' variety comes from a sequence of this module's own (xorshift32), never from the
// game's random generator, so a game plays the same with or without sound.
constexpr uint32_t kStepSeed = 0x2545F491u;
uint32_t gStepSequence = kStepSeed;
uint32_t NextStepNumber() {
  gStepSequence ^= gStepSequence << 13;
  gStepSequence ^= gStepSequence >> 17;
  gStepSequence ^= gStepSequence << 5;
  return gStepSequence;
}

// A footstep: one of the character's four variants, never the one before (each has its own pitch
// and timing), at a level varied within 2 dB either way.
void PlayStep(int aWho, SoundId aFirst, int aX, float aGain) {
  const uint32_t r = NextStepNumber();
  const int variant = (gLastStep[aWho] + 1 + int(r % 3)) % 4;
  gLastStep[aWho] = variant;
  const float db = float(int((r >> 8) % 401) - 200) / 100.0f;
  PlaySound(SoundId(int(aFirst) + variant), aX, aGain * std::pow(10.0f, db / 20.0f));
}

// Which sounds keep their voice when all are busy: the pay-offs first, footsteps last.
int PriorityOf(SoundId id) {
  if (id >= SoundId::kMovesTick && id <= SoundId::kMovesTick0) return 2;
  if (id >= SoundId::kStepRuvo && id <= SoundId::kStepBanker4) return 1;  // every step variant
  switch (id) {
    case SoundId::kGasp:
    case SoundId::kYelp:
    case SoundId::kMarkerClick:
      return 2;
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
      return audio::Mixer::kKillPriority;  // kills and defeats
  }
}

void PlayCues(const kills::CueList& aCues, int aTact, int aX) {
  for (int i = 0; i < aCues.count; ++i) {
    if (aCues.cue[i].frame == aTact) PlaySound(aCues.cue[i].sound, aX, aCues.cue[i].gain);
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
        s = {nullptr, sStreams[id].Frames(), sStreams[id].Channels(), &sStreams[id]};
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
  const int id = static_cast<int>(aSound);
  const uint64_t now = platform::NowMs() + 1;
  if (gPostedAt[id] == now) return;
  gPostedAt[id] = now;
  // Heard from where it happens: a little to the side, never hard left or right.
  float pan = 0;
  if (aX >= 0 && gScreenWidth > 0) pan = 0.7f * (2.0f * float(aX) / float(gScreenWidth) - 1.0f);
  platform::PlaySound(id, aGain, pan, PriorityOf(aSound));
}

void PlayTune(SoundId aTune) { platform::PlayTune(static_cast<int>(aTune)); }

void PlayFloorTune() {
  constexpr int kFloorTunes = 3;  // kTuneFloor, kTuneFloor2, kTuneFloor3
  const int turn = (gFloorNumber + kFloorTunes - 1) % kFloorTunes;
  PlayTune(SoundId(int(SoundId::kTuneFloor) + turn));
}

void PlayTitleTuneAfter(SoundId aJingle) {
  const uint64_t ms = uint64_t(gSoundFrames[int(aJingle)]) * 1000 / audio::kSampleRate;
  platform::PlayTune(int(SoundId::kTuneTitle), int(ms));
}

void PlayMovesTick(int aMovesLeft, int aX) {
  const int fewer = 10 - std::clamp(aMovesLeft, 0, 10);
  PlaySound(SoundId(int(SoundId::kMovesTick) + fewer), aX, 1.0f);
  PlayTune(SoundId::kTuneTension);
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
    PlayStep(aWho, SoundId::kStepBanker, xCentre,
             sound_levels::InGameGain(SoundId::kStepBanker) *
                 (1.0f - float(xDistance) / float(kBankerStepsHeard + 80)));
  } else if (InSet(gSetActionKill, aAction)) {
    PlayCues(kills::KillCues(kills::NumberOf(aAction)), aTact, xCentre);
  } else if (InSet(gSetActionDie, aAction)) {
    PlayCues(kills::DefeatCues(kills::NumberOf(aAction)), aTact, xCentre);
  } else if (InSet(gSetActionGrab, aAction) && aTact == 1) {
    PlaySound(SoundId::kYelp, xCentre, sound_levels::InGameGain(SoundId::kYelp));
  }
}

void ResetFrameSounds() {
  for (int i = 0; i < kWhoCount; ++i) {
    gHeardAction[i] = -1;
    gHeardTact[i] = -1;
    gLastStep[i] = 0;
  }
  gStepSequence = kStepSeed;
  for (uint64_t& t : gPostedAt) t = 0;
}
