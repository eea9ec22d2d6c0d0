// Placeholder bodies until the bankers are written.
#include "bankers/Marvolek_Banker.h"

void MyClassBanker::PlaceOnFloor() {}
void MyClassBanker::UpdateX() {}
void MyClassBanker::UpdateY() {}
void MyClassBanker::SetAction(int32_t) {}
void MyClassBanker::AdvanceTact() {}
void MyClassBanker::MoveStep() {}
void MyClassBanker::TakeNextAction() {}
void MyClassBanker::BankerBehavior() {}
void MyClassBanker::DrawShadow() {}
void MyClassBanker::SortBankerOrder() {}
int32_t MyClassBanker::ChoiceOnwayDirection(int32_t) { return 0; }
int32_t MyClassBanker::ChoiceDirectMeetRuvo() { return 0; }
int32_t MyClassBanker::ChoiceEscapeDirection() { return 0; }
int32_t MyClassBanker::ChoiceFreeDirection() { return 0; }
int32_t MyClassBanker::ChoiceOneOfTwo(int32_t, int32_t) { return 0; }
int32_t MyClassBanker::ChoiceOneOfThree(int32_t, int32_t, int32_t) { return 0; }
uint16_t MyClassBanker::RuvoDistance() const { return 0; }
bool MyClassBanker::CheckRuvoNear() { return false; }
void MyClassBanker::StackPutActionRand(int32_t) {}
void MyClassBanker::StackPutActionGrab(int32_t) {}
void MyClassBanker::StackPutKill(int32_t, int32_t) {}
