// The random floor: wall codes, the passability table, and the painted floor and wall layers.
#include "floor/Marvolek_Floor.h"

#include "images/Marvolek_Action.h"

uint8_t gWallShiftX = 0;
uint8_t gWallShiftY = 30;

namespace {

// The wall code of a cell, 0 for a place outside the grid: the last row's "lower neighbour" and
// the last column's "right neighbour" have no wall.
int32_t WallAt(int x, int y) {
  if (x < 1 || x > gColCount || y < 1 || y > gRowCount) return 0;
  return gCellWall[x][y];
}

// Random(n) for a free width that may be negative when a decoration is too large: such a
// decoration is placed at offset 0, drawing exactly as many numbers as a full-width one.
uint32_t RandomOffset(int freeWidth) { return Random(freeWidth > 0 ? uint32_t(freeWidth) : 0); }

void LayWalls(int C, int R) {
  for (int x = 1; x <= C; ++x) {
    for (int y = 1; y <= R; ++y) gCellWall[x][y] = 0;
  }
  for (int x = 2; x <= C - 1; ++x) {
    for (int y = 2; y <= R - 1; ++y) gCellWall[x][y] = Random(2) == 0 ? 1 : 2;
  }
  for (int x = 2; x <= C - 1; ++x) gCellWall[x][1] = Random(2) == 0 ? 0 : 2;
  for (int y = 2; y <= R - 1; ++y) gCellWall[1][y] = Random(2) == 0 ? 0 : 1;
  for (int x = 1; x <= C; ++x) {
    for (int y = 1; y <= R; ++y) {
      for (int32_t d = clDirectionUp; d <= clDirectionLeft; ++d) {
        gCellPass[x][y][d] = CheckDirection(x, y, d);
      }
    }
  }
}

void PaintTilesAndBackWall(int C, int R, int W, int H) {
  for (int y = 1; y <= R; ++y) {
    for (int x = 1; x <= C; ++x) {
      const int px = (x - 1) * clCellSize, py = (y - 1) * clCellSize;
      gBitmapFloor.DrawPicture(px, py, gImageFloor);
      if (Random(3) == 0) gBitmapFloor.DrawPicture(px, py, gImageFloorElement[Random(12) + 1]);
    }
  }
  gBitmapFront.FillRect({0, 0, W, H}, platform::kPureGreen);
  for (int x = 1; x <= C; ++x) gBitmapFloor.DrawPicture((x - 1) * clCellSize, -47, gImageWallMain);
  gBitmapFloor.DrawPicture(W / 2 - 75, 0, gImageWallClock);

  const platform::Rect table{0, 0, 130, 30};
  gBitmapFloor.StretchPicture({10, 2, 113, 32}, gImageWallTable, table);
  gBitmapFloor.DrawPicture(20, 5, gImageFontFloor);
  gBitmapFloor.StretchPicture({150, 2, 262, 32}, gImageWallTable, table);
  gBitmapFloor.DrawPicture(160, 5, gImageFontKills);
  gBitmapFloor.StretchPicture({W - 122, 2, W - 10, 32}, gImageWallTable, table);
  gBitmapFloor.DrawPicture(W - 111, 5, gImageFontMoves);
}

// Walls and their end pieces go to the wall layer, their shadows to the floor.
void PaintWalls(int C, int R) {
  platform::Bitmap& front = gBitmapFront;
  platform::Bitmap& floor = gBitmapFloor;
  for (int y = 1; y <= R; ++y) {
    for (int x = 1; x <= C; ++x) {
      const int px = (x - 1) * clCellSize + gWallShiftX;
      const int py = (y - 1) * clCellSize + gWallShiftY;
      const int32_t right = WallAt(x + 1, y);
      const int32_t lower = WallAt(x, y + 1);
      switch (gCellWall[x][y]) {
        case 1:
          front.DrawPicture(px, py, gImageWallRight);
          floor.DrawPicture(px + 100, py, gImageShadowWallRight);
          if (right != 2) floor.DrawPicture(px + 100, py + 100, gImageShadowWallRight2);
          if (lower != 1) {
            front.DrawPicture(px, py, gImageWallRightAngleBottom);
            floor.DrawPicture(px + 91, py + 100, gImageShadowWallRightAngle);
          }
          break;
        case 2:
          front.DrawPicture(px, py, gImageWallBottom);
          floor.DrawPicture(px, py + 100, gImageShadowWallBottom);
          if (lower != 1) floor.DrawPicture(px + 100, py + 100, gImageShadowWallBottom2);
          if (right != 2) {
            front.DrawPicture(px, py, gImageWallBottomAngleRight);
            floor.DrawPicture(px + 100, py + 91, gImageShadowWallBottomAngle);
          }
          if (y < R && lower == 1) front.DrawPicture(px, py, gImageWallRightAngleUp);
          break;
        default:
          // Corner shadows of a cell without a wall sit one pixel further out than a wall's own.
          if (x < C && right == 2) {
            front.DrawPicture(px, py, gImageWallBottomAngleLeft);
            if (lower != 1) floor.DrawPicture(px + 90, py + 100, gImageShadowWallRightAngle);
          }
          if (y < R && lower == 1) {
            front.DrawPicture(px, py, gImageWallRightAngleUp);
            if (right != 2) floor.DrawPicture(px + 100, py + 90, gImageShadowWallBottomAngle);
          }
          break;
      }
    }
  }
}

void PaintWallDecorations(int C, int R) {
  uint32_t k = Random(2) + 3;
  for (int y = 1; y <= R; ++y) {
    for (int x = 1; x <= C; ++x) {
      if (gCellWall[x][y] != 2 || Random(k) > 1) continue;
      const platform::Picture& e = gImageOnElement[Random(20) + 1];
      if (e.Height() >= 54 || e.Width() >= 100) {
        AppendError("В SetFloorMatrix элемент gImageOnElement превышает размеры стены!");
      }
      const int o = int(RandomOffset(100 - e.Width()));
      gBitmapFront.DrawPicture((x - 1) * clCellSize + gWallShiftX + o,
                               (y - 1) * clCellSize + gWallShiftY + 46, e);
    }
  }

  k = Random(2) + 3;
  for (int y = 1; y <= R; ++y) {
    for (int x = 1; x <= C; ++x) {
      if (gCellWall[x][y] != 2 || Random(k) > 1) continue;
      const platform::Picture& e = gImageNearElement[Random(18) + 1];
      const int w = e.Width();
      if (w > 100) {
        AppendError("В SetFloorMatrix ширина элемента gImageNearElement превышает размеры ячейки!");
      }
      if (e.Height() != 100) {
        AppendError("В SetFloorMatrix высота элемента gImageNearElement должна быть 100 точек!");
      }
      const int px = (x - 1) * clCellSize + gWallShiftX + int(RandomOffset(100 - w));
      const int py = (y - 1) * clCellSize + gWallShiftY;
      // The upper part stands in front of characters, the foot lies on the floor.
      gBitmapFront.StretchPicture({px, py + 18, px + w, py + 100}, e, {0, 0, w, 82});
      gBitmapFloor.StretchPicture({px, py + 100, px + w, py + 118}, e, {0, 82, w, 100});
    }
  }
}

}  // namespace

