// Game controllers, plugged in and out while the game runs: the D-pad and the left stick give
// the arrow keys' codes, Start the Pause key's, every other button "any other key".
#pragma once

#include <SDL.h>

#include <vector>

namespace platform {

class Gamepads {
 public:
  // The stick counts as pushed from about half way out, and as back only below about a third,
  // so that a stick held near the line does not chatter.
  static constexpr int kStickPushed = 16384;
  static constexpr int kStickBack = 11000;

  Gamepads() = default;
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // The virtual-key code a controller event gives, or 0 when it gives none. Opens a controller
  // when it is plugged in and closes it when it goes.
  int KeyFor(const SDL_Event& e);
  void CloseAll();
  int OpenCount() const { return int(pads_.size()); }

 private:
  struct Pad {
    SDL_JoystickID id;
    SDL_GameController* controller;
    int stickX = 0, stickY = 0;  // the direction the left stick is pushed: -1, 0 or 1
  };
  Pad* Find(SDL_JoystickID id);
  std::vector<Pad> pads_;
};

}  // namespace platform
