// The random floor layout: wall codes, the passability table and the painted floor layers.
#pragma once

#include <cstdint>

#include "game/Marvolek_State.h"

extern uint8_t gWallShiftX;  // 0
extern uint8_t gWallShiftY;  // 30

// May a character leave cell (aCol, aRow) in aDirection, read from the wall codes.
bool CheckDirection(int aCol, int aRow, int32_t aDirection);
void SetFloorMatrix();
// The parts of SetFloorMatrix after the walls are laid, for tools that lay their own: the tiles,
// the back wall, the plaques and the walls with their shadows for the codes in gCellWall; then
// the wall layer over the floor, and the floor into the scene.
void PaintFloorAndWalls();
void ComposeFloor();
