// Key-pose animation: poses are authored as keys on a frame line and eased in between.
#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "assets/art/characters/Rig.h"

namespace rig {

enum class Ease { kInOut, kLinear, kIn, kOut, kHold, kBack };

inline double Eased(Ease e, double t) {
  t = std::clamp(t, 0.0, 1.0);
  switch (e) {
    case Ease::kLinear:
      return t;
    case Ease::kIn:
      return t * t;
    case Ease::kOut:
      return 1 - (1 - t) * (1 - t);
    case Ease::kHold:
      return 0;
    case Ease::kBack: {  // overshoots a little and settles
      double s = 1.7;
      double u = t - 1;
      return 1 + u * u * ((s + 1) * u + s);
    }
    case Ease::kInOut:
    default:
      return t * t * (3 - 2 * t);
  }
}

inline Pose Lerp(const Pose& a, const Pose& b, double t) {
  static_assert(sizeof(Pose) % sizeof(double) == 0);
  constexpr size_t n = sizeof(Pose) / sizeof(double);
  double x[n], y[n];
  std::memcpy(x, &a, sizeof(Pose));
  std::memcpy(y, &b, sizeof(Pose));
  for (size_t i = 0; i < n; ++i) x[i] += (y[i] - x[i]) * t;
  Pose r;
  std::memcpy(&r, x, sizeof(Pose));
  return r;
}

// A line of key poses. Each key starts from the previous key's pose and changes what it needs.
class Timeline {
 public:
  using Edit = std::function<void(Pose&, Look&)>;

  Timeline(const Pose& start, const Look& look = {}) {
    keys_.push_back({1, start, look, Ease::kInOut});
  }

  // A key at frame `t` (frames count from 1); `ease` shapes the way from the previous key.
  Timeline& Key(double t, const Edit& edit, Ease ease = Ease::kInOut) {
    KeyPose k = keys_.back();
    k.t = t;
    k.ease = ease;
    if (edit) edit(k.pose, k.look);
    keys_.push_back(k);
    return *this;
  }
  // The previous pose held until frame `t`.
  Timeline& Hold(double t) { return Key(t, nullptr, Ease::kLinear); }
  // Goes back to the first pose at frame `t`.
  Timeline& Back(double t, Ease ease = Ease::kInOut) {
    KeyPose k = keys_.front();
    k.t = t;
    k.ease = ease;
    keys_.push_back(k);
    return *this;
  }

  // The frame of the last key: the pose is held from there on.
  double LastKey() const { return keys_.back().t; }

  Pose At(double t, Look* look = nullptr) const {
    const KeyPose* prev = &keys_.front();
    for (const KeyPose& k : keys_) {
      if (k.t <= t) {
        prev = &k;
        continue;
      }
      double u = (t - prev->t) / std::max(1e-9, k.t - prev->t);
      if (look) *look = prev->look;
      return Lerp(prev->pose, k.pose, Eased(k.ease, u));
    }
    if (look) *look = prev->look;
    return prev->pose;
  }

 private:
  struct KeyPose {
    double t;
    Pose pose;
    Look look;
    Ease ease;
  };
  std::vector<KeyPose> keys_;
};

// 0 .. 1 over the frames [a, b], eased.
inline double Span(double f, double a, double b, Ease e = Ease::kInOut) {
  return Eased(e, (f - a) / std::max(1e-9, b - a));
}

}  // namespace rig
