// The route search for clicked targets and the animated target marker.
#pragma once

#include <cstdint>

#include "game/Marvolek_State.h"

// Size of gPath, and the value of gPathIndex that means no route steps.
inline constexpr int clPathEnd = 100;
inline constexpr int clArrowSize = 40;

extern bool gCellOpen[clMaxCols + 1][clMaxRows + 1];
extern uint8_t gCellCost[clMaxCols + 1][clMaxRows + 1];
extern int32_t gCellParent[clMaxCols + 1][clMaxRows + 1];
extern int32_t gPath[clPathEnd];  // 1..99
extern uint8_t gPathIndex;

class MyClassArrow {
 public:
  // Picture number in gImageArrow, 1..24; 0 or anything above 24 draws nothing.
  uint8_t ArrowTact = 0;
  int32_t ArrowX = 0;
  int32_t ArrowY = 0;
  // Pending position set by PlaceArrow and copied into ArrowX/ArrowY on the next DrawArrow.
  uint16_t ArrowNewX = 0;
  uint16_t ArrowNewY = 0;
  bool ArrowNewPlace = false;
  bool ArrowVisible = false;

  void Pathfinder(uint8_t aStartCol, uint8_t aStartRow, uint8_t aTargetCol, uint8_t aTargetRow);
  bool CheckDirection(int aCol, int aRow, int32_t aDirection);

  void PlaceArrow(uint8_t aCol, uint8_t aRow);
  void EraseArrow();
  void AdvanceArrow();
  void DrawArrow();
};
