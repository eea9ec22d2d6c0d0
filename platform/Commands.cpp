// Keys to commands, the pause, and the game's share of the input.
#include "platform/Commands.h"

#include <utility>

#include "platform/Backend.h"
#include "platform/EventLoop.h"
#include "platform/VirtualKeys.h"

namespace platform {

Command CommandForKey(int key, bool alt) {
  switch (key) {
    case key::Letter('M'):
      return Command::kSoundSwitch;
    case key::kF11:
      return Command::kFullScreen;
    case key::kEnter:
      // Enter alone maps to kNone, so it ends a pause and reaches the game as an ordinary key.
      return alt ? Command::kFullScreen : Command::kNone;
    case key::Letter('P'):
    case key::kPause:
    case key::kEscape:
      return Command::kPause;
    default:
      return Command::kNone;
  }
}

void DeliverKey(FormHandlers& form, int key, bool repeat, bool alt) {
  switch (CommandForKey(key, alt)) {
    case Command::kFullScreen:
      // The return skips the FormKeyDown call below, so the game never sees F11 or Alt+Enter. The
      // other cases break and then deliver the key.
      if (!repeat) ToggleFullScreen();
      return;
    case Command::kSoundSwitch:
      if (!repeat) SetSoundOn(!SoundOn());
      break;
    case Command::kPause:
      if (!repeat) SetPaused(!Paused());
      break;
    case Command::kNone:
      // Through SetPaused this also clears gPausedByAbsence, even when nothing was paused.
      SetPaused(false);  // any other key ends a pause
      break;
  }
  CallHandler([&] { form.FormKeyDown(key); });
}

namespace {
std::function<void(const InputEvent&)> gKeptInputObserver;
bool gPausedByAbsence = false;  // the pause began because the page was hidden

void Kept(const InputEvent& e) {
  if (gKeptInputObserver) gKeptInputObserver(e);
}
}  // namespace

void SetKeptInputObserver(std::function<void(const InputEvent&)> observer) {
  gKeptInputObserver = std::move(observer);
}

void DeliverClick(FormHandlers& form, int button, int x, int y) {
  // The kept click is reported before the pause ends, so the observer sees it while Paused() is
  // still true.
  if (Paused()) {  // the click lands on "Paused", not on a cell
    Kept({.kind = InputEvent::Kind::kClick, .x = x, .y = y, .button = button});
    SetPaused(false);
    return;
  }
  CallHandler([&] { form.FrontScreenMouseDown(button, x, y); });
}

void DeliverAttentionLost() {
  Kept({.kind = InputEvent::Kind::kBlur});
  // A pause the player already chose stays theirs: the flag is left false, so DeliverPageShown
  // will not resume it.
  if (Paused()) return;
  SetPaused(true);
  // Set after SetPaused(true), because SetPaused always clears this flag first.
  gPausedByAbsence = true;
}

void DeliverPageShown() {
  if (gPausedByAbsence) SetPaused(false);
}

bool Paused() { return ClockPaused(); }

void SetPaused(bool paused) {
  // Any explicit pause or resume means a later page-shown event does not undo it.
  gPausedByAbsence = false;
  if (paused == Paused()) return;
  PauseClock(paused);
  PauseSound(paused);
}

}  // namespace platform
