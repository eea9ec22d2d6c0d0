// The bankers: placement, movement, decisions, death and depth order.
#pragma once

#include <cstdint>

#include "characters/Marvolek_Hero.h"

class MyClassBanker : public MyClassHero {
 public:
  // BankerNumber is fixed at construction; BankerAlive starts false, so the floor check counts a
  // banker as not alive until something sets it.
  explicit MyClassBanker(uint8_t aNumber) : BankerNumber(aNumber) {}

  uint8_t BankerAlarm = 0;
  uint8_t BankerNumber = 0;
  bool BankerMeet = false;
  bool BankerAlive = false;
  bool BankerHurry = false;

  // Placement runs for every banker each time a floor is rebuilt, after gBankerOrder is reset to
  // 1..gBankerCount.
  void PlaceOnFloor();
  void UpdateX() override;
  void UpdateY() override;
  void SetAction(int32_t aAction);
  // In a tick, every character's AdvanceTact runs before Ruvo's CheckKill, and every
  // TakeNextAction after it.
  void AdvanceTact();
  void TakeNextAction();
  void BankerBehavior();
  // Called after gShadowMark is cleared and before any sprite, so all shadows lie beneath every
  // sprite.
  void DrawShadow() override;
  void SortBankerOrder();

  int32_t ChoiceOnwayDirection(int32_t aDirection);
  int32_t ChoiceDirectMeetRuvo();
  int32_t ChoiceEscapeDirection();
  int32_t ChoiceFreeDirection();
  int32_t ChoiceOneOfTwo(int32_t a, int32_t b);
  int32_t ChoiceOneOfThree(int32_t a, int32_t b, int32_t c);
  uint16_t RuvoDistance() const;
  bool CheckRuvoNear();

  void StackPutActionRand(int32_t aDirection) override;
  void StackPutActionGrab(int32_t aDirection) override;
  void StackPutKill(int32_t aDirection, int32_t aRandomKill) override;

 protected:
  int Owner() const override { return clOwnerBanker; }
};
