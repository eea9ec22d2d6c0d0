// The bankers: placement, movement, decisions, death and drawing order.
#include "bankers/Marvolek_Banker.h"

#include <cstdlib>
#include <utility>

#include "assets/KillScripts.h"
#include "characters/Marvolek_Ruvo.h"
#include "game/Marvolek_Sound.h"
#include "game/Marvolek_State.h"

namespace {

// These distances are in pixels, measured as RuvoDistance's sum of horizontal and vertical gaps.
// At or under kMeetDistance, BankerMeet is set.
constexpr int kMeetDistance = 99;  // Ruvo can strike from here on
constexpr int kHurryDistance = 149;
// Beyond this distance the banker ignores Ruvo. Between kHurryDistance and this, it hurries only
// if its BankerAlarm is at least the distance.
constexpr int kNearDistance = 320;  // closer than this the banker reacts to Ruvo
// Caps the redraws in StackPutActionRand before it falls back to the second idle.
constexpr int kIdleDrawLimit = 250;

// Swaps a slot and its key together, so each key always belongs to the banker in its slot.
void SwapOrder(int a, int b) {
  std::swap(gBankerOrder[a], gBankerOrder[b]);
  std::swap(gBankerOrderKey[a], gBankerOrderKey[b]);
}

}  // namespace

// One of two draws picks the cell. Either the column starts at 2, or the row bound is gRowCount -
// 1. UpdateX and UpdateY then re-sort the drawing order. Clearing the stack leaves the next
// decision to BankerBehavior.
void MyClassBanker::PlaceOnFloor() {
  SetAction(0);
  if (Random(2) == 0) {
    HeroCol = static_cast<uint8_t>(2 + Random(gColCount - 2));
    HeroRow = static_cast<uint8_t>(1 + Random(gRowCount));
  } else {
    HeroCol = static_cast<uint8_t>(1 + Random(gColCount));
    HeroRow = static_cast<uint8_t>(1 + Random(gRowCount - 1));
  }
  HeroSpeed = static_cast<uint8_t>(6 + Random(2));
  BankerAlarm = static_cast<uint8_t>(150 + Random(101));
  BankerAlive = true;
  HeroShiftX = 0;
  HeroShiftY = 0;
  UpdateX();
  UpdateY();
  StackClear();
}

// Every change of position re-sorts the drawing order, so bankers lower on the screen are drawn
// later.
void MyClassBanker::UpdateX() {
  MyClassHero::UpdateX();
  SortBankerOrder();
}

void MyClassBanker::UpdateY() {
  MyClassHero::UpdateY();
  SortBankerOrder();
}

void MyClassBanker::SetAction(int32_t aAction) { StartAction(aAction); }

void MyClassBanker::AdvanceTact() {
  // Outside a hurry the banker advances only on even ticks, so hurrying doubles its pace. A step
  // is taken only when AdvanceFrame reports true.
  if (!BankerHurry && !gEvenTick) return;  // a hurried banker moves on every tick
  gSceneChanged = true;
  if (AdvanceFrame()) MoveStep();
}

// A decision is made only when the current action repeats or is done. BankerBehavior can clear
// BankerAlive, which is why the check comes after it and before the stack is read.
void MyClassBanker::TakeNextAction() {
  if (HeroState != clStateRepeat && HeroState != clStateDone) return;
  if (StackIsEmpty()) BankerBehavior();
  // A death that just ended leaves the banker out of play, standing at its last picture.
  if (!BankerAlive) return;
  SetAction(StackGetAction());
}

