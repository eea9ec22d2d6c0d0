// The character base: the ring queue of actions, the turn logic that turns an intention into the
// actions to play, sprite drawing, and the program's diagnostic reporter.
#include "characters/Marvolek_Hero.h"

#include "game/Marvolek_State.h"

namespace {

constexpr int kStepLimit = 98;  // shift at which a walk reaches the next cell

int NextSlot(int aSlot) { return aSlot >= clStackSize ? 1 : aSlot + 1; }

// clang-format off
// Quarter-turn actions, [from][to]; 0 where the two directions are not a quarter apart.
constexpr int32_t kQuarterTurn[5][5] = {
    {0, 0, 0, 0, 0},
    {0, 0, 14, 0, 16},  // from up: to right 14, to left 16
    {0, 15, 0, 11, 0},  // from right: to up 15, to down 11
    {0, 0, 10, 0, 12},  // from down: to right 10, to left 12
    {0, 17, 0, 13, 0},  // from left: to up 17, to down 13
};

// Half turns, [from][draw]: the two quarter turns through one side; to is the opposite of from.
constexpr int32_t kHalfTurn[5][2][2] = {
    {{0, 0}, {0, 0}},
    {{16, 13}, {14, 11}},  // up to down: via left, via right
    {{15, 16}, {11, 12}},  // right to left: via up, via down
    {{12, 17}, {10, 15}},  // down to up: via left, via right
    {{17, 14}, {13, 10}},  // left to right: via up, via down
};
// clang-format on

bool ValidDirection(int32_t aDirection) {
  return aDirection >= clDirectionUp && aDirection <= clDirectionLeft;
}

}  // namespace

int32_t ActionDirection(int32_t aAction) {
  if (aAction < 0 || aAction >= clActionCount || !gAction[aAction]) return clDirectionNone;
  return gAction[aAction]->Direction;
}

void MyClassHero::StackPutAction(int32_t aAction) {
  StackAction[StackIn] = aAction;
  StackBusy[StackIn] = true;
  StackIn = static_cast<uint8_t>(NextSlot(StackIn));
}

int32_t MyClassHero::StackGetAction() {
  // An empty queue yields the action already playing and stays as it is, so that the ring's two
  // positions never cross.
  if (StackIsEmpty()) return HeroAction;
  const int32_t xAction = StackAction[StackOut];
  StackBusy[StackOut] = false;
  StackOut = static_cast<uint8_t>(NextSlot(StackOut));
  return xAction;
}

bool MyClassHero::StackIsEmpty() const { return !StackBusy[StackOut]; }

void MyClassHero::StackClear() {
  for (bool& xBusy : StackBusy) xBusy = false;
  StackIn = 1;
  StackOut = 1;
}

bool MyClassHero::CheckWayOpen(int32_t aDirection) const {
  if (aDirection < 0 || aDirection > clDirectionLeft || HeroCol > clMaxCols ||
      HeroRow > clMaxRows) {
    return false;
  }
  return gCellPass[HeroCol][HeroRow][aDirection];
}

void MyClassHero::StackPutActionBySet(const ActionSet& aSetAction, int32_t aDirection) {
  if (aSetAction == gSetActionTurn) {
    AppendError("В StackPutActionBySet в aSetAction передан параметр gSetActionTurn!");
  }
  if (InSet(gSetActionTurn, HeroAction)) {
    AppendError("В StackPutActionBySet в HeroAction передан параметр gSetActionTurn!");
  }
  if (aDirection == clDirectionNone) {
    AppendError("В StackPutActionBySet в aDirection передан параметр clDirectionNone!");
  }
  if (aSetAction == gSetActionBase && aDirection != clDirectionDown) {
    AppendError(
        "В StackPutActionBySet переданы gSetActionBase (gSetActionRand, gSetActionGrab) и "
        "aDirection <> clDirectionDown!");
  }

  const bool xFromBase = InSet(gSetActionBase, HeroAction);
  if (!xFromBase && !InSet(gSetActionStay, HeroAction) && !InSet(gSetActionWalk, HeroAction)) {
    AppendError("В StackPutActionBySet передан HeroAction, которого нет в условиях обработки!");
    return;
  }
  // From the base pose an idle, a grab or the base pose itself needs no turn: the base pose faces
  // down and those are always asked for facing down. Everything else turns first.
  if (aSetAction == gSetActionBase) {
    if (!xFromBase) StackPutActionTurn(aDirection);
    StackPutAction(0);
  } else if (aSetAction == gSetActionStay) {
    StackPutActionTurn(aDirection);
    StackPutActionStay(aDirection);
  } else if (aSetAction == gSetActionWalk) {
    StackPutActionTurn(aDirection);
    StackPutActionWalk(aDirection);
  } else if (aSetAction == gSetActionRand) {
    if (!xFromBase) StackPutActionTurn(aDirection);
    StackPutActionRand(aDirection);
  } else if (aSetAction == gSetActionGrab) {
    if (!xFromBase) StackPutActionTurn(aDirection);
    StackPutActionGrab(aDirection);
  } else {
    AppendError("В StackPutActionBySet передан aSetAction, которого нет в условиях обработки!");
    AppendError("В StackPutActionBySet передан HeroAction, которого нет в условиях обработки!");
  }
}

