/*
 * Renders timed MIDI events to interleaved stereo through one FluidSynth synthesiser, then
 * reshapes the result in place. Renderer owns the settings and the synth through Impl. Render
 * resets the synth, sets the room's reverb and flushes any leftover sound. It then advances the
 * synth block by block up to each sorted event's frame before sending that event. The level, width
 * and tail helpers work on the returned Stereo. Shared builds a single Renderer on first use from
 * the path UseSoundFont stored, so UseSoundFont has to be called before it.
 */
#include "assets/sound/Instruments.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace instruments {

struct Renderer::Impl {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
};

Renderer::Renderer(const std::string& soundFont) : impl_(new Impl) {
  fluid_set_log_function(FLUID_WARN, nullptr, nullptr);  // quiet about the SoundFont's quirks
  fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
  impl_->settings = new_fluid_settings();
  fluid_settings_setnum(impl_->settings, "synth.sample-rate", synth::kRate);
  fluid_settings_setint(impl_->settings, "synth.cpu-cores", 1);
  fluid_settings_setint(impl_->settings, "synth.polyphony", 512);
  fluid_settings_setint(impl_->settings, "synth.reverb.active", 1);
  fluid_settings_setint(impl_->settings, "synth.chorus.active", 1);
  fluid_settings_setnum(impl_->settings, "synth.gain", 0.5);
  impl_->synth = new_fluid_synth(impl_->settings);
  // A throwing constructor never reaches the destructor, so whatever was allocated so far is freed
  // here before the throw.
  if (!impl_->synth || fluid_synth_sfload(impl_->synth, soundFont.c_str(), 1) == FLUID_FAILED) {
    if (impl_->synth) delete_fluid_synth(impl_->synth);
    delete_fluid_settings(impl_->settings);
    delete impl_;
    throw std::runtime_error(soundFont + ": FluidSynth cannot load this SoundFont");
  }
}

Renderer::~Renderer() {
  delete_fluid_synth(impl_->synth);
  delete_fluid_settings(impl_->settings);
  delete impl_;
}

Stereo Renderer::Render(std::vector<MidiEvent> events, double seconds, const Room& room) {
  fluid_synth_t* s = impl_->synth;
  // Clears the notes, programs and controllers left by an earlier Render, so the same events give
  // the same start state every time.
  fluid_synth_system_reset(s);
  fluid_synth_set_reverb_group_roomsize(s, -1, room.size);
  fluid_synth_set_reverb_group_damp(s, -1, room.damping);
  fluid_synth_set_reverb_group_width(s, -1, room.width);
  fluid_synth_set_reverb_group_level(s, -1, room.level);
  fluid_synth_set_chorus_group_level(s, -1, 0.8);
  // Whatever rings from the last sound dies away unheard.
  std::vector<float> left(4096), right(4096);
  // Discards 120 × 4096 = 491,520 frames (about 10 s at 48 kHz) so that reverb and chorus tails
  // from the previous render are gone.
  for (int i = 0; i < 120; ++i)
    fluid_synth_write_float(s, 4096, left.data(), 0, 1, right.data(), 0, 1);

  // Equal times are ordered by the enum, so a note-off comes before a note-on at the same moment
  // and a repeated note is struck again; the stable sort keeps the written order otherwise.
  std::stable_sort(events.begin(), events.end(), [](const MidiEvent& x, const MidiEvent& y) {
    return x.time != y.time ? x.time < y.time : x.type < y.type;
  });
  Stereo out;
  const size_t total = synth::At(seconds);
  out.samples.reserve(2 * total);
  // Appends output until `out` holds `frame` frames, at most 4096 at a time to fit the buffers; it
  // does nothing when `out` is already that long.
  auto runTo = [&](size_t frame) {
    while (out.Frames() < frame) {
      const int n = int(std::min<size_t>(4096, frame - out.Frames()));
      fluid_synth_write_float(s, n, left.data(), 0, 1, right.data(), 0, 1);
      for (int i = 0; i < n; ++i) {
        out.samples.push_back(left[size_t(i)]);
        out.samples.push_back(right[size_t(i)]);
      }
    }
  };
  for (const MidiEvent& e : events) {
    // Negative times play at frame 0, and times past `seconds` are clamped to `total`, so such
    // events still reach the synth but add no output.
    runTo(std::min(total, synth::At(std::max(0.0, e.time))));
    switch (e.type) {
      case MidiEvent::Type::kNoteOn:
        fluid_synth_noteon(s, e.channel, e.a, e.b);
        break;
      case MidiEvent::Type::kNoteOff:
        fluid_synth_noteoff(s, e.channel, e.a);
        break;
      case MidiEvent::Type::kControl:
        fluid_synth_cc(s, e.channel, e.a, e.b);
        break;
      case MidiEvent::Type::kProgram:
        fluid_synth_program_change(s, e.channel, e.a);
        break;
      case MidiEvent::Type::kBend:
        fluid_synth_pitch_bend(s, e.channel, e.a);
        break;
    }
  }
  runTo(total);
  return out;
}

