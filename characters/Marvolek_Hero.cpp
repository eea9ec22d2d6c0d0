// Placeholder bodies until the character base is written.
#include "characters/Marvolek_Hero.h"

std::string gErrorText;
void AppendError(const std::string& aMessage) { gErrorText += "; " + aMessage; }
void MyClassHero::StackPutAction(int32_t) {}
int32_t MyClassHero::StackGetAction() { return 0; }
bool MyClassHero::StackIsEmpty() const { return true; }
void MyClassHero::StackClear() {}
bool MyClassHero::CheckWayOpen(int32_t) const { return false; }
void MyClassHero::StackPutActionBySet(const ActionSet&, int32_t) {}
void MyClassHero::StackPutActionTurn(int32_t) {}
void MyClassHero::StackPutActionStay(int32_t) {}
void MyClassHero::StackPutActionWalk(int32_t) {}
int32_t MyClassHero::RandomDirection() { return clDirectionDown; }
void MyClassHero::EraseSprite() {}
void MyClassHero::DrawSprite() {}
void MyClassHero::DrawShadow() {}
void MyClassHero::StackPutActionRand(int32_t) {}
void MyClassHero::StackPutActionGrab(int32_t) {}
void MyClassHero::StackPutKill(int32_t, int32_t) {}
