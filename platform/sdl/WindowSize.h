// The window's size on the display: the scale asked for on the command line or in the
// environment, the size chosen from the display's usable area, and full screen (asked for by the
// full-screen command, platform/Commands.h).
#pragma once

#include <SDL.h>

#include <string>

#include "platform/sdl/Scaling.h"

namespace platform {

// Reads `--scale N` from the arguments, else MARVOLEK_SCALE from `environmentValue` (may be
// null): `forced` becomes N, or 0 when neither is given. Returns false with a message for
// anything it cannot use (an unknown argument, --scale without a value, a scale that is not a
// whole number from 1 up); arguments are echoed cut to 60 characters.
bool ReadScaleSetting(int argc, char** argv, const char* environmentValue, int& forced,
                      std::string& error);

// The client size for a field of the given size on the primary display: the largest whole
// factor (or `forced`, lowered to fit, with one line on stderr) that fits its usable area
// minus room for the window frame; scaled down to fit on a display smaller than the field.
WindowSize ChooseWindowSize(int fieldWidth, int fieldHeight, int forced);

// The desktop's full screen: whether SDL has the window in it, and asking for it or for the window.
bool IsFullScreen(SDL_Window* window);
void SetFullScreen(SDL_Window* window, bool on);

}  // namespace platform
