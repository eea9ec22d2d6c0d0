// The SDL window back end: one fixed-size window showing the screen image and the labels, its
// event loop with the timers, keys and mouse, the message box and the screen size.
#include <SDL.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/Backend.h"
#include "platform/Commands.h"
#include "platform/EventLoop.h"
#include "platform/Platform.h"
#include "platform/Session.h"
#include "platform/sdl/Audio.h"
#include "platform/sdl/Gamepads.h"
#include "platform/sdl/Keys.h"
#include "platform/sdl/Presenter.h"
#include "platform/sdl/Scaling.h"
#include "platform/sdl/WindowSize.h"
#include "platform/sdl/X11Errors.h"

namespace platform {
namespace {

SDL_Window* gWindow = nullptr;
bool gShown = false;
bool gMinimized = false;
bool gTerminated = false;
bool gClosed = false;
Presenter gPresenter;
Gamepads gGamepads;
int gForcedScale = 0;  // --scale N or MARVOLEK_SCALE; 0: the largest that fits

// SIGTERM, SIGINT and SIGHUP (the terminal closed) end the game in every state. The handler only
// sets a flag that the loop reads, except while a message box is open: that runs a loop of its
// own which never looks at the flag, and as nothing is saved at close, the process then simply
// ends. (The display watch below ends it when the loop is held up by the display server.)
volatile std::sig_atomic_t gQuitSignal = 0;
volatile std::sig_atomic_t gInMessageBox = 0;
volatile std::sig_atomic_t gStatusOnSignal = 0;

void OnQuitSignal(int) {
  if (gInMessageBox) _exit(gStatusOnSignal);
  gQuitSignal = 1;
}

// SDL shows a message box from a child process it forks. That child holds a copy of the X
// connection, so were it left behind when the game ends, the box and the window would stay: it
// is made to end with the game.
pid_t gGamePid = 0;
void OnForkInChild() {
  if (!gInMessageBox) return;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != gGamePid) _exit(0);  // the game ended before the line above took effect
}

// Caught from the program's start on (even where a shell started it with SIGINT ignored), so
// that a signal before the window exists is not lost either.
[[maybe_unused]] const bool gQuitSignalsCaught = [] {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;  // no SA_RESTART: the wait for events wakes up at once
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);  // a closed pipe (stderr into a pipe, say) is a failed write, no more
  gGamePid = getpid();
  pthread_atfork(nullptr, nullptr, OnForkInChild);
  return true;
}();

// The display watch. Xlib waits for the display server's answers without a limit and goes on
// waiting after a signal, so a stopped or hung server would hold the game for ever, deaf even to
// SIGTERM. The main thread notes each time its loop comes round (and each step of loading); a
// thread of its own ends the game when that stops for longer than the server may take: with
// status 0 soon after a quit signal, else with status 1 and a message. An open message box
// waits for the player, not the server, and is not timed.
constexpr std::chrono::seconds kDisplayPatience{20};
constexpr std::chrono::seconds kQuitPatience{3};
std::atomic<int64_t> gLastBeatMs{0};
std::atomic<bool> gWatching{false};
std::thread gDisplayWatch;

int64_t SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void Beat() { gLastBeatMs.store(SteadyMs(), std::memory_order_relaxed); }

void WatchDisplay() {
  int64_t quitSeenMs = 0, lastWakeMs = SteadyMs();
  while (gWatching.load()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    const int64_t now = SteadyMs();
    // A watch that itself slept far too long was stopped with the whole game (Ctrl+Z, a
    // debugger): the time the game stood still was not the server's.
    if (now - lastWakeMs > 2000) Beat();
    lastWakeMs = now;
    if (gQuitSignal && quitSeenMs == 0) quitSeenMs = now;
    if (gInMessageBox) continue;
    const int64_t silentMs = now - gLastBeatMs.load(std::memory_order_relaxed);
    if (quitSeenMs != 0 && now - quitSeenMs >= kQuitPatience.count() * 1000 &&
        silentMs >= kQuitPatience.count() * 1000) {
      _exit(0);
    }
    if (silentMs >= kDisplayPatience.count() * 1000) {
      static const char kText[] =
          "Marvolek: the display server has not answered for 20 s; the game ends\n";
      static_assert(kDisplayPatience.count() == 20, "the message names the time");
      [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, kText, sizeof kText - 1);
      _exit(1);
    }
  }
}

void StartDisplayWatch() {
  Beat();
  gWatching = true;
  try {
    gDisplayWatch = std::thread(WatchDisplay);
  } catch (const std::system_error&) {
    gWatching = false;  // no thread to be had: the game runs unwatched
  }
}

void StopDisplayWatch() {
  gWatching = false;
  if (gDisplayWatch.joinable()) gDisplayWatch.join();
}

