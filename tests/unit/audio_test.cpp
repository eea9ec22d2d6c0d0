// The mixer (the limiter, voices, tunes, ducking, the queue, muting), WAV files and the sound
// archive.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "audio/Limiter.h"
#include "audio/Mixer.h"
#include "audio/SoundArchive.h"
#include "audio/Wav.h"

namespace {

using audio::Mixer;
using audio::SoundEvent;

SoundEvent Play(int id, int priority = 1, float gain = 1, float pan = 0) {
  SoundEvent e;
  e.type = SoundEvent::Type::kPlay;
  e.id = uint8_t(id);
  e.priority = uint8_t(priority);
  e.gain = gain;
  e.pan = pan;
  return e;
}
SoundEvent Tune(int id) {
  SoundEvent e;
  e.type = SoundEvent::Type::kTune;
  e.id = uint8_t(id);
  return e;
}

std::vector<int16_t> Render(Mixer& m, int frames) {
  std::vector<int16_t> out(size_t(frames) * 2);
  m.Render(out.data(), frames);
  return out;
}

int Peak(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
  int p = 0;
  for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::abs(int(s[i])));
  return p;
}

// Quiet sound passes the limiter untouched, only late by its look-ahead; a peak far over the
// ceiling is held to it, the gain falling no earlier than the look-ahead before it and recovering
// soon after, the frames turned down counted.
TEST(Limiter, PassesQuietSoundAndHoldsPeaksToTheCeiling) {
  constexpr int kLate = audio::Limiter::kDelay;
  constexpr float kCeiling = 0.84f;
  audio::Limiter limiter(kCeiling);
  const int frames = 96000;
  std::vector<float> in(2 * frames), buf;
  for (int i = 0; i < frames; ++i) {
    const float x = 0.5f * std::sin(float(i) * 0.05f);
    const bool burst = i >= 20000 && i < 20480;  // 10 ms four times over the ceiling
    in[2 * i] = burst ? 8 * x : x;
    in[2 * i + 1] = burst ? -8 * x : -x;
  }
  buf = in;
  for (int at = 0; at < frames; at += 256) limiter.Process(buf.data() + 2 * at, 256);
  auto out = [&](int frame, int c) { return buf[2 * (frame + kLate) + c]; };
  for (int i = 0; i + kLate < frames; ++i) {
    ASSERT_LE(std::fabs(out(i, 0)), kCeiling) << i;
    ASSERT_LE(std::fabs(out(i, 1)), kCeiling) << i;
    if (i < 20000 - kLate || i >= 60000) {
      ASSERT_FLOAT_EQ(out(i, 0), in[2 * i]) << "untouched away from the burst, frame " << i;
    }
  }
  float loudest = 0;
  for (int i = 20000; i < 20480; ++i) loudest = std::max(loudest, std::fabs(out(i, 0)));
  EXPECT_GT(loudest, 0.95f * kCeiling) << "held at the ceiling, not far under it";
  EXPECT_GT(limiter.LimitedFrames(), 480u);
  EXPECT_LT(limiter.LimitedFrames(), 30000u) << "recovered within 0.6 s";
}

// Sixteen loud voices together stay under the ceiling, never wrapping round to the other sign.
TEST(Mixer, ALoudSumStaysUnderTheCeiling) {
  std::vector<int16_t> loud(4800, 30000);
  Mixer m;
  m.SetSound(0, {loud.data(), uint32_t(loud.size()), 1});
  for (int i = 0; i < Mixer::kVoices; ++i) ASSERT_EQ(m.Apply(Play(0)), i);
  const std::vector<int16_t> out = Render(m, 2400);
  const int ceiling = int(Mixer::kLimiterCeiling * 32767) + 1;
  for (size_t i = 2 * audio::Limiter::kDelay; i < out.size(); ++i) ASSERT_GT(out[i], 0) << i;
  EXPECT_LE(Peak(out), ceiling);
  EXPECT_GT(Peak(out), ceiling - 300);
  EXPECT_GT(m.LimitedFrames(), 0u);
}