void MyClassHero::StackPutActionTurn(int32_t aDirection) {
  const int32_t xFrom = ActionDirection(HeroAction);
  bool xValid = true;
  if (!ValidDirection(aDirection)) {
    AppendError("В StackPutActionTurn передан параметр aDirection вне допустимых значений!");
    xValid = false;
  }
  if (!ValidDirection(xFrom)) {
    AppendError(
        "В StackPutActionTurn передан параметр gAction[ HeroAction ].Direction вне допустимых "
        "значений!");
    xValid = false;
  }
  if (!xValid || xFrom == aDirection) return;
  if (OppositeDirection(xFrom) == aDirection) {
    const auto& xVia = kHalfTurn[xFrom][Random(2)];
    StackPutAction(xVia[0]);
    StackPutAction(xVia[1]);
  } else {
    StackPutAction(kQuarterTurn[xFrom][aDirection]);
  }
}

void MyClassHero::StackPutActionStay(int32_t aDirection) {
  if (!ValidDirection(aDirection)) {
    AppendError("В StackPutActionStay передан параметр вне допустимых значений!");
    return;
  }
  StackPutAction(1 + aDirection);
}

void MyClassHero::StackPutActionWalk(int32_t aDirection) {
  if (!ValidDirection(aDirection)) {
    AppendError("В StackPutActionWalk передан параметр вне допустимых значений!");
    return;
  }
  StackPutAction(5 + aDirection);
}

int32_t MyClassHero::RandomDirection() {
  static constexpr int32_t kByDraw[4] = {clDirectionDown, clDirectionUp, clDirectionLeft,
                                         clDirectionRight};
  return kByDraw[Random(4)];
}

void MyClassHero::EraseSprite() {
  const platform::Rect xBox{HeroX, HeroY, HeroX + clSpriteSize,
                            HeroY + clSpriteSize + clSpriteSkirt};
  gBitmapScene.CopyRect(xBox, gBitmapFloor, xBox);
}

void MyClassHero::DrawShadow() {
  gBitmapScene.DrawPicture(HeroX + 28, HeroY + 65, gImageShadowHero);
}

void MyClassHero::DrawSprite() {
  const bool xKnown = HeroAction >= 0 && HeroAction < clActionCount && gAction[HeroAction];
  if (xKnown && gAction[HeroAction]->FrameCount < HeroTact) {
    AppendError("В DrawSprite превышение счетчика тактов персонажа!");
  }
  if (xKnown && HeroTact >= 1 && HeroTact <= clMaxFrames) {
    gBitmapScene.DrawPicture(HeroX, HeroY, gAction[HeroAction]->Frames[Owner()][HeroTact]);
  }
  // The floor parts that stand in front of the character cover the lower part of its box: copy
  // them out of the foreground layer and draw them back with green as the see-through colour.
  constexpr int xOverlayHeight = clFrontTop + clSpriteSkirt;
  gBitmapOverlay.CopyRect(
      {0, 0, clSpriteSize, xOverlayHeight}, gBitmapFront,
      {HeroX, HeroY + clFrontTop, HeroX + clSpriteSize, HeroY + clFrontTop + xOverlayHeight});
  gBitmapOverlay.SetTransparentColor(platform::kPureGreen);
  gBitmapOverlay.SetTransparent(true);
  gBitmapScene.Draw(HeroX, HeroY + clFrontTop, gBitmapOverlay);
}

void MyClassHero::StartAction(int32_t aAction) {
  const bool xWalkGoesOn = HeroState == clStateDone && InSet(gSetActionWalk, HeroAction) &&
                           InSet(gSetActionWalk, aAction);
  if (!xWalkGoesOn || HeroTact > gAction[HeroAction]->FrameCount) HeroTact = 1;
  HeroAction = aAction;
  HeroState = clStatePlay;
}

bool MyClassHero::AdvanceFrame() {
  if (HeroState != clStatePlay) return false;
  const MyClassAction& xAction = *gAction[HeroAction];
  ++HeroTact;
  if (HeroTact > xAction.FrameCount) HeroState = xAction.Moving ? clStateRepeat : clStateDone;
  return xAction.Moving;
}

void MyClassHero::UpdateX() { HeroX = HeroCol * clCellSize - clCellSize + HeroShiftX; }

void MyClassHero::UpdateY() { HeroY = HeroRow * clCellSize - clCellSize + HeroShiftY; }

void MyClassHero::MoveStep() {
  switch (WalkStep()) {
    case StepAxis::kX:
      UpdateX();
      break;
    case StepAxis::kY:
      UpdateY();
      break;
    case StepAxis::kNone:
      break;
  }
}

MyClassHero::StepAxis MyClassHero::WalkStep() {
  const int32_t xDirection = HeroAction - 5;  // walks 6..9 go up, right, down, left
  if (!ValidDirection(xDirection)) return StepAxis::kNone;
  const bool xVertical = xDirection == clDirectionUp || xDirection == clDirectionDown;
  const int xStep = xDirection == clDirectionUp || xDirection == clDirectionLeft ? -1 : 1;
  int8_t& xShift = xVertical ? HeroShiftY : HeroShiftX;
  const int xNext = xShift + xStep * HeroSpeed;
  if (xNext * xStep >= kStepLimit) {
    xShift = 0;
    uint8_t& xCell = xVertical ? HeroRow : HeroCol;
    xCell = static_cast<uint8_t>(xCell + xStep);
    HeroState = clStateDone;
  } else {
    xShift = static_cast<int8_t>(xNext);
  }
  return xVertical ? StepAxis::kY : StepAxis::kX;
}

void MyClassHero::StackPutActionRand(int32_t) {}
void MyClassHero::StackPutActionGrab(int32_t) {}
void MyClassHero::StackPutKill(int32_t, int32_t) {}
