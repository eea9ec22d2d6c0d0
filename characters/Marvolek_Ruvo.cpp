// Placeholder bodies until Ruvo is written.
#include "characters/Marvolek_Ruvo.h"

uint8_t gRuvoCol = 0, gRuvoRow = 0;
int32_t gRuvoX = 0, gRuvoY = 0, gRuvoAction = 0;
void MyClassRuvo::PlaceOnFloor() {}
void MyClassRuvo::UpdateX() {}
void MyClassRuvo::UpdateY() {}
void MyClassRuvo::SetAction(int32_t) {}
void MyClassRuvo::AdvanceTact() {}
void MyClassRuvo::MoveStep() {}
void MyClassRuvo::TakeNextAction() {}
void MyClassRuvo::RuvoBehavior(int32_t) {}
void MyClassRuvo::CheckKill() {}
void MyClassRuvo::StackPutKill(int32_t, int32_t) {}
void MyClassRuvo::StackPutActionRand(int32_t) {}
