// The route search for clicked targets and the animated marker on the clicked cell.
#include "navigation/Marvolek_Arrow.h"

#include "assets/SoundLevels.h"
#include "game/Marvolek_Sound.h"
#include "images/Marvolek_Action.h"

// Cells waiting to be expanded in the current sweep of Pathfinder; a cell can be reopened when a
// cheaper cost reaches it.
bool gCellOpen[clMaxCols + 1][clMaxRows + 1];
// Route cost so far per cell, with 255 (kUnreached) for cells not reached yet; the start cell
// costs 1.
uint8_t gCellCost[clMaxCols + 1][clMaxRows + 1];
// Direction from a cell back to the cell it was reached from, or clDirectionNone for the start and
// unreached cells.
int32_t gCellParent[clMaxCols + 1][clMaxRows + 1];
// Route steps stored at the end of the array, from gPath[gPathIndex] up to gPath[clPathEnd - 1].
int32_t gPath[clPathEnd];
// First used index of gPath; clPathEnd means no steps, both when there is no route and when start
// and target are the same cell.
uint8_t gPathIndex = 0;

namespace {

constexpr uint8_t kUnreached = 255;
constexpr int kArrowLastPicture = 24;

// The neighbour of (aCol, aRow) in aDirection, false when it lies off the grid.
bool StepCell(int32_t aDirection, int& aCol, int& aRow) {
  // Column and row offsets indexed by direction value; entry 0 moves nowhere, and rows grow
  // downwards, so a row offset of -1 goes one row up.
  static constexpr int kDx[5] = {0, 0, 1, 0, -1};
  static constexpr int kDy[5] = {0, -1, 0, 1, 0};
  if (aDirection < clDirectionUp || aDirection > clDirectionLeft) return false;
  const int xCol = aCol + kDx[aDirection];
  const int xRow = aRow + kDy[aDirection];
  // The grid is 1-based, from 1 to gColCount and from 1 to gRowCount.
  if (xCol < 1 || xCol > gColCount || xRow < 1 || xRow > gRowCount) return false;
  aCol = xCol;
  aRow = xRow;
  return true;
}

}  // namespace

// Reads gCellPass for the cell and direction; any direction outside
// clDirectionNone..clDirectionLeft gives false.
bool MyClassArrow::CheckDirection(int aCol, int aRow, int32_t aDirection) {
  if (aDirection == clDirectionNone) {
    AppendError("В CheckDirection передан параметр clDirectionNone!");
  }
  if (aDirection < clDirectionNone || aDirection > clDirectionLeft) return false;
  return gCellPass[aCol][aRow][aDirection];
}

