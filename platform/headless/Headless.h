// The headless back end: the game's window without a window. A virtual clock drives the timers,
// input comes from a script, message boxes are recorded instead of shown, and labels are drawn
// onto a composed copy of the screen image. Used by marvolek-sim and by the tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/InputScript.h"
#include "platform/Platform.h"

namespace platform::headless {

using InputEvent = platform::InputEvent;

struct Observers {
  std::function<void(const InputEvent&)> beforeInput;  // an input is about to be delivered
  std::function<void()> afterHandler;  // after FormCreate, FormActivate, each input and each timer
  std::function<void(const std::string&)> onMessageBox;
  // Sound: with either of these set, the sounds are mixed offline on the virtual clock. onSound
  // hears every sound or tune started (voice -1 when it took none: a tune, or no voice free);
  // onSamples receives the mix, 48 kHz interleaved stereo, in time order.
  std::function<void(int id, int voice)> onSound;
  std::function<void(const int16_t* samples, int frames)> onSamples;
  std::function<void(bool paused)> onPause;  // an input paused or resumed the application
};

// Back to the start: clock 0 and not paused, no form, no queued input, no recorded message boxes,
// no observers, a 1920 x 1080 primary screen, seed 1, an empty screen image, sound on and nothing
// mixed.
void Reset();
void SetPrimaryScreenSize(int width, int height);
// The seed that "seeding from the clock" gives on the virtual clock (default 1).
void SetSeed(uint64_t seed);
void SetObservers(Observers observers);

// At virtual time 0: FormCreate, then FormActivate (the window's first activation).
void Start(FormHandlers& form);
// Queues an input; inputs are delivered in time order, equal times in the order posted, and an
// input at time t before any timer due at t (platform/EventLoop.h). An input in the past is
// delivered at once. Keys and clicks go through the commands (platform/Commands.h).
void Post(const InputEvent& event);
// Delivers queued inputs and due timers up to virtual time `ms`, then sets the clock to `ms`.
// Stops early when the application terminates (the clock then stays where it ended). Returns
// false once terminated.
bool RunUntil(uint64_t ms);
bool Terminated();
// An error escaping a timer handler ended the application (after one message box).
bool Failed();
uint64_t Now();

const std::vector<std::string>& MessageBoxes();
int RepaintCount();  // RepaintNow calls so far
// The screen image with the visible labels over it, as a window would show it.
void ComposeScreen(Bitmap& out);

// Mixes the sound up to the virtual clock's now (a run's end, for a complete recording).
void FlushSound();

// Where RunApplication stops when nothing closes the window (default 60000 ms).
void SetRunLimit(uint64_t ms);

}  // namespace platform::headless
