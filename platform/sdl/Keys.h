// Keyboard keys as the game knows them: Windows virtual-key codes.
#pragma once

namespace platform {

inline constexpr int kVirtualKeyUnknown = 0xFF;

// Maps an SDL scancode (a physical key) to its virtual-key code. Letters go by their place on the
// keyboard, so W, A, S and D steer on every layout. Keys without a code give kVirtualKeyUnknown.
int VirtualKeyFromScancode(int scancode);

}  // namespace platform