// Full screen as the player last asked for it. While the window manager switches, it lets key
// presses go astray, so each press only records the state asked for, and the window switches
// once the presses have stopped for a moment: however fast F11 is pressed, the last state asked
// for is the one shown.
constexpr uint64_t kFullScreenSettleMs = 200;
bool gFullScreenWanted = false;
uint64_t gFullScreenDueMs = 0;  // when to switch; 0: nothing asked

void SwitchFullScreenWhenDue() {
  if (gFullScreenDueMs == 0 || SDL_GetTicks64() < gFullScreenDueMs) return;
  gFullScreenDueMs = 0;
  if (IsFullScreen(gWindow) != gFullScreenWanted) SetFullScreen(gWindow, gFullScreenWanted);
  gPresenter.Invalidate();
}

// Without a reachable display SDL falls back to a video driver that shows nothing, and the game
// would play unseen. Only a driver the user chose on purpose may run without a screen.
bool DisplayMissing() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  if (!driver || (chosen && *chosen)) return false;
  if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return false;
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (display && *display) {
    std::fprintf(stderr, "Marvolek: no display: cannot open the X display \"%s\"\n", display);
  } else if (wayland && *wayland) {
    std::fprintf(stderr, "Marvolek: no display: cannot open the Wayland display \"%s\"\n", wayland);
  } else {
    std::fprintf(stderr, "Marvolek: no display: neither DISPLAY nor WAYLAND_DISPLAY is set\n");
  }
  return true;
}

bool EnsureVideo() {
  return SDL_WasInit(SDL_INIT_VIDEO) != 0 || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

SDL_DisplayMode DesktopMode() {
  SDL_DisplayMode mode{};
  if (!EnsureVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0) {
    mode.w = 1920;  // no display to ask: the commonest one
    mode.h = 1080;
  }
  return mode;
}

void Present() {
  if (gWindow && gShown && !gMinimized) gPresenter.Present(gWindow);
}

void Close(FormHandlers& form) {
  if (!gClosed) {
    gClosed = true;
    CallHandler([&] { form.FormClose(); });
  }
  gTerminated = true;  // closing the main window ends the application
}

// When an event came, on the window's clock (SDL stamps events with the low 32 bits of it).
double EventTimeMs(const SDL_Event& e) {
  const Uint64 now = SDL_GetTicks64();
  return double(now - Uint32(Uint32(now) - e.common.timestamp));
}

int MouseButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

void HandleEvent(const SDL_Event& e, FormHandlers& form) {
  switch (e.type) {
    case SDL_QUIT:
      Close(form);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          Close(form);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          gMinimized = true;
          DeliverAttentionLost();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          DeliverAttentionLost();
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          gMinimized = false;
          gPresenter.Invalidate();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          gPresenter.Invalidate();
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      DeliverKey(form,
                 VirtualKeyFromScancode(e.key.keysym.scancode, (e.key.keysym.mod & KMOD_NUM) != 0),
                 e.key.repeat != 0, (e.key.keysym.mod & KMOD_ALT) != 0);
      break;
    case SDL_MOUSEBUTTONDOWN:
      // Window pixels map back to field pixels; a click beside the field is not on the image.
      if (const int button = MouseButton(e.button.button); button >= 0) {
        int x = 0, y = 0;
        if (WindowToField(gPresenter.View(), e.button.x, e.button.y, x, y)) {
          DeliverClick(form, button, x, y);
        } else if (Paused()) {  // beside the field (full screen), a click still ends a pause
          DeliverClick(form, button, 0, 0);  // and goes no further, wherever it is
        }
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERAXISMOTION:
      if (const int key = gGamepads.KeyFor(e); key != 0) DeliverKey(form, key);
      break;
    default:
      break;
  }
}

}  // namespace

double BackendClockMs() { return double(SDL_GetTicks64()); }

// Each press only records the state asked for; the loop switches once the presses settle.
void ToggleFullScreen() {
  gFullScreenWanted = !gFullScreenWanted;
  gFullScreenDueMs = SDL_GetTicks64() + kFullScreenSettleMs;
}

void SeedRandomFromClock() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  SeedRandom(SessionSeed(
      static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count())));
}
int PrimaryScreenWidth() { return SessionScreenWidth(DesktopMode().w); }
int PrimaryScreenHeight() { return SessionScreenHeight(DesktopMode().h); }

void SetClientSize(int width, int height) {
  ResizeScreen(width, height);
  if (!gWindow) return;
  // The window shows the field scaled to the display (the game still draws width x height).
  const WindowSize size = ChooseWindowSize(width, height, gForcedScale);
  // Not resizable: the least and the largest size are the size.
  SDL_SetWindowMinimumSize(gWindow, 1, 1);
  SDL_SetWindowMaximumSize(gWindow, size.width, size.height);
  SDL_SetWindowMinimumSize(gWindow, size.width, size.height);
  SDL_SetWindowSize(gWindow, size.width, size.height);
  SDL_SetWindowPosition(gWindow, SDL_WINDOWPOS_CENTERED_DISPLAY(0),
                        SDL_WINDOWPOS_CENTERED_DISPLAY(0));
  gPresenter.Invalidate();
}

