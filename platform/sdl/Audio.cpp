// The window's sound: our mixer on SDL's audio callback (48 kHz stereo, 1024-frame buffers, about
// 21 ms), fed through the mixer's lock-free queue. No device, or one that fails to open: the game
// plays silent and says so once. The sound switch is kept in the settings file.
#include "platform/sdl/Audio.h"

#include <SDL.h>

#include <cstdio>

#include "audio/Mixer.h"
#include "audio/Wav.h"
#include "platform/Backend.h"
#include "platform/Commands.h"
#include "platform/Platform.h"
#include "platform/Settings.h"

namespace platform {
namespace {

audio::Mixer gMixer;
SDL_AudioDeviceID gDevice = 0;
bool gStartMuted = false;
SoundSwitch gSwitch;

void Callback(void*, Uint8* stream, int bytes) {
  gMixer.Render(reinterpret_cast<int16_t*>(stream), bytes / 4);
}

void PostSwitch() { gMixer.Post(audio::SwitchEvent(gSwitch.On())); }

}  // namespace

void StartSilent() { gStartMuted = true; }

void LoadSoundSettings() {
  gSwitch.Load(SettingsPath(), gStartMuted, stderr);
  PostSwitch();
}

void CloseSound() {
  if (gDevice) SDL_CloseAudioDevice(gDevice);
  gDevice = 0;
}

void SetSounds(const audio::Sound* sounds, int count) {
  for (int i = 0; i < count; ++i) gMixer.SetSound(i, sounds[i]);
  if (gDevice) return;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "Marvolek: no sound: %s\n", SDL_GetError());
    return;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = audio::kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = Callback;
  gDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts if it must
  if (!gDevice) {
    std::fprintf(stderr, "Marvolek: no sound: %s\n", SDL_GetError());
    return;
  }
  SDL_PauseAudioDevice(gDevice, Paused() ? 1 : 0);  // paused during loading: stays so
}

void PlaySound(int id, float gain, float pan, int priority, float rate, float delayMs,
               int onBeats) {
  if (!gDevice || !gSwitch.On()) return;
  // A full queue drops the sound: the tick never waits.
  gMixer.Post(audio::PlayEvent(id, gain, pan, priority, rate, delayMs, onBeats));
}

void DropWaitingSound(int id) {
  if (gDevice) gMixer.Post(audio::DropWaitingEvent(id));
}

void PlayTune(int id, int delayMs) { gMixer.Post(audio::TuneEvent(id, delayMs)); }

void PauseSound(bool paused) {
  if (gDevice) SDL_PauseAudioDevice(gDevice, paused ? 1 : 0);
}

bool SoundOn() { return gSwitch.On(); }

void SetSoundOn(bool on) {
  gSwitch.Set(on, stderr);
  PostSwitch();
}

}  // namespace platform
