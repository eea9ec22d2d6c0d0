// Sound in the page: not played yet (the mixer is not wired to Web Audio), so the services keep
// only the on/off switch, and the game's sound archive is an empty one (platform/web/Sounds.S).
#include "platform/Platform.h"

namespace platform {
namespace {
bool gSoundOn = true;
}  // namespace

void SetSounds(const audio::Sound*, int) {}
void PlaySound(int, float, float, int) {}
void PlayTune(int) {}
bool SoundOn() { return gSoundOn; }
void SetSoundOn(bool on) { gSoundOn = on; }
void StartSilent() { gSoundOn = false; }

}  // namespace platform
