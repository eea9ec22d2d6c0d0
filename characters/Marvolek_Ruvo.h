// Ruvo, the player character.
#pragma once

#include <cstdint>

#include "characters/Marvolek_Hero.h"

// Published for the bankers, kept equal to Ruvo's own fields.
extern uint8_t gRuvoCol;
extern uint8_t gRuvoRow;
extern int32_t gRuvoX;  // signed, like HeroX
extern int32_t gRuvoY;
extern int32_t gRuvoAction;

class MyClassRuvo : public MyClassHero {
 public:
  MyClassRuvo() = default;
  void PlaceOnFloor();
  void UpdateX() override;
  void UpdateY() override;
  void SetAction(int32_t aAction);
  void AdvanceTact();
  void TakeNextAction();
  void RuvoBehavior(int32_t aKeyboard);
  void CheckKill();
  void StackPutKill(int32_t aDirection, int32_t aRandomKill) override;
  void StackPutActionRand(int32_t aDirection) override;

 protected:
  int Owner() const override { return clOwnerRuvo; }

 private:
  // Called when a kill gives way to aNext; returns the action to play instead.
  int32_t EndKill(int32_t aNext);
};
