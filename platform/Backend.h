// Platform-internal pieces shared by the two back ends: the screen image, the registered labels
// and how they are composed over it, and the calling of the form's handlers.
#pragma once

#include <exception>
#include <new>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace platform {

Rect Intersect(const Rect& a, const Rect& b);
bool IsEmpty(const Rect& r);

// Gives the screen image a new size (black, changed-rectangle tracking on).
void ResizeScreen(int width, int height);
// The labels registered with RegisterLabel, in order; a destroyed label leaves the list itself.
const std::vector<Label*>& RegisteredLabels();
void UnregisterLabel(Label* label);

struct LabelAccess {
  // Draws the label's cached rendering onto `target` at its bounds, clipped to both. Returns the
  // rectangle of `target` that was touched (empty when nothing was drawn). With no target, only
  // measures: the rectangle is then the rendering's size at (0, 0).
  static Rect DrawOnto(const Label& label, const PixelView* target);
};

// The screen image with every visible label drawn over it, and the pause over all while paused,
// as the window shows it.
void ComposeScreen(Bitmap& out);

// Carried out by each back end for the commands (platform/Commands.h): the window's full screen
// (the page leaves its full screen to the browser, and the runner has none), and the sound
// standing still while paused.
void ToggleFullScreen();
void PauseSound(bool paused);

// Reports `text` in a message box and ends the application with status 1; only the first call
// reports, later ones just end it.
void FailApplication(const std::string& text);

// Runs one handler of the form. An error escaping a handler ends that handler only; it is
// reported in a message box and the application goes on, as the toolkit's default error report.
// Running out of memory ends the application.
template <class F>
void CallHandler(F&& handler) {
  try {
    handler();
  } catch (const std::bad_alloc&) {
    FailApplication(kOutOfMemoryText);
  } catch (const std::exception& e) {
    ShowMessageBox(e.what());
  }
}
bool ApplicationFailed();
void ClearApplicationFailure();  // for a new run on the headless back end

// Runs a timer's handler. A timer fires again and again, so an error escaping its handler would
// come back every interval: the first one is reported once and ends the application.
template <class F>
void CallTimerHandler(F&& handler) {
  try {
    handler();
  } catch (const std::bad_alloc&) {
    FailApplication(kOutOfMemoryText);
  } catch (const std::exception& e) {
    FailApplication(e.what());
  } catch (...) {
    FailApplication("unknown error in a timer handler");
  }
}

}  // namespace platform
