// Music written as text and played as MIDI events for the instruments (Instruments.h).
//
// Time counts in steps of a sixteenth note. A line of notes is words separated by spaces:
//   c5  e5:4  f#4:2  bb3:8  r:4  c4+e4+g4:16  >g5  a5.  d5~
// a pitch (letter, optional # or b, octave; middle C is c4) or `r` for a rest, `+` joining the
// notes of a chord, `:N` its length in steps (kept for the next words until changed), `>` before
// it for an accent, `.` after it for staccato, `~` after it to tie into the next note. `|` marks a
// bar line and is skipped. Chords for the accompaniment are written the same way with chord names:
//   C:16  Am:8  F/A:8  G7:16  Dm7  Fmaj7  Gsus4  Bdim
#pragma once

#include <string>
#include <vector>

#include "assets/sound/Instruments.h"

namespace score {

// An instrument on a MIDI channel: General MIDI program and the channel's mixing settings.
struct Part {
  int channel = 0;
  int program = 0;
  int volume = 100;  // controller 7
  int pan = 64;      // controller 10: 0 left .. 127 right
  int reverb = 40;   // controller 91
  int chorus = 0;    // controller 93
};

struct Chord {
  int start = 0, steps = 16;
  int root = 60;           // MIDI note of the root, octave 4
  std::vector<int> tones;  // semitones above the root
  int bass = 0;            // semitones above the root of the lowest note (a slash chord)
};

class Score {
 public:
  // `stepFrames`: samples in a sixteenth note at 48 kHz (a whole number, so that bars and loops
  // fall on samples).
  explicit Score(int stepFrames) : stepFrames_(stepFrames) {}

  double Time(double step) const { return step * stepFrames_ / synth::kRate; }
  int StepFrames() const { return stepFrames_; }
  std::vector<instruments::MidiEvent>& Events() { return events_; }

  void Setup(const Part& p);
  // Plays a line of notes from step `at`; returns the steps it lasts. `gate`: the part of each
  // note's length it sounds (ties and chords of the line aside).
  int Line(const Part& p, const std::string& notes, int at, int velocity, double gate = 0.9,
           int transpose = 0);
  // Holds each chord through its length, each voice moving to the nearest tone of the next chord
  // and notes common to both held over (no gap between chords): strings, pads, organ.
  void Pad(const Part& p, const std::vector<Chord>& chords, int at, int velocity, int low,
           int high);
  // The bass: for each chord, `pattern` repeated through its length. Pattern words are
  //   R 3 5 8 b7 (chord degrees, in the bass's octave) with :N lengths, r for a rest.
  void Bass(const Part& p, const std::vector<Chord>& chords, const std::string& pattern, int at,
            int velocity, int octave = 2);
  // Broken chords: `order` gives which chord tone (0 lowest) each `every` steps sounds, from
  // `low` up.
  void Arpeggio(const Part& p, const std::vector<Chord>& chords, const std::vector<int>& order,
                int every, int at, int velocity, int low);
  // Chords struck in a rhythm (piano comping, brass stabs): `rhythm` words are x (a hit, X
  // accented) or r (a rest) with :N lengths and `.` for short, repeated through each chord, the
  // chord closely voiced from `low` up.
  void Comp(const Part& p, const std::vector<Chord>& chords, const std::string& rhythm, int at,
            int velocity, int low);
  // The channel's pitch bend at step `at`: 8192 is none, 0..16383 two semitones down..up.
  void Bend(const Part& p, double at, int value);
  // A drum groove of one bar per line "NOTE:xxxx...." (16 steps; X accent, x hit, o ghost,
  // . rest), played for `bars` bars from `at` on the percussion channel.
  void Groove(const std::vector<std::string>& lines, int at, int bars, int velocity,
              int volume = 100);
  // A drum hit on the percussion channel.
  void Hit(int at, int note, int velocity);

 private:
  void Note(int channel, double start, double end, int note, int velocity);
  int stepFrames_;
  std::vector<instruments::MidiEvent> events_;
};

// Parses chord names into chords; throws on a word it does not know.
std::vector<Chord> Chords(const std::string& text);
// Total steps of a chord list.
int Steps(const std::vector<Chord>& chords);

}  // namespace score
