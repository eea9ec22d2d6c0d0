// The sound effects: footsteps, the kills' swings and blows, the defeats' endings, the bankers'
// reactions and the interface sounds.
#include <algorithm>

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

// A hit: a low thump, a smack in the middle band and a click.
void Hit(Signal& s, double start, double weight, double brightness, uint64_t seed) {
  AddThump(s, start, 140 * (1.2 - 0.4 * weight), 45, 0.12 + 0.2 * weight, 0.8);
  AddNoise(s, Noise(start, 0.05 + 0.08 * weight, 600 * brightness, 3000 * brightness,
                    0.5 + 0.3 * weight, 2.5, seed));
}

void Clinks(Signal& s, double start, double span, int count, double amp, uint64_t seed) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const double t = start + span * (i + rng.Uniform() * 0.8) / count;
    AddClink(s, t, rng.Range(2300, 4200), amp * rng.Range(0.5, 1.0), rng.Range(0.06, 0.14));
  }
}

void Flutter(Signal& s, double start, double dur, double amp, uint64_t seed) {
  // Paper: noise in the upper band, fluttering at a few tens of Hertz.
  Signal paper;
  AddNoise(paper, Noise(0, dur, 1800, 6500, amp, 0.9, seed));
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
}

// A brass-like note: a saw with a soft attack.
void Brass(Signal& s, double start, double dur, double note, double amp) {
  ToneLayer t = Tone(start, dur, Note(note), Note(note), amp, Wave::kSaw);
  t.attack = 0.015;
  t.sustain = 0.6;
  AddTone(s, t);
  ToneLayer o = Tone(start, dur, Note(note + 12), Note(note + 12), amp * 0.25, Wave::kSquare);
  o.attack = 0.02;
  o.sustain = 0.5;
  AddTone(s, o);
}

void Bell(Signal& s, double start, double dur, double note, double amp) {
  ToneLayer t = Tone(start, dur, Note(note), Note(note), amp, Wave::kTriangle);
  t.attack = 0.003;
  AddTone(s, t);
  AddTone(s, Tone(start, dur * 0.6, Note(note + 19), Note(note + 19), amp * 0.2));
}

}  // namespace