// The music measured on the right, each 10 ms window of a render, as a gain of `open`.
std::vector<double> RightLevels(const std::vector<int16_t>& s, double open) {
  std::vector<double> levels;
  for (size_t at = 0; at + 480 <= s.size() / 2; at += 480) {
    int p = 0;
    for (size_t i = at; i < at + 480; ++i) p = std::max(p, std::abs(int(s[2 * i + 1])));
    levels.push_back(p / open);
  }
  return levels;
}

// The music steps back 12 dB under a jingle and 3.5 dB under a kill, not under the moves tick or a
// footstep; it stays down until the sound's end (or the start of its ringing tail, 12 dB under its
// peak), after a jingle 0.4 s more, after a kill 1.2 s more, and is back within 0.6 s more for a
// kill, 1 s for a jingle.
// The sounds play hard left; the music is measured on the right.
TEST(Mixer, MusicDucksUnderJinglesAndKills) {
  std::vector<int16_t> tune(48000, 20000), held(48000, 1000), ringing(48000 * 2, 200);
  std::fill(ringing.begin(), ringing.begin() + 24000, int16_t(1000));  // 0.5 s, then a tail
  struct Case {
    int priority;
    const std::vector<int16_t>* sound;
    float gain;
    int downMs, backMs;  // down until, back by (after the play)
  } const cases[] = {{Mixer::kJinglePriority, &held, Mixer::kJingleDuck, 1350, 2400},
                     {Mixer::kKillPriority, &held, Mixer::kKillDuck, 2150, 2850},
                     {Mixer::kFeedbackPriority, &held, 1.0f, 4000, 0},
                     {1, &held, 1.0f, 4000, 0},
                     {Mixer::kJinglePriority, &ringing, Mixer::kJingleDuck, 850, 1900}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.priority);
    Mixer m;
    m.SetSound(0, {tune.data(), uint32_t(tune.size()), 1});
    m.SetSound(1, {c.sound->data(), uint32_t(c.sound->size()), 1});
    m.Apply(Tune(0));
    const std::vector<double> open = RightLevels(Render(m, 24000), 1);
    m.Apply(Play(1, c.priority, 1, -1));
    const std::vector<double> level = RightLevels(Render(m, 4 * 48000), open.back());
    for (int ms = 70; ms < c.downMs; ms += 10)
      ASSERT_NEAR(level[size_t(ms / 10)], c.gain, 0.01) << ms << " ms";
    for (int ms = c.backMs; ms < 4000; ms += 10)
      ASSERT_NEAR(level[size_t(ms / 10)], 1, 0.01) << ms << " ms";
  }
}

// The blows of a kill, each short and 0.6 s apart, hold the music in one steady dip from the first
// to 1.2 s after the last; it then comes back evenly, never more than 0.8 dB in 100 ms.
TEST(Mixer, AKillHoldsOneDuckAndReleasesItSmoothly) {
  std::vector<int16_t> tune(48000, 20000), blow(2400, 4000);
  Mixer m;
  m.SetSound(0, {tune.data(), uint32_t(tune.size()), 1});
  m.SetSound(1, {blow.data(), uint32_t(blow.size()), 1});
  m.Apply(Tune(0));
  const double open = RightLevels(Render(m, 24000), 1).back();
  std::vector<double> level;
  for (int blowNo = 0; blowNo < 4; ++blowNo) {
    m.Apply(Play(1, Mixer::kKillPriority, 1, -1));
    const std::vector<double> part = RightLevels(Render(m, 28800), open);
    level.insert(level.end(), part.begin(), part.end());
  }
  const std::vector<double> after = RightLevels(Render(m, 2 * 96000), open);
  level.insert(level.end(), after.begin(), after.end());
  // The last blow, at 1.8 s, is loud for its 50 ms, then held 1.2 s.
  for (size_t w = 5; w < 300; ++w) ASSERT_NEAR(level[w], Mixer::kKillDuck, 0.01) << w * 10 << " ms";
  for (size_t w = 305; w + 10 < level.size(); ++w) {
    ASSERT_GE(level[w + 10], level[w] - 0.005) << w * 10 << " ms";
    ASSERT_LE(20 * std::log10(level[w + 10] / level[w]), 0.8) << w * 10 << " ms";
  }
  EXPECT_NEAR(level[380], 1, 0.01) << "back 0.7 s after the hold";
}

