// Placeholder bodies until the floor layout is written.
#include "floor/Marvolek_Floor.h"

int32_t gCellWall[clMaxCols + 1][clMaxRows + 1];
bool gCellPass[clMaxCols + 1][clMaxRows + 1][5];
uint8_t gWallShiftX = 0;
uint8_t gWallShiftY = 30;
bool CheckDirection(int, int, int32_t) { return false; }
void SetFloorMatrix() {}
