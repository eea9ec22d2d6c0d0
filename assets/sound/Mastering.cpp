// Mastering: every effect is scaled to the loudness of its group as heard in play, measured after
// BS.1770 (the loudest 400 ms, the sound played centred at the gain the game gives it).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "assets/SoundLevels.h"
#include "assets/sound/Sounds.h"
#include "audio/Mixer.h"
#include "tools/loudness/Loudness.h"

namespace sounds {

namespace {

loudness::Figures Measure(const synth::Signal& s, int channels = 1) {
  const std::vector<float> samples(s.begin(), s.end());
  return loudness::Measure(samples.data(), samples.size() / size_t(channels), channels);
}

// The gain a sound is heard at in play.
double GainInPlay(SoundId id) {
  return IsTune(id) ? audio::Mixer::kMusicGain : sound_levels::InGameGain(id);
}

// What every file's peak stays under, between its samples too (4x oversampled): the stored sound
// keeps a little room under -1 dBTP for its encoding.
constexpr double kTruePeakLimit = -1.5;

double Peak(const synth::Signal& s) {
  double peak = 0;
  for (double x : s) peak = std::max(peak, std::fabs(x));
  return peak;
}

// A compressor with a look-ahead: each sample's peak over `threshold` asks for a gain that takes
// it down at `ratio` (a limiter at a high ratio); the gain applied is the least asked for within
// the next 2.5 ms, recovering over 40 ms, and averaged over 2.5 ms, so it is down in time for
// every peak and only ever moves smoothly: unlike a saturation it adds nothing above the sound's
// own band.
void Compress(synth::Signal& s, double threshold, double ratio) {
  const size_t ahead = synth::At(0.0025), n = s.size();
  std::vector<double> want(n), gain(n);
  for (size_t i = 0; i < n; ++i) {
    const double x = std::fabs(s[i]);
    want[i] = x > threshold ? std::pow(threshold / x, 1 - 1 / ratio) : 1.0;
  }
  const double release = 1 - std::exp(-1 / (0.04 * synth::kRate));
  double held = 1;
  for (size_t i = 0; i < n; ++i) {
    double least = 1;
    for (size_t k = i; k < std::min(n, i + ahead + 1); ++k) least = std::min(least, want[k]);
    held = std::min(least, held + (1 - held) * release);
    gain[i] = held;
  }
  // The average of the last `ahead` gains, taking the first one's before the start (a sound may
  // start with its loudest peak).
  const double before = n > 0 ? gain[0] : 1.0;
  double sum = 0;
  for (size_t i = 0; i < n; ++i) {
    sum += gain[i] - (i >= ahead ? gain[i - ahead] : before);
    s[i] *= before + sum / double(ahead);
  }
}

// A blow's first milliseconds (its crack and the top of its body) would hold most of its loudness
// and its highest peaks, so that it reached its group's loudness only as a spike over the mix:
// what comes within 18 dB of its loudest peak goes down at 20:1, so the blow spends its loudness
// over its body and its ring instead.
void TameAttack(synth::Signal& s) { Compress(s, Peak(s) * loudness::Gain(-18), 20); }

double MasterLoudness(SoundId id, synth::Signal& s, int channels) {
  if (Peak(s) <= 0) return 0;
  if (sound_levels::GroupOf(id) == sound_levels::Group::kBlow || id == SoundId::kFallThud ||
      id == SoundId::kMovesTick)
    TameAttack(s);
  const double target = sound_levels::TargetLoudness(id) - loudness::Db(GainInPlay(id));
  const auto level = [&] {
    const loudness::Figures f = Measure(s, channels);
    return IsTune(id) ? f.integrated : f.momentaryMax;
  };
  // Short, hard sounds (a blow is over in a tenth of a second) reach their loudness only with
  // their sharpest peaks held down, and a tune's few loudest hits likewise, a few rounds at most,
  // the ceiling lowered by what the peaks between the samples still overshoot: for an effect a
  // limiter, for the music a soft saturation, as a tape would.
  constexpr int kRounds = 6;
  const bool music = IsTune(id) || IsCue(id);
  double ceiling = loudness::Gain(kTruePeakLimit);
  for (int round = 0;; ++round) {
    const double gain = loudness::Gain(target - level());
    for (double& x : s) x *= gain;
    const double over = Measure(s, channels).truePeak - kTruePeakLimit;
    if (over <= 0) return 0;
    if (round == kRounds) {  // still over: the whole sound a little quieter
      for (double& x : s) x *= loudness::Gain(-over);
      return target - level();
    }
    if (round > 0) ceiling *= loudness::Gain(-over);
    if (music) {
      for (double& x : s) x = ceiling * std::tanh(x / ceiling);
    } else {
      Compress(s, ceiling, 1000);
    }
  }
}

}  // namespace

double Master(SoundId id, synth::Signal& s, int channels) {
  const double shortfall = MasterLoudness(id, s, channels);
  // A sound kept under a ceiling of its own comes down whole, by choice: it stays as soft as it
  // was made, under its loudness.
  const double ceiling = sound_levels::PeakCeiling(id);
  if (ceiling < 0 && Peak(s) > loudness::Gain(ceiling)) {
    const double gain = loudness::Gain(ceiling) / Peak(s);
    for (double& x : s) x *= gain;
  }
  return shortfall;
}

std::string LoudnessInPlay(SoundId id, const audio::WavView& wav) {
  const bool tune = IsTune(id);
  const double gain = GainInPlay(id);
  std::vector<float> x(wav.frames * size_t(wav.channels));
  for (size_t i = 0; i < x.size(); ++i) x[i] = float(audio::WavSample(wav, i) / 32768.0 * gain);
  const loudness::Figures f = loudness::Measure(x.data(), wav.frames, wav.channels);
  char text[96];
  if (tune) {
    std::snprintf(text, sizeof text, "%.1f LUFS integrated", f.integrated);
  } else {
    std::snprintf(text, sizeof text, "%.1f LUFS (target %.0f)", f.momentaryMax,
                  sound_levels::TargetLoudness(id));
  }
  return text;
}

}  // namespace sounds
