// The sound effects: footsteps, the kills' swings and blows, the defeats' endings, the bankers'
// reactions and the interface sounds.
#include <algorithm>

#include "assets/KillScripts.h"
#include "assets/SoundLevels.h"
#include "assets/sound/Sounds.h"

namespace sounds {
namespace {

using namespace synth;

// A whoosh: band-passed noise swelling and fading while its band sweeps.
void Whoosh(Signal& s, double start, double dur, double lo0, double hi0, double lo1, double hi1,
            double amp, uint64_t seed) {
  NoiseLayer n = Noise(start, dur, lo0, hi0, amp, 0, seed);
  n.lo1 = lo1;
  n.hi1 = hi1;
  AddNoise(s, n);
}

void Clinks(Signal& s, double start, double span, int count, double amp, uint64_t seed) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const double t = start + span * (i + rng.Uniform() * 0.8) / count;
    AddClink(s, t, rng.Range(1300, 2300), amp * rng.Range(0.5, 1.0), rng.Range(0.06, 0.14));
  }
}

// Paper (or, lower, cloth): band noise fluttering at a few tens of Hertz.
void Flutter(Signal& s, double start, double dur, double amp, uint64_t seed, double lo = 1800,
             double hi = 6500) {
  Signal paper;
  AddNoise(paper, Noise(0, dur, lo, hi, amp, 0.9, seed));
  const size_t at = At(start);
  if (s.size() < at + paper.size()) s.resize(at + paper.size(), 0.0);
  for (size_t i = 0; i < paper.size(); ++i) {
    const double t = double(i) / kRate;
    s[at + i] += paper[i] * (0.55 + 0.45 * std::sin(2 * kPi * (24 + 10 * std::sin(t * 7)) * t));
  }
}

void Pop(Signal& s, double start, double amp) {
  AddNoise(s, Noise(start, 0.03, 500, 8000, amp, 3, 91));
  AddTone(s, Tone(start, 0.09, 420, 110, amp * 0.8));
  s.resize(std::max(s.size(), At(start + 0.11)), 0.0);  // the tone's last whisper dies away
}

void Bell(Signal& s, double start, double dur, double note, double amp) {
  ToneLayer t = Tone(start, dur, Note(note), Note(note), amp, Wave::kTriangle);
  t.attack = 0.003;
  AddTone(s, t);
  AddTone(s, Tone(start, dur * 0.6, Note(note + 19), Note(note + 19), amp * 0.08));
}

// Adds `part` into `s` from `start` seconds on, at `gain`.
void MixIn(Signal& s, const Signal& part, double start, double gain) {
  const size_t at = At(start);
  if (s.size() < at + part.size()) s.resize(at + part.size(), 0.0);
  for (size_t i = 0; i < part.size(); ++i) s[at + i] += part[i] * gain;
}

// A coin rolling away on the floor: the rim's rumble, wobbling faster as it slows, with a little
// knock on every wobble, fading as it goes.
void RollingCoin(Signal& s, double start, double dur, double pitch, double amp, uint64_t seed) {
  Signal rim;
  AddNoise(rim, Noise(0, dur, 700 * pitch, 2200 * pitch, amp * 0.35, 1.2, seed));
  const size_t at = At(start);
  if (s.size() < at + rim.size()) s.resize(at + rim.size(), 0.0);
  for (size_t i = 0; i < rim.size(); ++i) {
    const double t = double(i) / kRate;
    s[at + i] += rim[i] * (0.6 + 0.4 * std::sin(2 * kPi * (9 + 14 * t / dur) * t));
  }
  Rng rng(seed + 1);
  for (double t = 0.02; t < dur * 0.85; t += rng.Range(0.045, 0.07) * (1 - 0.5 * t / dur)) {
    AddClink(s, start + t, rng.Range(1500, 1900) * pitch, amp * 0.3 * (1 - t / dur), 0.03);
  }
}

// Grains of dust or shards: `count` short ticks of band noise over `span` seconds, ever sparser
// and softer.
void Grains(Signal& s, double start, double span, int count, double lo, double hi, double amp,
            uint64_t seed) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const double u = std::pow(rng.Uniform(), 1.6), f = rng.Range(lo, hi);
    AddNoise(s, Noise(start + span * u, rng.Range(0.001, 0.004), f, f * 1.6, amp * (1 - 0.8 * u), 2,
                      seed + 10 + uint64_t(i)));
  }
}

// Vowels: the four formants of a man's voice (Hz).
constexpr double kVowelEe[4] = {300, 2250, 3000, 3700};
constexpr double kVowelAh[4] = {750, 1250, 2600, 3500};
constexpr double kVowelUh[4] = {600, 1100, 2500, 3400};

VoiceLayer Voice(double start, double dur, double f0, double f1, const double (&from)[4],
                 const double (&to)[4], double breath, double amp, uint64_t seed) {
  VoiceLayer v;
  v.start = start;
  v.dur = dur;
  v.f0 = f0;
  v.f1 = f1;
  std::copy(from, from + 4, v.formant0);
  std::copy(to, to + 4, v.formant1);
  v.breath = breath;
  v.amp = amp;
  v.seed = seed;
  return v;
}