void ShowMessageBox(const std::string& text) {
  // The window shows what it has so far (the loading text, say) while the box waits.
  Present();
  gStatusOnSignal = ApplicationFailed() ? 1 : 0;
  gInMessageBox = 1;
  // Once a signal asked the game to end, it ends without waiting for anyone to read a box.
  const bool shown =
      !gQuitSignal && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Marvolek", text.c_str(),
                                               gShown ? gWindow : nullptr) == 0;
  gInMessageBox = 0;
  if (!shown) std::fprintf(stderr, "Marvolek: %s\n", text.c_str());
}

void RepaintNow() {
  // Loading repaints after every step; a signal meanwhile ends the game there instead of after
  // the whole of it. Nothing is being written then, and nothing is saved at close.
  if (gQuitSignal) {
    SDL_Quit();
    _exit(0);
  }
  Beat();
  if (!gWindow || !gShown) return;
  SDL_PumpEvents();  // keeps the window answering the window manager during long handlers
  Present();
}

void Terminate() { gTerminated = true; }

static int RunWindow(FormHandlers& form);

int RunApplication(FormHandlers& form, int argc, char** argv) {
  if (std::string error;
      !ReadScaleSetting(argc, argv, SDL_getenv("MARVOLEK_SCALE"), gForcedScale, error)) {
    std::fprintf(stderr, "Marvolek: %s\n", error.c_str());
    return 2;
  }
  IgnoreLateWakeUpErrors();
  // The window surface is SDL's own framebuffer of the display server (shared memory on X11),
  // not a texture of an OpenGL renderer: the game draws in software and presents only changed
  // rectangles, and an OpenGL context would map a driver (on machines without a GPU, a software
  // rasteriser) that costs more memory and time than the whole game.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // ours are in place
  if (gQuitSignal) return 0;
  StartDisplayWatch();
  struct StopWatchAtEnd {
    ~StopWatchAtEnd() { StopDisplayWatch(); }  // also when an error leaves the window
  } stopWatch;
  return RunWindow(form);
}

// The window from the start of the video system to its close.
static int RunWindow(FormHandlers& form) {
  if (!EnsureVideo()) {
    std::fprintf(stderr, "Marvolek: cannot start the video system: %s\n", SDL_GetError());
    return 1;
  }
  if (DisplayMissing()) {
    SDL_Quit();
    return 1;
  }
  // Game controllers are optional: without the subsystem the game plays by keyboard and mouse.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  LoadSoundSettings();
  // Created hidden at the largest playfield; FormCreate gives the client area its size.
  gWindow = SDL_CreateWindow("Marvolek", SDL_WINDOWPOS_CENTERED_DISPLAY(0),
                             SDL_WINDOWPOS_CENTERED_DISPLAY(0), 1200, 800, SDL_WINDOW_HIDDEN);
  if (!gWindow) {
    std::fprintf(stderr, "Marvolek: cannot create the window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  Beat();
  CallHandler([&] { form.FormCreate(); });
  Beat();
  SDL_ShowWindow(gWindow);
  gShown = true;
  gPresenter.Invalidate();
  Present();
  // The first activation: the window is on the screen, so loading progress can be seen.
  if (!gTerminated) CallHandler([&] { form.FormActivate(); });

  SDL_Event event;
  while (!gTerminated) {
    Beat();
    if (gQuitSignal) {
      Close(form);
      break;
    }
    SwitchFullScreenWhenDue();
    if (gPresenter.Pending()) Present();
    // In the one order of every back end: the first waiting event by its time stamp, or the timer
    // due before it came.
    SDL_PumpEvents();
    const bool waiting =
        SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1;
    const NextHandler next = NextToRun(waiting ? AppTimeAt(EventTimeMs(event)) : kNever);
    const uint64_t now = NowMs();
    if (next.timer && next.at <= now) {
      FireTimer(*next.timer);
      continue;
    }
    if (waiting) {  // it came before any timer is due
      if (SDL_PollEvent(&event)) HandleEvent(event, form);
      continue;
    }
    // Never longer than a second without a timer either, so that the loop keeps coming round
    // for the display watch.
    uint64_t waitMs = next.timer ? std::min<uint64_t>(next.at - now, 1000) : 1000;
    if (gFullScreenDueMs != 0) {
      const uint64_t ticks = SDL_GetTicks64();
      waitMs = std::min(waitMs, gFullScreenDueMs - std::min(gFullScreenDueMs, ticks));
    }
    if (SDL_WaitEventTimeout(&event, static_cast<int>(waitMs))) HandleEvent(event, form);
  }
  gGamepads.CloseAll();
  CloseSound();
  SDL_DestroyWindow(gWindow);
  gWindow = nullptr;
  SDL_Quit();
  return ApplicationFailed() ? 1 : 0;
}

}  // namespace platform
