// Loudness of sounds and of mixes after ITU-R BS.1770 / EBU R128 (libebur128): the loudest 400 ms
// (momentary), the loudest 50 ms, the integrated loudness, the short-term loudness range, and
// sample and true peaks. The sound generator masters with it, the loudness command and the tests
// measure with it. Build side only: the game never links it.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace loudness {

inline constexpr double kSilence = -70;  // LUFS / dBFS reported for nothing measurable

struct Figures {
  double seconds = 0;
  double momentaryMax = kSilence;  // LUFS, loudest 400 ms window
  double shortMax = kSilence;      // LUFS, loudest 50 ms window (how hard an attack hits)
  double integrated = kSilence;    // LUFS, gated
  double range = 0;                // LU, short-term loudness range (LRA)
  double samplePeak = kSilence;    // dBFS
  double truePeak = kSilence;      // dBTP (4x oversampled)
  double limitedSeconds = 0;       // time spent at the ceiling (see Measure)
};

// Measures interleaved samples in -1..1 at 48 kHz. A mono signal is measured as the mixer plays a
// centred sound: the same samples on both channels. `ceiling` > 0: limitedSeconds counts the
// 5 ms windows whose sample peak reaches within 0.1 dB of it (a limiter holding the mix there).
Figures Measure(const float* samples, size_t frames, int channels, double ceiling = 0);

// The K-weighted loudness (BS.1770's filter, without its gate) of any stretch of a mix, for
// comparing a moment with what came before it.
class Windows {
 public:
  // Interleaved samples in -1..1 at 48 kHz; mono is heard on both channels.
  Windows(const float* samples, size_t frames, int channels);
  // LUFS of frames [from, to), clipped to the mix; kSilence for nothing measurable.
  double Loudness(size_t from, size_t to) const;
  // The loudest 50 ms (in 5 ms steps) within frames [from, to).
  double Loudest50ms(size_t from, size_t to) const;
  size_t Frames() const { return sums_.size() - 1; }

 private:
  std::vector<double> sums_;  // running sum of the K-weighted power of both channels
};

// How a sound stands out of the mix where it plays: the loudness of the 300 ms from each play
// over that of the 550 ms before it (K-weighted), its median and 10th percentile over the plays,
// and its loudest 50 ms in those 300 ms.
struct Rise {
  size_t plays = 0;
  double median = 0, low = 0;  // LU; `low`: the 10th percentile
  double loudest50ms = kSilence;
};
// `at`: the frames where the sound starts playing.
Rise RiseOf(const Windows& mix, const std::vector<size_t>& at);

// A WAV file the game accepts, as float samples; false with `error` when it is not one.
bool ReadWav(const std::string& path, std::vector<float>& samples, int& channels,
             std::string& error);

// Linear gain <-> decibels.
inline double Db(double gain) { return gain > 0 ? 20 * std::log10(gain) : kSilence; }
double Gain(double db);

}  // namespace loudness
