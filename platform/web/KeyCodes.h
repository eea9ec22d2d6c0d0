// The page's keys as the game knows them: a KeyboardEvent.code (the physical key) to the same
// virtual-key codes as the desktop window, so W, A, S and D steer on every layout here too.
#pragma once

#include <string_view>

namespace platform::web {

// The code of a key the game has no code for, the desktop's too (kVirtualKeyUnknown).
inline constexpr int kUnknownKey = 0xFF;

// kUnknownKey for a key without a code.
int VirtualKeyFromKeyCode(std::string_view code);

// A click at `css` pixels into an element `cssSize` pixels wide (or high) that shows `fieldSize`
// field pixels: the field pixel under it, kept inside the field.
int FieldPixelFromCss(double css, double cssSize, int fieldSize);

}  // namespace platform::web