// Every voice busy: a new sound takes the least important voice, the oldest among equals; a sound
// less important than everything playing gets none.
TEST(Mixer, VoiceLimitStealsTheLeastImportantOldestVoice) {
  std::vector<int16_t> tone(48000, 1000);
  Mixer m;
  m.SetSound(1, {tone.data(), uint32_t(tone.size()), 1});
  m.SetSound(2, {tone.data(), uint32_t(tone.size()), 1});
  ASSERT_EQ(m.Apply(Play(1, 3)), 0);  // one important sound on voice 0
  for (int i = 1; i < Mixer::kVoices; ++i) ASSERT_EQ(m.Apply(Play(1, 1)), i);
  EXPECT_EQ(m.ActiveVoices(), Mixer::kVoices);
  EXPECT_EQ(m.Apply(Play(2, 0)), -1);  // matters less than anything playing
  EXPECT_EQ(m.Apply(Play(2, 1)), 1);   // the oldest of the priority-1 voices
  EXPECT_EQ(m.Apply(Play(2, 1)), 2);
  EXPECT_EQ(m.VoiceSound(1), 2);
  EXPECT_EQ(m.VoiceSound(0), 1);  // the important one keeps its voice
  EXPECT_EQ(m.Apply(Play(2, 5)), 3);
  EXPECT_EQ(m.ActiveVoices(), Mixer::kVoices);
}

// A sound plays once and frees its voice; a sound without samples takes no voice.
TEST(Mixer, SoundsEndAndFreeTheirVoice) {
  std::vector<int16_t> click(480, 8000);
  Mixer m;
  m.SetSound(0, {click.data(), uint32_t(click.size()), 1});
  EXPECT_EQ(m.Apply(Play(5)), -1);
  ASSERT_EQ(m.Apply(Play(0, 1, 1, -1)), 0);  // panned hard left
  const int late = audio::Limiter::kDelay;
  const std::vector<int16_t> out = Render(m, 960 + late);
  EXPECT_GT(Peak(out, 2 * late, 2 * (480 + late)), 4000);
  for (size_t i = 1; i < out.size(); i += 2)
    EXPECT_EQ(out[i], 0) << "right channel, frame " << i / 2;
  EXPECT_LT(Peak(out, 2 * (600 + late)), 50) << "after the sound's end only its fading tail";
  EXPECT_EQ(m.ActiveVoices(), 0);
}

