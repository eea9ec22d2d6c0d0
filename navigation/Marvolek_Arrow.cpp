// Placeholder bodies until the route search and marker are written.
#include "navigation/Marvolek_Arrow.h"

bool gCellOpen[clMaxCols + 1][clMaxRows + 1];
uint8_t gCellCost[clMaxCols + 1][clMaxRows + 1];
int32_t gCellParent[clMaxCols + 1][clMaxRows + 1];
int32_t gPath[clPathEnd];
uint8_t gPathIndex = 0;
void MyClassArrow::Pathfinder(uint8_t, uint8_t, uint8_t, uint8_t) {}
bool MyClassArrow::CheckDirection(int, int, int32_t) { return false; }
void MyClassArrow::PlaceArrow(uint8_t, uint8_t) {}
void MyClassArrow::EraseArrow() {}
void MyClassArrow::AdvanceArrow() {}
void MyClassArrow::DrawArrow() {}
