#include "audio/Mixer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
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
constexpr float kHandOverFadeIn = 1.0f / (0.5f * 48000.0f);  // a tune that waited for a jingle
constexpr float kTuneFadeOut = 1.0f / (0.4f * 48000.0f);
constexpr float kOnTheLineFadeIn = 1.0f / (0.005f * 48000.0f);  // its downbeat keeps its attack
// A tune left on a line of its beat fades out over the 150 ms before that line (less when the line
// is nearer, but never under 75 ms), so that two tempos never sound together.
constexpr uint32_t kIntoTheLineFrames = 7200, kIntoTheLineLeast = 3600;

// The music steps back 200 dB a second (3.5 dB in 18 ms, 12 dB in 60 ms) and comes back 6 dB a
// second over the last 3.5 dB (0.6 s), 24 dB a second below that (a jingle's deeper duck lets the
// music in as its last chord dies away): falls and rises in decibels, so the way back sounds even.
const float kDuckDown = std::pow(10.0f, -200.0f / 20.0f / 48000.0f);
const float kDuckUp = std::pow(10.0f, 6.0f / 20.0f / 48000.0f);
const float kDuckUpFromDeep = std::pow(10.0f, 24.0f / 20.0f / 48000.0f);
constexpr uint32_t kDuckLeast = 9600;  // frames: 200 ms

// How long a sound holds the music down: until it has fallen 12 dB under its peak, so that the
// music comes back while a jingle's last chord rings out; a short sound (a blow, a click) holds it
// for 200 ms at least, or to its end, so that the music is down for the whole of it, not on its
// way back.
uint32_t LoudFrames(const Sound& s) {
  if (!s.samples) return 0;
  const size_t n = size_t(s.frames) * size_t(s.channels);
  int peak = 0;
  for (size_t i = 0; i < n; ++i) peak = std::max(peak, std::abs(int(s.samples[i])));
  for (size_t i = n; i-- > 0;) {
    if (4 * std::abs(int(s.samples[i])) >= peak)
      return std::max(uint32_t(i / size_t(s.channels) + 1), std::min(s.frames, kDuckLeast));
  }
  return 0;
}

}  // namespace

void Mixer::SetSound(int id, const Sound& sound) {
  if (id < 0 || id >= kMaxSounds) return;
  sounds_[id] = sound;
  loudFrames_[id] = LoudFrames(sound);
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
  const uint32_t wait = e.beats > 0 ? FramesToLine(e.delay, e.beats) : e.delay;
  // Constant-power panning: left² + right² is the same wherever the sound is, so a sound at the
  // side is as loud as in the middle, where each side gets the sound's gain (the limiter holds
  // the side's peak, up to 3 dB over it).
  const float angle = (std::clamp(e.pan, -1.0f, 1.0f) + 1) * 0.25f * 3.14159265f;
  const float gain = std::clamp(e.gain, 0.0f, 1.0f);
  v.sound = &s;
  v.id = e.id;
  v.pos = 0;
  v.frac = 0;
  v.step = uint32_t(std::lround(std::clamp(e.rate, 0.5f, 2.0f) * 65536.0f));
  v.wait = wait;
  v.left = gain * std::cos(angle) * 1.41421356f;
  v.right = gain * std::sin(angle) * 1.41421356f;
  v.priority = e.priority;
  v.serial = ++serial_;
  return pick;
}

// The frames from now to the music's first line of every `beats` beats at least `atLeast` frames
// away: of the tune waiting to start when there is one (from its start on), else of the playing
// one; with no beat to keep, `atLeast`.
uint32_t Mixer::FramesToLine(uint32_t atLeast, int beats) const {
  const bool waiting = pendingTune_ != kNoTune && sounds_[pendingTune_].beatFrames > 0;
  const Sound* tune = waiting ? &sounds_[pendingTune_] : music_[0].sound;
  if (!tune || tune->beatFrames == 0) return atLeast;
  const uint64_t line = uint64_t(beats) * tune->beatFrames;
  // A line `first` frames from now, and every `line` frames after it.
  const uint64_t first = waiting ? pendingFrames_ : (line - music_[0].pos % line) % line;
  if (atLeast <= first) return uint32_t(first);
  return uint32_t(first + (atLeast - first + line - 1) / line * line);
}

