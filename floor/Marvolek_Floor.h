// The random floor layout: wall codes, the passability table and the painted floor layers.
#pragma once

#include <cstdint>

#include "shell/Marvolek_Unit.h"

extern int32_t gCellWall[clMaxCols + 1][clMaxRows + 1];  // [1..12][1..8]: 0 none, 1 right, 2 bottom
extern bool gCellPass[clMaxCols + 1][clMaxRows + 1][5];  // [1..12][1..8][0..4]
extern uint8_t gWallShiftX;                              // 0
extern uint8_t gWallShiftY;                              // 30

// May a character leave cell (aCol, aRow) in aDirection, read from the wall codes.
bool CheckDirection(int aCol, int aRow, int32_t aDirection);
void SetFloorMatrix();