void MyClassBanker::BankerBehavior() {
  // Puts a repeating action back on the stack, so it keeps playing.
  if (HeroState == clStateRepeat) {
    StackPutAction(HeroAction);
    return;
  }
  if (HeroState != clStateDone) return;

  // Counts a finished death once, with gTotalKill capped at 999. The stack stays empty, so
  // TakeNextAction stops at the BankerAlive check.
  if (InSet(gSetActionDie, HeroAction)) {
    BankerAlive = false;
    if (gTotalKill < 999) ++gTotalKill;
    ++gKillsOnFloor;
    gKillTableChanged = true;
    return;
  }

  // Near Ruvo, an open escape comes first. With no open escape, a banker within meeting distance
  // faces Ruvo, gasping only if that means turning. Otherwise it either takes a head grab on a
  // Random(30) draw of 0 or stands facing a random way.
  if (CheckRuvoNear()) {
    const int32_t xEscape = ChoiceEscapeDirection();
    if (xEscape != clDirectionNone) {
      StackPutActionBySet(gSetActionWalk, xEscape);
    } else if (BankerMeet) {
      const int32_t xFacing = ChoiceDirectMeetRuvo();
      if (xFacing != ActionDirection(HeroAction))
        PlayBankerVoice(SoundId::kGasp, BankerNumber, HeroX + clSpriteSize / 2);
      StackPutActionBySet(gSetActionStay, xFacing);
    } else if (Random(30) == 0) {
      StackPutActionBySet(gSetActionGrab, clDirectionDown);
    } else {
      StackPutActionBySet(gSetActionStay, RandomDirection());
    }
    return;
  }

  // From a base or standing pose, draw values 0–1 choose the base pose, 2–6 a stand, 7–9 an idle,
  // and the rest a walk with a freshly drawn speed.
  if (InSet(gSetActionBase, HeroAction) || InSet(gSetActionStay, HeroAction)) {
    const uint32_t xDraw = Random(15);
    if (xDraw <= 1) {
      StackPutActionBySet(gSetActionBase, clDirectionDown);
    } else if (xDraw <= 6) {
      StackPutActionBySet(gSetActionStay, RandomDirection());
    } else if (xDraw <= 9) {
      StackPutActionBySet(gSetActionRand, clDirectionDown);
    } else {
      StackPutActionBySet(gSetActionWalk, ChoiceFreeDirection());
      HeroSpeed = static_cast<uint8_t>(6 + Random(2));
    }
  } else if (InSet(gSetActionWalk, HeroAction)) {
    const int32_t xFacing = ActionDirection(HeroAction);
    // A Random(15) draw of 0 stops a walk facing the same way. Otherwise the banker keeps going
    // forward or to a side, and stands if all three are closed.
    if (Random(15) == 0) {
      StackPutActionBySet(gSetActionStay, xFacing);
    } else {
      const int32_t xOnway = ChoiceOnwayDirection(xFacing);
      if (xOnway != clDirectionNone) {
        StackPutActionBySet(gSetActionWalk, xOnway);
      } else {
        StackPutActionBySet(gSetActionStay, xFacing);
      }
    }
  } else if (InSet(gSetActionTurn, HeroAction)) {
    AppendError("В BankerBehavior вызвана обработка gSetActionTurn!");
  } else if (InSet(gSetActionKill, HeroAction)) {
    AppendError("В BankerBehavior вызвана обработка gSetActionKill!");
  } else {
    AppendError("В BankerBehavior передан набор, которого нет в условиях обработки!");
  }
}

// For example, a banker at (100,50) with Ruvo at (40,90) is 60 + 40 = 100 away. That is not
// meeting distance (99), but it is near enough to hurry (149).
uint16_t MyClassBanker::RuvoDistance() const {
  return static_cast<uint16_t>(std::abs(HeroX - gRuvoX) + std::abs(HeroY - gRuvoY));
}

bool MyClassBanker::CheckRuvoNear() {
  const int xDistance = RuvoDistance();
  BankerMeet = xDistance <= kMeetDistance;
  if (xDistance <= kHurryDistance) {
    BankerHurry = true;
  } else if (xDistance <= kNearDistance) {
    BankerHurry = BankerAlarm >= xDistance;
  } else {
    BankerHurry = false;
  }
  return xDistance <= kNearDistance;
}

// This works in cells, not pixels. A banker right of and below Ruvo picks right or down. In Ruvo's
// column it picks left, right or away vertically. In Ruvo's own cell it picks any free side.
int32_t MyClassBanker::ChoiceEscapeDirection() {
  const int xDx = HeroCol - gRuvoCol;
  const int xDy = HeroRow - gRuvoRow;
  // Away from Ruvo's cell or sideways from it, never towards it.
  const int32_t xH = xDx > 0 ? clDirectionRight : clDirectionLeft;
  const int32_t xV = xDy > 0 ? clDirectionDown : clDirectionUp;
  if (xDx != 0 && xDy != 0) return ChoiceOneOfTwo(xH, xV);
  if (xDx == 0 && xDy != 0) return ChoiceOneOfThree(clDirectionRight, xV, clDirectionLeft);
  if (xDx != 0) return ChoiceOneOfThree(clDirectionUp, clDirectionDown, xH);
  return ChoiceFreeDirection();
}

