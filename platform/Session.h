// A game in a window as the runner sees it: recorded as an input script (marvolek --record FILE),
// played back from one (marvolek --replay FILE), and watched (the game's trace on a side channel).
// The session stands between the window and the game's form and passes everything on.
//
// While a game is recorded or replayed, the window runs on the game clock: milliseconds from the
// end of start-up (it stands at 0 while the game loads, as the runner's virtual clock does), which
// follow the real clock but never pass a timer's deadline before that timer has fired: a late
// timer fires at its own time and the clock waits for it, so the game goes as the runner would
// play it, handler for handler. A recorded input is stamped with the game clock, after the timers
// that fired before it and not after the next one, so the runner delivers it at the same place.
// A replayed input is delivered when the game clock reaches its time, before any timer due then.
// The player's own keys and clicks do not reach a replayed game; closing the window does.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/InputScript.h"
#include "platform/Platform.h"

namespace platform {

class Session : public FormHandlers {
 public:
  // Made before the game's form, so that its replay timer comes before the game's timers due at
  // the same time.
  Session();
  ~Session() override;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Writes the game to `path` as an input script; false with `error` when it cannot be written.
  bool RecordTo(const std::string& path, std::string& error);
  // Plays the script at `path`; false with `error` when it cannot be read.
  bool ReplayFrom(const std::string& path, std::string& error);
  // The form the window runs: the session, passing everything on to `game`.
  FormHandlers& Around(FormHandlers& game);

  // Observers, for the trace: every input the game gets (with its time on the game clock), the
  // end of start-up, each timer about to fire (with the time it was due), and the close.
  std::function<void(const InputEvent&)> onInput;
  std::function<void()> onStarted;
  std::function<void(uint64_t due)> onTimer;
  std::function<void()> onClosed;

  // The window's clock, seed and screen: the game clock, the replayed game's seed and screen, or
  // the real ones (which a recording notes).
  uint64_t Clock(uint64_t realMs);
  uint64_t Seed(uint64_t clockSeed);
  int ScreenWidth(int real) const { return replay_.screenWidth ? replay_.screenWidth : real; }
  int ScreenHeight(int real) const { return replay_.screenHeight ? replay_.screenHeight : real; }

  void FormCreate() override;
  void FormActivate() override;
  void FormKeyDown(int virtualKey) override;
  void FrontScreenMouseDown(int button, int x, int y) override;
  void FormClose() override;

 private:
  void Input(InputEvent e);   // an input of the player: stamped, recorded, passed on
  void Stamp(InputEvent& e);  // times an input of the player and records it
  void Deliver(const InputEvent& e);
  void ReplayDue();
  void Write(const std::string& line);

  FormHandlers* game_ = nullptr;
  FILE* record_ = nullptr;
  std::string recordPath_;
  bool paced_ = false;  // recording or replaying: the window runs on the game clock
  bool replaying_ = false;
  bool closed_ = false;
  InputScript replay_;
  size_t nextEvent_ = 0;
  uint64_t pausedFor_ = 0;  // script time spent paused by replayed inputs
  Timer replayTimer_;
  uint64_t seed_ = 0;
  // The game clock: 0 until start-up has ended, then the real clock less what it lost waiting.
  enum class ClockState { kLoading, kStarting, kRunning } clockState_ = ClockState::kLoading;
  uint64_t behind_ = 0;
  uint64_t now_ = 0;           // the game clock's last reading, the time of a handler while it runs
  bool inInput_ = false;       // an input's handler runs
  uint64_t lastFiredDue_ = 0;  // the deadline of the last timer that fired
  bool fired_ = false;
  uint64_t lastStamp_ = 0;
};

// For the window back end: its clock, seed and screen as the running session has them (the real
// ones when there is no session).
uint64_t SessionClock(uint64_t realMs);
uint64_t SessionSeed(uint64_t clockSeed);
int SessionScreenWidth(int real);
int SessionScreenHeight(int real);

}  // namespace platform
