// The game state the modules share, with its initial values.
#include "game/Marvolek_State.h"

#include <cstring>

#include "game/Marvolek_Sound.h"

uint8_t gColCount = 12;
uint8_t gRowCount = 8;
uint16_t gScreenWidth = 1200;
uint16_t gScreenHeight = 800;

MyClassRuvo* gRuvo = nullptr;
MyClassBanker* gBanker[clBankerMax + 1] = {};
MyClassArrow* gArrow = nullptr;
MyClassDouble* gDouble = nullptr;

TransitionState gTransition = clTransitionNone;
uint8_t gFloorNumber = 0;
uint8_t gBankerCount = 1;
int16_t gMovesOnFloor = 0;
uint8_t gKillsOnFloor = 0;
uint8_t gKillsOnPrevFloor = 0;
uint16_t gTotalKill = 0;
bool gKillTableChanged = false;
uint16_t gRecord = 0;
int32_t gKeyboard = 0;
bool gMouse = false;
bool gNewTarget = false;
uint16_t gTargetCol = 0;
uint16_t gTargetRow = 0;
uint16_t gIdleChecks = 0;
bool gAutoPlay = false;
uint8_t gFloorCheckTicks = 0;
int16_t gSlidePos = 0;
bool gEvenTick = false;
bool gSceneChanged = false;
bool gShadowMark[clMaxCols + 1][clMaxRows + 1];
uint8_t gShadowMarkBlank[clMaxCols + 1][clMaxRows + 1];
uint8_t gBankerOrder[clBankerMax + 1];
int32_t gBankerOrderKey[clBankerMax + 1];

platform::Bitmap gBitmapFloor;
platform::Bitmap gBitmapScene;
platform::Bitmap gBitmapFront;
platform::Bitmap gBitmapSlideOld;
platform::Bitmap gBitmapSlideNew;
platform::Bitmap gBitmapSlide;
platform::Bitmap gBitmapOverlay;
platform::Bitmap gBitmapTitle;
platform::Picture gImageTitle;

int32_t gCellWall[clMaxCols + 1][clMaxRows + 1];
bool gCellPass[clMaxCols + 1][clMaxRows + 1][5];
bool gMovesBlink = false;

std::string gErrorText;

void AppendError(const std::string& aMessage) {
  gErrorText += "; ";
  gErrorText += aMessage;
}

void ResetGameState() {
  gColCount = 12;
  gRowCount = 8;
  gScreenWidth = 1200;
  gScreenHeight = 800;
  gTransition = clTransitionNone;
  gFloorNumber = 0;
  gBankerCount = 1;
  gMovesOnFloor = 0;
  gKillsOnFloor = 0;
  gKillsOnPrevFloor = 0;
  gTotalKill = 0;
  gKillTableChanged = false;
  gRecord = 0;
  gKeyboard = clDirectionNone;
  gMouse = false;
  gNewTarget = false;
  gTargetCol = 0;
  gTargetRow = 0;
  gIdleChecks = 0;
  gAutoPlay = false;
  gFloorCheckTicks = 0;
  gSlidePos = 0;
  gEvenTick = false;
  gSceneChanged = false;
  std::memset(gShadowMark, 0, sizeof gShadowMark);
  std::memset(gShadowMarkBlank, 0, sizeof gShadowMarkBlank);
  std::memset(gBankerOrder, 0, sizeof gBankerOrder);
  std::memset(gBankerOrderKey, 0, sizeof gBankerOrderKey);
  std::memset(gCellWall, 0, sizeof gCellWall);
  std::memset(gCellPass, 0, sizeof gCellPass);
  gMovesBlink = false;
  gErrorText.clear();
  ResetFrameSounds();
}
