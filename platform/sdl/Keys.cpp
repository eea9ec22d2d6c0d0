// Scancode to virtual-key code.
#include "platform/sdl/Keys.h"

#include <SDL.h>

#include "platform/VirtualKeys.h"

namespace platform {

namespace {

// Returns 0 for every scancode outside the keypad's navigation keys, so the caller falls through
// to the ordinary mapping.
int KeypadNavigationKey(int scancode) {
  switch (scancode) {
    case SDL_SCANCODE_KP_8:
      return key::kUp;
    case SDL_SCANCODE_KP_2:
      return key::kDown;
    case SDL_SCANCODE_KP_4:
      return key::kLeft;
    case SDL_SCANCODE_KP_6:
      return key::kRight;
    case SDL_SCANCODE_KP_7:
      return key::kHome;
    case SDL_SCANCODE_KP_9:
      return key::kPageUp;
    case SDL_SCANCODE_KP_1:
      return key::kEnd;
    case SDL_SCANCODE_KP_3:
      return key::kPageDown;
    case SDL_SCANCODE_KP_0:
      return key::kInsert;
    case SDL_SCANCODE_KP_5:
      return key::kClear;
    case SDL_SCANCODE_KP_PERIOD:
      return key::kDelete;
    default:
      return 0;
  }
}

}  // namespace

int VirtualKeyFromScancode(int scancode, bool numLock) {
  if (!numLock) {
    // With NumLock on, or for a non-navigation key, the keypad digits reach the KP_1..KP_9 and
    // KP_0 cases below. The keypad point then matches nothing and gives kUnknown.
    if (const int key = KeypadNavigationKey(scancode)) return key;
  }
  // SDL numbers A..Z consecutively, so the offset carries over. SDL_SCANCODE_D gives
  // key::Letter('A') + 3.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return key::Letter('A') + (scancode - SDL_SCANCODE_A);
  }
  // SDL places 1..9 together with 0 after 9, so 0 has its own case in the switch below.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return key::Digit(1) + (scancode - SDL_SCANCODE_1);
  }
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
    return key::kF1 + (scancode - SDL_SCANCODE_F1);
  }
  // As on the main row, KP_0 follows KP_9 in SDL's order. The keypad digits 1..9 land on kNumpad0
  // + 1 onwards, so KP_3 gives kNumpad0 + 3.
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
    return key::kNumpad0 + 1 + (scancode - SDL_SCANCODE_KP_1);
  }
  switch (scancode) {
    case SDL_SCANCODE_0:
      return key::Digit(0);
    case SDL_SCANCODE_KP_0:
      return key::kNumpad0;
    case SDL_SCANCODE_LEFT:
      return key::kLeft;
    case SDL_SCANCODE_UP:
      return key::kUp;
    case SDL_SCANCODE_RIGHT:
      return key::kRight;
    case SDL_SCANCODE_DOWN:
      return key::kDown;
    case SDL_SCANCODE_SPACE:
      return key::kSpace;
    case SDL_SCANCODE_RETURN:
    // The main and keypad Enter keys are not told apart, nor are the left and right modifiers
    // below.
    case SDL_SCANCODE_KP_ENTER:
      return key::kEnter;
    case SDL_SCANCODE_ESCAPE:
      return key::kEscape;
    case SDL_SCANCODE_BACKSPACE:
      return key::kBackspace;
    case SDL_SCANCODE_TAB:
      return key::kTab;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
      return key::kShift;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
      return key::kControl;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
      return key::kAlt;
    case SDL_SCANCODE_PAUSE:
      return key::kPause;
    case SDL_SCANCODE_PAGEUP:
      return key::kPageUp;
    case SDL_SCANCODE_PAGEDOWN:
      return key::kPageDown;
    case SDL_SCANCODE_END:
      return key::kEnd;
    case SDL_SCANCODE_HOME:
      return key::kHome;
    case SDL_SCANCODE_INSERT:
      return key::kInsert;
    case SDL_SCANCODE_DELETE:
      return key::kDelete;
    default:
      return key::kUnknown;
  }
}

}  // namespace platform
