#include "audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace audio {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr float kRecovery = 1.0f / (0.08f * 48000.0f);  // the held gain's recovery: 80 ms
constexpr float kLimitedBelow = 0.9886f;                // -0.1 dB
}  // namespace

Limiter::Limiter(float ceiling) : ceiling_(ceiling) {
  std::fill(box_, box_ + kLookAhead, 1.0f);
  // Windowed sinc (Hann) for the points a quarter, half and three quarters of the way from the
  // sample kTaps / 2 back to the next.
  for (int p = 0; p < 3; ++p) {
    const double frac = (p + 1) / 4.0;
    for (int k = 0; k < kTaps; ++k) {
      const double x = (k - (kTaps / 2 - 1)) - frac;  // distance from the point, in samples
      const double sinc = std::sin(kPi * x) / (kPi * x);
      const double window = 0.5 + 0.5 * std::cos(kPi * x / (kTaps / 2));
      phase_[p][k] = float(sinc * window);
    }
    float sum = 0;
    for (float h : phase_[p]) sum += std::fabs(h);
    gainBound_ = std::max(gainBound_, sum);
  }
}

float Limiter::TruePeak() const {
  // No point between the samples rises above the samples around it times the interpolator's
  // gain: quiet passages need no interpolation.
  float around = 0;
  for (const auto& channel : history_) {
    for (float x : channel) around = std::max(around, std::fabs(x));
  }
  if (around * gainBound_ < ceiling_) return around;
  float peak = 0;
  for (int c = 0; c < 2; ++c) {
    // history_[c][(historyAt_ + k) % kTaps] is the sample k frames after the oldest.
    peak = std::max(peak, std::fabs(history_[c][(historyAt_ + kTaps / 2 - 1) % kTaps]));
    for (const float* h : phase_) {
      float v = 0;
      for (int k = 0; k < kTaps; ++k) v += h[k] * history_[c][(historyAt_ + k) % kTaps];
      peak = std::max(peak, std::fabs(v));
    }
  }
  return peak;
}

void Limiter::Limit(float left, float right, float& outLeft, float& outRight) {
  // The gain the frame kTaps / 2 back needs to stay under the ceiling, between samples too.
  history_[0][historyAt_] = left;
  history_[1][historyAt_] = right;
  historyAt_ = (historyAt_ + 1) % kTaps;
  const float peak = TruePeak();
  const float wanted = peak > ceiling_ ? ceiling_ / peak : 1.0f;
  // The least of the wanted gains over the window: drop what left it, then what it undercuts.
  const uint64_t now = frame_++;
  if (minCount_ > 0 && minFrame_[minHead_] + kWindow <= now) {
    minHead_ = (minHead_ + 1) % kWindow;
    --minCount_;
  }
  while (minCount_ > 0 && minGain_[(minHead_ + minCount_ - 1) % kWindow] >= wanted) --minCount_;
  const int back = (minHead_ + minCount_) % kWindow;
  minGain_[back] = wanted;
  minFrame_[back] = now;
  ++minCount_;
  // The recovery ends at exactly 1, so quiet sound after a peak passes untouched again.
  held_ = std::min({minGain_[minHead_], held_ + (1 - held_) * kRecovery + 1e-5f, 1.0f});
  // Averaged over the look-ahead, the gain reaches the window's minimum just as its peak leaves
  // the delay line.
  boxSum_ += held_ - box_[boxAt_];
  box_[boxAt_] = held_;
  boxAt_ = (boxAt_ + 1) % kLookAhead;
  const float gain = std::min(1.0f, float(boxSum_ / kLookAhead));
  if (gain < kLimitedBelow) ++limited_;
  outLeft = std::clamp(delay_[2 * delayAt_] * gain, -ceiling_, ceiling_);
  outRight = std::clamp(delay_[2 * delayAt_ + 1] * gain, -ceiling_, ceiling_);
  delay_[2 * delayAt_] = left;
  delay_[2 * delayAt_ + 1] = right;
  delayAt_ = (delayAt_ + 1) % kDelay;
}

void Limiter::Process(float* buf, int frames) {
  for (int i = 0; i < frames; ++i) Limit(buf[2 * i], buf[2 * i + 1], buf[2 * i], buf[2 * i + 1]);
}

}  // namespace audio