Signal MakeEffect(SoundId id) {
  Signal s = Silence(0.05);
  double peak = 0.85;
  switch (id) {
    case SoundId::kStepRuvo:  // a soft sole on the carpet
      AddThump(s, 0, 110, 60, 0.07, 0.6);
      AddNoise(s, Noise(0, 0.06, 150, 1200, 0.5, 2, 11));
      peak = 0.55;
      break;
    case SoundId::kStepBanker:  // a hard heel: shorter and brighter
      AddNoise(s, Noise(0, 0.04, 900, 3500, 0.6, 3, 12));
      AddThump(s, 0, 180, 90, 0.04, 0.3);
      peak = 0.5;
      break;
    case SoundId::kSwing:
      Whoosh(s, 0, 0.26, 300, 900, 900, 3000, 0.7, 21);
      break;
    case SoundId::kSwingHeavy:
      Whoosh(s, 0, 0.36, 150, 500, 400, 1500, 0.8, 22);
      break;
    case SoundId::kSpin:
      for (int i = 0; i < 3; ++i)
        Whoosh(s, 0.12 * i, 0.16, 300 + 100 * i, 1000, 900, 2800 + 300 * i, 0.6, 23 + i);
      break;
    case SoundId::kMalletRaise: {  // a creaking lift, then a swish as it comes down
      ToneLayer t = Tone(0, 0.4, 110, 240, 0.35, Wave::kSaw);
      t.vibrato = 0.6;
      t.vibratoRate = 18;
      t.sustain = 0.7;
      AddTone(s, t);
      Whoosh(s, 0.38, 0.16, 200, 700, 600, 2200, 0.7, 26);
      break;
    }
    case SoundId::kCharge:  // running feet and a rising rush
      for (int i = 0; i < 5; ++i) AddThump(s, 0.08 * i, 120, 70, 0.06, 0.5);
      Whoosh(s, 0.05, 0.42, 200, 600, 800, 2500, 0.5, 27);
      break;
    case SoundId::kPiggyRaise:  // a rattle of coins inside as it is lifted
      Whoosh(s, 0.3, 0.22, 250, 800, 600, 2000, 0.5, 28);
      Clinks(s, 0, 0.45, 8, 0.25, 29);
      break;
    case SoundId::kPaperSwing:
      Whoosh(s, 0, 0.24, 900, 3000, 1500, 6000, 0.7, 30);
      break;
    case SoundId::kPunch:
      Hit(s, 0, 0.6, 1, 31);
      break;
    case SoundId::kPunchLight:
      Hit(s, 0, 0.25, 1.3, 32);
      peak = 0.7;
      break;
    case SoundId::kUppercut:
      Hit(s, 0, 0.9, 1, 33);
      Whoosh(s, 0.02, 0.3, 400, 1200, 1500, 5000, 0.4, 34);
      break;
    case SoundId::kBonk:  // a hollow cartoon bonk
      AddTone(s, Tone(0, 0.22, 760, 380, 0.7));
      AddTone(s, Tone(0, 0.16, 1140, 570, 0.3));
      AddNoise(s, Noise(0, 0.015, 2000, 8000, 0.5, 2, 35));
      break;
    case SoundId::kBonkBig:
      AddTone(s, Tone(0, 0.38, 560, 210, 0.7));
      AddTone(s, Tone(0, 0.25, 840, 315, 0.3));
      AddThump(s, 0, 120, 50, 0.25, 0.6);
      break;
    case SoundId::kKick:
      Hit(s, 0, 0.5, 0.8, 37);
      break;
    case SoundId::kKickBig:
      Hit(s, 0, 1.0, 0.7, 38);
      AddNoise(s, Noise(0.02, 0.25, 200, 1200, 0.4, 1.5, 39));
      break;
    case SoundId::kMallet: {  // a huge wooden bonk with a springy wobble
      AddThump(s, 0, 95, 38, 0.45, 0.9);
      AddNoise(s, Noise(0, 0.12, 250, 600, 0.8, 2, 40));
      ToneLayer boing = Tone(0.03, 0.6, 180, 150, 0.35, Wave::kTriangle);
      boing.vibrato = 2.5;
      boing.vibratoRate = 14;
      AddTone(s, boing);
      break;
    }
    case SoundId::kSlap:
      AddNoise(s, Noise(0, 0.07, 1500, 5500, 0.9, 3, 41));
      AddThump(s, 0, 300, 150, 0.04, 0.3);
      peak = 0.75;
      break;
    case SoundId::kSlapBig:
      AddNoise(s, Noise(0, 0.12, 1200, 5000, 0.9, 2.5, 42));
      AddThump(s, 0, 220, 80, 0.1, 0.6);
      break;
    case SoundId::kChargeHit:
      Hit(s, 0, 1.0, 0.8, 43);
      AddNoise(s, Noise(0, 0.35, 300, 4000, 0.5, 1.6, 44));
      break;
    case SoundId::kBodyBlow:  // muffled: the belly takes it
      AddThump(s, 0, 90, 45, 0.2, 0.9);
      AddNoise(s, Noise(0, 0.1, 100, 700, 0.6, 2, 45));
      break;
    case SoundId::kPoke:
      AddTone(s, Tone(0, 0.09, 900, 1500, 0.6));
      AddNoise(s, Noise(0, 0.01, 3000, 9000, 0.4, 2, 46));
      peak = 0.7;
      break;
    case SoundId::kPiggyShatter: {  // the crack, then shards and coins everywhere
      AddThump(s, 0, 160, 60, 0.15, 0.7);
      AddNoise(s, Noise(0, 0.08, 2000, 9000, 0.8, 2, 47));
      Rng rng(48);
      for (int i = 0; i < 18; ++i) {
        AddTone(s, Tone(rng.Range(0, 0.35), rng.Range(0.03, 0.09), rng.Range(2500, 6500),
                        rng.Range(2500, 6500), rng.Range(0.1, 0.3)));
      }
      Clinks(s, 0.05, 0.5, 10, 0.35, 49);
      break;
    }
    case SoundId::kSwat:  // a rolled-up newspaper
      AddNoise(s, Noise(0, 0.09, 1200, 7000, 0.9, 2.5, 50));
      AddThump(s, 0, 250, 120, 0.05, 0.3);
      peak = 0.75;
      break;
    case SoundId::kSwatBig:
      AddNoise(s, Noise(0, 0.16, 900, 7000, 0.9, 2, 51));
      AddThump(s, 0, 200, 80, 0.09, 0.5);
      Flutter(s, 0.04, 0.2, 0.25, 52);
      break;
    case SoundId::kDunk:  // slammed down: a big thud and a metal ring
      AddThump(s, 0, 80, 35, 0.5, 1.0);
      AddClink(s, 0.01, 520, 0.35, 0.3);
      AddNoise(s, Noise(0, 0.3, 100, 1500, 0.5, 1.5, 53));
      break;
    case SoundId::kLaunch: {  // a slide whistle off into the sky
      ToneLayer t = Tone(0, 0.8, 500, 2600, 0.6);
      t.attack = 0.04;
      t.sustain = 0.7;
      t.vibrato = 0.3;
      t.vibratoRate = 7;
      AddTone(s, t);
      Whoosh(s, 0, 0.4, 300, 1000, 1000, 4000, 0.3, 54);
      break;
    }
    case SoundId::kCoinRain:
      Clinks(s, 0, 1.2, 24, 0.5, 55);
      break;
    case SoundId::kInflate: {  // a balloon filling
      ToneLayer t = Tone(0, 0.9, 180, 700, 0.5, Wave::kTriangle);
      t.attack = 0.08;
      t.sustain = 0.8;
      t.vibrato = 0.8;
      t.vibratoRate = 11;
      AddTone(s, t);
      NoiseLayer air = Noise(0, 0.9, 800, 2500, 0.25, 0, 56);
      AddNoise(s, air);
      peak = 0.7;
      break;
    }
    case SoundId::kScurry:  // tiny feet running off, getting smaller
      for (int i = 0; i < 10; ++i) {
        AddNoise(s, Noise(0.06 * i, 0.03, 1500 + 200 * i, 5000 + 300 * i, 0.6, 3, 57 + i));
        AddTone(s, Tone(0.06 * i, 0.03, 500 + 60 * i, 400 + 60 * i, 0.3));
      }
      peak = 0.6;
      break;
    case SoundId::kFallThud:
      AddThump(s, 0, 75, 38, 0.35, 0.9);
      AddNoise(s, Noise(0, 0.2, 80, 600, 0.6, 1.5, 67));
      peak = 0.75;
      break;
    case SoundId::kPuff: {  // a soft poof of smoke
      NoiseLayer n = Noise(0, 0.45, 600, 2400, 0.9, 1.2, 68);
      n.lo1 = 150;
      n.hi1 = 700;
      n.attack = 0.015;
      AddNoise(s, n);
      AddTone(s, Tone(0, 0.2, 200, 80, 0.3));
      peak = 0.75;
      break;
    }
    case SoundId::kCoinBurst:
      Pop(s, 0, 0.7);
      Clinks(s, 0.02, 0.55, 12, 0.45, 69);
      break;
    case SoundId::kNotesBurst:
      Pop(s, 0, 0.6);
      Flutter(s, 0.02, 0.75, 0.6, 70);
      break;
    case SoundId::kTwinkle:
      for (int i = 0; i < 4; ++i) Bell(s, 0.07 * i, 0.5, 96 + (i % 2 ? 4 : 0) + 3 * i, 0.4);
      peak = 0.7;
      break;
    case SoundId::kMoneyBurst:
      AddThump(s, 0, 100, 40, 0.4, 0.9);
      Pop(s, 0, 0.8);
      Clinks(s, 0.03, 0.7, 14, 0.4, 71);
      Flutter(s, 0.03, 0.8, 0.45, 72);
      break;
    case SoundId::kPop:
      Pop(s, 0, 0.9);
      peak = 0.8;
      break;
    case SoundId::kCoinsLand: {  // coins dropping on the floor, each with a little bounce
      Rng rng(73);
      for (int i = 0; i < 6; ++i) {
        const double t = 0.09 * i + rng.Range(0, 0.04), f = rng.Range(2600, 3800);
        AddClink(s, t, f, 0.5, 0.08);
        AddClink(s, t + 0.07, f * 1.01, 0.2, 0.05);
      }
      peak = 0.6;
      break;
    }
    case SoundId::kYelp: {  // "yip!": a voice through two formants
      Signal v;
      ToneLayer t = Tone(0, 0.2, 520, 760, 1.0, Wave::kSaw);
      t.attack = 0.01;
      t.sustain = 0.5;
      AddTone(v, t);
      for (size_t i = 0; i < v.size(); ++i) v[i] *= 0.6;
      AddNoise(s, Noise(0, 0.2, 700, 1300, 0.3, 1, 74));
      for (size_t i = 0; i < v.size(); ++i) {
        if (s.size() <= i) s.push_back(0);
        s[i] += v[i] * 0.5;
      }
      peak = 0.6;
      break;
    }
    case SoundId::kGasp: {  // a short, quiet intake of breath
      NoiseLayer n = Noise(0, 0.22, 900, 2600, 0.8, 0, 75);
      n.lo1 = 1400;
      n.hi1 = 3400;
      AddNoise(s, n);
      peak = 0.35;
      break;
    }
    case SoundId::kMarkerClick:
      AddTone(s, Tone(0, 0.025, 2200, 1800, 0.6));
      AddNoise(s, Noise(0, 0.008, 3000, 9000, 0.4, 2, 76));
      peak = 0.45;
      break;
    case SoundId::kMovesTick: {  // a wood block
      ToneLayer t = Tone(0, 0.05, 1250, 1150, 0.7, Wave::kSquare);
      t.attack = 0.0005;
      AddTone(s, t);
      peak = 0.5;
      break;
    }
    case SoundId::kFanfare2:
    case SoundId::kFanfare3:
    case SoundId::kFanfare4:
    case SoundId::kFanfare5:
    case SoundId::kFanfare6:
    case SoundId::kFanfare7: {
      // One more rising note and one more voice in the final chord for every banker.
      const int count = 2 + int(id) - int(SoundId::kFanfare2);
      static constexpr int kRise[8] = {60, 64, 67, 72, 76, 79, 84, 88};
      const double step = 0.09;
      for (int i = 0; i <= count; ++i) Brass(s, step * i, 0.14, kRise[i], 0.35);
      const double at = step * (count + 1), hold = 0.45 + 0.06 * count;
      static constexpr int kChord[6] = {72, 76, 79, 84, 67, 88};
      for (int i = 0; i < std::min(6, count + 1); ++i) Brass(s, at, hold, kChord[i], 0.3);
      AddRoom(s, 0.25);
      break;
    }
    case SoundId::kJingleCleared: {  // up the scale to a bright chord
      static constexpr int kNotes[5] = {72, 76, 79, 84, 88};
      for (int i = 0; i < 5; ++i) Bell(s, 0.11 * i, 0.5, kNotes[i], 0.5);
      for (int n : {84, 88, 91}) Bell(s, 0.6, 0.9, n, 0.35);
      s.resize(At(1.7), 0.0);
      AddRoom(s, 0.3);
      break;
    }
    case SoundId::kJingleFailed: {  // the sad trombone: down, down, down, and a wobble
      static constexpr int kNotes[4] = {55, 54, 53, 52};
      for (int i = 0; i < 4; ++i) {
        ToneLayer t =
            Tone(0.32 * i, i == 3 ? 0.9 : 0.3, Note(kNotes[i]), Note(kNotes[i]), 0.5, Wave::kSaw);
        t.attack = 0.03;
        t.sustain = 0.6;
        if (i == 3) {
          t.vibrato = 0.4;
          t.vibratoRate = 6;
        }
        AddTone(s, t);
      }
      s.resize(At(2.1), 0.0);
      AddRoom(s, 0.2);
      break;
    }
    case SoundId::kStartSting: {  // a brass hit with a swell
      Whoosh(s, 0, 0.35, 200, 800, 800, 4000, 0.35, 77);
      for (int n : {60, 64, 67, 72}) Brass(s, 0.3, 0.6, n, 0.3);
      s.resize(At(1.2), 0.0);
      AddRoom(s, 0.3);
      break;
    }
    case SoundId::kMovesTick9:
    case SoundId::kMovesTick8:
    case SoundId::kMovesTick7:
    case SoundId::kMovesTick6:
    case SoundId::kMovesTick5:
    case SoundId::kMovesTick4:
    case SoundId::kMovesTick3:
    case SoundId::kMovesTick2:
    case SoundId::kMovesTick1:
    case SoundId::kMovesTick0:
    case SoundId::kTuneFloor:
    case SoundId::kTuneFloor2:
    case SoundId::kTuneFloor3:
    case SoundId::kTuneTension:
    case SoundId::kTuneTitle:
    case SoundId::kCount:
      break;
  }
  s.resize(s.size() + At(0.01), 0.0);
  Normalize(s, peak);
  FadeOut(s, 0.008);
  return s;
}

}  // namespace sounds
