// The window back end's sound device and settings (internal to the back end).
#pragma once

namespace platform {

// Reads the settings file and sets the sound switch from it.
void LoadSoundSettings();
// Closes the audio device.
void CloseSound();

}  // namespace platform