// A sound asked to start late waits that long; at a higher rate it is shorter and follows its
// samples between them (a ramp stays a ramp); a stereo one keeps its channels apart.
TEST(Mixer, ASoundPlaysLateAndAtItsRate) {
  std::vector<int16_t> ramp(960), stereo(2 * 960);
  for (size_t i = 0; i < ramp.size(); ++i) {
    ramp[i] = int16_t(10 * i);
    stereo[2 * i] = int16_t(5000);
    stereo[2 * i + 1] = int16_t(-5000);
  }
  struct Case {
    int id;
    float rate, delayMs;
    int start, length;  // frames
  } const cases[] = {{0, 1, 0, 0, 960},
                     {0, 1, 5, 240, 960},
                     {0, 1.5f, 2, 96, 640},
                     {0, 0.75f, 0, 0, 1280},
                     {1, 1.25f, 3, 144, 768}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    SCOPED_TRACE(c.delayMs);
    Mixer m;
    m.SetSound(0, {ramp.data(), uint32_t(ramp.size()), 1});
    m.SetSound(1, {stereo.data(), uint32_t(stereo.size() / 2), 2});
    SoundEvent e = audio::PlayEvent(c.id, 0.5f, 0, 1, c.rate, c.delayMs);
    ASSERT_EQ(m.Apply(e), 0);
    const int late = audio::Limiter::kDelay + c.start;
    const std::vector<int16_t> out = Render(m, 3000);
    EXPECT_EQ(Peak(out, 0, 2 * size_t(late)), 0) << "silent until its moment";
    if (c.id == 0) {
      // Centred at gain 0.5 each side gets half the sample: the ramp rises by 5 * rate a frame.
      for (int i = 2; i < c.length - 2; ++i) {
        const int16_t got = out[2 * size_t(late + i)];
        ASSERT_NEAR(got, 5.0 * c.rate * i, 1.5) << i;
        ASSERT_EQ(got, out[2 * size_t(late + i) + 1]);
      }
    } else {
      EXPECT_NEAR(out[2 * size_t(late + 10)], 2500, 2);
      EXPECT_NEAR(out[2 * size_t(late + 10) + 1], -2500, 2);
    }
    EXPECT_LT(Peak(out, 2 * size_t(late + c.length + 200)), 10) << "over after its length";
    EXPECT_EQ(m.ActiveVoices(), 0);
  }
}

// A tune loops: its end joins its start without a step, and it goes on past many lengths; a new
// tune fades the old one out.
TEST(Mixer, TunesLoopWithoutAClickAndCrossFade) {
  // 100 whole cycles of a sine in 48000 frames: a loop whose end meets its start.
  std::vector<int16_t> sine(48000), other(48000, 0);
  for (size_t i = 0; i < sine.size(); ++i)
    sine[i] = int16_t(20000 * std::sin(2 * M_PI * 100 * i / 48000.0));
  Mixer m;
  m.SetSound(7, {sine.data(), uint32_t(sine.size()), 1});
  m.SetSound(8, {other.data(), uint32_t(other.size()), 1});
  m.Apply(Tune(7));
  EXPECT_EQ(m.CurrentTune(), 7);
  const std::vector<int16_t> out = Render(m, 48000 * 3 + 500);
  // The sine's steepest step at full music gain: 20000 * 2 pi * 100 / 48000 * the gain.
  int steepest = 0;
  for (size_t i = 2 * 4800; i + 2 < out.size(); i += 2) {
    steepest = std::max(steepest, std::abs(out[i + 2] - out[i]));
  }
  EXPECT_LT(steepest, 20000 * 2 * M_PI * 100 / 48000 * Mixer::kMusicGain * 1.12);
  EXPECT_GT(Peak(out, out.size() - 2000), 5000) << "still playing after three lengths";
  // Changing the tune fades this one out within half a second.
  m.Apply(Tune(8));
  EXPECT_EQ(m.CurrentTune(), 8);
  const std::vector<int16_t> after = Render(m, 48000);
  EXPECT_GT(Peak(after, 0, 2000), 4000);
  EXPECT_EQ(Peak(after, 2 * 24000), 0);
}

