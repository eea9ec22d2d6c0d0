// The sound generator's toolbox: a mono signal at 48 kHz in doubles, with oscillators, noise,
// filters and envelopes to build sounds from. Everything is deterministic: the noise comes from a
// seeded generator of our own, so the same sources give the same bytes on every run.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace synth {

inline constexpr double kRate = 48000;
inline constexpr double kPi = 3.14159265358979323846;

using Signal = std::vector<double>;

inline size_t At(double seconds) { return size_t(std::lround(seconds * kRate)); }
inline Signal Silence(double seconds) { return Signal(At(seconds), 0.0); }

// xorshift64*: a small, well-known generator.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint64_t Next() {
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    return s_ * 2685821657736338717ull;
  }
  double Uniform() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }  // 0..1
  double Bipolar() { return 2 * Uniform() - 1; }
  double Range(double a, double b) { return a + (b - a) * Uniform(); }

 private:
  uint64_t s_;
};

enum class Wave { kSine, kTriangle, kSquare, kSaw };

// One sample of a waveform at phase p (cycles); the square and saw are softened by a few
// harmonics only, so they stay free of aliasing at the pitches used here.
double WaveAt(Wave w, double p, double freq);

// Adds a tone from `start` lasting `dur` seconds whose pitch glides exponentially from f0 to f1,
// with an attack of `attack` seconds and an exponential decay to -60 dB over `dur`
// (`sustain` > 0 holds that part of the level instead).
struct ToneLayer {
  double start = 0, dur = 0.2;
  double f0 = 440, f1 = 440;
  double amp = 0.5;
  double attack = 0.002;
  double sustain = 0;  // 0..1: the level is held at this fraction before the decay sets in
  Wave wave = Wave::kSine;
  double vibrato = 0;  // depth in semitones
  double vibratoRate = 5.5;
};
void AddTone(Signal& s, const ToneLayer& t);
// A tone layer with the defaults for the rest.
ToneLayer Tone(double start, double dur, double f0, double f1, double amp, Wave w = Wave::kSine);

// Adds band-limited noise: white noise through a band pass sweeping from `lo0..hi0` to
// `lo1..hi1` Hz, with an attack and an exponential decay over `dur`.
struct NoiseLayer {
  double start = 0, dur = 0.1;
  double lo0 = 200, hi0 = 4000;
  double lo1 = -1, hi1 = -1;  // -1: same as the start
  double amp = 0.5;
  double attack = 0.001;
  double shape = 1;  // >1 decays faster, <1 slower; 0 rises and falls (a whoosh)
  double rise = 0;   // > 0: grows ever faster for this many seconds, then decays (by `shape`)
  uint64_t seed = 1;
};
void AddNoise(Signal& s, const NoiseLayer& n);
// A noise layer in a fixed band with the defaults for the rest.
NoiseLayer Noise(double start, double dur, double lo, double hi, double amp, double shape,
                 uint64_t seed);

// A small bell or coin: inharmonic partials at f, 2.76 f, 5.40 f, each dying away.
void AddClink(Signal& s, double start, double freq, double amp, double decay = 0.12);

// A thump: a sine whose pitch drops fast, with a click on top.
void AddThump(Signal& s, double start, double f0, double f1, double dur, double amp);

// A small room: damped feedback combs and two all-passes, mixed in at `wet`. The signal grows by
// the reverberation's tail, so nothing is cut off.
void AddRoom(Signal& s, double wet, double size = 1);

// A voice: the glottis's pulses (or breath, `breath` = 1) through four formant resonances gliding
// from one vowel to another, the pitch gliding from f0 to f1 (reached at `turn` of the length)
// and on to f2, with a singer's vibrato and the small unsteadiness of a real throat. The breath
// is strongest while the glottis is open, as in a breathy voice.
struct VoiceLayer {
  double start = 0, dur = 0.25;
  double f0 = 400, f1 = 400, f2 = -1;            // Hz; f2 -1: stays at f1
  double turn = 1;                               // 0..1: where the pitch reaches f1
  double formant0[4] = {700, 1200, 2600, 3500};  // Hz: the vowel at the start
  double formant1[4] = {700, 1200, 2600, 3500};  // and at the end
  double amp = 0.5;
  double attack = 0.01;
  double breath = 0.1;  // 0 voiced .. 1 whispered
  double sustain = 0.5;
  double vibrato = 0.3, vibratoRate = 6;  // semitones, Hz
  uint64_t seed = 1;
};
void AddVoice(Signal& s, const VoiceLayer& v);

// Ends the signal at silence: a fade over the last `fade` seconds.
void FadeOut(Signal& s, double fade);
// Scales the signal to the given peak (linear, 0..1).
void Normalize(Signal& s, double peak);
// Takes the air off the top: two Butterworth low passes in a row at `cutoff` Hz (24 dB an octave).
void LowPass(Signal& s, double cutoff);

// Musical pitch: frequency of MIDI note n.
inline double Note(double n) { return 440.0 * std::pow(2.0, (n - 69) / 12.0); }

}  // namespace synth
