// The page's keys as the game knows them, in the same virtual-key codes as the desktop window:
// Ruvo steers by where the keys are (the arrows, and W, A, S and D by their place, on every
// layout), commands go by what the key says (M is the key labelled M, wherever a layout puts it).
#pragma once

#include <string_view>

#include "platform/VirtualKeys.h"

namespace platform::web {

// A KeyboardEvent.code (the physical key) to its code; key::kUnknown for a key without one.
int VirtualKeyFromKeyCode(std::string_view code);

// A key event (its code and its key, the label as typed) to the code the game gets: the arrows and
// the keys at W, A, S and D by their place; a key labelled with another Latin letter by its label
// (wherever the layout puts it); a letter key labelled with punctuation is unknown; any other key,
// a letter key labelled in another script too, by its place. An event without a code (some
// on-screen keyboards) goes by its key alone.
int VirtualKeyFromKeyEvent(std::string_view code, std::string_view label);

// A click at `css` pixels into an element `cssSize` pixels wide (or high) that shows `fieldSize`
// field pixels: the field pixel under it, kept inside the field.
int FieldPixelFromCss(double css, double cssSize, int fieldSize);

}  // namespace platform::web