// Repeats column-major sweeps, relaxing the neighbours of each open cell, until the target itself
// has been expanded. For example, from a start at (2,2) with no parent, a step right to (3,2)
// costs 1 + 2 = 3 and stores parent Left. Going right again from (3,2) costs 3 + 1 = 4, because
// the stored parent equals the reverse of Right, while turning down costs 3 + 2 = 5.
void MyClassArrow::Pathfinder(uint8_t aStartCol, uint8_t aStartRow, uint8_t aTargetCol,
                              uint8_t aTargetRow) {
  for (int c = 1; c <= gColCount; ++c) {
    for (int r = 1; r <= gRowCount; ++r) {
      gCellOpen[c][r] = false;
      gCellCost[c][r] = kUnreached;
      gCellParent[c][r] = clDirectionNone;
    }
  }
  gCellOpen[aStartCol][aStartRow] = true;
  gCellCost[aStartCol][aStartRow] = 1;

  // Sweep the grid column by column, top to bottom, expanding every open cell, until the target
  // is expanded. Going on straight costs 1, a change of direction (or the first step) 2.
  bool xTargetDone = false;
  while (!xTargetDone) {
    bool xExpanded = false;
    for (int c = 1; c <= gColCount && !xTargetDone; ++c) {
      for (int r = 1; r <= gRowCount && !xTargetDone; ++r) {
        if (!gCellOpen[c][r]) continue;
        xExpanded = true;
        for (int32_t xDirection = clDirectionUp; xDirection <= clDirectionLeft; ++xDirection) {
          if (!CheckDirection(c, r, xDirection)) continue;
          const int32_t xReverse = OppositeDirection(xDirection);
          if (xReverse == clDirectionNone) {
            AppendError(
                "В Pathfinder в Case gCellOpen xReverse вызван параметр вне допустимых значений!");
            continue;
          }
          int xCol = c;
          int xRow = r;
          if (!StepCell(xDirection, xCol, xRow)) continue;
          const int xCost = gCellCost[c][r] + (gCellParent[c][r] == xReverse ? 1 : 2);
          // Only a strictly lower cost replaces the entry, so on a tie the first parent found is
          // kept.
          if (gCellCost[xCol][xRow] > xCost) {
            gCellOpen[xCol][xRow] = true;
            gCellParent[xCol][xRow] = xReverse;
            gCellCost[xCol][xRow] = static_cast<uint8_t>(xCost);
          }
        }
        // The cell is closed after its neighbours are relaxed; a later cheaper arrival reopens it.
        gCellOpen[c][r] = false;
        // The target test comes after expansion, and it ends both loops through their conditions.
        xTargetDone = c == aTargetCol && r == aTargetRow;
      }
    }
    if (!xExpanded) {
      // Nothing left to expand and the target not reached: there is no route.
      gPathIndex = clPathEnd;
      return;
    }
  }

  // Read the route back from the target, storing the steps from the end of gPath downwards.
  int xCol = aTargetCol;
  int xRow = aTargetRow;
  int xIndex = clPathEnd;
  // StepCell along the stored parent moves to the predecessor, and the forward step is its
  // opposite. The test xIndex > 1 caps the route at 98 steps; a 3-step route fills gPath[97..99]
  // and leaves gPathIndex at 97.
  while ((xCol != aStartCol || xRow != aStartRow) && xIndex > 1) {
    const int32_t xParent = gCellParent[xCol][xRow];
    const int32_t xStep = OppositeDirection(xParent);
    if (xStep == clDirectionNone) {
      AppendError(
          "В Pathfinder в Case gCellParent xReverse вызван параметр вне допустимых значений!");
    }
    if (!StepCell(xParent, xCol, xRow)) {
      AppendError("В Pathfinder в Case gCellParent вызван параметр вне допустимых значений!");
      gPathIndex = clPathEnd;
      return;
    }
    gPath[--xIndex] = xStep;
  }
  gPathIndex = static_cast<uint8_t>(xIndex);
}

void MyClassArrow::PlaceArrow(uint8_t aCol, uint8_t aRow) {
  // Cells are 100 pixels apart: column 1 puts the marker at x 25 and row 1 at y 33.
  ArrowNewX = static_cast<uint16_t>(aCol * 100 - 75);
  ArrowNewY = static_cast<uint16_t>(aRow * 100 - 67);
  // Restarts the animation at picture 1.
  ArrowTact = 1;
  ArrowNewPlace = true;
  ArrowVisible = true;
  // Sound positioned at the marker's horizontal centre.
  PlaySound(SoundId::kMarkerClick, ArrowNewX + clArrowSize / 2,
            sound_levels::InGameGain(SoundId::kMarkerClick));
}

void MyClassArrow::EraseArrow() {
  // Restores the last drawn box, ArrowX/ArrowY rather than the new place, from the floor bitmap,
  // so it must run before DrawArrow takes over the new position.
  const platform::Rect xBox{ArrowX, ArrowY, ArrowX + clArrowSize, ArrowY + clArrowSize};
  gBitmapScene.CopyRect(xBox, gBitmapFloor, xBox);
}

void MyClassArrow::AdvanceArrow() {
  // Advancing only on even ticks shows each of the 24 pictures for two ticks.
  if (!gEvenTick) return;
  ++ArrowTact;
  if (ArrowTact > kArrowLastPicture) ArrowVisible = false;
}

void MyClassArrow::DrawArrow() {
  // The new place is taken over only when drawing, after the old box has been erased.
  if (ArrowNewPlace) {
    ArrowX = ArrowNewX;
    ArrowY = ArrowNewY;
    ArrowNewPlace = false;
  }
  // Drawing depends on ArrowTact alone, not on ArrowVisible.
  if (ArrowTact >= 1 && ArrowTact <= kArrowLastPicture) {
    gBitmapScene.DrawPicture(ArrowX, ArrowY, gImageArrow[ArrowTact]);
  }
}
