// The game's trace: JSON Lines, one object per event with its kind ("ev") and its time on the
// game's clock ("t"), holding the game's own values. The headless runner writes it (--trace), and
// so does the window when MARVOLEK_TRACE names a file. New fields may be added to an event; none is
// renamed or removed, as tools and tests read them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "characters/Marvolek_Hero.h"
#include "platform/InputScript.h"
#include "platform/Session.h"
#include "shell/JsonLine.h"
#include "shell/Marvolek_Unit.h"

namespace shell {

class GameTrace {
 public:
  // Writes to `out` (nullptr: counts only).
  explicit GameTrace(FILE* out) : out_(out) {}

  // Once, after start-up: the screen asked for, the grid, the record, the load label and the
  // texts of the message boxes shown so far.
  void Start(int screenWidth, int screenHeight, const std::vector<std::string>& messageBoxes);
  void Input(const platform::InputEvent& e);
  void Sound(int id, int voice, uint64_t t);
  // The application paused or resumed at `t` (its clock stands still while paused).
  void Pause(bool paused, uint64_t t);
  // A change of gTransition since the last check, stamped `t`.
  void CheckTransition(uint64_t t);
  void Tick();
  void FloorBuilt();
  void RecordWritten(uint16_t value);
  // Once, at the end (time `t`): the figures.
  void Finish(uint64_t t);
  // The game hooks (gHooks) calling Tick, FloorBuilt and RecordWritten.
  void Hook();
  // Traces the game in a window through its session: the start, every input and the end. A
  // change of transition is seen at the next timer or input, and stamped with the time of the
  // handler before, where the runner sees it. The window's trace has no sound lines (the mixer
  // picks voices on its own thread) and lists no message boxes.
  void Follow(platform::Session& session);

  uint64_t Ticks() const { return ticks_; }
  int Floors() const { return floors_; }
  int Cleared() const { return cleared_; }
  int Failed() const { return failed_; }
  bool Started() const { return started_; }

 private:
  void Hero(const MyClassHero& h);
  void Characters();

  FILE* out_;
  uint64_t lastHandlerAt_ = 0;  // Follow: the time of the last handler
  JsonLine line_;
  uint64_t ticks_ = 0;
  int floors_ = 0;
  int cleared_ = 0;
  int failed_ = 0;
  TransitionState transition_ = clTransitionNone;
  bool started_ = false;
};

}  // namespace shell
