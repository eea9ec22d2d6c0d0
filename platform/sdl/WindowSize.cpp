// Choosing the window's size, and full screen.
#include "platform/sdl/WindowSize.h"

#include <cstdio>
#include <cstring>

#include "platform/ShownText.h"
#include "platform/sdl/Scaling.h"

namespace platform {
namespace {

// Room left around the client area for the window manager's frame (borders and title bar);
// the frame is not known before the window is first shown.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 56;

}  // namespace

bool ReadScaleSetting(int argc, char** argv, const char* environmentValue, int& forced,
                      std::string& error) {
  // Reset first, so a call that finds no setting returns true with `forced` at 0.
  forced = 0;
  const char* given = nullptr;
  std::string source;
  // Every argument must be a scale option; a later one overrides an earlier one, since `given` is
  // overwritten.
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--scale") == 0) {
      // A bare --scale as the last argument has nothing after it to read.
      if (i + 1 == argc) {
        error =
            "--scale needs a value: a whole number from 1 to " + std::to_string(kMaxForcedFactor);
        return false;
      }
      given = argv[++i];
      source = "--scale";
    } else if (std::strncmp(arg, "--scale=", 8) == 0) {
      given = arg + 8;
      source = "--scale";
    } else {
      error = "unknown argument \"" + ShownText(arg) + "\" (marvolek --help lists the options)";
      return false;
    }
  }
  // The command line wins over the environment, and an empty environment value counts as not set.
  if (!given && environmentValue && *environmentValue) {
    given = environmentValue;
    source = "MARVOLEK_SCALE";
  }
  if (!given) return true;
  forced = ParseScaleFactor(given);
  // A result of 0 is taken as a value that cannot be used.
  if (forced == 0) {
    error = source + " needs a whole number from 1 to " + std::to_string(kMaxForcedFactor) +
            ", not \"" + ShownText(given) + "\"";
    return false;
  }
  return true;
}

WindowSize ChooseWindowSize(int fieldWidth, int fieldHeight, int forced) {
  SDL_Rect area{0, 0, fieldWidth, fieldHeight};
  // If the usable bounds can't be read, fall back to the desktop mode's full size; if that fails
  // too, `area` keeps the field's own size.
  if (SDL_GetDisplayUsableBounds(0, &area) != 0) {
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) area = {0, 0, mode.w, mode.h};
  }
  std::string note;
  // For example, a 1920x1080 usable area leaves 1904x1024 for the client area.
  const WindowSize size = WindowSizeFor(fieldWidth, fieldHeight, area.w - kFrameWidth,
                                        area.h - kFrameHeight, forced, &note);
  if (!note.empty()) std::fprintf(stderr, "Marvolek: %s\n", note.c_str());
  return size;
}

bool IsFullScreen(SDL_Window* window) {
  // SDL_WINDOW_FULLSCREEN_DESKTOP includes this bit, so both full-screen kinds count.
  return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SetFullScreen(SDL_Window* window, bool on) {
  SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

}  // namespace platform
