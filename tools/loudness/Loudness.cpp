#include "tools/loudness/Loudness.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>

#include "audio/Wav.h"

namespace loudness {
namespace {

struct StateDeleter {
  void operator()(ebur128_state* s) const { ebur128_destroy(&s); }
};

double Finite(double v) { return std::isfinite(v) && v > kSilence ? v : kSilence; }

}  // namespace

double Gain(double db) { return std::pow(10.0, db / 20); }

Figures Measure(const float* samples, size_t frames, int channels, double ceiling) {
  Figures f;
  f.seconds = double(frames) / audio::kSampleRate;
  const int mode = EBUR128_MODE_LRA | EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK;
  std::unique_ptr<ebur128_state, StateDeleter> st(ebur128_init(2, audio::kSampleRate, mode));
  if (!st || frames == 0) return f;
  ebur128_set_max_window(st.get(), 400);
  // Fed 5 ms at a time, each window's loudness read as it passes; a sound shorter than the
  // 400 ms gating block is followed by silence up to that length, so it has a block to measure.
  constexpr size_t kStep = 240;
  const size_t block = size_t(0.4 * audio::kSampleRate);
  const size_t tail = frames < block ? block - frames : 0;
  std::vector<float> chunk(2 * kStep);
  double momentary = -HUGE_VAL, shortest = -HUGE_VAL;
  size_t limitedSteps = 0;
  const double nearCeiling = ceiling * Gain(-0.1);
  for (size_t at = 0; at < frames + tail; at += kStep) {
    const size_t n = std::min(kStep, frames + tail - at);
    double peak = 0;
    for (size_t i = 0; i < n; ++i) {
      for (int c = 0; c < 2; ++c) {
        const size_t frame = at + i;
        const float x =
            frame < frames ? samples[frame * size_t(channels) + size_t(c % channels)] : 0;
        chunk[2 * i + size_t(c)] = x;
        peak = std::max(peak, double(std::fabs(x)));
      }
    }
    ebur128_add_frames_float(st.get(), chunk.data(), n);
    if (ceiling > 0 && peak >= nearCeiling) ++limitedSteps;
    double m = -HUGE_VAL, w = -HUGE_VAL;
    if (ebur128_loudness_momentary(st.get(), &m) == EBUR128_SUCCESS)
      momentary = std::max(momentary, m);
    if (ebur128_loudness_window(st.get(), 50, &w) == EBUR128_SUCCESS)
      shortest = std::max(shortest, w);
  }
  f.momentaryMax = Finite(momentary);
  f.shortMax = Finite(shortest);
  double v = 0;
  if (ebur128_loudness_global(st.get(), &v) == EBUR128_SUCCESS) f.integrated = Finite(v);
  if (ebur128_loudness_range(st.get(), &v) == EBUR128_SUCCESS && std::isfinite(v)) f.range = v;
  double sp = 0, tp = 0;
  for (unsigned c = 0; c < 2; ++c) {
    double x = 0;
    if (ebur128_sample_peak(st.get(), c, &x) == EBUR128_SUCCESS) sp = std::max(sp, x);
    if (ebur128_true_peak(st.get(), c, &x) == EBUR128_SUCCESS) tp = std::max(tp, x);
  }
  f.samplePeak = Finite(Db(sp));
  f.truePeak = Finite(Db(tp));
  f.limitedSeconds = double(limitedSteps * kStep) / audio::kSampleRate;
  return f;
}

bool ReadWav(const std::string& path, std::vector<float>& samples, int& channels,
             std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the file";
    return false;
  }
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  audio::WavView view;
  if (!audio::ParseWav(bytes.data(), bytes.size(), view, error)) return false;
  channels = view.channels;
  samples.resize(view.frames * size_t(view.channels));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = audio::WavSample(view, i) / 32768.0f;
  return true;
}

}  // namespace loudness
