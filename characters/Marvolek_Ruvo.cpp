// Ruvo, the player character: placement, walking, decisions and strikes.
#include "characters/Marvolek_Ruvo.h"

#include <cstdlib>

#include "assets/KillScripts.h"
#include "bankers/Marvolek_Banker.h"
#include "game/Marvolek_State.h"
#include "navigation/Marvolek_Arrow.h"
#include "navigation/Marvolek_Double.h"

uint8_t gRuvoCol = 0;
uint8_t gRuvoRow = 0;
int32_t gRuvoX = 0;
int32_t gRuvoY = 0;
int32_t gRuvoAction = 0;

namespace {

constexpr int kKillShiftUp = -75;  // where the kill pictures facing up are drawn from
constexpr int kKillShiftLeft = -57;

}  // namespace

void MyClassRuvo::PlaceOnFloor() {
  SetAction(1);
  HeroCol = Random(2) == 0 ? 1 : gColCount;
  HeroRow = gRowCount;
  HeroSpeed = 7;
  HeroShiftX = 0;
  HeroShiftY = 0;
  UpdateX();
  UpdateY();
  StackClear();
}

// Every change of cell or shift ends here, so the bankers always see where he is.
void MyClassRuvo::UpdateX() {
  MyClassHero::UpdateX();
  gRuvoCol = HeroCol;
  gRuvoX = HeroX;
}

void MyClassRuvo::UpdateY() {
  MyClassHero::UpdateY();
  gRuvoRow = HeroRow;
  gRuvoY = HeroY;
}

void MyClassRuvo::SetAction(int32_t aAction) {
  if (InSet(gSetActionKill, HeroAction) && !InSet(gSetActionKill, aAction)) {
    aAction = EndKill(aAction);
  }
  StartAction(aAction);
  gRuvoAction = aAction;
}

int32_t MyClassRuvo::EndKill(int32_t aNext) {
  // A kill is drawn from a place shifted into the cell in front. The walk queued behind it
  // finishes that step, but only where the way is open: facing a wall or the edge of the floor he
  // is put back into his own cell and stands facing that way instead.
  const int32_t xDirection = ActionDirection(aNext);
  const bool xWalk = InSet(gSetActionWalk, aNext);
  const bool xWalkOn = xWalk && CheckWayOpen(xDirection);
  if (xWalk && !xWalkOn) aNext = 1 + xDirection;
  // Only the shift along a walk that goes on is kept.
  const bool xVertical = xDirection == clDirectionUp || xDirection == clDirectionDown;
  if (!xWalkOn || !xVertical) HeroShiftY = 0;
  if (!xWalkOn || xVertical) HeroShiftX = 0;
  UpdateX();
  UpdateY();
  return aNext;
}

void MyClassRuvo::AdvanceTact() {
  if (!gEvenTick) return;  // Ruvo moves on every second tick
  gSceneChanged = true;
  if (AdvanceFrame()) MoveStep();
}

void MyClassRuvo::TakeNextAction() {
  if (HeroState != clStateRepeat && HeroState != clStateDone) return;
  if (StackIsEmpty()) RuvoBehavior(gKeyboard);
  SetAction(StackGetAction());
}