// A blow that lands, in layers: the crack of the contact (a few milliseconds of noise), on bare
// skin the bright crack of the skin (2-8 kHz), a body (a falling tone and a band of noise: what
// small speakers carry), a low end under it, and the cloth of a sleeve or a coat after it.
struct Blow {
  double crack = 0.005, crackLo = 1200, crackHi = 4500, crackAmp = 1;  // s, Hz
  double skin = 0, skinAmp = 0, skinLo = 2000, skinHi = 8000;          // s (0: none), Hz
  double body0 = 320, body1 = 180, body = 0.06;                        // Hz, s
  double bodyLo = 150, bodyHi = 420, bodyAmp = 1;                      // Hz: the body's noise
  double low0 = 110, low1 = 55, lowAmp = 1;                            // Hz
  double cloth = 0, clothAmp = 0;                                      // s (0: none)
  double tail = 0.2, tailAmp = 0.5;  // s: the body's ring in the room after the contact
  double tailLo = 0, tailHi = 0;     // Hz: the ring's band (0: the body's, opened upwards)
  double tailShape = 1;              // >1: the ring dies faster
  double pitch = 1;                  // a variant's shift of every layer
  uint64_t seed = 1;
};
void AddBlow(Signal& s, double start, const Blow& b, double amp) {
  const double k = b.pitch;
  NoiseLayer crack =
      Noise(start, b.crack * 2, b.crackLo * k, b.crackHi * k, amp * 2.2 * b.crackAmp, 2.5, b.seed);
  crack.attack = 0.0003;
  AddNoise(s, crack);
  if (b.skin > 0) {
    NoiseLayer skin =
        Noise(start, b.skin, b.skinLo * k, b.skinHi * k, amp * b.skinAmp, 2.2, b.seed + 3);
    skin.attack = 0.0002;
    AddNoise(s, skin);
  }
  ToneLayer body =
      Tone(start, b.body * 2, b.body0 * k, b.body1 * k, amp * 0.7 * b.bodyAmp, Wave::kTriangle);
  body.attack = 0.0015;
  AddTone(s, body);
  AddNoise(s, Noise(start, b.body * 1.5, b.bodyLo * k, b.bodyHi * k, amp * 0.8 * b.bodyAmp, 2,
                    b.seed + 7));
  if (b.lowAmp > 0) {
    ToneLayer low = Tone(start, b.body * 2.5, b.low0 * k, b.low1 * k, amp * 0.28 * b.lowAmp);
    low.attack = 0.003;
    AddTone(s, low);
  }
  if (b.tail > 0) {  // the room answers: the body's band, dying slowly
    const double lo = b.tailLo > 0 ? b.tailLo : b.bodyLo,
                 hi = b.tailHi > 0 ? b.tailHi : b.bodyHi * 2.5;
    NoiseLayer tail = Noise(start + 0.01, b.tail, lo * k, hi * k, amp * b.tailAmp * b.bodyAmp,
                            b.tailShape, b.seed + 13);
    tail.attack = 0.01;
    AddNoise(s, tail);
  }
  if (b.cloth > 0) {  // the fabric snaps and settles, a little after the contact
    NoiseLayer cloth =
        Noise(start + 0.004, b.cloth, 900 * k, 3500 * k, amp * b.clothAmp, 1.6, b.seed + 11);
    cloth.lo1 = 600 * k;
    cloth.hi1 = 2500 * k;
    cloth.attack = 0.008;
    AddNoise(s, cloth);
  }
}

// A fist's blow: the knuckles' tight crack over a body at 200-300 Hz, a little low end and the
// sleeve.
Blow Punch() {
  Blow b;
  b.crack = 0.003;
  b.crackLo = 1800;
  b.crackHi = 4500;
  b.crackAmp = 0.35;
  b.body0 = 300;
  b.body1 = 210;
  b.body = 0.06;
  b.bodyLo = 190;
  b.bodyHi = 380;
  b.bodyAmp = 1.2;
  b.low0 = 110;
  b.low1 = 65;
  b.lowAmp = 0.6;
  b.cloth = 0.05;
  b.clothAmp = 0.15;
  b.tail = 0.12;
  b.tailAmp = 0.3;
  b.tailHi = 700;
  return b;
}

// The flat of the hand: the bright smack of skin on skin at 2-4 kHz, a short airy tail, hardly
// a body; nothing above 9 kHz.
Blow Slap() {
  Blow b;
  b.crack = 0.002;
  b.crackLo = 1800;
  b.crackHi = 4200;
  b.crackAmp = 0.7;
  b.skin = 0.028;
  b.skinAmp = 1.8;
  b.skinLo = 1600;
  b.skinHi = 3800;
  b.body0 = 520;
  b.body1 = 400;
  b.body = 0.02;
  b.bodyLo = 450;
  b.bodyHi = 1100;
  b.bodyAmp = 0.3;
  b.lowAmp = 0;
  b.tail = 0.12;
  b.tailShape = 2.2;
  b.tailAmp = 0.5;
  b.tailLo = 2400;
  b.tailHi = 5500;
  return b;
}

// A rolled-up newspaper: a flat whack over the whole band (no tone, no crack of its own), the
// paper rattling for a moment after it, and a dull slap of the roll at 300-500 Hz.
void Swat(Signal& s, double pitch, double amp, bool big, uint64_t seed) {
  const double k = pitch;
  static constexpr double kBands[3][2] = {{250, 700}, {700, 1600}, {1600, 3200}};
  for (int i = 0; i < 3; ++i) {
    NoiseLayer whack = Noise(0, big ? 0.07 : 0.05, kBands[i][0] * k, kBands[i][1] * k,
                             amp * (i == 0   ? 1.0
                                    : i == 1 ? 0.8
                                             : 0.55),
                             1.8, seed + uint64_t(i));
    whack.attack = 0.0008;
    AddNoise(s, whack);
  }
  ToneLayer roll = Tone(0, 0.05, 430 * k, 330 * k, amp * 0.5, Wave::kTriangle);
  roll.attack = 0.001;
  AddTone(s, roll);
  Grains(s, 0.01, big ? 0.2 : 0.11, big ? 60 : 30, 700 * k, 2600 * k, amp * 0.5, seed + 5);
  if (big) Flutter(s, 0.03, 0.22, amp * 0.3, seed + 9, 800, 3000);
  LowPass(s, 6000);
  s.resize(s.size() + At(0.04), 0.0);  // the last scraps of paper settle
}

// The big blow's ground: a sub thump (a sine falling from f0 to f1) felt more than heard.
void Sub(Signal& s, double start, double f0, double f1, double dur, double amp) {
  ToneLayer sub = Tone(start, dur, f0, f1, amp);
  sub.attack = 0.004;
  sub.sustain = 0.15;
  AddTone(s, sub);
}

// A swing that rises ever faster into the moment of contact (`contact` seconds in), its band
// sweeping up with the speed, and dies under the blow.
void Swish(Signal& s, double start, double contact, double lo0, double hi0, double lo1, double hi1,
           double amp, uint64_t seed) {
  NoiseLayer n = Noise(start, contact - start + 0.06, lo0, hi0, amp, 1.5, seed);
  n.lo1 = lo1;
  n.hi1 = hi1;
  n.rise = contact - start;
  n.attack = 0.02;
  AddNoise(s, n);
}

// The moment a swing sound's blow lands, counted from its start.
double ContactOf(SoundId windup) { return kills::WindupLead(windup) * kills::kFrameMs / 1000.0; }

