// The mixer's master stage: a look-ahead peak limiter. It sees every peak 5 ms before it plays
// and lowers the gain smoothly in time for it, so the sum never passes the ceiling and nothing is
// bent or clipped; the gain recovers within a tenth of a second or so. Loud moments are rare in a
// well-mastered mix, so it mostly passes the sound untouched. Fixed buffers only: nothing is
// allocated while it runs.
#pragma once

#include <cstdint>

namespace audio {

class Limiter {
 public:
  static constexpr int kLookAhead = 240;  // frames (5 ms at 48 kHz): the delay it adds

  explicit Limiter(float ceiling);

  // Limits `frames` interleaved stereo frames in place; they come out kLookAhead frames late.
  void Process(float* buf, int frames);
  // Frames so far with the gain lowered by more than 0.1 dB.
  uint64_t LimitedFrames() const { return limited_; }

 private:
  static constexpr int kWindow = kLookAhead + 1;
  void Limit(float left, float right, float& outLeft, float& outRight);

  float ceiling_;
  float delay_[2 * kLookAhead] = {};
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
