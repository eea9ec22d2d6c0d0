// The short musical cues in real instruments: the moves tick (a wood block the game plays one step
// higher for every move fewer), the multi-kill fanfares (one more rising note and one more voice in
// the final chord for every banker), the jingles at a floor's end and the sting at the start of a
// game.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "assets/sound/Score.h"
#include "assets/sound/Sounds.h"

namespace sounds {
namespace {

using score::Part;
using score::Score;

constexpr int kStep = 4800;  // a sixteenth at 150 beats a minute: 0.1 s

constexpr int kWoodBlock = 115, kTrumpet = 56, kTrombone = 57, kTuba = 58, kHorn = 60, kBrass = 61,
              kTimpani = 47, kGlockenspiel = 9, kStrings = 48;
constexpr int kCrash = 49, kSnare = 38, kKick = 36, kSplash = 55;

std::string Pitch(int note) {
  static const char* const kNames[12] = {"c",  "c#", "d",  "d#", "e",  "f",
                                         "f#", "g",  "g#", "a",  "a#", "b"};
  return kNames[note % 12] + std::to_string(note / 12 - 1);
}

// G5, the tick at ten moves left; the game plays it a semitone higher for each move fewer.
void Tick(Score& s) {
  const Part block{0, kWoodBlock, 120, 64, 10};
  s.Setup(block);
  s.Line(block, "g5:2", 0, 112);
}

void Fanfare(Score& s, int count) {
  const Part trumpet{0, kTrumpet, 116, 38, 60};
  const Part brass{1, kBrass, 110, 90, 60};
  const Part tuba{2, kTuba, 100, 64, 50};
  for (const Part& p : {trumpet, brass, tuba}) s.Setup(p);
  static constexpr int kRise[8] = {60, 64, 67, 72, 76, 79, 84, 88};
  std::string rise;
  for (int i = 0; i <= count; ++i) rise += Pitch(kRise[i]) + ":1 ";
  s.Line(trumpet, rise, 0, 96);
  const int at = count + 1;
  static constexpr int kChord[6] = {72, 76, 79, 84, 67, 88};
  std::string chord;
  for (int i = 0; i < std::min(6, count + 1); ++i) chord += (i ? "+" : "") + Pitch(kChord[i]);
  const int hold = 5 + count;
  s.Line(brass, chord + ":" + std::to_string(hold), at, 100 + 3 * count);
  s.Line(tuba, "c3:" + std::to_string(hold), at, 96);
  s.Hit(at, count >= 4 ? kCrash : kSplash, 70 + 6 * count);
  if (count >= 3) s.Hit(at, kKick, 100);
}

void Cleared(Score& s) {
  const Part trumpet{0, kTrumpet, 118, 36, 60};
  const Part brass{1, kBrass, 108, 92, 60};
  const Part timpani{2, kTimpani, 110, 64, 50};
  const Part glock{3, kGlockenspiel, 84, 100, 70};
  const Part horn{4, kHorn, 100, 28, 60};
  for (const Part& p : {trumpet, brass, timpani, glock, horn}) s.Setup(p);
  s.Line(trumpet, "g4:1 c5:1 e5:1 g5:2 e5:1 >c6:8", 0, 100);
  s.Line(horn, "r:3 c4+e4:2 g4:1 >e4+g4+c5:8", 0, 90);
  s.Line(brass, "r:6 >c4+g4+c5+e5:8", 0, 104);
  s.Line(timpani, "g2:1 g2:1 g2:1 c2:2 g2:1 >c2:8", 0, 100);
  s.Line(glock, "r:6 c6:1 e6:1 g6:1 c7:5", 0, 80);
  s.Hit(6, kCrash, 100);
}

void Failed(Score& s) {
  const Part trombone{0, kTrombone, 118, 44, 45};
  const Part tuba{1, kTuba, 96, 84, 40};
  for (const Part& p : {trombone, tuba}) s.Setup(p);
  // Down, down, down, and a long wobbling last note.
  s.Line(trombone, "g3:3 f#3:3 f3:3 e3:10", 0, 96, 0.95);
  s.Line(tuba, "g2:3 f#2:3 f2:3 e2:10", 0, 80, 0.95);
  for (int i = 0; i < 28; ++i) {
    const int bend = 8192 + (i % 2 == 0 ? -1 : 1) * 700;
    s.Bend(trombone, 9.6 + i * 0.3, bend);
    s.Bend(tuba, 9.6 + i * 0.3, bend);
  }
  s.Bend(trombone, 19, 8192);
  s.Bend(tuba, 19, 8192);
}

void Sting(Score& s) {
  const Part brass{0, kBrass, 116, 58, 60};
  const Part timpani{1, kTimpani, 110, 40, 50};
  const Part strings{2, kStrings, 100, 92, 60};
  for (const Part& p : {brass, timpani, strings}) s.Setup(p);
  // A timpani roll swelling into a brass chord.
  for (int i = 0; i < 6; ++i) s.Line(timpani, "g2:1", i, 50 + 9 * i);
  s.Line(strings, "g3+d4+g4:6", 0, 70);
  s.Line(brass, ">c4+e4+g4+c5:7", 6, 104);
  s.Line(timpani, ">c2:6", 6, 110);
  s.Hit(6, kCrash, 100);
  s.Hit(6, kSnare, 90);
}

}  // namespace

instruments::Stereo MakeCue(SoundId id) {
  Score s(kStep);
  double peak = 0.7, tail = -50;  // dB under the peak where the sound is over
  if (id == SoundId::kMovesTick) {
    Tick(s);
    peak = 0.5;
    tail = -40;  // a dry knock, over in a moment
  } else if (id >= SoundId::kFanfare2 && id <= SoundId::kFanfare7) {
    Fanfare(s, 2 + int(id) - int(SoundId::kFanfare2));
  } else if (id == SoundId::kJingleCleared) {
    Cleared(s);
  } else if (id == SoundId::kJingleFailed) {
    Failed(s);
  } else if (id == SoundId::kStartSting) {
    Sting(s);
  } else {
    throw std::logic_error("not a cue");
  }
  double end = 0;
  for (const instruments::MidiEvent& e : s.Events()) end = std::max(end, e.time);
  const instruments::Room room{0.45, 0.4, 1.0, 0.45};  // a wide stage
  instruments::Stereo out = instruments::Shared().Render(s.Events(), end + 3.0, room);
  if (id != SoundId::kMovesTick) instruments::SetWidth(out);  // the tick is heard in mono
  instruments::MatchPeak(out, peak);
  instruments::EndInSilence(out, tail);
  return out;
}

}  // namespace sounds