// A footstep rolls from heel to toe, the toe a few tens of milliseconds after the heel, each
// variant at its own pitch (within 1.5 semitones), moment (10 ms either side of the nominal 10 ms
// in), roll and weight; the game varies them further as it plays. Footfalls, not ticks: every
// onset a few milliseconds soft, nothing above 5 kHz. Ruvo wears light sneakers: a soft rubber
// pad (a small thump, nothing much below 100 Hz), the sole's brush and grip on the floor and now
// and then a squeak. A banker wears leather office shoes: a firm heel ringing in its own hollow at
// 1.3-2.3 kHz, the leather sole's flat slap, the leather creaking as it bends: lower and harder.
void Step(Signal& s, int variant, bool leather) {
  struct Variant {
    double semitones, lateMs, rollMs, toe;
  };
  static constexpr Variant kVariants[kStepVariants] = {{0, 10, 48, 0.55},   {1.5, 0, 62, 0.4},
                                                       {-1.5, 20, 40, 0.7}, {0.7, 5, 55, 0.35},
                                                       {-0.8, 15, 70, 0.5}, {1.0, 8, 44, 0.65}};
  const Variant& v = kVariants[variant];
  const double k = std::pow(2.0, v.semitones / 12), at = v.lateMs / 1000;
  const uint64_t seed = 100 + uint64_t(variant) + (leather ? 10 : 0);
  const double toeAt = at + v.rollMs / 1000;
  for (int part = 0; part < 2; ++part) {  // the heel, then the toe
    const double t = part == 0 ? at : toeAt, level = part == 0 ? 1.0 : v.toe;
    const double kp = part == 0 ? k : k * 1.12;  // the toe is a little higher, and shorter
    const uint64_t sp = seed + uint64_t(part) * 40;
    if (leather) {
      NoiseLayer click = Noise(t, 0.006, 1200 * kp, 3200 * kp, 0.6 * level, 2.5, sp);
      click.attack = 0.0015;
      AddNoise(s, click);
      if (part == 0) {  // the heel block rings, hollow
        ToneLayer ring = Tone(t, 0.03, 1650 * kp, 1600 * kp, 0.22, Wave::kTriangle);
        ring.attack = 0.0015;
        AddTone(s, ring);
        AddTone(s, Tone(t, 0.02, 2350 * kp, 2300 * kp, 0.08));
      }
      NoiseLayer sole = Noise(t + 0.002, 0.035, 350 * kp, 1300 * kp, 0.55 * level, 2.2, sp + 20);
      sole.attack = 0.002;
      AddNoise(s, sole);
      ToneLayer knock = Tone(t, 0.04, 260 * kp, 170 * kp, 0.16 * level);
      knock.attack = 0.001;
      AddTone(s, knock);
    } else {
      ToneLayer pad = Tone(t, 0.05, 170 * kp, 120 * kp, 0.14 * level);  // the rubber heel
      pad.attack = 0.004;
      AddTone(s, pad);
      NoiseLayer brush = Noise(t + 0.002, 0.07 * (part == 0 ? 1 : 0.7), 1600 * kp, 4000 * kp,
                               0.6 * level, 1.8, sp + 20);
      brush.lo1 = 2000 * kp;
      brush.hi1 = 4600 * kp;
      brush.attack = 0.006;
      AddNoise(s, brush);
      NoiseLayer grip = Noise(t, 0.02, 700 * kp, 2000 * kp, 0.25 * level, 2, sp + 30);
      grip.attack = 0.003;
      AddNoise(s, grip);
    }
  }
  if (leather) {  // the leather creaks as the shoe bends onto the toe
    ToneLayer creak = Tone(at + 0.02, v.rollMs / 1000 + 0.03, 900 * k, 700 * k, 0.05, Wave::kSaw);
    creak.attack = 0.015;
    creak.vibrato = 2;
    creak.vibratoRate = 60;
    AddTone(s, creak);
  } else if (variant % 2 == 0) {  // the rubber squeaks as the toe pushes off
    ToneLayer squeak = Tone(toeAt + 0.01, 0.035, 2900 * k, 3500 * k, 0.07);
    squeak.attack = 0.006;
    squeak.vibrato = 0.4;
    squeak.vibratoRate = 40;
    AddTone(s, squeak);
  }
  // Nothing of a step much above 5 kHz: a footfall, not a tick over the music.
  LowPass(s, 5000);
  s.resize(s.size() + At(0.015), 0.0);  // the last of the creak dies away
}

// Ends a sound: a short fade over its last moments, then a few milliseconds of silence.
void Finish(Signal& s) {
  FadeOut(s, 0.008);
  s.resize(s.size() + At(0.01), 0.0);
}

}  // namespace