// Panning keeps the power: a sound at either side, or part of the way, is as loud (left² + right²)
// as in the middle, where each side has the sound's own level.
TEST(Mixer, PanningKeepsThePower) {
  std::vector<int16_t> tone(4800, 8000);
  Mixer m;
  m.SetSound(0, {tone.data(), uint32_t(tone.size()), 1});
  auto power = [&](float pan) {
    m.Apply(Play(0, 1, 1, pan));
    const std::vector<int16_t> out = Render(m, 4800 + 4800);
    const size_t at = 2 * (2400 + audio::Limiter::kDelay);  // inside the sound
    return std::make_pair(double(out[at]), double(out[at + 1]));
  };
  const auto [midLeft, midRight] = power(0);
  EXPECT_NEAR(midLeft, 8000, 2);
  EXPECT_NEAR(midRight, 8000, 2);
  for (float pan : {-1.0f, -0.7f, 0.35f, 0.7f, 1.0f}) {
    const auto [left, right] = power(pan);
    EXPECT_NEAR(left * left + right * right, midLeft * midLeft + midRight * midRight,
                0.01 * 2 * 8000 * 8000)
        << "pan " << pan << ": " << left << " / " << right;
    EXPECT_EQ(left > right, pan < 0) << "pan " << pan;
  }
}

TEST(Mixer, MutingSilencesAndRefusesNewSounds) {
  std::vector<int16_t> tone(48000, 6000);
  Mixer m;
  m.SetSound(0, {tone.data(), uint32_t(tone.size()), 1});
  ASSERT_EQ(m.Apply(Play(0)), 0);
  m.Apply({SoundEvent::Type::kMute});
  EXPECT_TRUE(m.Muted());
  EXPECT_EQ(m.Apply(Play(0)), -1);
  const std::vector<int16_t> out = Render(m, 4800);
  EXPECT_EQ(Peak(out, 2 * 480), 0) << "silent after a 10 ms fade";
  m.Apply({SoundEvent::Type::kUnmute});
  EXPECT_GT(Peak(Render(m, 4800), 2 * 480), 5000) << "the sound went on unheard";
}

// Events posted from another thread are taken at the next block; a full queue refuses more.
TEST(Mixer, QueueFeedsTheNextBlockAndRefusesWhenFull) {
  std::vector<int16_t> tone(4800, 6000);
  Mixer m;
  m.SetSound(0, {tone.data(), uint32_t(tone.size()), 1});
  int accepted = 0;
  while (m.Post(Play(0)) && accepted < 1000) ++accepted;
  EXPECT_EQ(accepted, 256);
  EXPECT_EQ(m.ActiveVoices(), 0);
  Render(m, 64);
  EXPECT_EQ(m.ActiveVoices(), Mixer::kVoices);
  EXPECT_TRUE(m.Post(Play(0)));
}

std::vector<uint8_t> WavWith(int format, int channels, int rate, int bits) {
  std::vector<int16_t> s(100, 1);
  std::vector<uint8_t> w = audio::EncodeWav(s.data(), 50, 2);
  auto put16 = [&](size_t at, int v) {
    w[at] = uint8_t(v);
    w[at + 1] = uint8_t(v >> 8);
  };
  put16(20, format);
  put16(22, channels);
  put16(24, rate & 0xFFFF);
  put16(26, rate >> 16);
  put16(34, bits);
  return w;
}

