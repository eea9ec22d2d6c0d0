#include "audio/Mixer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>

#include "audio/Vorbis.h"

namespace audio {

static_assert(std::endian::native == std::endian::little, "the samples are read in place");

namespace {

constexpr int kBlock = Mixer::kBlockFrames;
constexpr float kScale = 1.0f / 32768.0f;
constexpr float kTailDecay = 0.97f;           // a released voice is gone in about 3 ms
constexpr float kMasterStep = 1.0f / 480.0f;  // muting and unmuting take 10 ms
constexpr float kTuneFadeIn = 1.0f / (0.05f * 48000.0f);
constexpr float kTuneFadeOut = 1.0f / (0.4f * 48000.0f);

constexpr float kDuckDown = 1.0f / (0.03f * 48000.0f);  // the music steps back in 30 ms
constexpr float kDuckUp = 1.0f / (0.4f * 48000.0f);     // and returns over 400 ms

}  // namespace

void Mixer::SetSound(int id, const Sound& sound) {
  if (id >= 0 && id < kMaxSounds) sounds_[id] = sound;
}

int Mixer::ActiveVoices() const {
  int n = 0;
  for (const Voice& v : voices_) n += v.sound ? 1 : 0;
  return n;
}

void Mixer::Release(Voice& v) {
  if (v.sound && v.pos > 0) {
    const Sound& s = *v.sound;
    const uint32_t i = v.pos - 1;
    if (s.channels == 2) {
      tailLeft_ += s.samples[2 * i] * kScale * v.left;
      tailRight_ += s.samples[2 * i + 1] * kScale * v.right;
    } else {
      tailLeft_ += s.samples[i] * kScale * v.left;
      tailRight_ += s.samples[i] * kScale * v.right;
    }
  }
  v.sound = nullptr;
}

int Mixer::StartVoice(const SoundEvent& e) {
  const Sound& s = sounds_[e.id];
  if (muted_ || !s.samples || s.frames == 0) return -1;  // effects are decoded, never streamed
  // A free voice, else the least important one, the oldest among equals.
  int pick = -1;
  for (int i = 0; i < kVoices; ++i) {
    if (!voices_[i].sound) {
      pick = i;
      break;
    }
    if (pick < 0 || voices_[i].priority < voices_[pick].priority ||
        (voices_[i].priority == voices_[pick].priority &&
         voices_[i].serial < voices_[pick].serial)) {
      pick = i;
    }
  }
  Voice& v = voices_[pick];
  if (v.sound) {
    if (v.priority > e.priority) return -1;  // everything playing matters more
    Release(v);
  }
  // Constant-power panning: left² + right² is the same wherever the sound is, so a sound at the
  // side is as loud as in the middle, where each side gets the sound's gain (the limiter holds
  // the side's peak, up to 3 dB over it).
  const float angle = (std::clamp(e.pan, -1.0f, 1.0f) + 1) * 0.25f * 3.14159265f;
  const float gain = std::clamp(e.gain, 0.0f, 1.0f);
  v.sound = &s;
  v.id = e.id;
  v.pos = 0;
  v.left = gain * std::cos(angle) * 1.41421356f;
  v.right = gain * std::sin(angle) * 1.41421356f;
  v.priority = e.priority;
  v.serial = ++serial_;
  return pick;
}

int Mixer::Apply(const SoundEvent& e) {
  switch (e.type) {
    case SoundEvent::Type::kPlay:
      return e.id < kMaxSounds ? StartVoice(e) : -1;
    case SoundEvent::Type::kTune:
      pendingTune_ = kNoTune;
      if (e.delay == 0) {
        StartTune(e.id);
      } else if (e.id != music_[0].id || !music_[0].sound) {
        StartTune(kNoTune);  // the playing one fades out now
        pendingTune_ = e.id;
        pendingFrames_ = e.delay;
      }
      return -1;
    case SoundEvent::Type::kMute:
    case SoundEvent::Type::kUnmute:
      muted_ = e.type == SoundEvent::Type::kMute;
      if (!mixed_) master_ = muted_ ? 0.0f : 1.0f;  // before the first sample: no fade
      return -1;
  }
  return -1;
}

void Mixer::StartTune(int id) {
  if (id == music_[0].id && music_[0].sound) return;
  // A tune asked for again while it fades out comes back from where it is.
  Music back;
  for (size_t k = 1; k < std::size(music_); ++k) {
    if (music_[k].sound && music_[k].id == id) {
      back = music_[k];
      music_[k] = Music{};
    }
  }
  // The playing tune fades out beside those still fading (only a third change within a fade
  // stops the quietest of them at once); the new one fades in.
  if (music_[0].sound) {
    Music* slot = &music_[1];
    for (size_t k = 1; k < std::size(music_); ++k) {
      if (!music_[k].sound) {
        slot = &music_[k];
        break;
      }
      if (music_[k].gain < slot->gain) slot = &music_[k];
    }
    *slot = music_[0];
    slot->target = 0;
    slot->step = kTuneFadeOut;
  }
  music_[0] = back;
  if (!back.sound && id < kMaxSounds && sounds_[id].Playable()) {
    music_[0].sound = &sounds_[id];
    music_[0].id = id;
    if (sounds_[id].stream) sounds_[id].stream->Rewind();
  }
  music_[0].target = 1;
  music_[0].step = kTuneFadeIn;
}

void Mixer::MixBlock(float* buf, int frames) {
  mixed_ = true;
  if (pendingTune_ != kNoTune) {
    if (pendingFrames_ <= uint32_t(frames)) {
      StartTune(pendingTune_);
      pendingTune_ = kNoTune;
    } else {
      pendingFrames_ -= uint32_t(frames);
    }
  }
  std::fill(buf, buf + 2 * frames, 0.0f);
  for (Voice& v : voices_) {
    if (!v.sound) continue;
    const Sound& s = *v.sound;
    const int n = static_cast<int>(std::min<uint32_t>(uint32_t(frames), s.frames - v.pos));
    const int16_t* p = s.samples + size_t(v.pos) * s.channels;
    const float l = v.left * kScale, r = v.right * kScale;
    if (s.channels == 2) {
      for (int i = 0; i < n; ++i) {
        buf[2 * i] += p[2 * i] * l;
        buf[2 * i + 1] += p[2 * i + 1] * r;
      }
    } else {
      for (int i = 0; i < n; ++i) {
        buf[2 * i] += p[i] * l;
        buf[2 * i + 1] += p[i] * r;
      }
    }
    v.pos += uint32_t(n);
    if (v.pos >= s.frames) v.sound = nullptr;  // ended on its own last sample: no tail
  }
  // How far the music steps back: as far as the most important sound playing asks.
  float duckTarget = 1;
  for (const Voice& v : voices_) {
    if (!v.sound || v.priority < kKillPriority) continue;
    duckTarget = std::min(duckTarget, v.priority >= kJinglePriority ? kJingleDuck : kKillDuck);
  }
  float duck[kBlock];
  for (int i = 0; i < frames; ++i) {
    if (duck_ > duckTarget) duck_ = std::max(duckTarget, duck_ - kDuckDown);
    if (duck_ < duckTarget) duck_ = std::min(duckTarget, duck_ + kDuckUp);
    duck[i] = duck_;
  }
  for (Music& m : music_) {
    if (m.sound) MixMusic(m, buf, frames, duck);
  }
  const float master = muted_ ? 0.0f : 1.0f;
  for (int i = 0; i < frames; ++i) {
    tailLeft_ *= kTailDecay;
    tailRight_ *= kTailDecay;
    if (master_ < master) master_ = std::min(master, master_ + kMasterStep);
    if (master_ > master) master_ = std::max(master, master_ - kMasterStep);
    buf[2 * i] = (buf[2 * i] + tailLeft_) * master_;
    buf[2 * i + 1] = (buf[2 * i + 1] + tailRight_) * master_;
  }
}

void Mixer::MixMusic(Music& m, float* buf, int frames, const float* duck) {
  const Sound& s = *m.sound;
  for (int done = 0; done < frames;) {
    // The next stretch of samples: a decoded block of a stream, or up to the loop's end.
    const int16_t* p = streamed_;
    int n = frames - done;
    if (s.stream) {
      s.stream->Read(streamed_, n);
    } else {
      n = int(std::min<uint32_t>(uint32_t(n), s.frames - m.pos));
      p = s.samples + size_t(m.pos) * size_t(s.channels);
      m.pos = (m.pos + uint32_t(n)) % s.frames;  // the tune's end joins its start
    }
    float* out = buf + 2 * done;
    for (int i = 0; i < n; ++i) {
      if (m.gain < m.target) m.gain = std::min(m.target, m.gain + m.step);
      if (m.gain > m.target) m.gain = std::max(m.target, m.gain - m.step);
      const float g = m.gain * kMusicGain * kScale * duck[done + i];
      if (s.channels == 2) {
        out[2 * i] += p[2 * i] * g;
        out[2 * i + 1] += p[2 * i + 1] * g;
      } else {
        out[2 * i] += p[i] * g;
        out[2 * i + 1] += p[i] * g;
      }
    }
    done += n;
  }
  if (m.target == 0 && m.gain == 0) m.sound = nullptr;
}

void Mixer::Render(int16_t* out, int frames) {
  SoundEvent e;
  while (queue_.Pop(e)) Apply(e);
  float buf[2 * kBlock];
  while (frames > 0) {
    const int n = std::min(frames, kBlock);
    MixBlock(buf, n);
    limiter_.Process(buf, n);
    for (int i = 0; i < 2 * n; ++i) out[i] = static_cast<int16_t>(std::lrint(buf[i] * 32767.0f));
    out += 2 * n;
    frames -= n;
  }
}

}  // namespace audio
