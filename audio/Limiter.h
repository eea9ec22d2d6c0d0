// The mixer's master stage: a look-ahead peak limiter. It sees every peak 5 ms before it plays
// and lowers the gain smoothly in time for it, so the sum never passes the ceiling and nothing is
// bent or clipped. It watches the true peaks (the waveform between the samples, four times
// oversampled), so a converter's reconstruction stays under the ceiling too; the gain recovers
// within a tenth of a second or so. Loud moments are rare in a well-mastered mix, so it mostly
// passes the sound untouched. Fixed buffers only: nothing is allocated while it runs.
#pragma once

#include <cstdint>

namespace audio {

class Limiter {
 public:
  static constexpr int kLookAhead = 240;                 // frames (5 ms at 48 kHz) of look-ahead
  static constexpr int kTaps = 8;                        // the true-peak interpolator's length
  static constexpr int kDelay = kLookAhead + kTaps / 2;  // frames: the delay it adds

  explicit Limiter(float ceiling);

  // Limits `frames` interleaved stereo frames in place; they come out kDelay frames late.
  void Process(float* buf, int frames);
  // Frames so far with the gain lowered by more than 0.1 dB.
  uint64_t LimitedFrames() const { return limited_; }

 private:
  static constexpr int kWindow = kLookAhead + 1;
  void Limit(float left, float right, float& outLeft, float& outRight);
  // The highest true peak of both channels around the frame kTaps / 2 back (in quiet passages
  // just a bound on it, under the ceiling).
  float TruePeak() const;

  float ceiling_;
  float phase_[3][kTaps];         // the interpolator at 1/4, 2/4 and 3/4 between two samples
  float gainBound_ = 0;           // the most any phase can amplify: the sum of its taps' sizes
  float history_[2][kTaps] = {};  // the last kTaps samples of each channel
  int historyAt_ = 0;
  float delay_[2 * kDelay] = {};
  int delayAt_ = 0;
  // The wanted gains of the last kWindow frames, as a queue of ever larger minima.
  float minGain_[kWindow] = {};
  uint64_t minFrame_[kWindow] = {};
  int minHead_ = 0, minCount_ = 0;
  float held_ = 1;  // the window's minimum, recovering slowly after a peak
  // The held gain averaged over kLookAhead frames: the smooth gain applied.
  float box_[kLookAhead];
  int boxAt_ = 0;
  double boxSum_ = kLookAhead;
  uint64_t frame_ = 0, limited_ = 0;
};

}  // namespace audio
