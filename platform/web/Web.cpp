// The browser back end: the form's window is the page. The field is drawn on the page's canvas,
// the timers run on the browser's clock (a browser timeout set for the earliest due one), keys and
// clicks come from the page's events, the message box is a dialog of the page, and the room the
// page gives the field stands for the screen. Everything runs on the page's one thread; a handler
// always runs to its end before the browser does anything else.
#include "platform/web/Web.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <chrono>
#include <cmath>

#include "platform/Backend.h"
#include "platform/Commands.h"
#include "platform/EventLoop.h"
#include "platform/Platform.h"
#include "platform/VirtualKeys.h"
#include "platform/web/CanvasPresenter.h"
#include "platform/web/KeyCodes.h"
#include "platform/web/Timing.h"

// The room the page has for the field, in CSS pixels (the page's Module.fieldRoom; the window's
// inner size when the page gives none).
EM_JS(int, marvolek_room_width, (),
      { return Module["fieldRoom"] ? Module["fieldRoom"]().width : window.innerWidth; });
EM_JS(int, marvolek_room_height, (),
      { return Module["fieldRoom"] ? Module["fieldRoom"]().height : window.innerHeight; });

// Shows a message in the page's dialog (Module.showMessage); it does not wait for an answer.
EM_JS(void, marvolek_show_message, (const char* text), {
  const message = UTF8ToString(text);
  if (Module["showMessage"]) {
    Module["showMessage"](message);
  } else {
    console.log("Marvolek: " + message);
  }
});

// Whether the page's dialog is open: keys then belong to it.
EM_JS(int, marvolek_dialog_open, (),
      { return Module["dialogOpen"] && Module["dialogOpen"]() ? 1 : 0; });

// A mark on the page's performance timeline, for the benchmark.
EM_JS(void, marvolek_mark, (const char* name), { performance.mark(UTF8ToString(name)); });

// Tells the page that loading is over (Module.onActivated): the game has taken its pictures.
EM_JS(void, marvolek_activated, (), {
  if (Module["onActivated"]) Module["onActivated"]();
});