TEST(Wav, AcceptsWhatTheGameCanPlayAndSaysWhyNot) {
  std::vector<int16_t> s = {1, -2, 3, -4};
  std::vector<uint8_t> good = audio::EncodeWav(s.data(), 4, 1);
  audio::WavView view;
  std::string error;
  ASSERT_TRUE(audio::ParseWav(good.data(), good.size(), view, error)) << error;
  EXPECT_EQ(view.channels, 1);
  EXPECT_EQ(view.frames, 4u);
  EXPECT_EQ(audio::WavSample(view, 3), -4);

  struct Case {
    std::vector<uint8_t> bytes;
    const char* says;
  };
  std::vector<uint8_t> truncated = good;
  truncated.resize(50);
  std::vector<uint8_t> notRiff = good;
  notRiff[0] = 'X';
  const Case cases[] = {
      {WavWith(1, 2, 44100, 16), "44100"},
      {WavWith(1, 2, 48000, 8), "8-bit"},
      {WavWith(1, 3, 48000, 16), "3 channels"},
      {WavWith(3, 2, 48000, 16), "not plain PCM"},
      {truncated, "past the end"},
      {notRiff, "not a RIFF"},
      {audio::WavHeader(0, 1), "no samples"},
  };
  for (const Case& c : cases) {
    error.clear();
    EXPECT_FALSE(audio::ParseWav(c.bytes.data(), c.bytes.size(), view, error)) << c.says;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(SoundArchive, RoundTripAlignedAndDamageDetected) {
  std::vector<int16_t> s = {5, 6, 7};
  const std::vector<uint8_t> w = audio::EncodeWav(s.data(), 3, 1);
  const std::string bytes(w.begin(), w.end());
  const std::string packed = audio::WriteSoundArchive({{"one", bytes}, {"two", bytes + "x"}});
  const auto* begin = reinterpret_cast<const uint8_t*>(packed.data());
  std::vector<audio::ArchiveFile> files;
  std::string error;
  ASSERT_TRUE(audio::ReadSoundArchive(begin, begin + packed.size(), files, error)) << error;
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[1].name, "two");
  EXPECT_EQ(files[1].size, bytes.size() + 1);
  for (const auto& f : files) EXPECT_EQ((f.data - begin) % 16, 0);
  EXPECT_FALSE(audio::ReadSoundArchive(begin, begin + 40, files, error));
  EXPECT_FALSE(error.empty());
}

// A tune asked for after a delay: the playing one fades out at once, the new one stays silent
// through the delay (a jingle plays there) and then fades in.
TEST(Mixer, ADelayedTuneWaitsAndAFadingTuneComesBack) {
  std::vector<int16_t> a(48000, 8000), b(48000, 12000);
  Mixer m;
  m.SetSound(1, {a.data(), uint32_t(a.size()), 1});
  m.SetSound(2, {b.data(), uint32_t(b.size()), 1});
  m.Apply(Tune(1));
  Render(m, 4800);
  m.Apply(audio::TuneEvent(2, 1000));
  EXPECT_EQ(m.CurrentTune(), 2);
  const std::vector<int16_t> out = Render(m, 2 * 48000);
  EXPECT_EQ(Peak(out, 2 * 24000, 2 * 47500), 0) << "silent once the old tune faded";
  EXPECT_LT(Peak(out, 2 * 48000, 2 * 52800), 12000 * audio::Mixer::kMusicGain / 4)
      << "the new tune after its delay rises slowly, handed over from a jingle";
  EXPECT_GT(Peak(out, 2 * 90000), 12000 * audio::Mixer::kMusicGain - 100);
  // Off and on again within the fade: the tune returns from where its fade had got to, one copy
  // of it and not two.
  m.Apply(audio::TuneEvent(-1));
  Render(m, 480);
  m.Apply(Tune(2));
  const std::vector<int16_t> back = Render(m, 48000);
  EXPECT_LE(Peak(back), 12000 * audio::Mixer::kMusicGain + 2);
  EXPECT_GT(Peak(back, 2 * 40000), 3500);
}

// A tune changed again while the one before still fades: that one goes on fading out (it is not
// cut), beside the tune just left.
TEST(Mixer, ATuneChangedDuringAFadeLetsTheFadingTuneFadeOut) {
  std::vector<int16_t> a(48000, 8000), silent(48000, 0);
  Mixer m;
  m.SetSound(1, {a.data(), uint32_t(a.size()), 1});
  m.SetSound(2, {silent.data(), uint32_t(silent.size()), 1});
  m.SetSound(3, {silent.data(), uint32_t(silent.size()), 1});
  m.Apply(Tune(1));
  Render(m, 48000);
  m.Apply(Tune(2));  // tune 1 fades out over 0.4 s
  const std::vector<int16_t> before = Render(m, 4800);
  m.Apply(Tune(3));  // tune 1 at 3/4 of its level
  const int late = audio::Limiter::kDelay;
  const std::vector<int16_t> during = Render(m, 4800 + late);
  const int level = int(8000 * Mixer::kMusicGain);
  EXPECT_NEAR(Peak(before, before.size() - 2), level * 0.75, 100);
  EXPECT_NEAR(Peak(during, during.size() - 2), level * 0.5, 100) << "still fading, not cut";
  const std::vector<int16_t> after = Render(m, 48000);
  EXPECT_EQ(Peak(after, 2 * 24000), 0) << "and gone once faded";
}

}  // namespace