// Checking first that one way is open ensures the loop below ends. It redraws until it hits an
// open way.
int32_t MyClassBanker::ChoiceOneOfTwo(int32_t a, int32_t b) {
  if (!CheckWayOpen(a) && !CheckWayOpen(b)) return clDirectionNone;
  for (;;) {
    const int32_t xChoice = Random(2) == 0 ? a : b;
    if (CheckWayOpen(xChoice)) return xChoice;
  }
}

int32_t MyClassBanker::ChoiceOneOfThree(int32_t a, int32_t b, int32_t c) {
  if (!CheckWayOpen(a) && !CheckWayOpen(b) && !CheckWayOpen(c)) return clDirectionNone;
  const int32_t xCandidates[3] = {a, b, c};
  for (;;) {
    const int32_t xChoice = xCandidates[Random(3)];
    if (CheckWayOpen(xChoice)) return xChoice;
  }
}

// Like the choices above, the check before the loop keeps the redraws from running forever on a
// cell with no open side.
int32_t MyClassBanker::ChoiceFreeDirection() {
  static constexpr int32_t kByDraw[4] = {clDirectionDown, clDirectionLeft, clDirectionRight,
                                         clDirectionUp};
  // A floor cell always has an open side; a cell without one yields no direction.
  if (!CheckWayOpen(clDirectionUp) && !CheckWayOpen(clDirectionRight) &&
      !CheckWayOpen(clDirectionDown) && !CheckWayOpen(clDirectionLeft)) {
    return clDirectionNone;
  }
  for (;;) {
    const int32_t xChoice = kByDraw[Random(4)];
    if (CheckWayOpen(xChoice)) return xChoice;
  }
}

// Picks the current way or one of the two beside it, never the way back.
int32_t MyClassBanker::ChoiceOnwayDirection(int32_t aDirection) {
  switch (aDirection) {
    case clDirectionUp:
      return ChoiceOneOfThree(clDirectionUp, clDirectionLeft, clDirectionRight);
    case clDirectionRight:
      return ChoiceOneOfThree(clDirectionUp, clDirectionRight, clDirectionDown);
    case clDirectionDown:
      return ChoiceOneOfThree(clDirectionDown, clDirectionLeft, clDirectionRight);
    case clDirectionLeft:
      return ChoiceOneOfThree(clDirectionUp, clDirectionLeft, clDirectionDown);
    default:
      AppendError("В ChoiceOnwayDirection передан параметр вне допустимых значений!");
      return clDirectionNone;
  }
}

// Faces opposite to Ruvo's facing, so the two are face to face whenever he looks towards the
// banker.
int32_t MyClassBanker::ChoiceDirectMeetRuvo() {
  const int32_t xFacing = OppositeDirection(ActionDirection(gRuvoAction));
  if (xFacing == clDirectionNone) {
    AppendError("В ChoiceDirectMeetRuvo в Case вызван параметр вне допустимых значений!");
    return clDirectionDown;  // stand as the base pose does
  }
  return xFacing;
}

