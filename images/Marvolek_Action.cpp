// Placeholder bodies until the animation table is written.
#include "images/Marvolek_Action.h"

std::unique_ptr<MyClassAction> gAction[clActionCount];
ActionSet gSetActionBase, gSetActionStay, gSetActionWalk, gSetActionTurn, gSetActionRand,
    gSetActionGrab, gSetActionKill, gSetActionDie;
platform::Picture gImageFont[10], gImageFloor, gImageFloorElement[13], gImageWallRight,
    gImageWallRightAngleUp, gImageWallRightAngleBottom, gImageWallBottom, gImageWallBottomAngleLeft,
    gImageWallBottomAngleRight, gImageOnElement[21], gImageNearElement[19], gImageWallMain,
    gImageWallClock, gImageWallTable, gImageFontFloor, gImageFontMoves, gImageFontKills,
    gImageFontErase, gImageShadowWallRight, gImageShadowWallRight2, gImageShadowWallRightAngle,
    gImageShadowWallBottom, gImageShadowWallBottom2, gImageShadowWallBottomAngle, gImageShadowHero,
    gImageKillMessage[8], gImageArrow[25];
void CreateActionTable() {}
void ReleaseActionTable() {}
void InitActionTable() {}
void LoadActionFrames(int, int, const std::string&) {}
void LoadRuvoActions() {}
void LoadBankerActions() {}
void LoadIdleActions() {}
void LoadFontImages() {}
void LoadFloorImages() {}
void LoadArrowImages() {}
