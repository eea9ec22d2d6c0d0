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

}  // namespace

double Master(SoundId id, synth::Signal& s, int channels) {
  if (Peak(s) <= 0) return 0;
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
