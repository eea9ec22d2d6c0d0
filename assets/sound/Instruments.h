// Real instruments for the sound generator: FluidSynth playing a General MIDI SoundFont, at build
// time only. The notes, the arrangement and every setting come from our sources as a list of
// timed MIDI events; the SoundFont supplies the instruments (pianos, strings, brass, drums, a wood
// block). Rendering is single-threaded and free of dither, so the same events give the same samples
// on every run.
#pragma once

#include <string>
#include <vector>

#include "assets/sound/Synth.h"

namespace instruments {

inline constexpr int kDrums = 9;  // the General MIDI percussion channel

struct MidiEvent {
  enum class Type { kNoteOff, kControl, kProgram, kBend, kNoteOn };  // the order at one moment
  double time = 0;                                                   // seconds
  Type type = Type::kNoteOn;
  int channel = 0;
  int a = 0;  // note, controller, program or pitch bend
  int b = 0;  // velocity or value
};

inline MidiEvent NoteOn(double t, int ch, int note, int velocity) {
  return {t, MidiEvent::Type::kNoteOn, ch, note, velocity};
}
inline MidiEvent NoteOff(double t, int ch, int note) {
  return {t, MidiEvent::Type::kNoteOff, ch, note, 0};
}
inline MidiEvent Control(double t, int ch, int controller, int value) {
  return {t, MidiEvent::Type::kControl, ch, controller, value};
}
inline MidiEvent Program(double t, int ch, int program) {
  return {t, MidiEvent::Type::kProgram, ch, program, 0};
}

// FluidSynth's own reverb: a Freeverb room.
struct Room {
  double size = 0.5, damping = 0.3, width = 0.8, level = 0.6;
};

// Interleaved stereo at 48 kHz.
struct Stereo {
  synth::Signal samples;
  size_t Frames() const { return samples.size() / 2; }
};

// Levels the rendered sounds are brought to: the root mean square of the tunes (all alike, so
// that the floors, the last moves and the titles sit at one level), never above the peak.
inline constexpr double kTuneRms = 0.1;  // -20 dBFS
inline constexpr double kPeak = 0.89;    // -1 dBFS
// Scales to the given root mean square, or less where the peak would pass kPeak.
void MatchLoudness(Stereo& s, double rms);
// Scales to the given peak.
void MatchPeak(Stereo& s, double peak);
// Both channels as one.
synth::Signal Mono(const Stereo& s);
// The stage's width brought to a correlation of the channels of about 0.5: wide, and still whole
// in mono (the difference between the channels scaled within 0.8..1.8, their sum kept).
void SetWidth(Stereo& x);
// Cuts what follows once the sound has died away (`floorDb` under its peak) and fades the last
// 20 ms, so that it ends at zero without a step, then 10 ms of silence.
void EndInSilence(Stereo& s, double floorDb);

class Renderer {
 public:
  // Loads the SoundFont; throws when it cannot.
  explicit Renderer(const std::string& soundFont);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Plays the events from a silent, reset synthesiser and returns `seconds` of its output.
  Stereo Render(std::vector<MidiEvent> events, double seconds, const Room& room);

 private:
  struct Impl;
  Impl* impl_;
};

// The renderer every sound shares, for the SoundFont given on the command line (set once, first).
void UseSoundFont(const std::string& path);
Renderer& Shared();

}  // namespace instruments