namespace platform {
namespace {

constexpr const char* kCanvas = "#field";

FormHandlers* gForm = nullptr;
bool gTerminated = false;
bool gActivated = false;
bool gStartShown = false;     // the start picture is on the page
bool gPicturesReady = false;  // the page holds the pictures the first floor shows
bool gActivating = false;
long gWakeId = 0;
bool gWakePending = false;
uint64_t gWakeDue = 0;
bool gFrameRequested = false;
web::CanvasPresenter gPresenter;

EM_BOOL PresentFrame(double, void*) {
  gFrameRequested = false;
  const double start = emscripten_get_now();
  gPresenter.Put();
  web::RecordHandlerTime(web::kPresentTimes, emscripten_get_now() - start);
  return EM_FALSE;
}

void Wake(void*);

// After every handler: the next browser timeout for the earliest due timer (none while paused),
// the picture's changes taken into the canvas's pixels, and a frame when some pixel changed (the
// pause's too): several handlers before one frame share it.
void AfterHandler() {
  if (gTerminated) {
    if (gWakePending) emscripten_clear_timeout(gWakeId);
    gWakePending = false;
    return;
  }
  if (const NextHandler next = NextToRun(kNever); next.timer) {
    if (!gWakePending || gWakeDue != next.at) {
      if (gWakePending) emscripten_clear_timeout(gWakeId);
      gWakeDue = next.at;
      gWakePending = true;
      gWakeId = emscripten_set_timeout(
          Wake, std::max(0.0, BackendTimeAt(gWakeDue) - emscripten_get_now()), nullptr);
    }
  } else if (gWakePending) {
    emscripten_clear_timeout(gWakeId);
    gWakePending = false;
  }
  if (gPresenter.Pending()) {
    const double start = emscripten_get_now();
    gPresenter.Prepare();
    web::RecordHandlerTime(web::kComposeTimes, emscripten_get_now() - start);
  }
  if (!gFrameRequested && gPresenter.Changed()) {
    gFrameRequested = true;
    emscripten_request_animation_frame(PresentFrame, nullptr);
  }
  web::FeedSoundOutput(gWakePending ? BackendTimeAt(gWakeDue) - emscripten_get_now() : -1);
}

// Runs the timers that are due, earliest first; input waiting meanwhile is handled by the browser
// between two wakes.
void Wake(void*) {
  gWakePending = false;
  if (!gForm) return;
  while (!gTerminated) {
    const NextHandler next = NextToRun(kNever);
    if (!next.timer || next.at > NowMs()) break;
    const uint32_t interval = next.timer->Interval();
    const double start = emscripten_get_now();
    FireTimer(*next.timer);
    web::RecordHandlerTime(interval, emscripten_get_now() - start);
  }
  AfterHandler();
}

int MouseButton(unsigned short button) {
  switch (button) {
    case 0:
      return 0;  // left
    case 2:
      return 1;  // right
    case 1:
      return 2;  // middle
    default:
      return -1;
  }
}

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* e, void*) {
  if (!gActivated || gTerminated || marvolek_dialog_open()) return EM_FALSE;
  const int key = web::VirtualKeyFromKeyEvent(e->code, e->key);
  DeliverKey(*gForm, key, e->repeat, e->altKey);
  AfterHandler();
  // The page does not scroll on the game's keys; the browser keeps Tab (it moves the focus), its
  // own shortcuts (with Ctrl, Alt or Meta) and the function keys (F11 is its full screen).
  const bool browserKey = key == key::kTab || e->ctrlKey || e->altKey || e->metaKey ||
                          (key >= key::FunctionKey(1) && key <= key::FunctionKey(12));
  return browserKey ? EM_FALSE : EM_TRUE;
}

EM_BOOL OnMouseDown(int, const EmscriptenMouseEvent* e, void*) {
  if (!gActivated || gTerminated || marvolek_dialog_open()) return EM_FALSE;
  const int button = MouseButton(e->button);
  if (button < 0) return EM_FALSE;
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const Bitmap& screen = ScreenImage();
  const int x = web::FieldPixelFromCss(e->targetX, cssWidth, screen.Width());
  const int y = web::FieldPixelFromCss(e->targetY, cssHeight, screen.Height());
  DeliverClick(*gForm, button, x, y);
  AfterHandler();
  return EM_TRUE;
}

// The first activation comes once the start picture is on the page (after the browser has shown
// a frame, so loading happens with the picture in view) and the page holds the pictures the first
// floor shows.
void ActivateWhenReady() {
  if (!gStartShown || !gPicturesReady || gActivating) return;
  gActivating = true;
  emscripten_set_timeout(
      [](void*) {
        if (gTerminated) return;
        CallHandler([] { gForm->FormActivate(); });
        marvolek_mark("marvolek:loaded");
        gActivated = true;
        marvolek_activated();
        AfterHandler();
      },
      0, nullptr);
}

EM_BOOL ShowStartPicture(double, void*) {
  gPresenter.Present();
  marvolek_mark("marvolek:start-picture");
  gStartShown = true;
  ActivateWhenReady();
  return EM_FALSE;
}

// A hidden page pauses the game: the game's clock stands still, so no timer falls due. Shown
// again, play goes on where it was (a pause the player chose with P stays).
EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  if (e->hidden) {
    DeliverAttentionLost();
  } else {
    DeliverPageShown();
  }
  AfterHandler();  // no wake while paused; the next one when resumed
  return EM_FALSE;
}

}  // namespace

double BackendClockMs() { return emscripten_get_now(); }

// The page's full screen is the browser's (F11, or the page's button).
void ToggleFullScreen() {}

void SeedRandomFromClock() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto wall =
      static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
  // The wall clock has whole milliseconds here; the page's clock adds the fraction.
  SeedRandom(wall ^ static_cast<uint64_t>(std::fmod(emscripten_get_now(), 1.0) * 1e9));
}

int PrimaryScreenWidth() { return marvolek_room_width(); }
int PrimaryScreenHeight() { return marvolek_room_height(); }

void SetClientSize(int width, int height) {
  ResizeScreen(width, height);
  gPresenter.Resize(width, height);
}

void ShowMessageBox(const std::string& text) { marvolek_show_message(text.c_str()); }

void RepaintNow() {
  if (gForm) gPresenter.Present();
}

void Terminate() { gTerminated = true; }

int RunApplication(FormHandlers& form, int, char**) {
  gForm = &form;
  ResetClock();
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKeyDown);
  emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, OnMouseDown);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
  EmscriptenVisibilityChangeEvent visibility;
  if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS &&
      visibility.hidden) {
    DeliverAttentionLost();
  }
  CallHandler([&] { form.FormCreate(); });
  if (!gTerminated) emscripten_request_animation_frame(ShowStartPicture, nullptr);
  // The page goes on running the form: returning leaves it to the browser's event loop.
  return 0;
}

}  // namespace platform

// A key from the page itself (a swipe over the field steers as the arrow keys do).
extern "C" EMSCRIPTEN_KEEPALIVE void marvolek_key_down(int key) {
  using namespace platform;
  if (gActivated && !gTerminated) {
    DeliverKey(*gForm, key);
    AfterHandler();
  }
}

// The page holds the pictures the first floor shows: loading may begin once the start picture is
// on the page.
extern "C" EMSCRIPTEN_KEEPALIVE void marvolek_pictures_ready() {
  platform::gPicturesReady = true;
  platform::ActivateWhenReady();
}