// A tune that comes in on a line of the playing tune's beat (the last moves' on the half bar, a
// floor's on the bar): the playing tune goes on untouched until 150 ms before the next line far
// enough for that (75 ms), fades out into it and is silent there, where the new one starts from
// its top, its downbeat whole within 5 ms (asked again while it waits, it keeps its moment); after
// a tune with no beat it starts at once.
TEST(Mixer, ATuneOnALineWaitsForItAndTheOldOneFadesIntoIt) {
  struct Case {
    audio::TuneEntry entry;
    uint32_t beat;
    int before, start;  // frames played before the change, frames from it to the new start
  } const cases[] = {{audio::TuneEntry::kOnTheHalfBar, 12000, 30000, 18000},
                     {audio::TuneEntry::kOnTheBar, 6000, 30000, 18000},
                     {audio::TuneEntry::kOnTheBar, 6000, 45000, 27000},
                     {audio::TuneEntry::kOnTheBar, 0, 30000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.entry) << ", beat " << c.beat << ", " << c.before);
    std::vector<int16_t> old(48000, 8000), next(48000, -12000);
    Mixer m;
    m.SetSound(1, {old.data(), uint32_t(old.size()), 1, nullptr, c.beat});
    m.SetSound(2, {next.data(), uint32_t(next.size()), 1, nullptr, 1000, c.entry});
    m.Apply(Tune(1));
    Render(m, c.before);
    m.Apply(Tune(2));
    EXPECT_EQ(m.CurrentTune(), 2);
    std::vector<int16_t> out = Render(m, 1000);
    m.Apply(Tune(2));
    const std::vector<int16_t> more = Render(m, 39000);
    out.insert(out.end(), more.begin(), more.end());
    EXPECT_NEAR(double(m.TunePosition()), 40000 - c.start, Mixer::kBlockFrames / 2);
    if (c.beat == 0) continue;
    const size_t late = audio::Limiter::kDelay, block = Mixer::kBlockFrames;
    const size_t line = late + size_t(c.start), full = int(8000 * Mixer::kMusicGain);
    for (size_t i = late; i + 7200 + block < line; ++i)
      ASSERT_EQ(out[2 * i], full) << "untouched, frame " << i;
    EXPECT_NEAR(out[2 * (line - 3600)], full / 2, full / 10) << "halfway out";
    for (size_t i = line - block / 2; i < line; ++i)
      ASSERT_LT(std::abs(out[2 * i]), full / 20) << "out by the line, frame " << i;
    EXPECT_LT(out[2 * (line + block / 2 + 240)], -1000) << "the new downbeat";
  }
}

