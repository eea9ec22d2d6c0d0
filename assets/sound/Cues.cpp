// The short musical cues in real instruments: the moves tick (a wood block the game plays one step
// higher for every move fewer), the multi-kill fanfares (each count with its own key, cadence and
// last hit), the jingles at a floor's end and the sting at the start of a game. All but the tick
// are spread over a stereo stage.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/sound/Score.h"
#include "assets/sound/Sounds.h"
#include "assets/sound/Synth.h"

namespace sounds {
namespace {

using score::Part;
using score::Score;

constexpr int kStep = 4800;  // a sixteenth at 150 beats a minute: 0.1 s

constexpr int kWoodBlock = 115, kTrumpet = 56, kTrombone = 57, kTuba = 58, kHorn = 60, kBrass = 61,
              kTimpani = 47, kGlockenspiel = 9, kStrings = 48;
constexpr int kCrash = 49, kCrash2 = 57, kSnare = 38, kKick = 36, kSplash = 55;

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

// A chord as one word of a line: `tones` semitones above `root`.
std::string ChordWord(int root, const std::vector<int>& tones) {
  std::string w;
  for (int t : tones) w += (w.empty() ? "" : "+") + Pitch(root + t);
  return w;
}

// Each count has its own fanfare to the end, so that two bankers are told from seven after the
// first second: a key a step higher for every banker, a rising call one note longer, a cadence
// of its own into the last chord (straight home, plagal, dominant, the flat sixth and seventh,
// two-five-one, the flat sixth and seventh then home struck three times), a last chord voiced wider
// and higher, and a last hit that grows from a splash to timpani and snare rolls under two crashes.
void Fanfare(Score& s, int count) {
  const Part trumpet{0, kTrumpet, 116, 34, 60};
  const Part brass{1, kBrass, 110, 94, 60};
  const Part tuba{2, kTuba, 100, 58, 50};
  const Part horn{3, kHorn, 96, 16, 60};
  const Part timpani{4, kTimpani, 108, 74, 50};
  const Part bell{5, kGlockenspiel, 80, 112, 70};
  for (const Part& p : {trumpet, brass, tuba, horn, timpani, bell}) s.Setup(p);
  static constexpr int kKey[6] = {65, 67, 69, 70, 72, 74};  // F G A Bb C D, octave 4
  const int key = kKey[count - 2];
  static constexpr int kCall[8] = {0, 4, 7, 12, 16, 19, 24, 28};
  std::string call, answer = "r:1 ";
  for (int i = 0; i <= count; ++i) call += Pitch(key - 12 + kCall[i]) + ":1 ";
  for (int i = 1; i <= count; ++i) answer += Pitch(key - 12 + kCall[i]) + ":1 ";
  // The call rides on a brass stab and a splash, so a fanfare hits from its first moment, and the
  // brass and horn climb with it, so it never thins out before the cadence.
  s.Line(trumpet, call, 0, 112);
  s.Line(brass, ">" + ChordWord(key - 12, {0, 4, 7, 12}) + ":1", 0, 108);
  s.Line(brass, answer, 0, 100);
  s.Line(horn, answer, 0, 96);
  s.Line(tuba, Pitch(key - 24) + ":1", 0, 96);
  s.Hit(0, kSplash, 96);
  s.Hit(0, kKick, 96);
  int at = count + 1;
  // The cadence: chords of two steps each (roots above the key, major unless a seventh or minor).
  struct Step {
    int root;
    std::vector<int> tones;
  };
  const std::vector<int> major = {0, 4, 7}, minor = {0, 3, 7}, seventh = {0, 4, 7, 10};
  std::vector<Step> cadence;
  switch (count) {
    case 3:
      cadence = {{5, major}};
      break;
    case 4:
      cadence = {{7, seventh}};
      break;
    case 5:
      cadence = {{8, major}, {10, major}};
      break;
    case 6:
      cadence = {{2, minor}, {7, seventh}};
      break;
    case 7:
      cadence = {{8, major}, {10, major}, {0, major}, {0, major}};
      break;
    default:
      break;
  }
  for (const Step& c : cadence) {
    const int root = key - 12 + c.root;
    s.Line(brass, ">" + ChordWord(root, c.tones) + ":2", at, 96, 0.8);
    s.Line(horn, ChordWord(root + 12, {c.tones[1], c.tones[2]}) + ":2", at, 86, 0.8);
    s.Line(tuba, Pitch(root - 12) + ":2", at, 90, 0.8);
    s.Hit(at, kSnare, 60 + 6 * count);
    at += 2;
  }
  // The last chord: more voices and a higher top for every banker.
  static constexpr int kVoicing[7] = {0, 4, 7, 12, 16, 19, 24};
  std::string chord;
  for (int i = 0; i < std::min(7, count + 1); ++i)
    chord += (i ? "+" : "") + Pitch(key - 12 + kVoicing[i]);
  const int hold = 5 + count;
  const std::string len = ":" + std::to_string(hold);
  s.Line(brass, ">" + chord + len, at, 100 + 3 * count);
  static constexpr int kTop[6] = {0, 4, 7, 12, 12, 12};  // the trumpet's last note over the key
  s.Line(trumpet, ">" + Pitch(key + kTop[count - 2]) + len, at, 100, 0.95);
  s.Line(tuba, Pitch(key - 24) + len, at, 96);
  s.Line(horn, ChordWord(key, {0, 4, 7}) + len, at, 90);
  if (count >= 6)
    s.Line(bell,
           Pitch(key + 24) + ":1 " + Pitch(key + 19) + ":1 " + Pitch(key + 16) + ":1 " +
               Pitch(key + 12) + ":4",
           at, 70);
  // The last hit.
  const int rolls = count <= 3 ? 0 : 2 * (count - 3);  // timpani (and from six, snare) strokes
  for (int i = 0; i < rolls; ++i) {
    const int t = at - rolls + i;
    s.Line(timpani, Pitch(key - 29) + ":1", t, 60 + 50 * (i + 1) / rolls);
    if (count >= 6) s.Hit(t, kSnare, 50 + 60 * (i + 1) / rolls);
  }
  if (count >= 4) s.Line(timpani, ">" + Pitch(key - 24) + len, at, 112);
  s.Hit(at, count >= 4 ? kCrash : kSplash, 70 + 6 * count);
  if (count >= 3) s.Hit(at, kKick, 100);
  if (count == 7) s.Hit(at, kCrash2, 110);
}

void Cleared(Score& s) {
  const Part trumpet{0, kTrumpet, 118, 36, 60};
  const Part brass{1, kBrass, 108, 92, 60};
  const Part timpani{2, kTimpani, 110, 64, 50};
  const Part glock{3, kGlockenspiel, 84, 100, 70};
  const Part horn{4, kHorn, 100, 28, 60};
  for (const Part& p : {trumpet, brass, timpani, glock, horn}) s.Setup(p);
  // One quick pickup note (0.1 s) into the chord, the trumpet's run answered over it.
  s.Line(trumpet, "g5:1 >c6:4 g5:1 c6:7", 0, 104);
  s.Line(horn, "g4:1 >e4+g4+c5:12", 0, 90);
  s.Line(brass, "r:1 >c4+g4+c5+e5:12", 0, 104);
  s.Line(timpani, "g2:1 >c2:6 g2:1 c2:8", 0, 100);
  s.Line(glock, "r:1 c6:1 e6:1 g6:1 c7:9", 0, 80);
  s.Hit(1, kCrash, 100);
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
  // One timpani stroke (0.1 s) into a brass chord.
  s.Line(timpani, "g2:1", 0, 96);
  s.Line(strings, "g3+d4+g4:1", 0, 84);
  s.Line(brass, ">c4+e4+g4+c5:7", 1, 108);
  s.Line(timpani, ">c2:6", 1, 110);
  s.Hit(1, kCrash, 100);
  s.Hit(1, kSnare, 90);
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
  if (id == SoundId::kMovesTick) {
    // A rounder knock: the block's first 6 ms swell in (raised cosine), taking the click off its
    // attack (the mastering holds its peak down as a blow's), so it is heard under the blows.
    const size_t swell = std::min(out.Frames(), synth::At(0.006));
    for (size_t i = 0; i < swell; ++i) {
      const double g = 0.5 - 0.5 * std::cos(3.14159265358979 * double(i) / double(swell));
      out.samples[2 * i] *= g;
      out.samples[2 * i + 1] *= g;
    }
  }
  instruments::MatchPeak(out, peak);
  instruments::EndInSilence(out, tail);
  return out;
}

}  // namespace sounds
