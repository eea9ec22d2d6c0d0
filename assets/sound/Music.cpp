// The tunes, written out as notes for General MIDI instruments (Score.h) and rendered by FluidSynth
// with its reverb: three floor tunes that take turns floor by floor, each with A and B sections,
// pads held from chord to chord, a melody over a bass, and percussion that changes with the
// section; a driving tune for the last ten moves; a bright one for the titles.
//
// Each tune is rendered twice over in one go and the second time is kept: the notes and the reverb
// that ring past the loop's end are then the ones heard at its start, so the loop joins without a
// step.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "assets/sound/Score.h"
#include "assets/sound/Sounds.h"

namespace sounds {
namespace {

using score::Chord;
using score::Part;
using score::Score;

// General MIDI programs (counted from 0) and drum notes used here.
enum Program {
  kPiano = 0,
  kElectricPiano = 4,
  kCelesta = 8,
  kGlockenspiel = 9,
  kVibraphone = 11,
  kMarimba = 12,
  kXylophone = 13,
  kAcousticBass = 32,
  kFingerBass = 33,
  kPickedBass = 34,
  kPizzicato = 45,
  kHarp = 46,
  kTimpani = 47,
  kStrings = 48,
  kTrumpet = 56,
  kTrombone = 57,
  kTuba = 58,
  kHorn = 60,
  kBrass = 61,
  kClarinet = 71,
  kFlute = 73,
  kWarmPad = 89,
};
enum Drum {
  kKick = 36,
  kSideStick = 37,
  kSnare = 38,
  kClosedHat = 42,
  kPedalHat = 44,
  kOpenHat = 46,
  kCrash = 49,
  kRide = 51,
  kTambourine = 54,
  kSplash = 55,
  kShaker = 70,
  kClaves = 75,
};

std::string D(int note, const char* hits) { return std::to_string(note) + ":" + hits; }

// General MIDI toms, low to high.
constexpr int kToms[6] = {41, 43, 45, 47, 48, 50};

// A drum fill in the last beats of the bar from `bar` on, leading into the next section: 0 a
// short tom run down in the last beat, 1 a snare roll swelling over the last two beats, 2 snare
// and toms falling over the last two beats.
void Fill(Score& s, int bar, int kind, int velocity) {
  switch (kind) {
    case 0:
      for (int i = 0; i < 4; ++i) s.Hit(bar + 12 + i, kToms[5 - i], velocity - 6 + 4 * i);
      break;
    case 1:
      for (int i = 0; i < 8; ++i) s.Hit(bar + 8 + i, kSnare, velocity - 30 + 4 * i);
      break;
    default:
      for (int i = 0; i < 8; ++i)
        s.Hit(bar + 8 + i, i < 3 ? kSnare : kToms[7 - i], velocity - 8 + 2 * i);
      break;
  }
}

// A tune: its tempo (as samples per sixteenth note) and what it plays, written by `write` into a
// score from step 0; `steps` is one time through.
struct Tune {
  int stepFrames;
  int steps;
  void (*write)(Score& s);
};

// --- The first floor: C major, an easy walk. Vibraphone and clarinet over strings and a picked
// bass; side stick and hi-hat in A, ride and snare in B.
const char* const kWalkA =
    "e5:4 g5:2 e5:2 c5:4 d5:4 | e5:6 c5:2 a4:8 | f5:4 a5:2 f5:2 c5:4 e5:4 | d5:12 r:4 |"
    "e5:4 g5:2 e5:2 c6:4 b5:4 | a5:6 g5:2 e5:8 | f5:4 e5:2 d5:2 c5:4 a4:4 | b4:4 d5:4 g5:8";
const char* const kWalkAEnd = "f5:4 e5:2 d5:2 g5:4 b4:4 | c5:12 r:4";
// The tune the second time: the same shape, run through with passing notes.
const char* const kWalkA2 =
    "e5:2 f5:2 g5:2 e5:2 c5:2 e5:2 d5:4 | e5:4 d5:2 c5:2 a4:4 c5:4 |"
    "f5:2 g5:2 a5:2 f5:2 c6:4 a5:4 | g5:8 d5:4 r:4 | e5:2 f5:2 g5:2 a5:2 c6:4 b5:4 |"
    "a5:4 c6:2 a5:2 e5:8 | f5:2 e5:2 d5:2 f5:2 a5:4 c6:4 | b5:4 g5:4 d5:8";
const char* const kWalkB =
    "c6:6 b5:2 a5:8 | g5:6 e5:2 b4:8 | a5:4 g5:4 f5:4 a5:4 | g5:12 r:4 |"
    "f5:6 e5:2 d5:8 | e5:6 d5:2 b4:8 | c5:4 d5:4 f5:4 a5:4 | g5:8 f5:4 d5:4";
const char* const kWalkCounter =
    "g4:16 | e4:16 | a4:16 | b4:16 | g4:16 | e4:8 a4:8 | a4:8 f4:8 | g4:16";

void WriteWalk(Score& s) {
  const Part lead{0, kVibraphone, 112, 84, 50};
  const Part reed{1, kClarinet, 92, 34, 55};
  const Part pad{2, kStrings, 66, 64, 70, 40};
  const Part bass{3, kPickedBass, 114, 60, 20};
  const Part keys{4, kElectricPiano, 70, 100, 40, 40};
  const Part bell{5, kGlockenspiel, 58, 24, 70};
  for (const Part& p : {lead, reed, pad, bass, keys, bell}) s.Setup(p);
  const auto a = score::Chords("C:16 Am F G C Am Dm7 G7");
  const auto b = score::Chords("Am:16 Em F C Dm Em F G7");
  const std::vector<std::string> grooveA = {
      D(kKick, "x.......x.x....."), D(kSideStick, "....x.......x..."),
      D(kClosedHat, "x.x.x.x.x.x.x.x."), D(kShaker, "..x...x...x...x.")};
  const std::vector<std::string> grooveB = {
      D(kKick, "x.....x...x....."), D(kSnare, "....x..o....x..o"), D(kRide, "x.x.x.x.x.x.x.x.")};
  // A, A again varied with the counter-melody and the piano, B, A doubled with a new ending.
  int at = 0;
  for (int section = 0; section < 4; ++section) {
    const bool isB = section == 2;
    const auto& chords = isB ? b : a;
    s.Pad(pad, chords, at, 70, 55, 76);
    s.Bass(bass, chords, isB ? "R:4 R:2 3:2 5:4 8:4" : "R:6 5:2 8:4 5:4", at, 88);
    s.Groove(isB ? grooveB : grooveA, at, 8, 70, section == 0 ? 80 : 92);
    if (isB) {
      s.Line(reed, kWalkB, at, 96, 1.0, 0);
      s.Arpeggio(lead, chords, {0, 2, 1, 3, 2, 4, 3, 2}, 2, at, 62, 67);
    } else {
      s.Line(lead, section == 1 ? kWalkA2 : kWalkA, at, 96);
      if (section == 3) {  // the last time: the tune doubled by a glockenspiel, a new ending
        s.Line(lead, kWalkAEnd, at + 6 * 16, 96);
        s.Line(bell, kWalkA, at, 50, 0.6, 12);
        s.Line(bell, kWalkAEnd, at + 6 * 16, 50, 0.6, 12);
      }
      if (section > 0) {
        s.Line(reed, kWalkCounter, at, 74, 1.0, 0);
        s.Comp(keys, chords, "r:4 x:2. r:2 r:4 x:2. x:2.", at, 58, 60);
      }
    }
    if (section > 0) s.Hit(at, kCrash, 64);
    Fill(s, at + 3 * 16, 0, 56 + 4 * section);  // a small turn halfway, a bigger one at the end
    Fill(s, at + 7 * 16, section == 1 ? 1 : 2, 70);
    at += 8 * 16;
  }
  s.Hit(0, kCrash, 70);
}

// --- The second floor: F major, busier. Marimba, then a flute over pizzicato; strings and a
// finger bass; four on the floor with the tambourine in B.
const char* const kBusyA =
    "c5:2 f5:2 a5:2 f5:2 c6:4 a5:4 | g5:2 e5:2 c5:2 e5:2 g5:8 | f5:2 d5:2 a4:2 d5:2 f5:4 e5:4 |"
    "d5:8 f5:4 bb5:4 | a5:2 c6:2 a5:2 f5:2 c5:4 f5:4 | e5:2 g5:2 c6:2 g5:2 e5:4 c5:4 |"
    "d5:4 f5:4 e5:4 g5:4 | f5:12 r:4";
const char* const kBusyB =
    "d5:8 f5:8 | e5:8 g5:8 | a5:12 g5:4 | f5:16 | bb5:8 a5:4 g5:4 | g5:8 e5:8 |"
    "f5:4 a5:4 c6:8 | bb5:8 g5:8";

void WriteBusy(Score& s) {
  const Part lead{0, kMarimba, 114, 40, 45};
  const Part flute{1, kFlute, 100, 90, 60, 20};
  const Part pad{2, kStrings, 64, 64, 70, 40};
  const Part bass{3, kFingerBass, 98, 64, 20};
  const Part pizz{4, kPizzicato, 76, 104, 50};
  for (const Part& p : {lead, flute, pad, bass, pizz}) s.Setup(p);
  const auto a = score::Chords("F:16 C/E Dm Bb F C Bb:8 C F:16");
  const auto b = score::Chords("Bb:16 C Am Dm Gm7 C7 F C7");
  const std::vector<std::string> grooveA = {
      D(kKick, "x...x...x...x..."), D(kSnare, "....x.......x..."),
      D(kClosedHat, "x.xxx.x.x.xxx.x."), D(kOpenHat, "..............x.")};
  const std::vector<std::string> grooveB = {
      D(kKick, "x...x...x...x..."), D(kSnare, "....x.......x.o."),
      D(kTambourine, "..x...x...x...x."), D(kRide, "x...x...x...x...")};
  int at = 0;
  for (int section = 0; section < 4; ++section) {
    const bool isB = section % 2 == 1;
    const auto& chords = isB ? b : a;
    s.Pad(pad, chords, at, 66, 53, 74);
    s.Bass(bass, chords,
           isB            ? "R:6 R:2 5:4 3:4"
           : section == 2 ? "R:2 R:2 8:2 R:2 5:2 R:2 8:2 5:2"
                          : "R:4 8:2 R:2 5:4 R:2 8:2",
           at, 90);
    s.Groove(isB ? grooveB : grooveA, at, 8, 72, 88);
    if (isB) {
      s.Line(flute, kBusyB, at, 92, 1.0, section == 3 ? 12 : 0);
      s.Arpeggio(pizz, chords, {0, 2, 4, 2}, 4, at, 70, 60);
    } else {
      s.Line(lead, kBusyA, at, 100);
      if (section == 2) {  // the repeat varied: a busier bass, the flute above, plucks off the beat
        s.Line(flute, kBusyA, at, 64, 0.9, 12);
        s.Arpeggio(pizz, chords, {2, 3, 4, 3}, 4, at + 2, 54, 60);
      }
    }
    if (section > 0) s.Hit(at, isB ? kCrash : kSplash, 66);
    Fill(s, at + 7 * 16, section % 3, 72);
    at += 8 * 16;
  }
  s.Hit(0, kCrash, 70);
}

// --- The third floor: E minor and G major, on tiptoe. Pizzicato, then a clarinet; a warm pad and
// a walking acoustic bass; shaker and claves in A, a brushed backbeat in B. The A tune's plucks
// change their rhythm every other bar, held notes against the running ones, so its figure is
// not one cell heard over and over.
const char* const kSneakA =
    "e5:2. g5:2. b5:2. g5:2. e5:2. e5:2. b4:2. b4:2. | c5:2. e5:2. g5:2. e5:2. c5:2. c5:2. g4:2. "
    "g4:2. |"
    "a4:2. c5:2. e5:2. a5:4 g5:2. e5:4 |"
    "f#5:4 d#5:2. b4:2. d#5:4 a5:2. f#5:2. |"
    "e5:2. g5:2. b5:2. e6:2. d6:2. d6:2. b5:2. b5:2. | c6:4 b5:2. a5:2. g5:4 e5:2. g5:2. |"
    "c5:2. e5:2. g5:2. e5:2. d#5:2. f#5:2. a5:2. b5:2.";
// Its last bar, plucked short; before the loop's end let ring and running down in sixteenths,
// with a clarinet held up to the seam and a snare roll into the first bar again, so the tune does
// not take a breath there.
const char* const kSneakALast = "e5:2. b4:2. e5:2. g5:2. b5:2. g5:2. f#5:2. d#5:2.";
const char* const kSneakALastRinging = "e5:2. b4:2. e5:2. g5:2. b5:2 g5:2 a5:1 g5:1 f#5:1 d#5:1";
const char* const kSneakB =
    "b4:8 d5:8 | a4:8 d5:8 | g5:12 f#5:4 | e5:16 | c5:8 e5:8 | f#5:8 a5:8 | g5:8 d5:8 |"
    "d#5:8 f#5:8";

void WriteSneak(Score& s) {
  const Part pizz{0, kPizzicato, 118, 44, 45};
  const Part reed{1, kClarinet, 100, 82, 60};
  const Part pad{2, kWarmPad, 82, 64, 60, 50};
  const Part bass{3, kAcousticBass, 104, 60, 25};
  const Part harp{4, kHarp, 66, 104, 60};
  const Part bell{5, kCelesta, 64, 24, 70};
  for (const Part& p : {pizz, reed, pad, bass, harp, bell}) s.Setup(p);
  const auto a = score::Chords("Em:16 C Am B7 Em C Am:8 B7 Em:16");
  const auto b = score::Chords("G:16 D/F# Em C Am D G B7");
  const std::vector<std::string> grooveA = {
      D(kKick, "x.........x....."), D(kShaker, "x.x.x.x.x.x.x.x."), D(kClaves, "....x.......x..x")};
  const std::vector<std::string> grooveB = {
      D(kKick, "x.....x...x....."), D(kSideStick, "....x.......x..."),
      D(kPedalHat, "..x...x...x...x."), D(kShaker, "x.x.x.x.x.x.x.x.")};
  int at = 0;
  for (int section = 0; section < 4; ++section) {
    const bool isB = section == 1 || section == 2;
    const auto& chords = isB ? b : a;
    s.Pad(pad, chords, at, 74, 52, 72);
    s.Bass(bass, chords, "R:4 3:4 5:4 8:4", at, 84);
    s.Groove(isB ? grooveB : grooveA, at, 8, 70, 86);
    if (isB) {
      s.Line(reed, kSneakB, at, 96, 1.0, section == 2 ? 12 : 0);
      s.Arpeggio(harp, chords, {0, 1, 2, 3}, 4, at, 60, 55);
      if (section == 2) s.Arpeggio(bell, chords, {3, 2, 1, 2}, 8, at + 4, 44, 72);  // the repeat
    } else {
      const char* last = section == 3 ? kSneakALastRinging : kSneakALast;
      s.Line(pizz, kSneakA, at, 104);
      s.Line(pizz, last, at + 7 * 16, 104);
      s.Arpeggio(harp, chords, {0, 2, 1, 3}, 4, at, 46, 52);  // a soft pulse under the plucks
      if (section == 3) {                                     // the return, up high
        s.Line(bell, kSneakA, at, 56, 0.9, 12);
        s.Line(bell, last, at + 7 * 16, 56, 0.9, 12);
        s.Line(reed, "r:12 b4:2 d#5:2", at + 7 * 16, 92, 1.0);  // held up to the seam
      }
    }
    if (section == 3)
      Fill(s, at + 7 * 16, 1, 90);
    else
      Fill(s, at + 7 * 16, 0, 50 + 6 * section);
    at += 8 * 16;
  }
}

// --- The last ten moves: A minor at a run, in four phrases of eight bars. The question: a
// pizzicato ostinato, timpani, low brass and a horn line over a ticking shaker and a driving
// kick; the answer in D minor, the ostinato climbing, the horn higher, the hi-hat and the
// tambourine driving on. Then a darker turn over F and E: the kit thins to kick, toms and a
// rim, the ostinato moves to the strings' low octave under a trombone and horn line in unison,
// and a snare roll builds into the question again, now with the ostinato doubled high on a
// marimba, a trumpet over the horn and open hi-hats. A fill leads into each phrase.
void WriteTension(Score& s) {
  const Part ostinato{0, kPizzicato, 110, 40, 40};
  const Part horn{1, kHorn, 104, 82, 60};
  const Part pad{2, kStrings, 78, 64, 60, 40};
  const Part bass{3, kPickedBass, 104, 64, 20};
  const Part timpani{4, kTimpani, 110, 50, 50};
  const Part low{5, kTrombone, 90, 30, 50};
  const Part bell{6, kGlockenspiel, 56, 100, 70};
  const Part high{7, kMarimba, 84, 96, 45};
  const Part trumpet{8, kTrumpet, 88, 52, 60};
  const Part deep{10, kFingerBass, 84, 64, 10};  // the bass's low octave, held under each note
  for (const Part& p : {ostinato, horn, pad, bass, timpani, low, bell, high, trumpet, deep})
    s.Setup(p);
  const auto a = score::Chords("Am:16 Am F E Am Dm F E7");
  const auto b = score::Chords("Dm:16 Am Bb F Dm Am E:8 F:8 E7:16");
  const auto c = score::Chords("F:16 G Em Am F G E:8 E7:8 E7:16");
  const std::vector<std::string> grooveA = {
      D(kKick, "x..x..x.x..x..x."), D(kSnare, "....x.......x..."), D(kShaker, "xxxxxxxxxxxxxxxx"),
      D(kOpenHat, "......x.......x.")};
  const std::vector<std::string> grooveB = {
      D(kKick, "x...x...x...x..."), D(kSnare, "....x.......x..o"),
      D(kClosedHat, "x.xxx.xxx.xxx.xx"), D(kTambourine, "..x...x...x...x.")};
  const std::vector<std::string> grooveC = {
      D(kKick, "x..x..x.x..x..x."), D(kSideStick, "....x.......x..."),
      D(kToms[1], "..........x..x.."), D(kShaker, "x.x.x.x.x.x.x.x.")};
  const std::vector<std::string> grooveA2 = {
      D(kKick, "x..x..x.x..x..x."), D(kSnare, "....x.......x..o"), D(kShaker, "xxxxxxxxxxxxxxxx"),
      D(kOpenHat, "..x...x...x...x.")};
  const char* const kQuestionHorn =
      "a4:16 | c5:16 | c5:8 b4:8 | g#4:16 | a4:16 | d5:16 | c5:8 a4:8 | b4:16";
  const char* const kQuestionTimpani =
      "a2:4 r:4 e2:4 r:4 | a2:4 r:4 e2:4 a2:2 a2:2 | f2:4 r:4 c3:4 r:4 |"
      "e2:4 r:4 e2:2 e2:2 e2:2 e2:2 | a2:4 r:4 e2:4 r:4 | d3:4 r:4 a2:4 r:4 |"
      "f2:4 r:4 c3:4 r:4 | e2:4 e2:2 e2:2 e2:2 e2:2 e2:2 e2:2";
  // The question, and its return in the fourth phrase.
  for (int at : {0, 24 * 16}) {
    const bool again = at > 0;
    s.Pad(pad, a, at, again ? 78 : 72, 57, 76);
    s.Arpeggio(ostinato, a, {0, 0, 2, 0, 1, 0, 2, 1}, 2, at, 84, 57);
    s.Bass(bass, a, "R:2. R:2. 8:2. R:2.", at, 92);
    s.Bass(deep, a, "R:6 R:6 R:4", at, 70, 1);
    s.Groove(again ? grooveA2 : grooveA, at, 8, 72, 90);
    s.Line(timpani, kQuestionTimpani, at, 96, 0.9);
    s.Comp(low, a, "X:2. r:6 x:2. r:6", at, 80, 45);
    s.Line(horn, kQuestionHorn, at, 92, 1.0);
    if (again) {
      s.Hit(at, kCrash, 80);
      s.Arpeggio(high, a, {0, 0, 2, 0, 1, 0, 2, 1}, 2, at, 64, 69);
      s.Line(trumpet, kQuestionHorn, at, 70, 1.0, 12);
    }
    Fill(s, at + 7 * 16, 1, 84);
  }
  // The answer.
  int at = 8 * 16;
  s.Hit(at, kCrash, 84);
  s.Pad(pad, b, at, 80, 60, 79);
  s.Arpeggio(ostinato, b, {0, 1, 2, 3, 4, 3, 2, 1}, 2, at, 88, 62);
  s.Bass(bass, b, "R:2 8:2 R:2 8:2 R:2 8:2 5:2 8:2", at, 92);
  s.Bass(deep, b, "R:8 R:8", at, 70, 1);
  s.Groove(grooveB, at, 8, 76, 94);
  s.Line(timpani,
         "d2:4 r:4 a2:4 r:4 | a2:4 r:4 e2:4 r:4 | bb2:4 r:4 f2:4 r:4 | f2:4 r:4 c3:4 r:4 |"
         "d2:4 r:4 a2:4 r:4 | a2:4 r:4 e2:4 e2:2 e2:2 | e2:4 r:4 f2:4 r:4 |"
         "e2:2 e2:2 e2:2 e2:2 e2:2 e2:2 e2:2 e2:2",
         at, 100, 0.9);
  s.Comp(low, b, "X:2. r:2 x:2. r:2 X:2. r:6", at, 84, 45);
  s.Line(horn,
         "d5:8 f5:8 | e5:8 c5:8 | d5:4 f5:4 bb5:8 | a5:16 | f5:8 a5:8 | e5:8 c6:8 |"
         "b5:8 c6:8 | b5:8 g#5:8",
         at, 98, 1.0);
  s.Arpeggio(bell, b, {2, 3, 4, 3}, 4, at, 44, 76);
  Fill(s, at + 7 * 16, 2, 90);
  // The turn: low and close, building back.
  at = 16 * 16;
  s.Hit(at, kSplash, 70);
  s.Pad(pad, c, at, 70, 52, 71);
  s.Arpeggio(ostinato, c, {0, 2, 1, 2, 0, 2, 1, 3}, 2, at, 80, 45);
  s.Bass(bass, c, "R:4 R:2 8:2 R:4 5:2 R:2", at, 94);
  s.Bass(deep, c, "R:16", at, 72, 1);
  s.Groove(grooveC, at, 8, 70, 90);
  s.Line(timpani, "f2:8 r:8 | g2:8 r:8 | e2:8 r:8 | a2:8 r:8 | f2:8 r:8 | g2:8 r:8 | e2:16 | e2:16",
         at, 90, 0.9);
  const char* const kTurn =
      "c4:6 d4:2 e4:8 | d4:6 e4:2 f4:4 g4:4 | e4:8 b3:8 | c4:4 b3:4 a3:8 |"
      "c4:6 d4:2 e4:4 f4:4 | g4:6 f4:2 e4:4 d4:4 | e4:12 f4:4 | g#4:16";
  s.Line(low, kTurn, at, 86, 1.0);
  s.Line(horn, kTurn, at, 76, 1.0, 12);
  s.Arpeggio(bell, c, {4, 3, 2, 3}, 8, at + 4 * 16, 40, 76);
  Fill(s, at + 7 * 16, 1, 96);
}

// --- The titles: C major, bright. A trumpet tune and a xylophone answer over piano, brass stabs,
// strings, a bass and a full kit.
void WriteTitle(Score& s) {
  const Part trumpet{0, kTrumpet, 104, 48, 55};
  const Part xylo{1, kXylophone, 100, 90, 55};
  const Part pad{2, kStrings, 70, 64, 70, 40};
  const Part bass{3, kPickedBass, 100, 64, 25};
  const Part piano{4, kPiano, 84, 30, 45};
  const Part brass{5, kBrass, 84, 98, 55};
  const Part glock{6, kGlockenspiel, 60, 108, 70};
  for (const Part& p : {trumpet, xylo, pad, bass, piano, brass, glock}) s.Setup(p);
  const auto a = score::Chords("F:16 G Em Am Dm G C C");
  const auto b = score::Chords("Am:16 F C G Am F G G7");
  const std::vector<std::string> grooveA = {D(kKick, "x.....x.x......."),
                                            D(kSnare, "....x.......x..."),
                                            D(kClosedHat, "x.x.x.x.x.x.x.x.")};
  const std::vector<std::string> grooveB = {
      D(kKick, "x...x...x...x..."), D(kSnare, "....x.......x..."), D(kOpenHat, "..x...x...x...x."),
      D(kTambourine, "x.x.x.x.x.x.x.x.")};
  const char* melodyA =
      "f5:2 c5:2 a4:2 c5:2 f5:4 g5:4 | g5:2 d5:2 b4:2 d5:2 g5:4 a5:4 |"
      "g5:2 e5:2 b4:2 e5:2 b5:4 g5:4 | e5:2 c5:2 a4:2 c5:2 a5:4 e5:4 |"
      "f5:2 d5:2 a4:2 d5:2 a5:4 f5:4 | g5:2 d5:2 b4:2 d5:2 b5:4 d6:4 |"
      "c6:4 g5:4 e5:4 g5:4 | c6:8 r:8";
  const char* melodyB =
      "e5:4 a5:4 c6:6 b5:2 | a5:4 f5:4 c5:8 | e5:4 g5:4 c6:6 d6:2 | b5:8 g5:8 |"
      "a5:4 c6:4 e6:6 d6:2 | c6:4 a5:4 f5:8 | g5:4 b5:4 d6:4 f6:4 | g6:8 r:8";
  for (int section = 0; section < 2; ++section) {
    const int at = section * 8 * 16;
    const auto& chords = section == 0 ? a : b;
    s.Pad(pad, chords, at, 70, 55, 76);
    s.Bass(bass, chords, section == 0 ? "R:4 R:2 8:2 5:4 R:4" : "R:2 R:2 8:2 R:2 5:2 R:2 8:2 5:2",
           at, 92);
    s.Comp(piano, chords, "x:2. x:2. r:2 x:2. r:2 x:2. r:2 x:2", at, 64, 60);
    s.Comp(brass, chords, "r:4 X:2. r:2 r:6 x:2.", at, 70, 62);
    s.Groove(section == 0 ? grooveA : grooveB, at, 8, 72, 90);
    if (section == 0) {
      s.Line(trumpet, melodyA, at, 96);
      s.Arpeggio(glock, chords, {2, 3, 4, 3}, 4, at, 40, 72);
    } else {
      s.Line(xylo, melodyB, at, 100, 0.9, -12);
      s.Line(trumpet, "a4:16 | c5:16 | c5:16 | b4:16 | c5:16 | a4:16 | b4:8 d5:8 | f5:16", at, 76,
             1.0);
    }
    Fill(s, at + 7 * 16, section == 0 ? 2 : 1, 80);
  }
  s.Hit(0, kCrash, 80);
}

Tune TuneOf(SoundId id) {
  const int step = TuneStepFrames(id);
  switch (id) {
    case SoundId::kTuneFloor:
      return {step, 32 * 16, WriteWalk};  // 68.3 s
    case SoundId::kTuneFloor2:
      return {step, 32 * 16, WriteBusy};  // 64 s
    case SoundId::kTuneFloor3:
      return {step, 32 * 16, WriteSneak};  // 73.6 s
    case SoundId::kTuneTension:
      return {step, 32 * 16, WriteTension};  // 51.2 s
    case SoundId::kTuneTitle:
      return {step, 16 * 16, WriteTitle};  // 30.7 s
    default:
      throw std::logic_error("not a tune");
  }
}

// An RBJ biquad run over each channel: a shelf lifting everything above (or below) `freq` by `db`,
// or a bell of width `q` at `freq`.
struct Biquad {
  double b0, b1, b2, a1, a2;
};
enum class Band { kHighShelf, kLowShelf, kBell };
Biquad Design(Band band, double freq, double db, double q = 0.7071) {
  const double A = std::pow(10.0, db / 40), w = 2 * synth::kPi * freq / synth::kRate;
  const double cw = std::cos(w), alpha = std::sin(w) / (2 * q), r = 2 * std::sqrt(A) * alpha;
  double b0, b1, b2, a0, a1, a2;
  switch (band) {
    case Band::kHighShelf:
      b0 = A * ((A + 1) + (A - 1) * cw + r), b1 = -2 * A * ((A - 1) + (A + 1) * cw),
      b2 = A * ((A + 1) + (A - 1) * cw - r);
      a0 = (A + 1) - (A - 1) * cw + r, a1 = 2 * ((A - 1) - (A + 1) * cw),
      a2 = (A + 1) - (A - 1) * cw - r;
      break;
    case Band::kLowShelf:
      b0 = A * ((A + 1) - (A - 1) * cw + r), b1 = 2 * A * ((A - 1) - (A + 1) * cw),
      b2 = A * ((A + 1) - (A - 1) * cw - r);
      a0 = (A + 1) + (A - 1) * cw + r, a1 = -2 * ((A - 1) + (A + 1) * cw),
      a2 = (A + 1) + (A - 1) * cw - r;
      break;
    default:
      b0 = 1 + alpha * A, b1 = -2 * cw, b2 = 1 - alpha * A;
      a0 = 1 + alpha / A, a1 = -2 * cw, a2 = 1 - alpha / A;
      break;
  }
  return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}
void Filter(instruments::Stereo& x, const Biquad& f) {
  for (size_t c = 0; c < 2; ++c) {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (size_t i = c; i < x.samples.size(); i += 2) {
      const double in = x.samples[i],
                   out = f.b0 * in + f.b1 * x1 + f.b2 * x2 - f.a1 * y1 - f.a2 * y2;
      x2 = x1;
      x1 = in;
      y2 = y1;
      y1 = out;
      x.samples[i] = out;
    }
  }
}

}  // namespace

instruments::Stereo MakeTune(SoundId id) {
  const Tune tune = TuneOf(id);
  Score once(tune.stepFrames);
  tune.write(once);
  // Twice through; the second time is kept, what rings from the first heard at its start.
  std::vector<instruments::MidiEvent> events = once.Events();
  const double length = once.Time(tune.steps);
  for (instruments::MidiEvent e : once.Events()) {
    e.time += length;
    events.push_back(e);
  }
  const instruments::Room room{0.62, 0.35, 0.9, 0.55};
  instruments::Stereo all = instruments::Shared().Render(events, 2 * length, room);
  // The SoundFont's instruments are mellow and light below: air on top and weight under 120 Hz
  // (before the loop is cut, so the filters' memory runs through the seam), the first floor's
  // vibraphone and clarinet filled out around 1 kHz, and the stage set to one width for every
  // tune.
  Filter(all, Design(Band::kHighShelf, 5000, 6));
  Filter(all, Design(Band::kLowShelf, 120, 5));
  if (id == SoundId::kTuneFloor) Filter(all, Design(Band::kBell, 1000, 4, 0.8));
  // The second floor's tambourine rings on at 10-12.5 kHz through its B sections, 11-14 dB over
  // the bands beside it, and reads as hiss: that band taken down.
  if (id == SoundId::kTuneFloor2) Filter(all, Design(Band::kBell, 11200, -10, 1.4));
  instruments::SetWidth(all);
  const size_t loop = size_t(tune.steps) * size_t(tune.stepFrames);
  instruments::Stereo out;
  out.samples.assign(all.samples.begin() + std::ptrdiff_t(2 * loop), all.samples.end());
  // The reverb's and the chorus's slow modulation runs on through the loop, so the second end
  // does not quite meet the second start: over its last 0.2 s it turns into the first end, which
  // does (it is what came before that start).
  const size_t blend = synth::At(0.2);
  for (size_t i = 0; i < blend; ++i) {
    const double w = double(i + 1) / double(blend);
    for (size_t c = 0; c < 2; ++c) {
      const size_t at = 2 * (loop - blend + i) + c;
      out.samples[at] = (1 - w) * out.samples[at] + w * all.samples[at];
    }
  }
  // The SoundFont's low instruments can leave an offset in the sum: take each channel's mean out
  // (a constant, so the loop still joins).
  for (size_t c = 0; c < 2; ++c) {
    double mean = 0;
    for (size_t i = c; i < out.samples.size(); i += 2) mean += out.samples[i];
    mean /= double(out.Frames());
    for (size_t i = c; i < out.samples.size(); i += 2) out.samples[i] -= mean;
  }
  instruments::MatchLoudness(out, instruments::kTuneRms);
  return out;
}

}  // namespace sounds
