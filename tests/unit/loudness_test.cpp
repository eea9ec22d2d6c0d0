// Loudness: the BS.1770 measure itself, and the rules the generated sounds keep: every blow lands
// at least 6 LU louder than the swing before it, a combo builds, no effect ends on a hard cut, and
// no sound peaks over -1 dBTP.
#include "tools/loudness/Loudness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "assets/KillScripts.h"
#include "assets/SoundLevels.h"

namespace {

struct Samples {
  std::vector<float> x;
  int channels = 0;
};

Samples Load(SoundId id) {
  Samples s;
  std::string error;
  const std::string path =
      std::string(MARVOLEK_SOUNDS_DIR "/") + std::string(SoundName(id)) + ".wav";
  EXPECT_TRUE(loudness::ReadWav(path, s.x, s.channels, error)) << path << ": " << error;
  return s;
}

double MomentaryInPlay(SoundId id, float gain) {
  Samples s = Load(id);
  for (float& v : s.x) v *= gain * sound_levels::InGameGain(id);
  return loudness::Measure(s.x.data(), s.x.size() / size_t(std::max(1, s.channels)), s.channels)
      .momentaryMax;
}

// A 1 kHz tone at -23 dBFS on both channels reads -23 LUFS (the reference of EBU R128); a mono
// signal is heard as the same on both channels; time at the ceiling is counted.
TEST(Loudness, MeasuresTheReferenceToneAndTheCeiling) {
  const size_t frames = 48000 * 5;
  const float a = float(loudness::Gain(-23));
  std::vector<float> mono(frames), stereo(2 * frames);
  for (size_t i = 0; i < frames; ++i) {
    mono[i] = a * float(std::sin(2 * M_PI * 1000 * double(i) / 48000));
    stereo[2 * i] = stereo[2 * i + 1] = mono[i];
  }
  for (const loudness::Figures& f :
       {loudness::Measure(stereo.data(), frames, 2), loudness::Measure(mono.data(), frames, 1)}) {
    EXPECT_NEAR(f.integrated, -23, 0.1);
    EXPECT_NEAR(f.momentaryMax, -23, 0.1);
    EXPECT_NEAR(f.samplePeak, -23, 0.05);
    EXPECT_NEAR(f.range, 0, 0.5);
    EXPECT_DOUBLE_EQ(f.limitedSeconds, 0);
  }
  // One second of the five held at a ceiling of -20 dBFS.
  const float ceiling = float(loudness::Gain(-20));
  for (size_t i = 48000; i < 2 * 48000; ++i) mono[i] = (i % 2 ? ceiling : -ceiling);
  EXPECT_NEAR(loudness::Measure(mono.data(), frames, 1, ceiling).limitedSeconds, 1.0, 0.01);
}

// A mix of a 1 kHz tone at -30 dBFS with plays at 1 s, 3 s and 5 s that lift it to -20, -27 and
// -20 dBFS for 300 ms: a window reads the tone's level, and each play rises over the 550 ms before
// it by what it added; a play too near the end to be measured whole is left out.
TEST(Loudness, PlaysRiseOverTheMixBeforeThem) {
  const size_t frames = 48000 * 6;
  std::vector<float> mix(frames);
  const std::vector<size_t> at = {48000, 3 * 48000, 5 * 48000, frames - 4800};
  const double lift[] = {10, 3, 10, 10};
  for (size_t i = 0; i < frames; ++i) {
    double db = -30;
    for (size_t k = 0; k < at.size(); ++k)
      if (i >= at[k] && i < at[k] + 14400) db += lift[k];
    mix[i] = float(loudness::Gain(db) * std::sin(2 * M_PI * 1000 * double(i) / 48000));
  }
  const loudness::Windows windows(mix.data(), frames, 1);
  EXPECT_NEAR(windows.Loudness(0, 48000), -30, 0.1);
  EXPECT_NEAR(windows.Loudest50ms(0, frames), -20, 0.1);
  const loudness::Rise r = loudness::RiseOf(windows, at);
  EXPECT_EQ(r.plays, 3u);
  EXPECT_NEAR(r.median, 10, 0.2);
  EXPECT_NEAR(r.low, 3 + 0.2 * 7, 0.2);  // between the lowest and the next
  EXPECT_NEAR(r.loudest50ms, -20, 0.1);
}

// Each blow of every kill, at the gain its combo gives it, is at least 6 LU over the swing, and
// a combo builds: every blow louder than the one before, its last at least 3 LU over its first.
TEST(SoundLevels, EachBlowLandsLouderThanItsSwingAndCombosBuild) {
  for (int n = 1; n <= 10; ++n) {
    const kills::CueList cues = kills::KillCues(n);
    const double swing = MomentaryInPlay(cues.cue[0].sound, cues.cue[0].gain);
    std::vector<double> blows;
    for (int i = 1; i < cues.count; ++i) {
      blows.push_back(MomentaryInPlay(cues.cue[i].sound, cues.cue[i].gain));
      EXPECT_GE(blows.back() - swing, 6.0) << "kill " << n << ": " << SoundName(cues.cue[i].sound)
                                           << " after " << SoundName(cues.cue[0].sound);
      if (i > 1) {
        EXPECT_GE(blows[size_t(i) - 1] - blows[size_t(i) - 2], 0.5)
            << "kill " << n << ": " << SoundName(cues.cue[i].sound) << ", blow " << i;
      }
    }
    if (blows.size() > 1) {
      EXPECT_GE(blows.back() - blows.front(), 3.0) << "kill " << n;
    }
  }
}

// Every effect dies away before it ends: the 10 ms before its closing fade are 30 dB under its
// loudest 10 ms, and it ends in silence.
TEST(SoundLevels, NoEffectEndsOnAHardCut) {
  const size_t ms = 48;
  for (int id = 0; id < kSoundCount; ++id) {
    if (IsTune(SoundId(id))) continue;
    const Samples s = Load(SoundId(id));
    const size_t frames = s.x.size() / size_t(std::max(1, s.channels));
    auto level = [&](size_t from, size_t to) {  // RMS in dB
      double sum = 0;
      for (size_t i = from * size_t(s.channels); i < to * size_t(s.channels); ++i)
        sum += double(s.x[i]) * s.x[i];
      return 10 * std::log10(sum / double((to - from) * size_t(s.channels)) + 1e-20);
    };
    double loudest = -200;
    for (size_t at = 0; at + 10 * ms <= frames; at += ms)
      loudest = std::max(loudest, level(at, at + 10 * ms));
    ASSERT_GT(frames, 40 * ms) << SoundName(SoundId(id));
    EXPECT_LT(level(frames - 5 * ms, frames), -90) << SoundName(SoundId(id)) << " ends in silence";
    EXPECT_LT(level(frames - 28 * ms, frames - 18 * ms), loudest - 30)
        << SoundName(SoundId(id)) << " is still sounding when it ends";
  }
}

// What is heard over and over stays soft: the footsteps and the marker's click peak well under the
// ceiling, with no spike over their loudest 10 ms, and the steps are footfalls, not ticks: little
// of their energy above 6 kHz.
TEST(SoundLevels, FootstepsAndTheClickStaySoft) {
  const struct {
    SoundId first;
    int count;
    double peakDb, crestDb, highShare;
  } cases[] = {{SoundId::kStepRuvo, kStepVariants, -4, 12, 0.03},
               {SoundId::kStepBanker, kStepVariants, -4, 12, 0.03},
               {SoundId::kMarkerClick, 1, -12, 9, 0.03}};
  for (const auto& c : cases) {
    for (int v = 0; v < c.count; ++v) {
      const SoundId id = SoundId(int(c.first) + v);
      SCOPED_TRACE(SoundName(id));
      const Samples s = Load(id);
      ASSERT_EQ(s.channels, 1);
      double peak = 0, loudest = 0, all = 0, high = 0;
      for (float x : s.x) peak = std::max(peak, double(std::fabs(x)));
      const size_t window = 480;  // 10 ms
      for (size_t at = 0; at + window <= s.x.size(); at += window / 4) {
        double sum = 0;
        for (size_t i = at; i < at + window; ++i) sum += double(s.x[i]) * s.x[i];
        loudest = std::max(loudest, sum / double(window));
      }
      // What lies above 6 kHz: the samples through a fourth-order high pass there (two
      // Butterworth sections).
      const double w = 2 * M_PI * 6000 / 48000, alpha = std::sin(w) / std::sqrt(2.0);
      const double a0 = 1 + alpha, b0 = (1 + std::cos(w)) / 2 / a0, a1 = -2 * std::cos(w) / a0,
                   a2 = (1 - alpha) / a0;
      std::vector<double> y(s.x.begin(), s.x.end());
      for (int pass = 0; pass < 2; ++pass) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double& x : y) {
          const double o = b0 * x - 2 * b0 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
          x2 = x1, x1 = x, y2 = y1, y1 = o, x = o;
        }
      }
      for (size_t i = 0; i < y.size(); ++i) {
        all += double(s.x[i]) * s.x[i];
        high += y[i] * y[i];
      }
      EXPECT_LE(20 * std::log10(peak), c.peakDb);
      EXPECT_LE(20 * std::log10(peak) - 10 * std::log10(loudest), c.crestDb) << "a spike";
      EXPECT_LE(high / all, c.highShare) << "of its energy above 6 kHz";
    }
  }
}

// Every sound, tunes included, keeps its peaks under -1 dBTP, between the samples too (four times
// oversampled): a little room left for a player's resampling and the encoding.
TEST(SoundLevels, EverySoundPeaksUnderOneDbTruePeak) {
  for (int id = 0; id < kSoundCount; ++id) {
    const Samples s = Load(SoundId(id));
    const size_t frames = s.x.size() / size_t(std::max(1, s.channels));
    EXPECT_LE(loudness::Measure(s.x.data(), frames, s.channels).truePeak, -1.0)
        << SoundName(SoundId(id));
  }
}

}  // namespace
