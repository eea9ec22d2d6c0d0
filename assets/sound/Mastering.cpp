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

// A blow's first milliseconds (its crack and the top of its body) would hold most of its
// loudness, so that it reaches its group's loudness only as a spike over the mix: a fast
// compressor (the level read over 5 ms, acting within a millisecond, letting go over 40 ms) takes
// what comes within 18 dB of its loudest 5 ms down at 20:1, so the blow spends its loudness over
// its body and its ring instead.
void TameAttack(synth::Signal& s) {
  const size_t window = synth::At(0.005);
  if (s.size() < window) return;
  std::vector<double> level(s.size(), 0.0);  // RMS of the 5 ms centred on each sample
  double sum = 0;
  for (size_t i = 0; i < s.size() + window / 2; ++i) {
    if (i < s.size()) sum += s[i] * s[i];
    if (i >= window) sum -= s[i - window] * s[i - window];
    if (i >= window / 2) level[i - window / 2] = std::sqrt(std::max(0.0, sum) / double(window));
  }
  const double threshold = *std::max_element(level.begin(), level.end()) * loudness::Gain(-18);
  constexpr double kRatio = 20;
  const double attack = 1 - std::exp(-1 / (0.001 * synth::kRate)),
               release = 1 - std::exp(-1 / (0.04 * synth::kRate));
  double gain = 1;
  for (size_t i = 0; i < s.size(); ++i) {
    const double want = level[i] > threshold ? std::pow(threshold / level[i], 1 - 1 / kRatio) : 1.0;
    gain += (want - gain) * (want < gain ? attack : release);
    s[i] *= gain;
  }
}

}  // namespace

double Master(SoundId id, synth::Signal& s, int channels) {
  if (Peak(s) <= 0) return 0;
  if (sound_levels::GroupOf(id) == sound_levels::Group::kBlow || id == SoundId::kFallThud ||
      id == SoundId::kMarkerClick)
    TameAttack(s);
  const double target = sound_levels::TargetLoudness(id) - loudness::Db(GainInPlay(id));
  const auto level = [&] {
    const loudness::Figures f = Measure(s, channels);
    return IsTune(id) ? f.integrated : f.momentaryMax;
  };
  // Short, hard sounds (a blow is over in a tenth of a second) reach their loudness only with
  // their sharpest peaks rounded off, and a tune's few loudest hits likewise: a soft saturation,
  // as a tape or a compressor would, a few rounds at most, its ceiling lowered by what the peaks
  // between the samples still overshoot.
  constexpr int kRounds = 6;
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
    for (double& x : s) x = ceiling * std::tanh(x / ceiling);
  }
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
