// What the player's input means to the application, decided once for every back end. The back
// ends deliver raw input: a key by its virtual-key code (platform/VirtualKeys.h), a click on the
// field, the window losing the player's attention. This layer carries out the application's
// commands and hands the game its input:
//   M                     sound on or off; the key then reaches the game like any other
//   F11, Alt+Enter        full screen or back; a command to the window only, not a key for the game
//   P, Pause, Esc         pause or resume; the key then reaches the game like any other
// While paused no timer fires (the application's clock stands still, platform/EventLoop.h) and
// the sound stands still; the window shows "Paused" over the dimmed field. Any other key resumes
// and reaches the game; a click resumes and goes no further (it lands on "Paused", not on a
// cell). Lost focus, a minimised window or a hidden page pause; a window getting them back does
// not resume (a key or click does), a page shown again resumes a pause its hiding began.
#pragma once

#include <functional>

#include "platform/InputScript.h"
#include "platform/Platform.h"

namespace platform {

enum class Command { kNone, kSoundSwitch, kFullScreen, kPause };

// The table of keys to commands; `alt`: an Alt key is held.
Command CommandForKey(int key, bool alt);

// Raw input from a back end. `repeat`: the key's auto-repeat while held, which switches nothing.
void DeliverKey(FormHandlers& form, int key, bool repeat = false, bool alt = false);
// button: 0 left, 1 right, 2 middle; x, y in pixels of the screen image.
void DeliverClick(FormHandlers& form, int button, int x, int y);
// The window lost the keyboard focus or went out of sight (minimised, or a hidden page).
void DeliverAttentionLost();
// The page is shown again: ends the pause its hiding began, not one the player chose.
void DeliverPageShown();

// Input this layer keeps from the game is still the player's: a click that ends a pause, the window
// losing the player's attention. The observer (a recording session) sees it, with no time yet.
void SetKeptInputObserver(std::function<void(const InputEvent&)> observer);

bool Paused();
void SetPaused(bool paused);

}  // namespace platform
