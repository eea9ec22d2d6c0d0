// Sound in the page: the game's mixer on the page's thread, pulled by the page's audio output
// (page.js) in blocks it hands to the browser ahead of time, topped up after each handler. A
// browser lets a page play only after the player's first key or click, and may suspend the output
// later (a hidden tab); while it does not pull, no effect is posted, so none is left waiting to
// play all at once, and the tune is remembered for when it pulls again. After a few seconds of
// silence the page lets its output doze and the next event wakes it. The sound switch is kept in
// the settings.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>

#include "audio/Mixer.h"
#include "platform/Backend.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "platform/web/Timing.h"
#include "platform/web/Web.h"

// Wakes the page's audio output when it dozes after a long silence (Module.wakeSound).
EM_JS(void, marvolek_sound_wake, (), {
  if (Module["wakeSound"]) Module["wakeSound"]();
});

// Lets the page top up its audio output (Module.feedSound) until past the game's next timer, due
// in `nextWakeMs` (negative: none is).
EM_JS(void, marvolek_sound_feed, (double nextWakeMs), {
  if (Module["feedSound"]) Module["feedSound"](nextWakeMs);
});

// Tells the page the sound switch (Module.onSoundSwitch), for its sound button.
EM_JS(void, marvolek_sound_switched, (int on), {
  if (Module["onSoundSwitch"]) Module["onSoundSwitch"](on != 0);
});

namespace platform {
namespace {

audio::Mixer gMixer;
bool gPulling = false;
bool gPaused = false;  // the game is paused: the mix stands still and the output hears silence
bool gStartSilent = false;
bool gSwitchLoaded = false;
int gTune = -1;
SoundSwitch gSwitch;

// Queues an event for the mixer and wakes the page's output if it dozes.
void Post(const audio::SoundEvent& event) {
  gMixer.Post(event);
  marvolek_sound_wake();
}

SoundSwitch& Switch() {
  if (!gSwitchLoaded) {
    gSwitchLoaded = true;
    gSwitch.Load(SettingsPath(), gStartSilent, stderr);
  }
  return gSwitch;
}

}  // namespace

void SetSounds(const audio::Sound* sounds, int count) {
  for (int i = 0; i < count; ++i) gMixer.SetSound(i, sounds[i]);
  // The tune asked for before the sounds arrived starts now.
  if (gPulling) Post(audio::TuneEvent(gTune));
}

void PlaySound(int id, float gain, float pan, int priority, float rate, float delayMs,
               int onBeats) {
  if (gPulling && Switch().On())
    Post(audio::PlayEvent(id, gain, pan, priority, rate, delayMs, onBeats));
}

void DropWaitingSound(int id) {
  if (gPulling) Post(audio::DropWaitingEvent(id));
}

void PlayTune(int id, int delayMs) {
  gTune = id;
  if (gPulling) Post(audio::TuneEvent(id, delayMs));
}

bool SoundOn() { return Switch().On(); }

void SetSoundOn(bool on) {
  Switch().Set(on, stderr);
  if (gPulling) Post(audio::SwitchEvent(on));
  marvolek_sound_switched(on);
}

void StartSilent() { gStartSilent = true; }

void web::FeedSoundOutput(double nextWakeMs) {
  if (gPulling) marvolek_sound_feed(nextWakeMs);
}

void PauseSound(bool paused) { gPaused = paused; }

}  // namespace platform

// The page's sound button: turns the sound on (1) or off (0), or reads the switch (-1); returns
// whether the sound is on.
extern "C" EMSCRIPTEN_KEEPALIVE int marvolek_sound_switch(int on) {
  if (on >= 0 && (on != 0) != platform::SoundOn()) platform::SetSoundOn(on != 0);
  return platform::SoundOn();
}

// The page's audio output starts (1) or stops (0) pulling sound.
extern "C" EMSCRIPTEN_KEEPALIVE void marvolek_sound_pulling(int pulling) {
  using namespace platform;
  if (pulling && !gPulling) {
    gMixer.Post(audio::SwitchEvent(Switch().On()));
    gMixer.Post(audio::TuneEvent(gTune));
  }
  gPulling = pulling != 0;
}

// Mixes the next `frames` stereo frames (interleaved 16-bit) into `out`.
extern "C" EMSCRIPTEN_KEEPALIVE void marvolek_sound_mix(int16_t* out, int frames) {
  const double start = emscripten_get_now();
  if (platform::gPaused) {
    std::fill_n(out, 2 * frames, int16_t{0});
  } else {
    platform::gMixer.Render(out, frames);
  }
  platform::web::RecordHandlerTime(platform::web::kSoundMixTimes, emscripten_get_now() - start);
}