void MatchLoudness(Stereo& s, double rms) {
  double sum = 0, peak = 0;
  for (double x : s.samples) sum += x * x, peak = std::max(peak, std::fabs(x));
  if (sum == 0) return;
  // Takes the smaller of the two gains. For an RMS of 0.05 against a target of 0.1, the loudness
  // gain is 2; with a peak of 0.6 the peak gain is 0.89 / 0.6 ≈ 1.48, so 1.48 wins.
  const double gain = std::min(rms / std::sqrt(sum / double(s.samples.size())), kPeak / peak);
  for (double& x : s.samples) x *= gain;
}

void MatchPeak(Stereo& s, double peak) {
  double most = 0;
  for (double x : s.samples) most = std::max(most, std::fabs(x));
  if (most == 0) return;
  for (double& x : s.samples) x *= peak / most;
}

// The stage's width brought to a correlation of the channels of about 0.5: wide, and still
// whole in mono. The difference between the channels is scaled (within 0.8..1.8), their sum kept.
void SetWidth(Stereo& x) {
  double mid = 0, side = 0;
  for (size_t i = 0; i + 1 < x.samples.size(); i += 2) {
    mid += (x.samples[i] + x.samples[i + 1]) * (x.samples[i] + x.samples[i + 1]);
    side += (x.samples[i] - x.samples[i + 1]) * (x.samples[i] - x.samples[i + 1]);
  }
  constexpr double kSideToMid = (1 - 0.5) / (1 + 0.5);  // energy ratio at correlation 0.5
  if (mid <= 0 || side <= 0) return;
  // With kSideToMid = 1/3, side energy at mid/12 asks for sqrt(4) = 2, which is clamped to 1.8.
  const double g = std::clamp(std::sqrt(kSideToMid * mid / side), 0.8, 1.8);
  for (size_t i = 0; i + 1 < x.samples.size(); i += 2) {
    const double m = (x.samples[i] + x.samples[i + 1]) / 2,
                 d = (x.samples[i] - x.samples[i + 1]) / 2;
    x.samples[i] = m + g * d;
    x.samples[i + 1] = m - g * d;
  }
}

synth::Signal Mono(const Stereo& s) {
  synth::Signal out(s.Frames());
  for (size_t i = 0; i < out.size(); ++i) out[i] = 0.5 * (s.samples[2 * i] + s.samples[2 * i + 1]);
  return out;
}

void EndInSilence(Stereo& s, double floorDb) {
  double peak = 0;
  for (double x : s.samples) peak = std::max(peak, std::fabs(x));
  const double quiet = peak * std::pow(10.0, floorDb / 20);
  size_t end = s.samples.size();
  while (end > 0 && std::fabs(s.samples[end - 1]) < quiet) --end;
  // Rounds up to an even count so the last frame keeps both channels; for example 7 becomes 8. An
  // all-zero signal sets `quiet` to 0 and trims nothing.
  end = std::min(s.samples.size(), (end + 1) & ~size_t(1));
  s.samples.resize(end);
  const size_t fade = std::min(s.Frames(), synth::At(0.02));
  for (size_t i = 0; i < fade; ++i) {
    const double g = double(i) / double(fade);  // 0 at the last frame
    const size_t f = s.Frames() - 1 - i;
    s.samples[2 * f] *= g;
    s.samples[2 * f + 1] *= g;
  }
  // 10 ms of silence, as effects end.
  s.samples.resize(s.samples.size() + 2 * synth::At(0.01), 0.0);
}

namespace {
std::string gSoundFont;
}

void UseSoundFont(const std::string& path) { gSoundFont = path; }

Renderer& Shared() {
  // Built once on the first call; UseSoundFont calls made after that do not change it.
  static std::unique_ptr<Renderer> renderer;
  if (!renderer) {
    if (gSoundFont.empty()) throw std::runtime_error("no SoundFont given (--soundfont FILE)");
    renderer = std::make_unique<Renderer>(gSoundFont);
  }
  return *renderer;
}

}  // namespace instruments
