/*
 * Measures loudness in two ways. Measure streams the samples through libebur128 in 5 ms steps,
 * keeps the loudest momentary and 50 ms readings as it goes, and reads the integrated loudness,
 * range and peaks at the end. Windows runs its own K-weighting once and keeps prefix sums of
 * power, so the ungated loudness of any stretch costs two lookups. RiseOf uses Windows to compare
 * each play with the mix before it. In every path, `c % channels` feeds a mono sample to both
 * channels.
 */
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
  // ebur128_destroy takes the address of a pointer, so the deleter passes its local copy's address
  // and leaves unique_ptr's own pointer alone.
  void operator()(ebur128_state* s) const { ebur128_destroy(&s); }
};

// Turns -inf, NaN and anything at or below -70 into kSilence, so the -HUGE_VAL starting maxima of
// a silent sound come back as -70.
double Finite(double v) { return std::isfinite(v) && v > kSilence ? v : kSilence; }

}  // namespace

double Gain(double db) { return std::pow(10.0, db / 20); }

Figures Measure(const float* samples, size_t frames, int channels, double ceiling) {
  Figures f;
  f.seconds = double(frames) / audio::kSampleRate;
  const int mode = EBUR128_MODE_LRA | EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK;
  // The state always has two channels, whatever `channels` is; each step writes both, duplicating
  // mono.
  std::unique_ptr<ebur128_state, StateDeleter> st(ebur128_init(2, audio::kSampleRate, mode));
  if (!st || frames == 0) return f;
  // ebur128_loudness_window below can only ask for windows within this maximum; 50 ms fits.
  ebur128_set_max_window(st.get(), 400);
  // Fed 5 ms at a time, each window's loudness read as it passes; a sound shorter than the
  // 400 ms gating block is followed by silence up to that length, so it has a block to measure.
  constexpr size_t kStep = 240;
  const size_t block = size_t(0.4 * audio::kSampleRate);
  // A 100 ms sound has 4800 frames, so block is 19200 and tail is 14400 zero frames.
  const size_t tail = frames < block ? block - frames : 0;
  std::vector<float> chunk(2 * kStep);
  double momentary = -HUGE_VAL, shortest = -HUGE_VAL;
  size_t limitedSteps = 0;
  // Gain(-0.1) is about 0.9886, so a ceiling of 1.0 counts peaks of 0.9886 and up.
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
    // Counts whole steps; the shorter last step is still credited as 240 frames in limitedSeconds.
    if (ceiling > 0 && peak >= nearCeiling) ++limitedSteps;
    double m = -HUGE_VAL, w = -HUGE_VAL;
    // Early queries fail until enough audio is in; each step is read so no maximum is missed.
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

// sums_[0] is 0 and sums_[i+1] adds frame i, so the power of [from, to) is sums_[to] -
// sums_[from].
Windows::Windows(const float* samples, size_t frames, int channels) : sums_(frames + 1, 0.0) {
  // The two stages of the K filter at 48 kHz (ITU-R BS.1770-4): a high shelf for the head, then
  // a high pass.
  struct Biquad {
    double b0, b1, b2, a1, a2, z1 = 0, z2 = 0;
    double Run(double x) {
      const double y = b0 * x + z1;
      z1 = b1 * x - a1 * y + z2;
      z2 = b2 * x - a2 * y;
      return y;
    }
  };
  Biquad shelf[2], pass[2];
  for (int c = 0; c < 2; ++c) {
    // These coefficients hold only at 48 kHz; the samples are taken to be at that rate.
    shelf[c] = {1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241,
                0.73248077421585};
    pass[c] = {1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};
  }
  for (size_t i = 0; i < frames; ++i) {
    double power = 0;
    for (int c = 0; c < 2; ++c) {
      const double y =
          pass[c].Run(shelf[c].Run(samples[i * size_t(channels) + size_t(c % channels)]));
      power += y * y;
    }
    sums_[i + 1] = sums_[i] + power;
  }
}

double Windows::Loudness(size_t from, size_t to) const {
  to = std::min(to, Frames());
  if (from >= to) return kSilence;
  const double power = (sums_[to] - sums_[from]) / double(to - from);
  // -0.691 is BS.1770's offset: a mean power of 1.0 reads as -0.691 LUFS.
  return power > 0 ? Finite(-0.691 + 10 * std::log10(power)) : kSilence;
}

double Windows::Loudest50ms(size_t from, size_t to) const {
  constexpr size_t kWindow = 2400, kStep = 240;
  double loudest = kSilence;
  // 2400 frames is 50 ms and 240 is 5 ms; a stretch shorter than 2400 frames yields kSilence.
  for (size_t at = from; at + kWindow <= std::min(to, Frames()); at += kStep)
    loudest = std::max(loudest, Loudness(at, at + kWindow));
  return loudest;
}

Rise RiseOf(const Windows& mix, const std::vector<size_t>& at) {
  constexpr size_t kAfter = 14400, kBefore = 26400;  // 300 ms and 550 ms
  Rise r;
  std::vector<double> rises;
  for (size_t a : at) {
    // A play starting within 550 ms of the start, or ending past the mix, is skipped and not
    // counted in plays.
    if (a < kBefore || a + kAfter > mix.Frames()) continue;  // not all of it in the mix
    rises.push_back(mix.Loudness(a, a + kAfter) - mix.Loudness(a - kBefore, a));
    r.loudest50ms = std::max(r.loudest50ms, mix.Loudest50ms(a, a + kAfter));
  }
  r.plays = rises.size();
  if (rises.empty()) return r;
  std::sort(rises.begin(), rises.end());
  const auto quantile = [&](double q) {  // linear between the nearest ranks
    // With 5 rises and q = 0.1, x is 0.4, giving rises[0] + 0.4 * (rises[1] - rises[0]).
    const double x = q * double(rises.size() - 1);
    const size_t i = size_t(x);
    return i + 1 < rises.size() ? rises[i] + (x - double(i)) * (rises[i + 1] - rises[i]) : rises[i];
  };
  r.median = quantile(0.5);
  r.low = quantile(0.1);
  return r;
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
  // Dividing 16-bit values by 32768 maps them into -1..1, just short of +1.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = audio::WavSample(view, i) / 32768.0f;
  return true;
}

}  // namespace loudness
