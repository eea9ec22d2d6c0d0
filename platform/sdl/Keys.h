// SDL's keys as the game knows them (platform/VirtualKeys.h).
#pragma once

#include "platform/VirtualKeys.h"

namespace platform {

// Maps an SDL scancode (a physical key) to its virtual-key code. Letters go by their place on the
// keyboard, so W, A, S and D steer on every layout. The keypad gives digits while NumLock is on
// and, while it is off, the keys printed below the digits: 8, 4, 6 and 2 are the arrow keys,
// 7 Home, 9 Page Up, 1 End, 3 Page Down, 0 Insert, 5 Clear and the point Delete (SDL reports the
// same keypad scancode in both states; the NumLock state comes with the key event). Keys without
// a code give key::kUnknown.
int VirtualKeyFromScancode(int scancode, bool numLock = true);

}  // namespace platform