Signal MakeEffect(SoundId id) {
  Signal s = Silence(0.05);
  using S = SoundId;
  switch (id) {
    case S::kStepRuvo:  // a soft sole on the carpet
    case S::kStepRuvo2:
    case S::kStepRuvo3:
    case S::kStepRuvo4:
    case S::kStepRuvo5:
    case S::kStepRuvo6:
      Step(s, int(id) - int(S::kStepRuvo), false);
      break;
    case S::kStepBanker:  // a hard heel: shorter and brighter
    case S::kStepBanker2:
    case S::kStepBanker3:
    case S::kStepBanker4:
    case S::kStepBanker5:
    case S::kStepBanker6:
      Step(s, int(id) - int(S::kStepBanker), true);
      break;
    case S::kSwing: {  // an arm cutting the air, ever faster and higher, a whip at the end
      const double contact = ContactOf(id);
      Swish(s, 0, contact, 500, 1400, 1400, 4500, 0.7, 21);
      Swish(s, contact * 0.4, contact, 1200, 3000, 2500, 7000, 0.35, 20);
      break;
    }
    case S::kSwingHeavy: {  // a heavy arm: lower and longer, the coat's cloth flapping with it
      const double contact = ContactOf(id);
      NoiseLayer n = Noise(0, contact + 0.14, 90, 320, 0.85, 1.2, 22);
      n.lo1 = 260;
      n.hi1 = 1100;
      n.rise = contact;
      n.attack = 0.03;
      AddNoise(s, n);
      Flutter(s, contact * 0.35, contact * 0.75, 0.3, 48, 350, 1800);
      break;
    }
    case S::kSpin: {  // round and round, faster each turn: each turn a whoosh past the ear, as
                      // loud as the last, the third rising into the kick
      const double contact = ContactOf(id);
      Whoosh(s, 0, contact * 0.4, 400, 1300, 900, 2600, 0.75, 23);
      Whoosh(s, contact * 0.33, contact * 0.33, 500, 1500, 1100, 3200, 0.75, 24);
      Swish(s, contact * 0.6, contact, 600, 1800, 1500, 4500, 0.75, 25);
      break;
    }
    case S::kMalletRaise: {  // a grip on the handle, the wood creaking as the huge head goes up
                             // (the creak's stick-slip ever quicker), then a heavy swish down
      const double contact = ContactOf(id);
      NoiseLayer grip = Noise(0, 0.08, 700, 3000, 0.35, 1.5, 27);
      grip.attack = 0.004;
      AddNoise(s, grip);
      Rng rng(29);
      const double creakEnd = contact * 0.62;
      for (double t = 0.04; t < creakEnd;) {
        const double u = t / creakEnd, f = rng.Range(0.95, 1.05);
        const double amp = 0.5 * std::sin(kPi * std::min(1.0, 0.15 + u)) + 0.15;
        ToneLayer slip = Tone(t, 0.012, 780 * f, 740 * f, amp);
        slip.attack = 0.0004;
        AddTone(s, slip);
        AddTone(s, Tone(t, 0.007, 1900 * f, 1850 * f, amp * 0.4));
        AddNoise(s, Noise(t, 0.004, 1200, 3500, amp * 0.5, 2, 400 + uint64_t(t * 1000)));
        t += 1 / (28 + 40 * u) * rng.Range(0.85, 1.15);  // 28 slips a second, rising to 68
      }
      ToneLayer groan = Tone(0.04, creakEnd, 95, 140, 0.25, Wave::kSaw);  // the handle bending
      groan.attack = 0.05;
      groan.sustain = 0.8;
      AddTone(s, groan);
      Swish(s, contact * 0.5, contact, 200, 700, 600, 2400, 0.8, 26);
      break;
    }
    case S::kCharge: {  // running feet and a rush rising into the hit
      const double contact = ContactOf(id);
      for (int i = 0; i < 5; ++i) {
        ToneLayer f = Tone(0.08 * i, 0.05, 200, 130, 0.25 + 0.05 * i);
        AddTone(s, f);
        AddNoise(s, Noise(0.08 * i, 0.04, 300, 2000, 0.2 + 0.04 * i, 2.5, 27 + uint64_t(i)));
      }
      Swish(s, 0.05, contact, 200, 600, 900, 3000, 0.6, 32);
      break;
    }
    case S::kPiggyRaise: {  // a china pig lifted: its coins rattling inside all the way up (the
                            // china's clunk first), then the swing down
      const double contact = ContactOf(id);
      AddClink(s, 0, 900, 0.35, 0.1);
      Clinks(s, 0.02, contact * 0.7, 16, 0.35, 29);
      Grains(s, 0.02, contact * 0.7, 40, 2500, 6000, 0.15, 31);
      Swish(s, contact * 0.45, contact, 250, 800, 700, 2400, 0.6, 28);
      break;
    }
    case S::kPaperSwing:
      Swish(s, 0, ContactOf(id), 700, 2500, 1500, 5000, 0.6, 30);
      break;
    case S::kPunch:  // knuckles: a tight crack over a body at 200-300 Hz
    case S::kPunch2: {
      Blow b = Punch();
      b.pitch = id == S::kPunch ? 1 : 1.05;
      b.seed = 31 + uint64_t(id);
      AddBlow(s, 0, b, 0.8);
      break;
    }
    case S::kPunchLight:
    case S::kPunchLight2:
    case S::kPunchLight3: {  // quick jabs: shorter, tighter, each a little different
      static constexpr double kPitch[3] = {1.0, 1.04, 0.96};
      Blow b = Punch();
      b.pitch = kPitch[int(id) - int(S::kPunchLight)] * 1.12;
      b.body = 0.04;
      b.crack = 0.0025;
      b.tail = 0.08;
      b.tailShape = 2;
      b.seed = 40 + uint64_t(id);
      AddBlow(s, 0, b, 0.7);
      break;
    }
    case S::kUppercut: {  // from below: the body's pitch rises as the chin snaps up, the teeth
                          // clack, and the arm's rush carries on upwards
      Blow b = Punch();
      b.body0 = 230;
      b.body1 = 420;
      b.body = 0.07;
      b.bodyLo = 250;
      b.bodyHi = 600;
      b.lowAmp = 0.2;
      b.crack = 0.004;
      b.seed = 33;
      AddBlow(s, 0, b, 0.9);
      ToneLayer clack = Tone(0.012, 0.025, 2300, 2500, 0.18);  // the teeth meet
      clack.attack = 0.0005;
      AddTone(s, clack);
      NoiseLayer rush = Noise(0, 0.32, 500, 1400, 0.45, 1.2, 34);  // rising after the blow
      rush.lo1 = 1800;
      rush.hi1 = 6000;
      rush.attack = 0.015;
      AddNoise(s, rush);
      break;
    }
    case S::kBonk:  // a hollow cartoon bonk: a head like an empty pot, ringing as its pitch falls
    case S::kBonk2: {
      const double k = id == S::kBonk ? 1 : 1.06;
      for (double f : {1.0, 2.03, 3.9}) {  // the pot's modes, the higher ones dying first
        ToneLayer t = Tone(0, 0.24 / f, 640 * k * f, 420 * k * f, 0.55 / f, Wave::kSine);
        t.attack = 0.0008;
        AddTone(s, t);
      }
      AddNoise(s, Noise(0, 0.004, 1200 * k, 3000 * k, 0.5, 2.5, 35));
      ToneLayer knock = Tone(0, 0.05, 260 * k, 180 * k, 0.35);
      knock.attack = 0.001;
      AddTone(s, knock);
      break;
    }
    case S::kBonkBig: {  // the biggest pot, and the floor takes it too
      for (double f : {1.0, 2.03, 3.9}) {
        ToneLayer t = Tone(0, 0.4 / f, 500 * f, 260 * f, 0.55 / f, Wave::kSine);
        t.attack = 0.0008;
        AddTone(s, t);
      }
      AddNoise(s, Noise(0, 0.006, 1000, 3000, 0.6, 2.5, 36));
      ToneLayer knock = Tone(0, 0.09, 220, 120, 0.5);
      knock.attack = 0.001;
      AddTone(s, knock);
      Sub(s, 0, 80, 45, 0.25, 0.5);
      break;
    }
    case S::kKick:
    case S::kKickBig: {  // a shoe in the side: the leather's dull slap over a heavy, long low
                         // body, the trouser leg after it
      const bool big = id == S::kKickBig;
      Blow b;
      b.body0 = big ? 200 : 230;
      b.body1 = big ? 100 : 120;
      b.body = big ? 0.16 : 0.13;
      b.bodyLo = 130;
      b.bodyHi = 420;
      b.bodyAmp = 1.0;
      b.low0 = 90;
      b.low1 = 50;
      b.lowAmp = 0.7;
      b.crackLo = 700;
      b.crackHi = 1900;
      b.crackAmp = 1.2;
      b.crack = big ? 0.009 : 0.007;
      b.cloth = 0.14;
      b.clothAmp = 0.35;
      b.tail = 0.25;
      b.tailAmp = 0.35;
      b.tailHi = 600;
      b.seed = 37 + uint64_t(big);
      AddBlow(s, 0, b, 0.85);
      NoiseLayer leather = Noise(0.001, 0.06, 700, 1900, 1.3, 2, 39);  // the shoe's leather
      AddNoise(s, leather);
      if (big) {
        AddNoise(s, Noise(0.02, 0.25, 200, 900, 0.3, 1.5, 39));  // the coat thrown about
      }
      LowPass(s, 5000);
      break;
    }
    case S::kMallet: {  // the heaviest blow of all: a huge wooden mallet with a rubber head,
                        // a deep hollow body, a sub thump the floor shakes with, and a springy
                        // wobble of the handle after
      Blow b;
      b.body0 = 170;
      b.body1 = 95;
      b.body = 0.14;
      b.bodyLo = 80;
      b.bodyHi = 300;
      b.bodyAmp = 1.3;
      b.low0 = 70;
      b.low1 = 38;
      b.lowAmp = 1.6;
      b.crackLo = 700;
      b.crackHi = 2200;
      b.crackAmp = 0.6;
      b.crack = 0.008;
      b.tail = 0.35;
      b.tailAmp = 0.35;
      b.tailHi = 500;
      b.seed = 40;
      AddBlow(s, 0, b, 0.9);
      for (double f : {1.0, 2.6}) {  // the wooden head's hollow knock
        ToneLayer wood = Tone(0, 0.25 / f, 360 * f, 330 * f, 0.9 / f);
        wood.attack = 0.001;
        AddTone(s, wood);
      }
      Sub(s, 0, 62, 34, 0.45, 0.9);
      ToneLayer boing = Tone(0.04, 0.6, 150, 120, 0.3, Wave::kTriangle);
      boing.vibrato = 2.5;
      boing.vibratoRate = 14;
      AddTone(s, boing);
      Rng rng(41);
      for (int i = 0; i < 6; ++i) {  // the floorboards rattle
        const double t = 0.01 + rng.Range(0, 0.15);
        AddNoise(s, Noise(t, 0.004, 900, 2600, 0.15, 2, 310 + uint64_t(i)));
      }
      LowPass(s, 4000);
      break;
    }
    case S::kSlap:
    case S::kSlap2:
    case S::kSlap3:
    case S::kSlapBig: {  // the open hand: skin on skin, bright, with a short airy tail; the big
                         // one a full swing of the arm, with the cheek's body and a longer air
      static constexpr double kPitch[4] = {1.0, 1.03, 0.97, 0.9};
      const bool big = id == S::kSlapBig;
      Blow b = Slap();
      b.pitch = kPitch[int(id) - int(S::kSlap)];
      b.seed = 41 + uint64_t(id);
      if (big) {
        b.skin = 0.045;
        b.tail = 0.2;
        b.body = 0.045;
        b.bodyAmp = 0.6;
        b.lowAmp = 0.4;
        b.low0 = 160;
        b.low1 = 110;
      }
      AddBlow(s, 0, b, 0.8);
      LowPass(s, 9000);
      break;
    }
    case S::kChargeHit: {  // a whole body slamming into him: a heavy thud, the coats, the rush
      Blow b;
      b.body0 = 200;
      b.body1 = 100;
      b.body = 0.11;
      b.bodyLo = 100;
      b.bodyHi = 400;
      b.lowAmp = 1.3;
      b.crack = 0.008;
      b.crackLo = 800;
      b.crackHi = 2500;
      b.cloth = 0.16;
      b.clothAmp = 0.4;
      b.seed = 43;
      AddBlow(s, 0, b, 0.9);
      Sub(s, 0, 70, 40, 0.3, 0.6);
      AddNoise(s, Noise(0, 0.35, 300, 4000, 0.25, 1.6, 44));
      break;
    }
    case S::kBodyBlow:  // dull and muffled: the belly takes it, the coat swallows every crack
    case S::kBodyBlow2: {
      Blow b;
      b.pitch = id == S::kBodyBlow ? 1 : 0.95;
      b.body0 = 150;
      b.body1 = 85;
      b.body = 0.1;
      b.bodyLo = 80;
      b.bodyHi = 260;
      b.bodyAmp = 1.2;
      b.low0 = 85;
      b.low1 = 50;
      b.crackLo = 300;
      b.crackHi = 900;
      b.crackAmp = 0.2;
      b.tail = 0.1;
      b.tailAmp = 0.2;
      b.tailHi = 450;
      b.seed = 45 + uint64_t(id);
      AddBlow(s, 0, b, 0.85);
      AddNoise(s, Noise(0.01, 0.12, 200, 700, 0.25, 1.5, 47));  // the breath knocked out, muffled
      LowPass(s, 800);
      break;
    }
    case S::kPoke: {  // a finger in the belly: small and quick
      AddTone(s, Tone(0, 0.05, 900, 1500, 0.3));
      Blow b;
      b.crack = 0.002;
      b.crackLo = 2000;
      b.crackHi = 6000;
      b.crackAmp = 0.8;
      b.body0 = 650;
      b.body1 = 480;
      b.body = 0.025;
      b.bodyLo = 500;
      b.bodyHi = 1500;
      b.bodyAmp = 0.5;
      b.lowAmp = 0;
      b.seed = 46;
      AddBlow(s, 0, b, 0.6);
      break;
    }
    case S::kPiggyShatter: {  // the crack, then a dense crackle of shards and the coins
      Blow b;
      b.body0 = 330;
      b.body1 = 200;
      b.body = 0.06;
      b.crack = 0.008;
      b.crackLo = 900;
      b.crackHi = 2500;
      b.seed = 47;
      AddBlow(s, 0, b, 0.9);
      Rng rng(48);
      for (int i = 0; i < 260; ++i) {
        // Ever sparser grains: shards of pottery in the 600 Hz-1.5 kHz band, glassy bits above 5
        // kHz.
        const double t = 0.005 + 0.55 * std::pow(rng.Uniform(), 1.8);
        const double fade = 1 - t / 0.6;
        if (rng.Uniform() < 0.5) {
          AddNoise(s, Noise(t, rng.Range(0.002, 0.006), 600, 1500, 0.3 * fade, 2, 200 + i));
        } else {
          AddNoise(s, Noise(t, rng.Range(0.001, 0.003), 5500, 11000, 0.35 * fade, 2, 200 + i));
        }
      }
      Clinks(s, 0.05, 0.5, 10, 0.12, 49);
      break;
    }
    case S::kSwat:  // a rolled-up newspaper: flat and papery
    case S::kSwat2:
    case S::kSwatBig:
      Swat(s, id == S::kSwat2 ? 1.05 : 1, 0.75, id == S::kSwatBig, 50 + uint64_t(id) * 10);
      if (id == S::kSwatBig) Sub(s, 0, 110, 60, 0.12, 0.12);  // the roll's low whap
      break;
    case S::kDunk: {  // slammed down: a big thud, the floor under it, and a metal ring
      Blow b;
      b.body0 = 200;
      b.body1 = 110;
      b.body = 0.1;
      b.bodyLo = 100;
      b.bodyHi = 420;
      b.lowAmp = 1.3;
      b.crack = 0.008;
      b.seed = 53;
      AddBlow(s, 0, b, 1.0);
      Sub(s, 0, 65, 36, 0.35, 0.7);
      AddClink(s, 0.01, 520, 0.25, 0.3);
      AddNoise(s, Noise(0, 0.3, 150, 1500, 0.25, 1.5, 54));
      break;
    }
    case S::kLaunch: {  // a slide whistle off into the sky: a breathy, hollow whistle, wavering
      ToneLayer t = Tone(0, 0.8, 500, 2600, 0.45, Wave::kTriangle);
      t.attack = 0.04;
      t.sustain = 0.7;
      t.vibrato = 0.35;
      t.vibratoRate = 7;
      AddTone(s, t);
      ToneLayer octave = t;  // the pipe's overblown octave, faint
      octave.f0 *= 2;
      octave.f1 *= 2;
      octave.amp = 0.06;
      AddTone(s, octave);
      NoiseLayer air = Noise(0, 0.8, 420, 620, 0.35, 0, 53);  // the air through the pipe
      air.lo1 = 2200;
      air.hi1 = 3000;
      AddNoise(s, air);
      Whoosh(s, 0, 0.4, 300, 1000, 1000, 4000, 0.3, 54);
      break;
    }
    case S::kCoinRain:
      Clinks(s, 0, 1.2, 24, 0.5, 55);
      break;
    case S::kInflate: {  // a balloon filling
      ToneLayer t = Tone(0, 0.9, 180, 700, 0.5, Wave::kTriangle);
      t.attack = 0.08;
      t.sustain = 0.8;
      t.vibrato = 0.8;
      t.vibratoRate = 11;
      AddTone(s, t);
      AddNoise(s, Noise(0, 0.9, 800, 2500, 0.25, 0, 56));
      break;
    }
    case S::kScurry: {  // tiny feet running off, kicking up dust: uneven, quicker and fainter
      Rng rng(57);
      double t = 0, amp = 0.6;
      for (int i = 0; i < 16; ++i) {
        const double f = rng.Range(0.9, 1.15) * (1 + 0.03 * i);
        AddNoise(s, Noise(t, 0.025, 1200 * f, 3500 * f, amp, 3, 60 + uint64_t(i)));
        AddTone(s, Tone(t, 0.025, 450 * f, 350 * f, amp * 0.5));
        AddNoise(s, Noise(t + 0.01, 0.05, 300, 1200, amp * 0.4, 1, 80 + uint64_t(i)));  // dust
        t += rng.Range(0.035, 0.085) * (1 - 0.02 * i);
        amp *= rng.Range(0.72, 0.84);
      }
      break;
    }
    case S::kFallThud: {  // a body landing flat: the back, the arms a moment later, the coat
                          // flapping, the floorboards rattling
      Blow b;
      b.body0 = 190;
      b.body1 = 95;
      b.body = 0.11;
      b.bodyLo = 140;
      b.bodyHi = 650;
      b.crackLo = 600;
      b.crackHi = 2000;
      b.crackAmp = 0.4;
      b.crack = 0.006;
      b.low0 = 85;
      b.low1 = 45;
      b.lowAmp = 0.9;
      b.cloth = 0.18;
      b.clothAmp = 0.4;
      b.seed = 67;
      AddBlow(s, 0, b, 0.9);
      Blow limbs = b;
      limbs.pitch = 1.25;
      limbs.body = 0.06;
      limbs.cloth = 0.1;
      limbs.seed = 69;
      AddBlow(s, 0.075, limbs, 0.45);
      Rng rng(68);
      for (int i = 0; i < 8; ++i) {
        const double t = 0.01 + rng.Range(0, 0.16);
        AddNoise(s, Noise(t, 0.004, 1200, 3200, 0.2 * (1 - t * 3), 2, 300 + uint64_t(i)));
      }
      ToneLayer boards = Tone(0.005, 0.25, 125, 118, 0.12, Wave::kTriangle);
      boards.attack = 0.004;
      AddTone(s, boards);
      break;
    }
    case S::kFallHole: {  // the floor gives way: a gulp, a slide whistle falling away, and once
                          // he is gone (five frames on) a soft landing far below, echoing up
      AddTone(s, Tone(0, 0.1, 260, 110, 0.3));
      ToneLayer fall = Tone(0.02, 0.45, 1300, 260, 0.45, Wave::kTriangle);
      fall.attack = 0.02;
      fall.sustain = 0.55;
      fall.vibrato = 0.3;
      fall.vibratoRate = 6;
      AddTone(s, fall);
      NoiseLayer air = Noise(0.02, 0.45, 1400, 3200, 0.22, 0, 80);  // the air rushing past
      air.lo1 = 300;
      air.hi1 = 900;
      AddNoise(s, air);
      Signal drop;
      Blow b;
      b.body0 = 170;
      b.body1 = 80;
      b.body = 0.08;
      b.bodyLo = 100;
      b.bodyHi = 400;
      b.crackAmp = 0.15;
      b.tail = 0;
      b.seed = 81;
      AddBlow(drop, 0, b, 0.8);
      LowPass(drop, 1400);  // muffled by the distance
      const double landing = 5 * kills::kFrameMs / 1000.0;
      MixIn(s, drop, landing, 1);
      MixIn(s, drop, landing + 0.11, 0.3);  // the shaft's echo
      break;
    }
    case S::kCoinHop: {  // the coin springs up spinning with a ring, drops flat with a clang three
                         // frames later, spills small coins and rolls away
      ToneLayer spring = Tone(0, 0.2, 500, 1300, 0.35, Wave::kTriangle);
      spring.attack = 0.01;
      spring.sustain = 0.4;
      AddTone(s, spring);
      AddClink(s, 0, 2100, 0.4, 0.15);
      for (int i = 0; i < 5; ++i) AddClink(s, 0.05 + 0.035 * i, 2600, 0.12 * (1 - i / 6.0), 0.02);
      const double landing = 3 * kills::kFrameMs / 1000.0;
      AddClink(s, landing, 1250, 0.7, 0.22);
      AddThump(s, landing, 220, 120, 0.06, 0.3);
      Clinks(s, landing + 0.03, 0.25, 5, 0.3, 82);
      RollingCoin(s, landing + 0.08, 0.55, 1.0, 0.8, 83);
      break;
    }
    case S::kScrewDrill: {  // spun into the floor like a screw: a grinding whine sinking down
      ToneLayer whine = Tone(0, 0.5, 190, 110, 0.35, Wave::kSaw);
      whine.attack = 0.03;
      whine.sustain = 0.8;
      whine.vibrato = 0.8;
      whine.vibratoRate = 32;
      AddTone(s, whine);
      ToneLayer high = whine;
      high.f0 = 760;
      high.f1 = 440;
      high.amp = 0.1;
      AddTone(s, high);
      Signal grind;  // the floorboards grinding, a rasp on every turn
      AddNoise(grind, Noise(0, 0.5, 600, 2600, 0.45, 0.8, 84));
      for (size_t i = 0; i < grind.size(); ++i) {
        const double t = double(i) / kRate;
        grind[i] *= 0.5 + 0.5 * std::sin(2 * kPi * (18 - 8 * t) * t);
        s[i] += grind[i];
      }
      AddThump(s, 0.46, 160, 80, 0.08, 0.35);  // and he is in
      LowPass(s, 6000);
      break;
    }
    case S::kPeelFlutter: {  // torn off the floor like tape, then fluttering away like paper
      Grains(s, 0, 0.16, 90, 1500, 4500, 0.45, 85);
      NoiseLayer rip = Noise(0, 0.18, 800, 2500, 0.4, 0.5, 86);
      rip.lo1 = 1500;
      rip.hi1 = 5000;
      AddNoise(s, rip);
      Whoosh(s, 0.1, 0.5, 300, 900, 700, 1800, 0.25, 87);
      Flutter(s, 0.14, 0.7, 0.5, 88, 900, 4000);
      LowPass(s, 9000);
      break;
    }
    case S::kNotesFunnel: {  // he bursts into bank notes (a soft puff), which whirl up ever
                             // faster, rustling
      NoiseLayer puff = Noise(0, 0.12, 300, 2200, 0.7, 2, 106);
      puff.attack = 0.004;
      AddNoise(s, puff);
      AddTone(s, Tone(0, 0.14, 240, 110, 0.35));
      Signal whirl;
      NoiseLayer wind = Noise(0, 0.8, 300, 900, 0.5, 0.6, 89);
      wind.attack = 0.06;
      wind.lo1 = 1200;
      wind.hi1 = 3200;
      AddNoise(whirl, wind);
      if (s.size() < whirl.size()) s.resize(whirl.size(), 0.0);
      for (size_t i = 0; i < whirl.size(); ++i) {
        const double t = double(i) / kRate;
        s[i] += whirl[i] * (0.6 + 0.4 * std::sin(2 * kPi * (4 + 6 * t) * t));  // round and round
      }
      Rng rng(90);
      for (int i = 0; i < 16; ++i) {  // notes brushing past, higher as they rise
        const double t = 0.05 + 0.65 * i / 16.0 + rng.Range(0, 0.03), f = 500 + 1100 * t;
        AddNoise(s, Noise(t, rng.Range(0.04, 0.08), f, f * 2.4, 0.3, 0, 91 + uint64_t(i)));
      }
      ToneLayer lift = Tone(0, 0.7, 220, 700, 0.12, Wave::kTriangle);
      lift.attack = 0.1;
      lift.sustain = 0.6;
      AddTone(s, lift);
      break;
    }
    case S::kNotesBurst: {  // a soft puff, and a sheaf of bank notes fluttering down
      NoiseLayer puff = Noise(0, 0.12, 300, 2200, 0.6, 2, 70);
      puff.attack = 0.004;
      AddNoise(s, puff);
      AddTone(s, Tone(0, 0.14, 260, 110, 0.35));
      Rng rng(77);
      for (int i = 0; i < 22; ++i) {  // each note a short papery brush, ever sparser and softer
        const double t = 0.03 + 0.8 * std::pow(i / 22.0, 1.4) + rng.Range(0, 0.03);
        const double f = rng.Range(500, 1000);
        NoiseLayer note =
            Noise(t, rng.Range(0.04, 0.09), f, f * 2.6, 0.35 * (1 - i / 30.0), 0, 78 + uint64_t(i));
        AddNoise(s, note);
      }
      AddRoom(s, 0.15, 0.5);
      break;
    }
    case S::kTwinkle: {  // a star in the sky: C, E, G, C up high, in the tunes' key
      static constexpr int kNotes[4] = {84, 88, 91, 96};
      for (int i = 0; i < 4; ++i) Bell(s, 0.07 * i, 0.5, kNotes[i], 0.4);
      AddRoom(s, 0.2, 0.7);
      break;
    }
    case S::kGoldCrumble: {  // cracks run over the gold statue (sharp snaps over a straining
                             // groan); two frames on it crumbles: chunks tumbling and a pour of
                             // gold dust hissing down into a mound
      ToneLayer groan = Tone(0, 0.25, 150, 125, 0.2, Wave::kSaw);
      groan.attack = 0.02;
      groan.sustain = 0.6;
      groan.vibrato = 0.5;
      groan.vibratoRate = 23;
      AddTone(s, groan);
      static constexpr double kSnaps[4] = {0, 0.05, 0.11, 0.16};
      for (int i = 0; i < 4; ++i) {
        NoiseLayer snap =
            Noise(kSnaps[i], 0.012, 1800, 6500, 0.9 - 0.12 * i, 2.5, 92 + uint64_t(i));
        snap.attack = 0.0002;
        AddNoise(s, snap);
        AddClink(s, kSnaps[i], 700 + 90 * i, 0.2, 0.08);  // the metal rings a little
      }
      const double crumble = 2 * kills::kFrameMs / 1000.0;
      Rng rng(96);
      for (int i = 0; i < 8; ++i) {
        const double t = crumble + 0.4 * std::pow(i / 8.0, 1.3) + rng.Range(0, 0.03);
        AddThump(s, t, rng.Range(260, 420), 150, 0.05, 0.3 * (1 - i / 11.0));
        AddClink(s, t, rng.Range(800, 1300), 0.15, 0.05);
      }
      NoiseLayer pour = Noise(crumble, 0.5, 1200, 4500, 0.3, 0, 97);
      pour.lo1 = 700;
      pour.hi1 = 2800;
      AddNoise(s, pour);
      Grains(s, crumble, 0.45, 140, 1500, 5500, 0.3, 98);
      LowPass(s, 9000);
      break;
    }
    case S::kCoinsScatter: {  // the pile slides apart: a clatter, then coins rolling every way
      AddThump(s, 0, 240, 130, 0.06, 0.3);  // the pile gives way
      Clinks(s, 0, 0.15, 6, 0.5, 99);
      static constexpr double kCoins[4][3] = {// start, length, pitch
                                              {0.02, 0.9, 1.0},
                                              {0.05, 0.7, 1.12},
                                              {0.09, 0.8, 0.9},
                                              {0.14, 0.6, 1.2}};
      for (int i = 0; i < 4; ++i)
        RollingCoin(s, kCoins[i][0], kCoins[i][1], kCoins[i][2], 0.55, 100 + uint64_t(i) * 3);
      break;
    }
    case S::kMoneyBurst: {  // a white flash, sucked in tight into a star rising for two frames,
                            // then the burst of coins and notes
      NoiseLayer flash = Noise(0, 0.06, 3500, 9000, 0.3, 2, 104);
      flash.attack = 0.001;
      AddNoise(s, flash);
      const double burst = 2 * kills::kFrameMs / 1000.0;
      ToneLayer shrink = Tone(0, burst + 0.02, 500, 2000, 0.35, Wave::kTriangle);
      shrink.attack = 0.005;
      shrink.sustain = 0.9;
      AddTone(s, shrink);
      NoiseLayer suck = Noise(0, burst + 0.01, 600, 1500, 0.45, 3, 105);
      suck.lo1 = 2000;
      suck.hi1 = 6000;
      suck.rise = burst;
      AddNoise(s, suck);
      AddThump(s, burst, 100, 40, 0.4, 0.9);
      Pop(s, burst, 0.8);
      Clinks(s, burst + 0.03, 0.6, 14, 0.4, 71);
      Flutter(s, burst + 0.03, 0.7, 0.45, 72);
      break;
    }
    case S::kPop:
      Pop(s, 0, 0.9);
      break;
    case S::kCoinsLand: {  // coins dropping on the floor, each with a little bounce
      Rng rng(73);
      for (int i = 0; i < 6; ++i) {
        const double t = 0.09 * i + rng.Range(0, 0.04), f = rng.Range(1700, 2600);
        AddClink(s, t, f, 0.5, 0.08);
        AddClink(s, t + 0.07, f * 1.01, 0.2, 0.05);
      }
      break;
    }
    case S::kYelp: {  // "yip!": a short cry from "ee" opening to "ah", up and falling back
      AddVoice(s, Voice(0, 0.04, 600, 600, kVowelEe, kVowelEe, 1.0, 0.25, 74));  // the breath in
      VoiceLayer v = Voice(0.02, 0.26, 470, 840, kVowelEe, kVowelAh, 0.22, 0.9, 75);
      v.f2 = 620;
      v.turn = 0.35;
      v.attack = 0.012;
      v.sustain = 0.5;
      v.vibrato = 0.45;
      v.vibratoRate = 7;
      AddVoice(s, v);
      break;
    }
    case S::kGasp: {  // a sharp intake of breath, caught in the throat: "hhh-uh!"
      VoiceLayer in = Voice(0, 0.2, 300, 300, kVowelAh, kVowelUh, 1.0, 0.8, 76);
      in.attack = 0.05;
      in.sustain = 0.8;
      AddVoice(s, in);
      VoiceLayer catchIt = Voice(0.15, 0.22, 290, 380, kVowelUh, kVowelAh, 0.35, 1.0, 77);
      catchIt.f2 = 330;
      catchIt.turn = 0.3;
      catchIt.attack = 0.015;
      catchIt.sustain = 0.35;
      catchIt.vibrato = 0.35;
      AddVoice(s, catchIt);
      break;
    }
    case S::kMarkerClick: {  // a soft, rounded tick: a fingertip on a small wooden box
      ToneLayer box = Tone(0, 0.05, 1250, 1180, 0.6);
      box.attack = 0.002;  // rounded: no crack at its start
      AddTone(s, box);
      ToneLayer partial = Tone(0, 0.025, 2900, 2850, 0.12);  // the wood's higher mode, brief
      partial.attack = 0.002;
      AddTone(s, partial);
      NoiseLayer touch = Noise(0, 0.015, 600, 2200, 0.15, 2, 77);
      touch.attack = 0.0015;
      AddNoise(s, touch);
      break;
    }
    // Played by real instruments (the cues and the tunes): nothing synthesised here.
    case S::kMovesTick:
    case S::kFanfare2:
    case S::kFanfare3:
    case S::kFanfare4:
    case S::kFanfare5:
    case S::kFanfare6:
    case S::kFanfare7:
    case S::kJingleCleared:
    case S::kJingleFailed:
    case S::kStartSting:
    case S::kTuneFloor:
    case S::kTuneFloor2:
    case S::kTuneFloor3:
    case S::kTuneTension:
    case S::kTuneTitle:
    case S::kCount:
      break;
  }
  // The noise layers' gentle band edges leave a faint hiss up to 24 kHz under blows, clicks and
  // cries,
  // where the music has nothing to hide it: cut above what they need.
  if (sound_levels::GroupOf(id) == sound_levels::Group::kBlow || id == S::kFallThud ||
      id == S::kMarkerClick) {
    LowPass(s, 12000);
  } else if (id == S::kYelp || id == S::kGasp) {
    LowPass(s, 9000);
  }
  Finish(s);
  return s;
}

}  // namespace sounds