void MyClassRuvo::RuvoBehavior(int32_t aKeyboard) {
  if (HeroState == clStateRepeat) {
    StackPutAction(HeroAction);
    return;
  }
  if (HeroState != clStateDone) return;

  const int32_t xFacing = ActionDirection(HeroAction);
  if (gMouse) {
    if (aKeyboard != clDirectionNone) {
      AppendError("В RuvoBehavior одновременные команды от gMouse и gKeyboard!");
    }
    if (gNewTarget) {
      gArrow->Pathfinder(HeroCol, HeroRow, static_cast<uint8_t>(gTargetCol),
                         static_cast<uint8_t>(gTargetRow));
      gNewTarget = false;
    }
    const bool xOnTarget = HeroCol == gTargetCol && HeroRow == gTargetRow;
    if (!xOnTarget && gPathIndex < clPathEnd && CheckWayOpen(gPath[gPathIndex])) {
      const int32_t xStep = gPath[gPathIndex];
      StackPutActionBySet(gSetActionWalk, xStep);
      if (xStep != xFacing && !gAutoPlay) --gMovesOnFloor;
      ++gPathIndex;
    } else {
      StackPutActionBySet(gSetActionStay, xFacing);
      gMouse = false;
    }
    return;
  }

  if (aKeyboard != clDirectionNone) {
    if (CheckWayOpen(aKeyboard)) {
      StackPutActionBySet(gSetActionWalk, aKeyboard);
      if (aKeyboard != xFacing) --gMovesOnFloor;
    } else {
      StackPutActionBySet(gSetActionStay, aKeyboard);
      gKeyboard = clDirectionNone;
    }
    return;
  }

  if (InSet(gSetActionBase, HeroAction)) {
    const uint32_t xDraw = Random(200);
    if (xDraw <= 4) {
      StackPutActionBySet(gSetActionStay, RandomDirection());
    } else if (xDraw == 5) {
      StackPutActionBySet(gSetActionRand, clDirectionDown);
    } else {
      StackPutActionBySet(gSetActionBase, clDirectionDown);
    }
  } else if (InSet(gSetActionStay, HeroAction)) {
    if (Random(12) == 0) {
      StackPutActionBySet(gSetActionBase, clDirectionDown);
    } else {
      StackPutActionBySet(gSetActionStay, xFacing);
    }
  } else if (InSet(gSetActionWalk, HeroAction)) {
    StackPutActionBySet(gSetActionStay, xFacing);
  } else if (InSet(gSetActionTurn, HeroAction)) {
    AppendError("В RuvoBehavior вызвана обработка gSetActionTurn!");
  } else if (InSet(gSetActionKill, HeroAction)) {
    AppendError("В RuvoBehavior вызвана обработка gSetActionKill!");
  } else {
    AppendError("В RuvoBehavior передан набор, которого нет в условиях обработки!");
  }
}

void MyClassRuvo::CheckKill() {
  int32_t xKill = 0;
  bool xStruck = false;
  gDouble->DoubleKills = 0;
  const int32_t xFacing = ActionDirection(HeroAction);
  for (int i = 1; i <= gBankerCount; ++i) {
    if (!gBanker[i]) continue;
    MyClassBanker& xBanker = *gBanker[i];
    if (!xBanker.BankerMeet || !xBanker.BankerAlive) continue;
    if (xFacing != clDirectionUp && xFacing != clDirectionLeft) return;
    const int xLimit = xFacing == clDirectionUp ? 30 : 37;
    if (std::abs(xBanker.HeroX - HeroX) + std::abs(xBanker.HeroY - HeroY) > xLimit) continue;
    if (InSet(gSetActionDie, xBanker.HeroAction)) continue;
    if (xKill == 0) xKill = static_cast<int32_t>(Random(kills::kCount)) + 1;
    xBanker.StackPutKill(xFacing, xKill);
    xBanker.BankerHurry = false;
    ++gDouble->DoubleKills;
    xStruck = true;
  }
  if (!xStruck || InSet(gSetActionKill, HeroAction)) return;
  StackPutKill(xFacing, xKill);
  // The kill pictures reach into the cell in front of him: draw them from a shifted place.
  const int32_t xNow = ActionDirection(HeroAction);
  if (xNow == clDirectionUp) {
    HeroShiftY = kKillShiftUp;
    UpdateY();
  } else if (xNow == clDirectionLeft) {
    HeroShiftX = kKillShiftLeft;
    UpdateX();
  }
}

void MyClassRuvo::StackPutKill(int32_t aDirection, int32_t aRandomKill) {
  if (aDirection != clDirectionUp && aDirection != clDirectionLeft) {
    AppendError("В StackPutKill направление действия вне допустимых значений!");
    return;
  }
  if (aRandomKill < 1 || aRandomKill > kills::kCount) {
    AppendError("В StackPutKill параметр aRandomKill вне допустимых значений!");
    aRandomKill = 1;  // the strike still plays, with the first kill
  }
  const int32_t xKill =
      kills::ActionOf(kills::RuvoSeries(aDirection == clDirectionUp), aRandomKill);
  StackPutAction(xKill);
  StackPutAction(5 + aDirection);  // then walk on into the cell in front
  SetAction(StackGetAction());
  gDouble->StartDouble(xKill);
}

void MyClassRuvo::StackPutActionRand(int32_t aDirection) {
  StackPutAction(actions::kRuvoIdles.ActionOf(
      1 + static_cast<int32_t>(Random(uint32_t(actions::kRuvoIdles.Count())))));
  StackPutAction(0);
  if (aDirection != clDirectionDown) {
    AppendError("В StackPutActionRand передан aDirection <> clDirectionDown!");
  }
}
