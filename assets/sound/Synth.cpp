/*
 * Synthesis building blocks writing into a mono `Signal` at `kRate`. The Add functions mix into
 * the signal, growing it as needed, so layers can be summed in any order: pitched tones from a
 * band-limited oscillator, filtered noise, percussive clinks and thumps, and voices built from a
 * glottal pulse through formant filters. AddRoom, FadeOut, Normalize and LowPass then process the
 * whole signal in place. Starts and durations are in seconds, converted to samples by `At`.
 */
#include "assets/sound/Synth.h"

#include <algorithm>

namespace synth {
namespace {

// The band pass of the audio cookbook (constant 0 dB peak gain).
struct BandPass {
  double b0 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  void Set(double lo, double hi) {
    lo = std::clamp(lo, 20.0, 20000.0);
    hi = std::clamp(hi, lo + 10, 22000.0);
    // The centre is the geometric mean of the edges and Q is centre over width, at least 0.2. For
    // 1500..9000 Hz: f ≈ 3674 and Q ≈ 0.49. Clamping hi to at least lo + 10 keeps the width
    // positive.
    const double f = std::sqrt(lo * hi), q = std::max(0.2, f / (hi - lo));
    const double w = 2 * kPi * f / kRate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
    b0 = alpha / a0;
    b2 = -alpha / a0;
    a1 = -2 * std::cos(w) / a0;
    a2 = (1 - alpha) / a0;
  }
  double Run(double x) {
    // The cookbook band pass has b1 = 0, so only x and x2 feed forward.
    const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

}  // namespace

double WaveAt(Wave w, double p, double freq) {
  const double x = 2 * kPi * p;
  if (w == Wave::kSine) return std::sin(x);
  // Harmonics are capped at 8 and at about 14 kHz: 440 Hz gets 8, 2000 Hz gets 7, and 5000 Hz gets
  // 2.
  const int top = std::max(1, std::min(8, int(14000 / std::max(freq, 1.0))));
  double v = 0;
  switch (w) {
    case Wave::kTriangle:
      // Odd harmonics with alternating sign: n = 1 gives +, 3 gives −, 5 gives +, each weighted
      // 1/n².
      for (int n = 1; n <= top; n += 2) v += ((n / 2) % 2 ? -1 : 1) * std::sin(n * x) / (n * n);
      return v * 0.81;
    case Wave::kSquare:
      for (int n = 1; n <= top; n += 2) v += std::sin(n * x) / n;
      return v * 0.9;
    case Wave::kSaw:
    default:
      for (int n = 1; n <= top; ++n) v += std::sin(n * x) / n;
      return v * 0.6;
  }
}

void AddTone(Signal& s, const ToneLayer& t) {
  const size_t begin = At(t.start), n = At(t.dur);
  if (s.size() < begin + n) s.resize(begin + n, 0.0);
  const double ratio = t.f1 / t.f0;
  const size_t release = std::min(n / 4, At(0.004));
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    const double u = double(i) / double(n);
    // The pitch glides exponentially from f0 at u = 0 to f1 at u = 1, evenly in semitones. Vibrato
    // depth is in semitones.
    double f = t.f0 * std::pow(ratio, u);
    if (t.vibrato > 0) {
      f *= std::pow(2.0, t.vibrato / 12 * std::sin(2 * kPi * t.vibratoRate * i / kRate));
    }
    // The phase is accumulated rather than computed from f × time, so glides and vibrato stay
    // continuous.
    phase += f / kRate;
    const double time = double(i) / kRate;
    double env = t.attack > 0 ? std::min(1.0, time / t.attack) : 1.0;
    // After the sustain point the level decays to exp(−6.9) ≈ 0.001, or −60 dB, at the end.
    if (u > t.sustain) env *= std::exp(-6.9 * (u - t.sustain) / std::max(1e-6, 1 - t.sustain));
    // A linear ramp over the last min(n / 4, 4 ms) samples reaches near zero at the last sample,
    // avoiding a click.
    if (i + release >= n) env *= double(n - i) / double(release + 1);
    s[begin + i] += t.amp * env * WaveAt(t.wave, phase, f);
  }
}

void AddNoise(Signal& s, const NoiseLayer& noise) {
  const size_t begin = At(noise.start), n = At(noise.dur);
  if (s.size() < begin + n) s.resize(begin + n, 0.0);
  Rng rng(noise.seed);
  BandPass bp;
  // A negative lo1 or hi1 means that edge does not glide.
  const double lo1 = noise.lo1 < 0 ? noise.lo0 : noise.lo1,
               hi1 = noise.hi1 < 0 ? noise.hi0 : noise.hi1;
  for (size_t i = 0; i < n; ++i) {
    const double u = double(i) / double(n);
    if (i % 32 == 0)
      bp.Set(noise.lo0 * std::pow(lo1 / noise.lo0, u), noise.hi0 * std::pow(hi1 / noise.hi0, u));
    const double time = double(i) / kRate;
    double env;
    if (noise.rise > 0 && time < noise.rise) {
      env = std::exp(-5 * (noise.rise - time) / noise.rise);  // -43 dB at the start
      env *= std::min(1.0, time / std::max(noise.attack, 1e-6));
    } else if (noise.rise > 0) {
      const double v = (time - noise.rise) / std::max(1e-6, noise.dur - noise.rise);
      env = std::exp(-6.9 * noise.shape * v) * std::min(1.0, (1 - v) * 10);
    } else if (noise.shape == 0) {
      // With `shape` 0 and no rise, the level follows a sin² bell over the whole length.
      env = std::sin(kPi * u);
      env *= env;
    } else {
      env = std::min(1.0, time / std::max(noise.attack, 1e-6)) * std::exp(-6.9 * noise.shape * u);
      if (u > 0.9) env *= (1 - u) * 10;
    }
    s[begin + i] += noise.amp * env * bp.Run(rng.Bipolar()) * 2.5;
  }
}

ToneLayer Tone(double start, double dur, double f0, double f1, double amp, Wave w) {
  ToneLayer t;
  t.start = start;
  t.dur = dur;
  t.f0 = f0;
  t.f1 = f1;
  t.amp = amp;
  t.wave = w;
  return t;
}

NoiseLayer Noise(double start, double dur, double lo, double hi, double amp, double shape,
                 uint64_t seed) {
  NoiseLayer n;
  n.start = start;
  n.dur = dur;
  n.lo0 = lo;
  n.hi0 = hi;
  n.amp = amp;
  n.shape = shape;
  n.seed = seed;
  return n;
}

void AddClink(Signal& s, double start, double freq, double amp, double decay) {
  static constexpr double kPartial[3][3] = {{1, 1, 1}, {2.76, 0.3, 0.6}, {5.40, 0.2, 0.35}};
  for (const auto& p : kPartial) {
    // Three partials at 1, 2.76 and 5.40 × freq with falling amplitudes. The higher partials are
    // shorter (× 0.6, × 0.35), so the sound dulls as it decays.
    ToneLayer t = Tone(start, decay * p[2] * 3, freq * p[0], freq * p[0], amp * p[1]);
    t.attack = 0.0005;
    AddTone(s, t);
  }
}

void AddThump(Signal& s, double start, double f0, double f1, double dur, double amp) {
  ToneLayer t = Tone(start, dur, f0, f1, amp);
  t.attack = 0.001;
  AddTone(s, t);
  // The seed comes from the thump's own parameters, so the same thump always gets the same click.
  AddNoise(s, Noise(start, 0.012, 1500, 9000, amp * 0.5, 2, uint64_t(f0 * 7 + dur * 1000)));
}

void AddRoom(Signal& s, double wet, double size) {
  static constexpr double kComb[4] = {0.0297, 0.0371, 0.0411, 0.0437};
  static constexpr double kAllPass[2] = {0.0050, 0.0017};
  const size_t dry = s.size();
  // The delays and the tail scale with `size`.
  s.resize(dry + At(1.2 * size), 0.0);  // the tail: the combs fall 60 dB in about a second
  Signal out(s.size(), 0.0);
  for (double d : kComb) {
    const size_t delay = At(d * size);
    Signal line(delay, 0.0);
    size_t k = 0;
    double damped = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      const double y = line[k];
      // A one-pole low pass inside each comb's loop. With feedback 0.8, each trip round the loop
      // loses energy, most of it at high frequencies.
      damped = 0.6 * y + 0.4 * damped;  // the highs die first, as in a real room
      line[k] = (i < dry ? s[i] : 0) + damped * 0.8;
      k = (k + 1) % delay;
      out[i] += y * 0.25;
    }
  }
  for (double d : kAllPass) {
    const size_t delay = At(d * size);
    Signal line(delay, 0.0);
    size_t k = 0;
    for (double& x : out) {
      // A Schroeder all-pass with gain 0.5, applied in series after the four parallel combs.
      const double y = line[k], v = x + 0.5 * y;
      line[k] = v;
      k = (k + 1) % delay;
      x = y - 0.5 * v;
    }
  }
  for (size_t i = 0; i < s.size(); ++i) s[i] += wet * out[i];
  // The tail ends where it has died away.
  double top = 0;
  for (double x : s) top = std::max(top, std::fabs(x));
  size_t end = s.size();
  while (end > dry && std::fabs(s[end - 1]) < top * 1e-3) --end;
  s.resize(end);
}

namespace {

// The slope of the glottal flow over one period (Rosenberg's pulse: opening for 45 % of it,
// closing sharply over 15 %, then shut): the closing snap is what excites the vocal tract.
double GlottalSlope(double p) {
  constexpr double kOpen = 0.45, kClose = 0.15;
  if (p < kOpen) return 0.5 * kPi / kOpen * std::sin(kPi * p / kOpen);
  if (p < kOpen + kClose) return -0.5 * kPi / kClose * std::sin(0.5 * kPi * (p - kOpen) / kClose);
  return 0;
}

}  // namespace

void AddVoice(Signal& s, const VoiceLayer& v) {
  const size_t begin = At(v.start), n = At(v.dur);
  if (s.size() < begin + n) s.resize(begin + n, 0.0);
  Rng rng(v.seed);
  BandPass band[4];
  static constexpr double kFormantGain[4] = {1.0, 0.7, 0.35, 0.2};
  static constexpr double kBandwidth[4] = {90, 110, 160, 220};  // Hz
  // An f2 of zero or less holds f1 after the turn.
  const double f2 = v.f2 > 0 ? v.f2 : v.f1, turn = std::clamp(v.turn, 0.01, 1.0);
  double phase = 0, wobble = 0, smooth = 0;
  for (size_t i = 0; i < n; ++i) {
    const double u = double(i) / double(n), time = double(i) / kRate;
    if (i % 32 == 0) {
      for (int k = 0; k < 4; ++k) {
        const double f = v.formant0[k] * std::pow(v.formant1[k] / v.formant0[k], u);
        band[k].Set(f - kBandwidth[k] / 2, f + kBandwidth[k] / 2);
      }
      // The drift steps toward a fresh random target by a tenth each time, giving a smooth random
      // walk rather than jitter.
      wobble += (rng.Bipolar() * 0.02 - wobble) * 0.1;  // a slow drift of a few cents
    }
    double f = u < turn ? v.f0 * std::pow(v.f1 / v.f0, u / turn)
                        : v.f1 * std::pow(f2 / v.f1, (u - turn) / std::max(1e-6, 1 - turn));
    f *= std::pow(2.0, v.vibrato / 12 * std::sin(2 * kPi * v.vibratoRate * time) + wobble);
    phase += f / kRate;
    const double p = phase - std::floor(phase);
    // The pulses, their sharpest edges softened a little (a one-pole low pass near 7 kHz).
    smooth += 0.6 * (GlottalSlope(p) * 0.12 - smooth);
    // Breath noise is halved while the glottis is shut (p ≥ 0.6).
    const double air = rng.Bipolar() * 1.2 * (p < 0.6 ? 1.0 : 0.5);
    const double x = (1 - v.breath) * smooth + v.breath * air;
    double y = 0;
    // Four formants in parallel, each a band of fixed width around a centre gliding from formant0
    // to formant1.
    for (int k = 0; k < 4; ++k) y += kFormantGain[k] * band[k].Run(x);
    double env = std::min(1.0, time / std::max(v.attack, 1e-6));
    if (u > v.sustain) env *= std::exp(-6.9 * (u - v.sustain) / std::max(1e-6, 1 - v.sustain));
    s[begin + i] += v.amp * env * y * 3;
  }
}

void FadeOut(Signal& s, double fade) {
  const size_t n = std::min(s.size(), At(fade));
  // A linear ramp over the last `fade` seconds: the final sample becomes 0. With n = 4, the last
  // four samples are scaled by 0, 0.25, 0.5 and 0.75.
  for (size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= double(i) / double(n);
}

void Normalize(Signal& s, double peak) {
  double top = 0;
  for (double x : s) top = std::max(top, std::fabs(x));
  // Silence is left unchanged rather than divided by zero.
  if (top <= 0) return;
  for (double& x : s) x *= peak / top;
}

void LowPass(Signal& s, double cutoff) {
  // Dividing by √2 is alpha for Q = 1/√2, a Butterworth low pass.
  const double w = 2 * kPi * cutoff / kRate, alpha = std::sin(w) / std::sqrt(2.0), a0 = 1 + alpha;
  const double b0 = (1 - std::cos(w)) / 2 / a0, b1 = 2 * b0, a1 = -2 * std::cos(w) / a0,
               a2 = (1 - alpha) / a0;
  // Running the filter twice gives a fourth-order slope, −6 dB at the cutoff. The state is reset
  // between passes.
  for (int pass = 0; pass < 2; ++pass) {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (double& x : s) {
      const double y = b0 * x + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
      x2 = x1;
      x1 = x;
      y2 = y1;
      y1 = y;
      x = y;
    }
  }
}

}  // namespace synth
