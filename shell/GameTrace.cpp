// The game's trace.
#include "shell/GameTrace.h"

#include <algorithm>

#include "assets/SoundList.h"
#include "bankers/Marvolek_Banker.h"
#include "characters/Marvolek_Ruvo.h"
#include "floor/Marvolek_Floor.h"
#include "navigation/Marvolek_Arrow.h"
#include "navigation/Marvolek_Double.h"

namespace shell {

// Writes the opening record: the given screen size, the grid's columns and rows, the field's size,
// the record, the load label's caption (empty when MainForm is null) and the message box texts.
// Setting started_ first lets CheckTransition report from now on.
void GameTrace::Start(int screenWidth, int screenHeight,
                      const std::vector<std::string>& messageBoxes) {
  started_ = true;
  line_.Begin("start", platform::NowMs());
  line_.Key("screen").Open('[').Int(screenWidth).Int(screenHeight).Close(']');
  line_.Key("cols").Int(gColCount).Key("rows").Int(gRowCount);
  line_.Key("w").Int(gScreenWidth).Key("h").Int(gScreenHeight).Key("record").Int(gRecord);
  line_.Key("load").Str(MainForm ? MainForm->LoadLabel.Caption() : "");
  line_.Key("msgbox").Open('[');
  for (const std::string& text : messageBoxes) line_.Str(text);
  line_.Close(']').End(out_);
}

// One record per input event, stamped with the event's own time; a key carries its code, a click
// its position and button, and close and blur only their kind.
void GameTrace::Input(const platform::InputEvent& e) {
  line_.Begin("input", e.time);
  switch (e.kind) {
    case platform::InputEvent::Kind::kKey:
      line_.Key("kind").Str("key").Key("code").Int(e.code);
      break;
    case platform::InputEvent::Kind::kClick:
      line_.Key("kind").Str("click").Key("x").Int(e.x).Key("y").Int(e.y);
      line_.Key("button").Int(e.button);
      break;
    case platform::InputEvent::Kind::kClose:
      line_.Key("kind").Str("close");
      break;
    case platform::InputEvent::Kind::kBlur:
      line_.Key("kind").Str("blur");
      break;
  }
  line_.End(out_);
}

void GameTrace::Pause(bool paused, uint64_t t) {
  line_.Begin("pause", t).Key("paused").Bool(paused).End(out_);
}

void GameTrace::Sound(int id, int voice, uint64_t t) {
  line_.Begin("sound", t);
  // An id outside 0..kSoundCount-1 is written as "?" instead of being looked up in kSoundNames.
  line_.Key("name").Str(id >= 0 && id < kSoundCount ? kSoundNames[id] : "?");
  // A negative voice leaves the field out of the record.
  if (voice >= 0) line_.Key("voice").Int(voice);
  line_.End(out_);
}

// Writes a record only after Start and only when gTransition differs from the last value seen. A
// change from none to title-up counts as a cleared floor and from none to title-down as a failed
// one; both counts end up in Finish's record.
void GameTrace::CheckTransition(uint64_t t) {
  if (!started_ || gTransition == transition_) return;
  if (transition_ == clTransitionNone && gTransition == clTransitionTitleUp) ++cleared_;
  if (transition_ == clTransitionNone && gTransition == clTransitionTitleDown) ++failed_;
  line_.Begin("transition", t).Key("from").Int(transition_).Key("to").Int(gTransition);
  line_.End(out_);
  transition_ = gTransition;
}

// Writes a hero's position, shift, action and state fields into an object the caller has already
// opened; it neither begins nor ends a record.
void GameTrace::Hero(const MyClassHero& h) {
  line_.Key("col").Int(h.HeroCol).Key("row").Int(h.HeroRow).Key("x").Int(h.HeroX);
  line_.Key("y").Int(h.HeroY).Key("sx").Int(h.HeroShiftX).Key("sy").Int(h.HeroShiftY);
  line_.Key("act").Int(h.HeroAction).Key("tact").Int(h.HeroTact).Key("state").Int(h.HeroState);
  line_.Key("speed").Int(h.HeroSpeed);
}

// Ruvo is always written, as an empty object when gRuvo is null. Bankers run from index 1 up to
// gBankerCount but never past clBankerMax: with a count of 3, gBanker[1], [2] and [3] each give
// one object, empty when that slot is null.
void GameTrace::Characters() {
  line_.Key("ruvo");
  if (gRuvo) {
    line_.Open('{');
    Hero(*gRuvo);
    line_.Close('}');
  } else {
    line_.Open('{').Close('}');
  }
  line_.Key("bankers").Open('[');
  for (int i = 1; i <= gBankerCount && i <= clBankerMax; ++i) {
    const MyClassBanker* b = gBanker[i];
    line_.Open('{');
    if (b) {
      line_.Key("n").Int(b->BankerNumber).Key("alive").Bool(b->BankerAlive);
      Hero(*b);
      line_.Key("alarm").Int(b->BankerAlarm).Key("meet").Bool(b->BankerMeet);
      line_.Key("hurry").Bool(b->BankerHurry);
    }
    line_.Close('}');
  }
  line_.Close(']');
}

void GameTrace::FloorBuilt() {
  ++floors_;
  line_.Begin("floor", platform::NowMs()).Key("floor").Int(gFloorNumber);
  line_.Key("banker_count").Int(gBankerCount).Key("moves").Int(gMovesOnFloor);
  line_.Key("walls").Open('[');
  // One array per column holding that column's rows, both counted from 1 and capped at clMaxCols
  // and clMaxRows.
  for (int c = 1; c <= gColCount && c <= clMaxCols; ++c) {
    line_.Open('[');
    for (int r = 1; r <= gRowCount && r <= clMaxRows; ++r) line_.Int(gCellWall[c][r]);
    line_.Close(']');
  }
  line_.Close(']');
  Characters();
  line_.End(out_);
}

void GameTrace::Tick() {
  // ticks_ numbers each tick record and is the total written by Finish.
  ++ticks_;
  line_.Begin("tick", platform::NowMs()).Key("n").Int(static_cast<int64_t>(ticks_));
  line_.Key("even").Bool(gEvenTick).Key("floor").Int(gFloorNumber);
  line_.Key("moves").Int(gMovesOnFloor).Key("kills_floor").Int(gKillsOnFloor);
  line_.Key("kills_prev").Int(gKillsOnPrevFloor).Key("total").Int(gTotalKill);
  line_.Key("record").Int(gRecord).Key("kbd").Int(gKeyboard).Key("mouse").Bool(gMouse);
  line_.Key("new_target").Bool(gNewTarget);
  line_.Key("target").Open('[').Int(gTargetCol).Int(gTargetRow).Close(']');
  line_.Key("auto").Bool(gAutoPlay).Key("idle").Int(gIdleChecks);
  Characters();
  line_.Key("order").Open('[');
  for (int i = 1; i <= gBankerCount && i <= clBankerMax; ++i) line_.Int(gBankerOrder[i]);
  line_.Close(']');
  line_.Key("arrow").Open('{');
  if (gArrow) {
    line_.Key("vis").Bool(gArrow->ArrowVisible).Key("tact").Int(gArrow->ArrowTact);
    line_.Key("x").Int(gArrow->ArrowX).Key("y").Int(gArrow->ArrowY);
  }
  line_.Close('}').Key("double").Open('{');
  if (gDouble) {
    line_.Key("active").Bool(gDouble->DoubleActive).Key("count").Int(gDouble->DoubleCount);
    line_.Key("blink").Int(gDouble->DoubleBlink).Key("delay").Int(gDouble->DoubleDelay);
    line_.Key("vis").Bool(gDouble->DoubleVisible).Key("kills").Int(gDouble->DoubleKills);
  }
  line_.Close('}').Key("path").Open('{').Key("index").Int(gPathIndex).Key("steps").Open('[');
  // The steps still ahead, from gPathIndex up to just before clPathEnd: with gPathIndex 4 the
  // steps 4, 5 and so on are written, and an index of 0 or less starts at 1.
  for (int i = std::max<int>(gPathIndex, 1); i < clPathEnd; ++i) line_.Int(gPath[i]);
  line_.Close(']').Close('}').Key("err").Str(gErrorText);
  line_.End(out_);
}

void GameTrace::RecordWritten(uint16_t value) {
  line_.Begin("record_write", platform::NowMs()).Key("value").Int(value).End(out_);
}

void GameTrace::Finish(uint64_t t) {
  line_.Begin("end", t).Key("ticks").Int(static_cast<int64_t>(ticks_));
  line_.Key("floors").Int(floors_).Key("cleared").Int(cleared_);
  line_.Key("failed").Int(failed_).Key("total").Int(gTotalKill);
  line_.Key("record").Int(gRecord).Key("err").Str(gErrorText).End(out_);
}

// Points the game's hooks at this trace, replacing whatever they held, so each tick, built floor
// and record write adds a record.
void GameTrace::Hook() {
  gHooks.afterTick = [this] { Tick(); };
  gHooks.afterFloorBuilt = [this] { FloorBuilt(); };
  gHooks.recordWritten = [this](uint16_t value) { RecordWritten(value); };
}

// Each session callback first checks the transition at lastHandlerAt_, so a transition a handler
// caused is stamped with that handler's time, then moves lastHandlerAt_ on: a timer to its due
// time, an input to the game clock. Closing makes the last check before the end record.
void GameTrace::Follow(platform::Session& session) {
  Hook();
  session.onStarted = [this] {
    Start(platform::PrimaryScreenWidth(), platform::PrimaryScreenHeight(), {});
    lastHandlerAt_ = platform::NowMs();
    CheckTransition(lastHandlerAt_);
  };
  session.onTimer = [this](uint64_t due) {
    CheckTransition(lastHandlerAt_);
    lastHandlerAt_ = due;
  };
  session.onInput = [this](const platform::InputEvent& e) {
    CheckTransition(lastHandlerAt_);
    Input(e);
    lastHandlerAt_ = platform::NowMs();  // the game clock's: a script's time runs on in a pause
  };
  session.onClosed = [this] {
    CheckTransition(lastHandlerAt_);
    Finish(lastHandlerAt_);
  };
}

}  // namespace shell
