// The character base: cell and pixel position, the playing action, the action queue with its turn
// logic, sprite drawing.
#pragma once

#include <cstdint>
#include <string>

#include "game/Marvolek_State.h"
#include "images/Marvolek_Action.h"

inline constexpr int32_t clStatePlay = 0;
inline constexpr int32_t clStateRepeat = 1;
inline constexpr int32_t clStateDone = 2;

inline constexpr int clStackSize = 10;

inline constexpr int clSpriteSize = 88;
inline constexpr int clFrontTop = 44;
inline constexpr int clSpriteSkirt = 16;

// The direction action aAction leaves its player facing; clDirectionNone for no such action.
int32_t ActionDirection(int32_t aAction);

class MyClassHero {
 public:
  MyClassHero() = default;
  virtual ~MyClassHero() = default;

  uint8_t StackIn = 0;
  uint8_t StackOut = 0;
  int32_t StackAction[clStackSize + 1] = {};  // 1..10
  bool StackBusy[clStackSize + 1] = {};       // 1..10
  uint8_t HeroSpeed = 0;
  int32_t HeroState = 0;
  uint8_t HeroTact = 0;
  uint8_t HeroCol = 0;
  uint8_t HeroRow = 0;
  // Signed: a kill shifts a character up to 75 pixels above row 1 or 57 left of column 1.
  int32_t HeroX = 0;
  int32_t HeroY = 0;
  int8_t HeroShiftX = 0;
  int8_t HeroShiftY = 0;
  int32_t HeroAction = 0;

  void StackPutAction(int32_t aAction);
  int32_t StackGetAction();
  bool StackIsEmpty() const;
  void StackClear();
  bool CheckWayOpen(int32_t aDirection) const;
  void StackPutActionBySet(const ActionSet& aSetAction, int32_t aDirection);
  void StackPutActionTurn(int32_t aDirection);
  void StackPutActionStay(int32_t aDirection);
  void StackPutActionWalk(int32_t aDirection);
  int32_t RandomDirection();

  // Sprite drawing into gBitmapScene.
  void EraseSprite();
  void DrawSprite();
  virtual void DrawShadow();

  // Pixel position from cell and shift; Ruvo also publishes it, a banker re-sorts the depth order.
  virtual void UpdateX();
  virtual void UpdateY();
  // The walking step of the playing walk, then the position update of the axis it moved on.
  void MoveStep();

  virtual void StackPutActionRand(int32_t aDirection);
  virtual void StackPutActionGrab(int32_t aDirection);
  virtual void StackPutKill(int32_t aDirection, int32_t aRandomKill);

 protected:
  virtual int Owner() const { return clOwnerRuvo; }

  // Which position a walking step changed.
  enum class StepAxis { kNone, kX, kY };
  // Makes aAction the playing one. A walk that goes on into the next cell keeps its stride.
  void StartAction(int32_t aAction);
  // One frame on; at the end of the action the state becomes repeat (walks) or done. Returns
  // whether the action moves the character, which then takes a walking step.
  bool AdvanceFrame();
  // The walking step of the playing walk: HeroSpeed pixels on, and into the next cell at 98.
  StepAxis WalkStep();
};
