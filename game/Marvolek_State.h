// The game state the modules share: the grid and screen geometry, the object registry, the
// floor and kill counters, the input and tick flags, the passability table, the off-screen
// pictures and the diagnostic text. Every module below the main window reads and writes these
// directly; ResetGameState puts them back to their initial values.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Platform.h"

// Directions of walking and facing.
inline constexpr int32_t clDirectionNone = 0;
inline constexpr int32_t clDirectionUp = 1;
inline constexpr int32_t clDirectionRight = 2;
inline constexpr int32_t clDirectionDown = 3;
inline constexpr int32_t clDirectionLeft = 4;

// The opposite of a direction (up and down, right and left); clDirectionNone for anything else.
inline constexpr int32_t OppositeDirection(int32_t aDirection) {
  return aDirection >= clDirectionUp && aDirection <= clDirectionLeft ? (aDirection + 1) % 4 + 1
                                                                      : clDirectionNone;
}

class MyClassRuvo;
class MyClassBanker;
class MyClassArrow;
class MyClassDouble;

enum TransitionState : int32_t {
  clTransitionNone = 0,
  clTransitionFloorUp = 1,
  clTransitionTitleUp = 2,
  clTransitionFloorDown = 3,
  clTransitionTitleDown = 4,
};

inline constexpr int clMaxCols = 12;
inline constexpr int clMaxRows = 8;
inline constexpr int clBankerMax = 20;
inline constexpr int clCellSize = 100;

// Screen geometry.
extern uint8_t gColCount;
extern uint8_t gRowCount;
extern uint16_t gScreenWidth;
extern uint16_t gScreenHeight;

// Object registry, created by FormActivate and released at close.
extern MyClassRuvo* gRuvo;
extern MyClassBanker* gBanker[clBankerMax + 1];  // 1..20
extern MyClassArrow* gArrow;
extern MyClassDouble* gDouble;

// Game state.
extern TransitionState gTransition;
extern uint8_t gFloorNumber;
extern uint8_t gBankerCount;
extern int16_t gMovesOnFloor;
extern uint8_t gKillsOnFloor;
extern uint8_t gKillsOnPrevFloor;
extern uint16_t gTotalKill;
extern bool gKillTableChanged;
extern uint16_t gRecord;
extern int32_t gKeyboard;
extern bool gMouse;
extern bool gNewTarget;
extern uint16_t gTargetCol;
extern uint16_t gTargetRow;
extern uint16_t gIdleChecks;
extern bool gAutoPlay;
extern uint8_t gFloorCheckTicks;
extern int16_t gSlidePos;
extern bool gEvenTick;
extern bool gSceneChanged;
extern bool gShadowMark[clMaxCols + 1][clMaxRows + 1];          // [1..12][1..8]
extern uint8_t gShadowMarkBlank[clMaxCols + 1][clMaxRows + 1];  // [1..12][1..8]
extern uint8_t gBankerOrder[clBankerMax + 1];                   // 1..20
extern int32_t gBankerOrderKey[clBankerMax + 1];                // 1..20

// Off-screen pictures, created by FormCreate and kept for the whole run.
extern platform::Bitmap gBitmapFloor;
extern platform::Bitmap gBitmapScene;
extern platform::Bitmap gBitmapFront;
extern platform::Bitmap gBitmapSlideOld;
extern platform::Bitmap gBitmapSlideNew;
extern platform::Bitmap gBitmapSlide;
extern platform::Bitmap gBitmapOverlay;
extern platform::Bitmap gBitmapTitle;
extern platform::Picture gImageTitle;

// The floor layout as the floor build leaves it and the characters and the route search read it.
extern int32_t gCellWall[clMaxCols + 1][clMaxRows + 1];  // [1..12][1..8]: 0 none, 1 right, 2 bottom
extern bool gCellPass[clMaxCols + 1][clMaxRows + 1][5];  // [1..12][1..8][0..4]

// Whether the moves counter shows its digits in this half of its blink.
extern bool gMovesBlink;

// Accumulated diagnostics; always begins with "; " once anything was reported.
extern std::string gErrorText;
void AppendError(const std::string& aMessage);

// Puts every global of the game back to its initial value (tests start clean).
void ResetGameState();