int Mixer::Apply(const SoundEvent& e) {
  switch (e.type) {
    case SoundEvent::Type::kPlay:
      return e.id < kMaxSounds ? StartVoice(e) : -1;
    case SoundEvent::Type::kDropWaiting:
      for (Voice& v : voices_) {
        if (v.sound && v.id == e.id && v.wait > 0) v.sound = nullptr;
      }
      return -1;
    case SoundEvent::Type::kTune:
      if (e.id == pendingTune_) return -1;  // already waiting: it keeps its moment
      pendingTune_ = kNoTune;
      if (e.delay == 0) {
        ChangeTune(e.id);
      } else if (e.id != music_[0].id || !music_[0].sound) {
        StartTune(kNoTune, kTuneFadeIn);  // the playing one fades out now
        pendingTune_ = e.id;
        pendingFrames_ = e.delay;
        pendingFadeIn_ = kHandOverFadeIn;  // it rises under the jingle's last notes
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

void Mixer::ChangeTune(int id) {
  const Music& now = music_[0];
  if (id == now.id && now.sound) return;
  const TuneEntry entry = id < kMaxSounds ? sounds_[id].entry : TuneEntry::kFromTop;
  const uint32_t beats = entry == TuneEntry::kOnTheHalfBar ? 2
                         : entry == TuneEntry::kOnTheBar   ? 4
                                                           : 0;
  if (beats > 0 && now.sound && now.target > 0 && now.sound->beatFrames > 0) {
    // The playing tune goes on to its next line far enough to fade into it, where the new one
    // starts on its downbeat.
    const uint32_t line = beats * now.sound->beatFrames;
    pendingTune_ = id;
    pendingFrames_ = (line - now.pos % line) % line;
    if (pendingFrames_ < kIntoTheLineLeast)
      pendingFrames_ += (kIntoTheLineLeast - pendingFrames_ + line - 1) / line * line;
    pendingFadeIn_ = kOnTheLineFadeIn;
    return;
  }
  StartTune(id, kTuneFadeIn);
}

void Mixer::StartTune(int id, float fadeIn) {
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
    const Sound& s = sounds_[id];
    music_[0].sound = &s;
    music_[0].id = id;
    music_[0].pos = 0;
    if (s.entry == TuneEntry::kWhereItLeftOff) {
      const uint32_t bar = 4 * s.beatFrames;
      const uint32_t left = leftAt_[id];
      music_[0].pos = bar > 0 ? (left + bar - 1) / bar * bar % s.frames : left;
    }
    if (s.stream) s.stream->Seek(music_[0].pos);
  }
  music_[0].target = 1;
  music_[0].step = fadeIn;
}

void Mixer::MixVoice(Voice& v, float* buf, int frames) {
  const int waited = int(std::min<uint32_t>(v.wait, uint32_t(frames)));
  v.wait -= uint32_t(waited);
  buf += 2 * waited;
  frames -= waited;
  const Sound& s = *v.sound;
  const float l = v.left * kScale, r = v.right * kScale;
  const int c = s.channels;
  if (v.step == 1u << 16) {  // as recorded: sample for sample
    const int n = static_cast<int>(std::min<uint32_t>(uint32_t(frames), s.frames - v.pos));
    const int16_t* p = s.samples + size_t(v.pos) * size_t(c);
    for (int i = 0; i < n; ++i) {
      buf[2 * i] += p[c * i] * l;
      buf[2 * i + 1] += p[c * i + c - 1] * r;
    }
    v.pos += uint32_t(n);
  } else {  // resampled: linear interpolation between neighbouring frames
    const int16_t* p = s.samples;
    for (int i = 0; i < frames && v.pos < s.frames; ++i) {
      const float t = float(v.frac) * (1.0f / 65536.0f);
      const size_t a = size_t(v.pos) * size_t(c);
      const size_t b = v.pos + 1 < s.frames ? a + size_t(c) : a;
      buf[2 * i] += (p[a] + (p[b] - p[a]) * t) * l;
      buf[2 * i + 1] += (p[a + c - 1] + (p[b + c - 1] - p[a + c - 1]) * t) * r;
      v.frac += v.step;
      v.pos += v.frac >> 16;
      v.frac &= 0xFFFFu;
    }
  }
  if (v.pos >= s.frames) v.sound = nullptr;  // ended on its own last sample: no tail
}

void Mixer::MixBlock(float* buf, int frames) {
  mixed_ = true;
  // A tune waiting for its moment starts on that very frame of the block (`split`).
  int split = frames;
  if (pendingTune_ != kNoTune) {
    Music& old = music_[0];  // still playing while the new one waits for its line
    if (old.sound && old.target > 0 && pendingFrames_ <= kIntoTheLineFrames) {
      old.target = 0;
      old.step = old.gain / float(std::max(pendingFrames_, 1u));
    }
    if (pendingFrames_ < uint32_t(frames)) {
      split = int(pendingFrames_);
    } else {
      pendingFrames_ -= uint32_t(frames);
    }
  }
  std::fill(buf, buf + 2 * frames, 0.0f);
  for (Voice& v : voices_) {
    if (v.sound) MixVoice(v, buf, frames);
  }
  // How far the music steps back: as far as the most important sound playing asks; after a kill
  // it stays down kKillHoldFrames more, unless something asks for more.
  float loud = 1;
  for (const Voice& v : voices_) {
    if (!v.sound || v.wait > 0 || v.priority < kKillPriority || v.pos >= loudFrames_[v.id])
      continue;
    loud = std::min(loud, v.priority >= kJinglePriority ? kJingleDuck : kKillDuck);
  }
  if (loud <= duckHeld_ || duckHoldLeft_ <= uint32_t(frames)) {
    duckHeld_ = loud;
    duckHoldLeft_ = loud == kKillDuck     ? kKillHoldFrames
                    : loud == kJingleDuck ? kJingleHoldFrames
                                          : 0;
  } else {
    duckHoldLeft_ -= uint32_t(frames);
  }
  float duck[kBlock];
  for (int i = 0; i < frames; ++i) {
    if (duck_ > duckHeld_) duck_ = std::max(duckHeld_, duck_ * kDuckDown);
    if (duck_ < duckHeld_)
      duck_ = std::min(duckHeld_, duck_ * (duck_ < kKillDuck ? kDuckUpFromDeep : kDuckUp));
    duck[i] = duck_;
  }
  for (Music& m : music_) {
    if (m.sound) MixMusic(m, buf, split, duck);
  }
  if (split < frames) {
    StartTune(pendingTune_, pendingFadeIn_);
    pendingTune_ = kNoTune;
    for (Music& m : music_) {
      if (m.sound) MixMusic(m, buf + 2 * split, frames - split, duck + split);
    }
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
    }
    m.pos = (m.pos + uint32_t(n)) % s.frames;  // the tune's end joins its start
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
  leftAt_[m.id] = m.pos;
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
