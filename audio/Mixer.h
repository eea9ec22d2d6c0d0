// The game's mixer: 48 kHz stereo, 16 effect voices and a music channel, fed by events that the
// game thread posts into a lock-free queue and the audio thread takes at the start of every block.
// Nothing is allocated and no lock is taken while mixing. Effects that find every voice busy take
// the least important one (the oldest of those); a stolen or stopped sound fades out in a couple
// of milliseconds instead of clicking. The music steps back under jingles and kills. The sum
// goes through a look-ahead limiter, so loud moments stay under the ceiling unbent. Pure C++: the
// same mixer serves the SDL audio callback, the headless runner's offline rendering and the
// browser.
#pragma once

#include <cstddef>
#include <cstdint>

#include "audio/Limiter.h"
#include "audio/SpscRing.h"
#include "audio/Wav.h"

namespace audio {

class VorbisStream;

// How a tune comes in when the music changes to it.
enum class TuneEntry : uint8_t {
  kFromTop,         // from its start, at once
  kOnTheHalfBar,    // from its start, on the next half-bar line of the tune it follows
  kOnTheBar,        // from its start, on the next bar line of the tune it follows
  kWhereItLeftOff,  // at once, from the first bar line after where it was last heard
};

// One sound: its samples (interleaved 16-bit, mono or stereo, 48 kHz), or for a tune the stream
// that decodes them as they play (then `samples` is null). A tune has its beat (bars of four,
// the first at its start) and the way it comes in.
struct Sound {
  const int16_t* samples = nullptr;
  uint32_t frames = 0;
  int channels = 1;
  VorbisStream* stream = nullptr;
  uint32_t beatFrames = 0;  // 0: no beat to keep
  TuneEntry entry = TuneEntry::kFromTop;

  bool Playable() const { return (samples && frames > 0) || stream; }
};

// kDropWaiting drops the plays of a sound still waiting to start (their delay not yet over).
struct SoundEvent {
  enum class Type : uint8_t { kPlay, kTune, kMute, kUnmute, kDropWaiting };
  Type type = Type::kPlay;
  uint8_t id = 0;  // kPlay, kTune, kDropWaiting: the sound; kTune with kNoTune stops the music
  uint8_t priority = 0;  // kPlay: higher wins a voice when all are busy
  float gain = 1;        // kPlay: 0..1
  float pan = 0;         // kPlay: -1 left .. 1 right
  float rate = 1;        // kPlay: playback speed (pitch), 1 as recorded
  uint32_t delay = 0;    // frames of silence before the sound starts (kTune: the old one fades now)
  uint8_t beats = 0;     // kPlay: > 0 starts it on the music's first line of every `beats` beats
                         // at least `delay` from now
};

class Mixer {
 public:
  static constexpr int kVoices = 16;
  static constexpr int kBlockFrames = 256;  // mixed at a time
  static constexpr int kMaxSounds = 96;
  static constexpr uint8_t kNoTune = 255;
  static constexpr float kMusicGain = 0.5f;  // tunes are mastered to their loudness at this gain
  static constexpr float kLimiterCeiling = 0.79f;  // -2 dBFS: true peaks stay under -1 dBFS
  // The music steps back while a sound of these priorities plays, until its tail: 12 dB under a
  // jingle, a fanfare or the sting, held kJingleHoldFrames past its loud part, so that it leads
  // to its last chord (a tune starting under it included); 3.5 dB under a kill or a banker's
  // cry, held through the gaps between a kill's sounds (kKillHoldFrames after the last), so that
  // a whole kill is one steady dip and not a pump on every blow; never under the feedback of play
  // (the moves tick) or footsteps.
  static constexpr uint8_t kJinglePriority = 4, kKillPriority = 3, kFeedbackPriority = 2;
  static constexpr float kJingleDuck = 0.251f, kKillDuck = 0.668f;
  static constexpr uint32_t kJingleHoldFrames = 19200;  // 0.4 s
  static constexpr uint32_t kKillHoldFrames = 57600;    // 1.2 s

  // Before mixing starts: the sound behind each id (a sound with no samples plays nothing).
  void SetSound(int id, const Sound& sound);

  // Exactly one producing thread, the same one always (the queue is single-producer): queues an
  // event for the next block; false when the queue is full.
  bool Post(const SoundEvent& event) { return queue_.Push(event); }

  // The mixing thread: takes the queued events, then mixes `frames` stereo frames into `out`.
  void Render(int16_t* out, int frames);
  // The mixing thread: carries out one event at once. Returns the voice a played sound took, or
  // -1 (no voice: muted, no samples, or every voice busy with more important sounds).
  int Apply(const SoundEvent& event);