bool CheckDirection(int aCol, int aRow, int32_t aDirection) {
  switch (aDirection) {
    case clDirectionUp:
      return aRow > 1 && WallAt(aCol, aRow - 1) != 2;
    case clDirectionRight:
      return aCol < gColCount && WallAt(aCol, aRow) != 1;
    case clDirectionDown:
      return aRow < gRowCount && WallAt(aCol, aRow) != 2;
    case clDirectionLeft:
      return aCol > 1 && WallAt(aCol - 1, aRow) != 1;
    default:
      AppendError("В CheckDirection передан параметр, который не описан в условиях функции!");
      return false;
  }
}

void SetFloorMatrix() {
  LayWalls(gColCount, gRowCount);
  PaintFloorAndWalls();
  PaintWallDecorations(gColCount, gRowCount);
  ComposeFloor();
}

void PaintFloorAndWalls() {
  PaintTilesAndBackWall(gColCount, gRowCount, gScreenWidth, gScreenHeight);
  PaintWalls(gColCount, gRowCount);
}

void ComposeFloor() {
  // The wall layer over the floor, pure green letting the floor through.
  gBitmapFront.SetTransparentColor(platform::kPureGreen);
  gBitmapFront.SetTransparent(true);
  gBitmapFloor.Draw(0, 0, gBitmapFront);
  gBitmapScene.Draw(0, 0, gBitmapFloor);
  gBitmapFront.SetTransparent(false);
}
