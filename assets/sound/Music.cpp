// The two looping tunes: a calm one while a floor is in play and a livelier one for the titles.
// Each is played three times over into one buffer (with the room's echo running through), and the
// middle time is kept: the notes and echoes that ring past the loop's end are then the ones heard
// at its start, so the loop joins without a step.
#include <algorithm>

#include "assets/sound/Sounds.h"

namespace sounds {
namespace {

using namespace synth;

struct Song {
  double beat;       // seconds per beat (a whole number of samples)
  int bars;          // four beats each
  int chords[8][3];  // MIDI notes of each bar's chord
  int melody[8][8];  // one note per half beat, 0 for a rest
  bool lively;
};

// C, Am, F, G, C, Am, Dm, G; a melody that mostly walks the chord tones.
constexpr Song kFloor = {60.0 / 90,
                         8,
                         {{60, 64, 67},
                          {57, 60, 64},
                          {53, 57, 60},
                          {55, 59, 62},
                          {60, 64, 67},
                          {57, 60, 64},
                          {50, 53, 57},
                          {55, 59, 62}},
                         {{76, 0, 79, 0, 76, 0, 72, 0},
                          {72, 0, 0, 0, 69, 0, 72, 0},
                          {69, 0, 72, 0, 77, 0, 76, 0},
                          {74, 0, 0, 0, 71, 0, 0, 0},
                          {76, 0, 79, 0, 84, 0, 79, 0},
                          {76, 0, 0, 0, 72, 0, 76, 0},
                          {74, 0, 72, 0, 69, 0, 72, 0},
                          {71, 0, 74, 0, 79, 0, 0, 0}},
                         false};

// F, G, Em, Am, Dm, G, C, C; bouncing half-beat notes.
constexpr Song kTitle = {0.5,
                         8,
                         {{53, 57, 60},
                          {55, 59, 62},
                          {52, 55, 59},
                          {57, 60, 64},
                          {50, 53, 57},
                          {55, 59, 62},
                          {48, 52, 55},
                          {48, 52, 55}},
                         {{77, 72, 69, 72, 77, 0, 79, 0},
                          {79, 74, 71, 74, 79, 0, 81, 0},
                          {79, 76, 71, 76, 83, 0, 79, 0},
                          {76, 72, 69, 72, 81, 0, 76, 0},
                          {77, 74, 69, 74, 81, 0, 77, 0},
                          {79, 74, 71, 74, 83, 0, 86, 0},
                          {84, 79, 76, 79, 84, 0, 88, 0},
                          {84, 0, 79, 0, 72, 0, 0, 0}},
                         true};

void PlaySong(Signal& s, const Song& song, double offset) {
  const double b = song.beat;
  for (int bar = 0; bar < song.bars; ++bar) {
    const double t0 = offset + bar * 4 * b;
    // Pad: the chord held through the bar, soft.
    for (int n : song.chords[bar]) {
      ToneLayer pad = Tone(t0, 4 * b, Note(n), Note(n), song.lively ? 0.06 : 0.09, Wave::kTriangle);
      pad.attack = song.lively ? 0.05 : 0.35;
      pad.sustain = 0.85;
      AddTone(s, pad);
    }
    // Bass: the root, on beats 1 and 3 (every beat when lively).
    for (int beat = 0; beat < 4; beat += song.lively ? 1 : 2) {
      const int root = song.chords[bar][0] - 12 - ((beat % 2 == 1 && song.lively) ? -7 : 0);
      ToneLayer bass = Tone(t0 + beat * b, (song.lively ? 1 : 2) * b * 0.9, Note(root), Note(root),
                            0.32, Wave::kTriangle);
      bass.attack = 0.01;
      bass.sustain = 0.3;
      AddTone(s, bass);
    }
    // Melody: a soft bell (calm) or a marimba (lively).
    for (int i = 0; i < 8; ++i) {
      const int n = song.melody[bar][i];
      if (n == 0) continue;
      ToneLayer m = Tone(t0 + i * b / 2, song.lively ? b * 0.9 : b * 1.6, Note(n), Note(n),
                         song.lively ? 0.22 : 0.18, song.lively ? Wave::kSine : Wave::kTriangle);
      m.attack = song.lively ? 0.002 : 0.02;
      AddTone(s, m);
      if (song.lively) {
        ToneLayer o = m;
        o.f0 = o.f1 = Note(n) * 4;
        o.amp = 0.05;
        o.dur = b * 0.3;
        AddTone(s, o);
      }
    }
    // A quiet tick on the off-beats.
    for (int beat = 0; beat < 4; ++beat) {
      AddNoise(s, Noise(t0 + beat * b + b / 2, 0.05, 6000, 14000, song.lively ? 0.08 : 0.04, 3,
                        uint64_t(bar * 4 + beat + 1)));
    }
  }
}

}  // namespace

Signal MakeTune(SoundId id) {
  const Song& song = id == SoundId::kTuneTitle ? kTitle : kFloor;
  const size_t loop = At(song.beat * 4 * song.bars);
  Signal s(3 * loop + At(2.0), 0.0);
  for (int pass = 0; pass < 3; ++pass) PlaySong(s, song, double(loop * pass) / kRate);
  AddRoom(s, 0.35, 1.6);
  Signal out(s.begin() + std::ptrdiff_t(loop), s.begin() + std::ptrdiff_t(2 * loop));
  Normalize(out, 0.8);
  return out;
}

}  // namespace sounds
