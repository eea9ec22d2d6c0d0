// Scancode to virtual-key code.
#include "platform/sdl/Keys.h"

#include <SDL.h>

namespace platform {

namespace {

int KeypadNavigationKey(int scancode) {
  switch (scancode) {
    case SDL_SCANCODE_KP_8:
      return 38;  // Up
    case SDL_SCANCODE_KP_2:
      return 40;  // Down
    case SDL_SCANCODE_KP_4:
      return 37;  // Left
    case SDL_SCANCODE_KP_6:
      return 39;  // Right
    case SDL_SCANCODE_KP_7:
      return 36;  // Home
    case SDL_SCANCODE_KP_9:
      return 33;  // Page Up
    case SDL_SCANCODE_KP_1:
      return 35;  // End
    case SDL_SCANCODE_KP_3:
      return 34;  // Page Down
    case SDL_SCANCODE_KP_0:
      return 45;  // Insert
    case SDL_SCANCODE_KP_5:
      return 12;  // Clear
    case SDL_SCANCODE_KP_PERIOD:
      return 46;  // Delete
    default:
      return 0;
  }
}

}  // namespace

int VirtualKeyFromScancode(int scancode, bool numLock) {
  if (!numLock) {
    if (const int key = KeypadNavigationKey(scancode)) return key;
  }
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return 'A' + (scancode - SDL_SCANCODE_A);
  }
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return '1' + (scancode - SDL_SCANCODE_1);
  }
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
    return 0x70 + (scancode - SDL_SCANCODE_F1);
  }
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
    return 0x61 + (scancode - SDL_SCANCODE_KP_1);
  }
  switch (scancode) {
    case SDL_SCANCODE_0:
      return '0';
    case SDL_SCANCODE_KP_0:
      return 0x60;
    case SDL_SCANCODE_LEFT:
      return 37;
    case SDL_SCANCODE_UP:
      return 38;
    case SDL_SCANCODE_RIGHT:
      return 39;
    case SDL_SCANCODE_DOWN:
      return 40;
    case SDL_SCANCODE_SPACE:
      return 32;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return 13;
    case SDL_SCANCODE_ESCAPE:
      return 27;
    case SDL_SCANCODE_BACKSPACE:
      return 8;
    case SDL_SCANCODE_TAB:
      return 9;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
      return 16;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
      return 17;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
      return 18;
    case SDL_SCANCODE_PAUSE:
      return 19;
    case SDL_SCANCODE_PAGEUP:
      return 33;
    case SDL_SCANCODE_PAGEDOWN:
      return 34;
    case SDL_SCANCODE_END:
      return 35;
    case SDL_SCANCODE_HOME:
      return 36;
    case SDL_SCANCODE_INSERT:
      return 45;
    case SDL_SCANCODE_DELETE:
      return 46;
    default:
      return kVirtualKeyUnknown;
  }
}

}  // namespace platform
