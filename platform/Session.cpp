// The session between the window and the game's form: recording, replaying, watching.
#include "platform/Session.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/Backend.h"
#include "platform/Commands.h"

namespace platform {
namespace {

Session* gSession = nullptr;

}  // namespace

Session::Session() : replayTimer_(1, [this] { ReplayDue(); }) {
  gSession = this;
  SetTimerObserver([this](const Timer&, uint64_t due) {
    if (paced_) now_ = due;
    lastFiredDue_ = due;
    fired_ = true;
    if (onTimer) onTimer(due);
  });
  // A click that ends a pause and the window losing the focus never reach the game, but they
  // pause and resume it: the recording keeps them, so that the runner pauses and resumes too.
  SetKeptInputObserver([this](const InputEvent& e) {
    if (replaying_) return;  // a replayed input's observers have seen it
    InputEvent stamped = e;
    Stamp(stamped);
    if (onInput) onInput(stamped);
  });
}

Session::~Session() {
  SetTimerObserver(nullptr);
  SetKeptInputObserver(nullptr);
  if (record_) std::fclose(record_);
  if (gSession == this) gSession = nullptr;
}

bool Session::RecordTo(const std::string& path, std::string& error) {
  record_ = std::fopen(path.c_str(), "w");
  if (!record_) {
    error = "cannot write the recording " + path + ": " + std::strerror(errno);
    return false;
  }
  recordPath_ = path;
  paced_ = true;
  Write(
      "# A game of Marvolek, recorded by marvolek --record. Play it again with marvolek --replay " +
      path + ", or with marvolek-sim --input " + path + ".");
  return true;
}

bool Session::ReplayFrom(const std::string& path, std::string& error) {
  if (!ReadInputScript(path, replay_, error)) return false;
  replaying_ = true;
  paced_ = true;
  return true;
}

FormHandlers& Session::Around(FormHandlers& game) {
  game_ = &game;
  return *this;
}

uint64_t Session::Clock(uint64_t realMs) {
  if (!paced_) return realMs;
  switch (clockState_) {
    case ClockState::kLoading:
      return 0;
    case ClockState::kStarting:  // the first reading after start-up is the game clock's 0
      behind_ = realMs;
      clockState_ = ClockState::kRunning;
      return now_;
    case ClockState::kRunning:
      break;
  }
  // A handler runs at its own time, as on the runner's clock.
  if (TimerFiring() || inInput_) return now_;
  uint64_t now = std::max(realMs - behind_, now_);
  // The clock waits at a deadline until its timer has fired; the time lost is not made up.
  if (const Timer* next = EarliestTimer(); next && now > next->Due()) now = next->Due();
  behind_ = realMs - now;
  now_ = now;
  return now;
}

uint64_t Session::Seed(uint64_t clockSeed) {
  seed_ = replaying_ && replay_.hasSeed ? replay_.seed : clockSeed;
  return seed_;
}

void Session::FormCreate() {
  game_->FormCreate();
  if (record_) {
    Write("seed " + std::to_string(seed_));
    Write("screen " + std::to_string(PrimaryScreenWidth()) + "x" +
          std::to_string(PrimaryScreenHeight()));
  }
}

void Session::FormActivate() {
  game_->FormActivate();
  if (onStarted) onStarted();
  if (replaying_) ReplayDue();
  // The game clock starts once all of start-up (these observers too) has run at its 0.
  if (clockState_ == ClockState::kLoading) clockState_ = ClockState::kStarting;
}

void Session::FormKeyDown(int virtualKey) {
  Input({.kind = InputEvent::Kind::kKey, .code = virtualKey});
}

void Session::FrontScreenMouseDown(int button, int x, int y) {
  Input({.kind = InputEvent::Kind::kClick, .x = x, .y = y, .button = button});
}

void Session::FormClose() {
  if (closed_) return;
  if (replaying_) {
    Deliver({.time = NowMs(), .kind = InputEvent::Kind::kClose});
  } else {
    Input({.kind = InputEvent::Kind::kClose});
  }
}

void Session::Input(InputEvent e) {
  if (replaying_) return;  // the player only watches
  Stamp(e);
  struct InInput {  // also when the handler throws
    bool& flag;
    explicit InInput(bool& f) : flag(f) { flag = true; }
    ~InInput() { flag = false; }
  } inInput(inInput_);
  Deliver(e);
}

void Session::Stamp(InputEvent& e) {
  // After the timers that fired before it, not after the next one, in the order it came.
  e.time = NowMs();
  if (paced_) {
    if (fired_) e.time = std::max(e.time, lastFiredDue_ + 1);
    if (const Timer* next = EarliestTimer()) e.time = std::min(e.time, next->Due());
    e.time = std::max(e.time, lastStamp_);
    lastStamp_ = e.time;
  }
  if (record_) Write(ScriptLine(e));
  if (paced_) now_ = e.time;
}

void Session::Deliver(const InputEvent& e) {
  if (onInput) onInput(e);
  switch (e.kind) {
    // The player's own input has been through the commands layer; a replayed one goes through it
    // here, so that it switches the sound, pauses and resumes as in the runner.
    case InputEvent::Kind::kKey:
      if (replaying_) {
        DeliverKey(*game_, e.code);
      } else {
        game_->FormKeyDown(e.code);
      }
      break;
    case InputEvent::Kind::kClick:
      if (replaying_) {
        DeliverClick(*game_, e.button, e.x, e.y);
      } else {
        game_->FrontScreenMouseDown(e.button, e.x, e.y);
      }
      break;
    case InputEvent::Kind::kBlur:  // a replayed script's: the window pauses as on its own
      DeliverAttentionLost();
      break;
    case InputEvent::Kind::kClose:
      closed_ = true;
      game_->FormClose();
      Terminate();  // closing the main window ends the application
      if (record_) {
        std::fclose(record_);
        record_ = nullptr;
      }
      if (onClosed) onClosed();
      break;
  }
}

// Delivers the replayed inputs due now and waits for the next one. A script's times are the
// runner's: they go on while a pause stops the game clock. So while a replayed input has paused
// the game, the next input comes at once (the game clock stands still anyway), and the script time
// it waited is taken off every input after it.
void Session::ReplayDue() {
  const uint64_t now = NowMs();
  while (!closed_ && nextEvent_ < replay_.events.size()) {
    const InputEvent& e = replay_.events[nextEvent_];
    if (e.time > now + pausedFor_) {
      if (!Paused()) break;
      pausedFor_ = e.time - now;
    }
    ++nextEvent_;
    CallHandler([&] { Deliver(e); });
  }
  replayTimer_.SetEnabled(false);
  if (closed_ || nextEvent_ >= replay_.events.size()) return;
  const uint64_t wait = replay_.events[nextEvent_].time - pausedFor_ - now;
  replayTimer_.SetInterval(static_cast<uint32_t>(std::min<uint64_t>(wait, UINT32_MAX)));
  replayTimer_.SetEnabled(true);
}

void Session::Write(const std::string& line) {
  if (!record_) return;
  if (std::fputs(line.c_str(), record_) < 0 || std::fputc('\n', record_) == EOF ||
      std::fflush(record_) != 0) {
    std::fprintf(stderr, "Marvolek: writing the recording %s failed: %s; it ends here\n",
                 recordPath_.c_str(), std::strerror(errno));
    std::fclose(record_);
    record_ = nullptr;
  }
}

uint64_t SessionClock(uint64_t realMs) { return gSession ? gSession->Clock(realMs) : realMs; }
uint64_t SessionSeed(uint64_t clockSeed) {
  return gSession ? gSession->Seed(clockSeed) : clockSeed;
}
int SessionScreenWidth(int real) { return gSession ? gSession->ScreenWidth(real) : real; }
int SessionScreenHeight(int real) { return gSession ? gSession->ScreenHeight(real) : real; }

}  // namespace platform
