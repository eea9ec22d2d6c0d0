/*
 * Turns the text notation of Score.h into timed MIDI events. Free helpers split text into words,
 * read pitches and `:N` lengths, and `Chords` builds a list of back-to-back chords with their
 * start steps. The Score methods then voice that list as pads, bass, arpeggios or comping, or play
 * lines and drum grooves directly. Each method converts steps to seconds through `Time` and
 * appends to `events_` in call order, not time order.
 */
#include "assets/sound/Score.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <stdexcept>

namespace score {
namespace {

using instruments::MidiEvent;

std::vector<std::string> Words(std::string text) {
  // Bar lines become spaces, so "c4|d4" splits into two words just as "c4 | d4" does.
  std::replace(text.begin(), text.end(), '|', ' ');  // bar lines are for the reader
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// A pitch class from a letter and an accidental at text[i..]; advances i.
int PitchClass(const std::string& text, size_t& i) {
  // Semitones above C for each letter, indexed by letter minus 'a'. A sharp or flat shifts by one
  // without wrapping, so "cb" gives -1 and "b#" gives 12; the octave arithmetic or modulo of the
  // callers absorbs this.
  static constexpr int kLetters[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  if (i >= text.size() || text[i] < 'a' || text[i] > 'g')
    throw std::runtime_error("not a note: " + text);
  int pc = kLetters[text[i] - 'a'];
  ++i;
  if (i < text.size() && text[i] == '#')
    ++pc, ++i;
  else if (i < text.size() && text[i] == 'b')
    --pc, ++i;
  return pc;
}

int ParsePitch(const std::string& text) {
  size_t i = 0;
  const int pc = PitchClass(text, i);
  if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) {
    throw std::runtime_error("a note needs its octave: " + text);
  }
  // MIDI number = pitch class + 12 × (octave + 1): "c4" is 0 + 60 = 60, "f#4" is 66, "bb3" is 10 +
  // 48 = 58, and "cb4" is 59.
  return pc + 12 * (std::atoi(text.c_str() + i) + 1);
}

// Splits "body:N" into body and a length (unchanged when absent).
std::string Length(const std::string& word, int& steps) {
  const size_t colon = word.find(':');
  if (colon == std::string::npos) return word;
  // `steps` is in/out. A word without `:N` leaves the caller's previous length in force, which is
  // how a length carries over to the following words.
  steps = std::atoi(word.c_str() + colon + 1);
  if (steps <= 0) throw std::runtime_error("a length must be positive: " + word);
  return word.substr(0, colon);
}

}  // namespace

std::vector<Chord> Chords(const std::string& text) {
  struct Quality {
    const char* name;
    std::vector<int> tones;
  };
  // Longest names first, so that "maj7" is not read as "m".
  static const Quality kQualities[] = {
      {"maj7", {0, 4, 7, 11}}, {"m7", {0, 3, 7, 10}},   {"sus4", {0, 5, 7}}, {"sus2", {0, 2, 7}},
      {"dim", {0, 3, 6}},      {"add9", {0, 4, 7, 14}}, {"m", {0, 3, 7}},    {"7", {0, 4, 7, 10}},
      {"6", {0, 4, 7, 9}},     {"", {0, 4, 7}},
  };
  std::vector<Chord> out;
  // Each chord lasts 16 steps (one bar) until a `:N` changes it. `at` accumulates, so each chord
  // starts where the one before it ends.
  int steps = 16, at = 0;
  for (const std::string& word : Words(text)) {
    std::string name = Length(word, steps);
    std::string bass;
    if (const size_t slash = name.find('/'); slash != std::string::npos) {
      bass = name.substr(slash + 1);
      name = name.substr(0, slash);
    }
    if (name.empty() || name[0] < 'A' || name[0] > 'G')
      throw std::runtime_error("not a chord: " + word);
    std::string lower = name;
    // Only the first letter is lowered so PitchClass can read it. In "Bbmaj7" this gives "bbmaj7":
    // pitch class 10, with "maj7" left as the quality.
    lower[0] = char(lower[0] - 'A' + 'a');
    size_t i = 0;
    Chord c;
    c.start = at;
    c.steps = steps;
    // The root is always placed from middle C up: 60 + pitch class.
    c.root = 60 + PitchClass(lower, i);
    const std::string rest = name.substr(i);
    bool known = false;
    for (const Quality& q : kQualities) {
      // The whole rest of the name must equal a quality name. The empty name makes a bare letter a
      // major triad.
      if (rest == q.name) {
        c.tones = q.tones;
        known = true;
        break;
      }
    }
    if (!known) throw std::runtime_error("unknown chord: " + word);
    if (!bass.empty()) {
      bass[0] = char(std::tolower(static_cast<unsigned char>(bass[0])));
      size_t j = 0;
      // The bass is stored relative to the root, within 0..11. For "F/A": root 65, A is 9, (9 −
      // 65) % 12 = −8, and adding 12 gives 4, a major third above F.
      c.bass = ((PitchClass(bass, j) - c.root) % 12 + 12) % 12;
    }
    out.push_back(c);
    at += steps;
  }
  return out;
}

int Steps(const std::vector<Chord>& chords) {
  // Chords are contiguous, so the end of the last chord is the total: "C:16 Am:8" gives 16 + 8 =
  // 24.
  return chords.empty() ? 0 : chords.back().start + chords.back().steps;
}

void Score::Note(int channel, double start, double end, int note, int velocity) {
  // The clamp keeps accented velocities within MIDI's range, and a floor of 1 prevents a NoteOn
  // with velocity 0, which MIDI reads as a note-off.
  events_.push_back(instruments::NoteOn(Time(start), channel, note, std::clamp(velocity, 1, 127)));
  events_.push_back(instruments::NoteOff(Time(end), channel, note));
}

void Score::Setup(const Part& p) {
  // Program and controllers are all sent at time 0, whatever step the part starts on.
  events_.push_back(instruments::Program(0, p.channel, p.program));
  events_.push_back(instruments::Control(0, p.channel, 7, p.volume));
  events_.push_back(instruments::Control(0, p.channel, 10, p.pan));
  events_.push_back(instruments::Control(0, p.channel, 91, p.reverb));
  events_.push_back(instruments::Control(0, p.channel, 93, p.chorus));
}

int Score::Line(const Part& p, const std::string& notes, int at, int velocity, double gate,
                int transpose) {
  // The default length is 4 steps, a quarter note. `tied` maps each tied pitch to the step its
  // note began.
  int steps = 4, t = at;
  std::map<int, int> tied;  // pitch -> step it started
  for (std::string word : Words(notes)) {
    int accent = 0;
    if (word[0] == '>') {
      accent = 18;
      word = word.substr(1);
    }
    const bool staccato = word.back() == '.', tie = word.back() == '~';
    if (staccato || tie) word.pop_back();
    const std::string body = Length(word, steps);
    std::vector<int> pitches;
    if (body != "r") {
      std::string part;
      std::istringstream chord(body);
      while (std::getline(chord, part, '+')) pitches.push_back(ParsePitch(part) + transpose);
    }
    // Tied notes not continued here end where this word begins.
    for (auto it = tied.begin(); it != tied.end();) {
      // A held pitch missing from this word, rests included, is closed exactly at `t` with no
      // gate.
      if (std::find(pitches.begin(), pitches.end(), it->first) == pitches.end()) {
        Note(p.channel, it->second, t, it->first, velocity);
        it = tied.erase(it);
      } else {
        ++it;
      }
    }
    for (int n : pitches) {
      const auto held = tied.find(n);
      // "c4~ c4" from step 0 with length 4: the first word stores tied[60] = 0, and the second
      // word finds it and plays one note from 0 to 4 + 4 × 0.9 = 7.6.
      const int from = held != tied.end() ? held->second : t;
      if (tie) {
        // A tied pitch records only its start. Its NoteOff comes when a later word drops it or
        // repeats it without `~`.
        tied[n] = from;
        continue;
      }
      if (held != tied.end()) tied.erase(held);
      Note(p.channel, from, t + steps * (staccato ? 0.4 : gate), n, velocity + accent);
    }
    t += steps;
  }
  // Ties still open when the line ends run to its end.
  for (const auto& [n, from] : tied) Note(p.channel, from, t, n, velocity);
  return t - at;
}

void Score::Pad(const Part& p, const std::vector<Chord>& chords, int at, int velocity, int low,
                int high) {
  std::vector<int> held;  // sounding pitches
  std::map<int, int> since;
  for (const Chord& c : chords) {
    // Every inversion of the chord that fits in low..high; the one nearest the last one wins.
    std::vector<int> best;
    // Every rotation of the tones is tried at five octave shifts (−24..+24), keeping the cheapest
    // candidate that fits the range.
    int bestCost = 1 << 30;
    const size_t n = c.tones.size();
    for (size_t k = 0; k < n; ++k) {
      for (int shift = -24; shift <= 24; shift += 12) {
        std::vector<int> v;
        int last = -1;
        for (size_t j = 0; j < n; ++j) {
          // Tones are folded by % 12 (add9's 14 becomes 2), then stacked upward. C major, k = 1,
          // shift 0 gives 64, 67, and 60 lifted to 72.
          int pitch = c.root + c.tones[(k + j) % n] % 12 + shift;
          while (pitch <= last) pitch += 12;
          v.push_back(pitch);
          last = pitch;
        }
        if (v.front() < low || v.back() > high) continue;
        int cost = 0;
        for (int x : v) {
          int nearest = 1 << 20;
          for (int h : held) nearest = std::min(nearest, std::abs(h - x));
          // The first chord is scored by distance from the middle of the range. Later chords are
          // scored by each pitch's distance to the nearest held pitch, and the strict < keeps the
          // first candidate on ties.
          cost += held.empty() ? std::abs(x - (low + high) / 2) : nearest;
        }
        if (cost < bestCost) bestCost = cost, best = v;
      }
    }
    if (best.empty()) throw std::runtime_error("a chord does not fit the pad's range");
    const int t = at + c.start;
    // Pitches leaving the voicing end at this chord's start. Pitches common to both chords keep
    // their `since` and sound on unbroken.
    for (int h : held) {
      if (std::find(best.begin(), best.end(), h) == best.end())
        Note(p.channel, since[h], t, h, velocity);
    }
    for (int x : best) {
      if (std::find(held.begin(), held.end(), x) == held.end()) since[x] = t;
    }
    held = best;
  }
  const int end = at + Steps(chords);
  for (int h : held) Note(p.channel, since[h], end, h, velocity);
}

void Score::Bass(const Part& p, const std::vector<Chord>& chords, const std::string& pattern,
                 int at, int velocity, int octave) {
  const std::vector<std::string> words = Words(pattern);
  for (const Chord& c : chords) {
    // For "F/A" at octave 2: (65 + 4) % 12 = 9, plus 36 gives root 45 (the A), and chordRoot is 41
    // (the F).
    const int root = (c.root + c.bass) % 12 + 12 * (octave + 1);
    const int chordRoot = root - c.bass;
    int steps = 4;
    // The pattern restarts at each chord, and its default length resets to 4 steps.
    for (size_t i = 0, t = 0; int(t) < c.steps; ++i) {
      std::string word = words[i % words.size()];
      const bool staccato = word.back() == '.';
      if (staccato) word.pop_back();
      const std::string degree = Length(word, steps);
      // The last word is cut short so no note runs past the chord's end.
      const int len = std::min(steps, c.steps - int(t));
      int note = -1;
      if (degree == "R")
        note = root;
      else if (degree == "3")
        note = chordRoot + c.tones[1] % 12;
      else if (degree == "5")
        note = chordRoot + 7;
      else if (degree == "8")
        note = root + 12;
      else if (degree == "b7")
        note = chordRoot + 10;
      else if (degree == "6")
        note = chordRoot + 9;
      else if (degree != "r")
        throw std::runtime_error("unknown bass degree: " + word);
      if (note >= 0) {
        // A degree more than five semitones below the sounding bass note is lifted an octave.
        if (note < root - 5) note += 12;
        Note(p.channel, at + c.start + int(t),
             at + c.start + int(t) + len * (staccato ? 0.5 : 0.95), note,
             velocity + (t == 0 ? 8 : 0));
      }
      t += size_t(steps);
    }
  }
}

void Score::Arpeggio(const Part& p, const std::vector<Chord>& chords, const std::vector<int>& order,
                     int every, int at, int velocity, int low) {
  for (const Chord& c : chords) {
    std::vector<int> ladder;
    for (int octave = -2; octave <= 3; ++octave) {
      for (int tone : c.tones) {
        // The ladder holds every chord tone at or above `low` across six octaves. For C major with
        // low 55, it starts 55, 60, 64, 67, 72.
        const int pitch = c.root + tone % 12 + 12 * octave;
        if (pitch >= low) ladder.push_back(pitch);
      }
    }
    std::sort(ladder.begin(), ladder.end());
    for (int t = 0, i = 0; t < c.steps; t += every, ++i) {
      // Both the `order` index and the ladder index wrap around, so any order values select a
      // tone.
      const int pitch = ladder[size_t(order[size_t(i) % order.size()]) % ladder.size()];
      // Notes last 1.6 × `every`, so each rings into the next. Every 16 steps from the chord's
      // start gets 10 extra velocity.
      Note(p.channel, at + c.start + t, at + c.start + t + every * 1.6, pitch,
           velocity + (t % 16 == 0 ? 10 : 0));
    }
  }
}

void Score::Comp(const Part& p, const std::vector<Chord>& chords, const std::string& rhythm, int at,
                 int velocity, int low) {
  const std::vector<std::string> words = Words(rhythm);
  for (const Chord& c : chords) {
    std::vector<int> voicing;
    for (int tone : c.tones) {
      int pitch = c.root + tone % 12;
      while (pitch < low) pitch += 12;
      while (pitch >= low + 12) pitch -= 12;
      voicing.push_back(pitch);
    }
    int steps = 4;
    for (size_t i = 0, t = 0; int(t) < c.steps; ++i) {
      std::string word = words[i % words.size()];
      const bool staccato = word.back() == '.';
      if (staccato) word.pop_back();
      // Any word other than "r" is a hit; a leading 'X' adds 15 velocity.
      const bool accent = word[0] == 'X';
      const std::string hit = Length(word, steps);
      const int len = std::min(steps, c.steps - int(t));
      if (hit != "r") {
        for (int pitch : voicing) {
          Note(p.channel, at + c.start + int(t),
               at + c.start + int(t) + len * (staccato ? 0.35 : 0.9), pitch,
               velocity + (accent ? 15 : 0));
        }
      }
      t += size_t(steps);
    }
  }
}

void Score::Bend(const Part& p, double at, int value) {
  events_.push_back({Time(at), instruments::MidiEvent::Type::kBend, p.channel, value, 0});
}

void Score::Groove(const std::vector<std::string>& lines, int at, int bars, int velocity,
                   int volume) {
  events_.push_back(instruments::Control(Time(at), instruments::kDrums, 7, volume));
  for (const std::string& line : lines) {
    const size_t colon = line.find(':');
    // atoi reads the note number before the colon.
    const int note = std::atoi(line.c_str());
    const std::string hits = line.substr(colon + 1);
    for (int bar = 0; bar < bars; ++bar) {
      for (size_t i = 0; i < hits.size(); ++i) {
        const char h = hits[i];
        if (h == '.') continue;
        const int v = h == 'X' ? velocity + 22 : h == 'o' ? velocity / 2 : velocity;
        // A bar lasts as many steps as the hit string has characters, so a 16-character line spans
        // 16 steps.
        Hit(at + bar * int(hits.size()) + int(i), note, v);
      }
    }
  }
}

void Score::Hit(int at, int note, int velocity) {
  // Each drum note lasts exactly one step.
  Note(instruments::kDrums, at, at + 1, note, velocity);
}

}  // namespace score
