// The game state the modules share, with its initial values.
#include "game/Marvolek_State.h"

#include <cstring>

#include "game/Marvolek_Sound.h"

// The values the game starts with are set by ResetGameState alone (below), which runs once before
// the program starts and again whenever a test starts clean.
uint8_t gColCount;
// The grid starts at its largest, 12 by 8 cells (clMaxCols, clMaxRows), and the screen at 1200 by
// 800 pixels, which is the grid times clCellSize: 12 × 100 and 8 × 100.
uint8_t gRowCount;
uint16_t gScreenWidth;
uint16_t gScreenHeight;

MyClassRuvo* gRuvo = nullptr;
MyClassBanker* gBanker[clBankerMax + 1] = {};
MyClassArrow* gArrow = nullptr;
MyClassDouble* gDouble = nullptr;

TransitionState gTransition;
uint8_t gFloorNumber;
uint8_t gBankerCount;
int16_t gMovesOnFloor;
uint8_t gKillsOnFloor;
uint8_t gKillsOnPrevFloor;
uint16_t gTotalKill;
bool gKillTableChanged;
uint16_t gRecord;
int32_t gKeyboard;
bool gMouse;
bool gNewTarget;
uint16_t gTargetCol;
uint16_t gTargetRow;
uint16_t gIdleChecks;
bool gAutoPlay;
uint8_t gFloorCheckTicks;
int16_t gSlidePos;
bool gEvenTick;
bool gSceneChanged;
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
bool gMovesBlink;

std::string gErrorText;

// Puts "; " before every message, so reporting "a" then "b" leaves "; a; b"; the text is never
// trimmed or limited.
void AppendError(const std::string& aMessage) {
  gErrorText += "; ";
  gErrorText += aMessage;
}

// Leaves the object registry and the off-screen pictures as they are; the counters, flags, tables,
// error text and the frame sounds heard go back to their start values.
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
  // Zeroing makes every bool false; row and column 0, outside the 1-based ranges, are cleared as
  // well.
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

namespace {
// Runs ResetGameState during this file's static initialisation; gErrorText is defined above it,
// and definitions in one file initialise in order, so it is already constructed.
[[maybe_unused]] const bool gStateInitialised = (ResetGameState(), true);
}  // namespace