  bool Muted() const { return muted_; }
  int ActiveVoices() const;
  // The sound playing on voice v, or -1.
  int VoiceSound(int v) const { return voices_[v].sound ? voices_[v].id : -1; }
  // The tune playing, or the one waiting to start.
  int CurrentTune() const {
    return pendingTune_ != kNoTune ? pendingTune_ : music_[0].sound ? music_[0].id : kNoTune;
  }
  // The frame of one time through that the playing tune has reached.
  uint32_t TunePosition() const { return music_[0].pos; }
  // Frames so far that the limiter had to turn down.
  uint64_t LimitedFrames() const { return limiter_.LimitedFrames(); }

 private:
  struct Voice {
    const Sound* sound = nullptr;
    int id = 0;
    uint32_t pos = 0;
    uint32_t frac = 0;        // between frame pos and the next, in 1/65536
    uint32_t step = 1 << 16;  // frames per output frame, 16.16 fixed point
    uint32_t wait = 0;        // frames of silence before it starts
    float left = 0, right = 0;
    uint8_t priority = 0;
    uint64_t serial = 0;  // start order
  };
  struct Music {
    const Sound* sound = nullptr;
    int id = kNoTune;
    uint32_t pos = 0;  // the next frame, in one time through
    float gain = 0, target = 0, step = 0;
  };
  int StartVoice(const SoundEvent& e);
  uint32_t FramesToLine(uint32_t atLeast, int beats) const;
  void StartTune(int id, float fadeIn);
  void ChangeTune(int id);  // now, or on the playing tune's beat
  void Release(Voice& v);   // stops a voice, leaving its last value to fade out
  void MixBlock(float* buf, int frames);
  void MixVoice(Voice& v, float* buf, int frames);
  void MixMusic(Music& m, float* buf, int frames, const float* duck);

  Sound sounds_[kMaxSounds];
  uint32_t loudFrames_[kMaxSounds] = {};  // each sound's frames until its tail (see LoudFrames)
  Voice voices_[kVoices];
  Music music_[3];             // [0] playing, [1] and [2] fading out
  int pendingTune_ = kNoTune;  // a tune to start when its delay is over
  uint32_t pendingFrames_ = 0;
  float pendingFadeIn_ = 0;
  uint32_t leftAt_[kMaxSounds] = {};  // where each tune was last heard
  uint64_t serial_ = 0;
  float tailLeft_ = 0, tailRight_ = 0;  // what released voices still owe, decaying
  bool muted_ = false;
  bool mixed_ = false;  // a sample has been mixed
  float master_ = 1;
  int16_t streamed_[2 * kBlockFrames];  // a block decoded from a streamed tune
  float duck_ = 1;                      // the music's gain under jingles and kills
  float duckHeld_ = 1;                  // where it is held, for duckHoldLeft_ frames more
  uint32_t duckHoldLeft_ = 0;
  Limiter limiter_{kLimiterCeiling};
  SpscRing<SoundEvent, 256> queue_;
};

// The events the platform's sound calls post: an effect (at a playback rate, after `delayMs`),
// the looping tune (id < 0: none; after `delayMs` of silence), the sound switch.
inline uint32_t DelayFrames(float delayMs) {
  return delayMs > 0 ? uint32_t(delayMs * float(kSampleRate / 1000) + 0.5f) : 0;
}
inline SoundEvent PlayEvent(int id, float gain, float pan, int priority, float rate = 1,
                            float delayMs = 0, int onBeats = 0) {
  return {SoundEvent::Type::kPlay,
          static_cast<uint8_t>(id),
          static_cast<uint8_t>(priority),
          gain,
          pan,
          rate,
          DelayFrames(delayMs),
          static_cast<uint8_t>(onBeats)};
}
inline SoundEvent DropWaitingEvent(int id) {
  return {SoundEvent::Type::kDropWaiting, static_cast<uint8_t>(id)};
}
inline SoundEvent TuneEvent(int id, int delayMs = 0) {
  SoundEvent e{SoundEvent::Type::kTune, id < 0 ? Mixer::kNoTune : static_cast<uint8_t>(id)};
  e.delay = DelayFrames(float(delayMs));
  return e;
}
inline SoundEvent SwitchEvent(bool on) {
  return {on ? SoundEvent::Type::kUnmute : SoundEvent::Type::kMute};
}

}  // namespace audio