// A sound played on the beat starts on the music's first line of every N beats at least its
// delay away: of the playing tune, or of a tune waiting to start (from its start); with no beat,
// after its delay. A sound's plays still waiting are dropped on request; one already sounding
// plays on.
TEST(Mixer, ASoundOnTheBeatStartsOnTheMusicsLine) {
  std::vector<int16_t> tune(96000, 0), knock(480, 8000);
  struct Case {
    uint32_t beat;
    int played;        // frames of the tune before
    uint32_t delay;    // at least
    int beats, start;  // the line's spacing, and the frames to the start
  } const cases[] = {{1000, 2300, 0, 1, 700},    {1000, 2300, 800, 1, 1700},
                     {1000, 2300, 800, 2, 1700}, {1000, 2300, 2000, 2, 3700},
                     {1000, 3000, 0, 2, 1000},   {0, 2300, 800, 2, 800}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.played << " + " << c.delay << " on " << c.beats);
    Mixer m;
    m.SetSound(0, {tune.data(), uint32_t(tune.size()), 1, nullptr, c.beat});
    m.SetSound(1, {knock.data(), uint32_t(knock.size()), 1});
    m.Apply(Tune(0));
    Render(m, c.played);
    m.Apply(audio::PlayEvent(1, 1, 0, 2, 1, float(c.delay) / 48, c.beats));
    const std::vector<int16_t> out = Render(m, 8000);
    size_t at = 0;
    while (at < 8000 && out[2 * at] == 0) ++at;
    EXPECT_EQ(at, audio::Limiter::kDelay + size_t(c.start));
  }
  // Waiting for a tune that starts on its line: the lines count from its start.
  Mixer m;
  std::vector<int16_t> next(96000, 0);
  m.SetSound(0, {tune.data(), uint32_t(tune.size()), 1, nullptr, 1000});
  m.SetSound(
      2, {next.data(), uint32_t(next.size()), 1, nullptr, 768, audio::TuneEntry::kOnTheHalfBar});
  m.SetSound(1, {knock.data(), uint32_t(knock.size()), 1});
  m.Apply(Tune(0));
  Render(m, 1024);
  m.Apply(Tune(2));  // on the half-bar line 4976 frames on (2976 would leave no time to fade)
  m.Apply(audio::PlayEvent(1, 1, 0, 2, 1, 0, 1));
  m.Apply(audio::PlayEvent(1, 1, 0, 2, 1, 7000.0f / 48, 1));
  std::vector<int16_t> out = Render(m, 12000);
  std::vector<size_t> starts;
  for (size_t i = 1; i < out.size() / 2; ++i) {
    if (out[2 * i] > 0 && out[2 * i - 2] == 0) starts.push_back(i - audio::Limiter::kDelay);
  }
  EXPECT_EQ(starts, (std::vector<size_t>{4976, 4976 + 3 * 768}));
  // Dropped while waiting: none sounds; sounding already: it plays on.
  m.Apply(audio::PlayEvent(1, 1, 0, 2, 1, 100.0f / 48));
  m.Apply(audio::PlayEvent(1, 1, 0, 2, 1, 2000.0f / 48));
  Render(m, 200);
  m.Apply(audio::DropWaitingEvent(1));
  out = Render(m, 6000);
  EXPECT_GT(out[2 * (audio::Limiter::kDelay + 100)], 0) << "the sounding one";
  EXPECT_EQ(Peak(out, 2 * 2000), 0) << "the waiting one dropped";
}

// The titles' tune, heard for a few seconds at a time, goes on from the first bar line after where
// it was left; a tune that starts from its top does so every time.
TEST(Mixer, ATuneGoesOnFromTheBarWhereItWasLeft) {
  std::vector<int16_t> title(48000, 6000), floor(48000, 6000);
  Mixer m;
  m.SetSound(1, {floor.data(), uint32_t(floor.size()), 1, nullptr, 100});
  m.SetSound(3, {title.data(), uint32_t(title.size()), 1, nullptr, 100,
                 audio::TuneEntry::kWhereItLeftOff});
  m.Apply(Tune(3));
  Render(m, 3000);
  m.Apply(Tune(1));  // the title fades out over 0.4 s, going on meanwhile
  Render(m, 30000);
  m.Apply(Tune(3));
  const uint32_t left = 3000 + 19200;
  EXPECT_EQ(m.TunePosition() % 400, 0u);
  EXPECT_GE(m.TunePosition(), left);
  EXPECT_LE(m.TunePosition(), left + Mixer::kBlockFrames + 400);
  Render(m, 30000);
  m.Apply(Tune(1));  // the floor tune, faded out by now: from its top again
  EXPECT_EQ(m.TunePosition(), 0u);
}