// Accepts only an idle whose FrameCount + 15 is under xReach. For example, at distance 140, xReach
// is 20, so only idles under 5 frames qualify. A drawn action outside gSetActionRand, or more than
// kIdleDrawLimit draws, falls back to the second idle. Action 0 is pushed after it.
void MyClassBanker::StackPutActionRand(int32_t aDirection) {
  // Only an idle that ends well before Ruvo could arrive: he needs a step per 7 pixels.
  const int xReach = RuvoDistance() / 7;
  int32_t xAction = 0;
  for (int xCount = 1;; ++xCount) {
    xAction = actions::kBankerIdles.ActionOf(
        1 + static_cast<int32_t>(Random(uint32_t(actions::kBankerIdles.Count()))));
    if (xCount > kIdleDrawLimit) {
      xAction = actions::kBankerIdles.ActionOf(2);
      break;
    }
    if (!InSet(gSetActionRand, xAction)) {
      AppendError("В StackPutActionRand параметр Random вне допустимых значений!");
      xAction = actions::kBankerIdles.ActionOf(2);
      break;
    }
    if (gAction[xAction]->FrameCount + 15 < xReach) break;
  }
  StackPutAction(xAction);
  StackPutAction(0);
  if (aDirection != clDirectionDown) {
    AppendError("В StackPutActionRand передан aDirection <> clDirectionDown!");
  }
}

// Pushes one of the three head grabs, then action 0.
void MyClassBanker::StackPutActionGrab(int32_t) {
  switch (Random(3)) {
    case 0:
      StackPutAction(actions::kHeadGrabs.ActionOf(1));
      break;
    case 1:
      StackPutAction(actions::kHeadGrabs.ActionOf(2));
      break;
    case 2:
      StackPutAction(actions::kHeadGrabs.ActionOf(3));
      break;
    default:
      AppendError("В StackPutActionGrab параметр Random вне допустимых значений!");
      break;
  }
  StackPutAction(0);
}

// Clears any pending actions so the kill replaces them. A kill number out of range becomes 1. Up
// or left selects the banker series, and any other direction pushes nothing. The kill starts at
// once instead of waiting for TakeNextAction.
void MyClassBanker::StackPutKill(int32_t aDirection, int32_t aRandomKill) {
  while (!StackIsEmpty()) StackGetAction();
  if (!StackIsEmpty()) AppendError("При вызове StackPutKill стек действий еще не был пустой!");
  if (aRandomKill < 1 || aRandomKill > kills::kCount) {
    AppendError("В StackPutKill параметр aRandomKill вне допустимых значений!");
    aRandomKill = 1;  // the strike still plays, with the first death
  }
  if (aDirection != clDirectionUp && aDirection != clDirectionLeft) {
    AppendError("В StackPutKill направление действия вне допустимых значений!");
    return;
  }
  StackPutAction(kills::ActionOf(kills::BankerSeries(aDirection == clDirectionUp), aRandomKill));
  SetAction(StackGetAction());
}

// The key orders bankers by row of pixels, then by x. For example, with width 640, (10,20) gives
// 12810. Slots run from 1 to gBankerCount. If the banker still sits between its neighbours,
// nothing moves. Otherwise only its key is out of place, so one forward pass carries a grown key
// up and one backward pass carries a shrunk key down.
void MyClassBanker::SortBankerOrder() {
  const int32_t xKey = HeroY * gScreenWidth + HeroX;
  int xPos = 1;
  while (xPos <= gBankerCount && gBankerOrder[xPos] != BankerNumber) ++xPos;
  if (xPos > gBankerCount) return;  // not on this floor's list
  gBankerOrderKey[xPos] = xKey;
  const bool xAfterPrev = xPos == 1 || gBankerOrderKey[xPos - 1] <= xKey;
  const bool xBeforeNext = xPos == gBankerCount || gBankerOrderKey[xPos + 1] >= xKey;
  if (xAfterPrev && xBeforeNext) return;
  for (int j = 1; j < gBankerCount; ++j) {
    if (gBankerOrderKey[j + 1] < gBankerOrderKey[j]) SwapOrder(j, j + 1);
  }
  for (int j = gBankerCount; j >= 2; --j) {
    if (gBankerOrderKey[j - 1] > gBankerOrderKey[j]) SwapOrder(j - 1, j);
  }
}

// A banker caught between cells draws its own shadow. In a cell, the first banker drawn marks
// gShadowMark, and the others there skip theirs.
void MyClassBanker::DrawShadow() {
  if (HeroShiftX != 0 || HeroShiftY != 0) {
    MyClassHero::DrawShadow();
    return;
  }
  // Bankers standing in one cell share one shadow.
  bool& xMarked = gShadowMark[HeroCol][HeroRow];
  if (xMarked) return;
  MyClassHero::DrawShadow();
  xMarked = true;
}
