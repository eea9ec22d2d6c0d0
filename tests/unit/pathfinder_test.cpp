// The route search: worked cases, and every route on random floors walkable at its stated cost.
#include <gtest/gtest.h>

#include <queue>
#include <vector>

#include "CharacterWorld.h"

namespace {

using Steps = std::vector<int32_t>;

class PathfinderTest : public CharacterWorld {
 protected:
  Steps Search(int aStartCol, int aStartRow, int aTargetCol, int aTargetRow) {
    arrow_.Pathfinder(static_cast<uint8_t>(aStartCol), static_cast<uint8_t>(aStartRow),
                      static_cast<uint8_t>(aTargetCol), static_cast<uint8_t>(aTargetRow));
    return Steps(gPath + gPathIndex, gPath + clPathEnd);
  }

  // Walls as a laid floor has them: inner cells one of right or bottom, the top row only bottom
  // walls, the left column only right walls, the last row and column none.
  static void LayFloor() {
    for (int c = 1; c <= gColCount; ++c) {
      for (int r = 1; r <= gRowCount; ++r) {
        int xCode = 0;
        if (c == gColCount || r == gRowCount || (c == 1 && r == 1)) {
          xCode = 0;
        } else if (r == 1) {
          xCode = Random(2) == 0 ? 0 : 2;
        } else if (c == 1) {
          xCode = Random(2) == 0 ? 0 : 1;
        } else {
          xCode = Random(2) == 0 ? 1 : 2;
        }
        gCellWall[c][r] = xCode;
      }
    }
    PassFromWalls();
  }
  static void PassFromWalls() {
    OpenFloor();
    for (int c = 1; c <= gColCount; ++c) {
      for (int r = 1; r <= gRowCount; ++r) {
        if (gCellWall[c][r] == 1) WallRight(c, r);
        if (gCellWall[c][r] == 2) WallBottom(c, r);
      }
    }
  }
  static bool Reachable(int aStartCol, int aStartRow, int aTargetCol, int aTargetRow) {
    bool xSeen[clMaxCols + 1][clMaxRows + 1] = {};
    std::queue<std::pair<int, int>> xQueue;
    xQueue.push({aStartCol, aStartRow});
    xSeen[aStartCol][aStartRow] = true;
    while (!xQueue.empty()) {
      auto [c, r] = xQueue.front();
      xQueue.pop();
      if (c == aTargetCol && r == aTargetRow) return true;
      for (int32_t d = 1; d <= 4; ++d) {
        if (!gCellPass[c][r][d]) continue;
        const int xc = c + (d == 2) - (d == 4);
        const int xr = r + (d == 3) - (d == 1);
        if (!xSeen[xc][xr]) {
          xSeen[xc][xr] = true;
          xQueue.push({xc, xr});
        }
      }
    }
    return false;
  }
  // Walks the steps through the pass table; returns the number of changes of direction, or -1
  // when a step crosses a wall or the walk does not end on the target.
  static int WalkTurns(const Steps& aSteps, int aCol, int aRow, int aTargetCol, int aTargetRow) {
    int xTurns = 0;
    for (size_t i = 0; i < aSteps.size(); ++i) {
      const int32_t d = aSteps[i];
      if (d < 1 || d > 4 || !gCellPass[aCol][aRow][d]) return -1;
      if (i > 0 && d != aSteps[i - 1]) ++xTurns;
      aCol += (d == 2) - (d == 4);
      aRow += (d == 3) - (d == 1);
    }
    return aCol == aTargetCol && aRow == aTargetRow ? xTurns : -1;
  }
};

TEST_F(PathfinderTest, WorkedCases) {
  // Same cell: nothing to walk.
  EXPECT_EQ(Search(5, 5, 5, 5), Steps{});
  EXPECT_EQ(gPathIndex, clPathEnd);

  // Straight run: four steps right, and the target's cost is 4 steps + 0 turns + 2.
  EXPECT_EQ(Search(2, 3, 6, 3), (Steps{2, 2, 2, 2}));
  EXPECT_EQ(gCellCost[6][3], 6);
  EXPECT_EQ(gPathIndex, 96);
  EXPECT_EQ(gPath[99], clDirectionRight);

  // Two equal routes: the scan reaches the target first through the cell below.
  EXPECT_EQ(Search(4, 4, 5, 5), (Steps{clDirectionDown, clDirectionRight}));
  EXPECT_EQ(gCellCost[5][5], 5);

  // Upwards and to the left the route grows one cell per pass, and still prefers straight runs.
  EXPECT_EQ(Search(12, 8, 9, 8), (Steps{4, 4, 4}));
  EXPECT_EQ(Search(3, 8, 3, 1), (Steps{1, 1, 1, 1, 1, 1, 1}));

  // Around a wall: from (2, 2) down is closed, so the route goes right, down, left.
  WallBottom(2, 2);
  EXPECT_EQ(Search(2, 2, 2, 3), (Steps{2, 3, 4}));
  EXPECT_EQ(gCellCost[2][3], 3 + 2 + 2);
}

TEST_F(PathfinderTest, ASearchKeepsNothingOfTheLastOne) {
  WallRight(3, 1);
  WallRight(3, 2);
  const Steps xFirst = Search(1, 1, 8, 6);
  // A search over the whole grid in between, over the same grids.
  Search(12, 8, 1, 1);
  EXPECT_EQ(Search(1, 1, 8, 6), xFirst);
  // A short search ends in its first pass: the far columns stay unreached and without parent.
  EXPECT_EQ(Search(1, 1, 2, 1), Steps{clDirectionRight});
  EXPECT_EQ(gCellCost[1][1], 1);
  EXPECT_EQ(gCellParent[1][1], clDirectionNone);
  for (int c = 4; c <= gColCount; ++c) {
    for (int r = 1; r <= gRowCount; ++r) {
      EXPECT_EQ(gCellCost[c][r], 255) << c << "," << r;
      EXPECT_EQ(gCellParent[c][r], clDirectionNone) << c << "," << r;
    }
  }
}

TEST_F(PathfinderTest, RoutesOnRandomFloorsAreWalkableAndCostStepsTurnsAndTwo) {
  const struct { int cols, rows; } kGrids[] = {{10, 7}, {11, 8}, {12, 8}};
  for (const auto& xGrid : kGrids) {
    gColCount = static_cast<uint8_t>(xGrid.cols);
    gRowCount = static_cast<uint8_t>(xGrid.rows);
    for (int xFloor = 0; xFloor < 30; ++xFloor) {
      LayFloor();
      for (int i = 0; i < 40; ++i) {
        const int sc = 1 + Random(gColCount), sr = 1 + Random(gRowCount);
        const int tc = 1 + Random(gColCount), tr = 1 + Random(gRowCount);
        const Steps xSteps = Search(sc, sr, tc, tr);
        const int xTurns = WalkTurns(xSteps, sc, sr, tc, tr);
        ASSERT_GE(xTurns, 0) << sc << "," << sr << " -> " << tc << "," << tr;
        if (!xSteps.empty()) {
          EXPECT_EQ(gCellCost[tc][tr], xSteps.size() + xTurns + 2);
        }
      }
    }
  }
  EXPECT_EQ(gErrorText, "");
}

TEST_F(PathfinderTest, AnUnreachableTargetGivesNoStep) {
  // Random walls anywhere, so that some cells are shut off; a search for one stops without a step.
  int xUnreachable = 0;
  for (int xFloor = 0; xFloor < 40; ++xFloor) {
    OpenFloor();
    for (int c = 1; c <= gColCount; ++c) {
      for (int r = 1; r <= gRowCount; ++r) {
        if (Random(3) == 0) WallRight(c, r);
        if (Random(3) == 0) WallBottom(c, r);
      }
    }
    for (int i = 0; i < 20; ++i) {
      const int sc = 1 + Random(gColCount), sr = 1 + Random(gRowCount);
      const int tc = 1 + Random(gColCount), tr = 1 + Random(gRowCount);
      const Steps xSteps = Search(sc, sr, tc, tr);
      if (Reachable(sc, sr, tc, tr)) {
        EXPECT_GE(WalkTurns(xSteps, sc, sr, tc, tr), 0);
      } else {
        ++xUnreachable;
        EXPECT_EQ(gPathIndex, clPathEnd);
      }
    }
  }
  EXPECT_GT(xUnreachable, 0);
  EXPECT_EQ(gErrorText, "");
}

TEST_F(PathfinderTest, CheckDirectionReadsThePassTableAndReportsNone) {
  WallRight(4, 4);
  EXPECT_FALSE(arrow_.CheckDirection(4, 4, clDirectionRight));
  EXPECT_TRUE(arrow_.CheckDirection(4, 4, clDirectionDown));
  EXPECT_EQ(gErrorText, "");
  EXPECT_FALSE(arrow_.CheckDirection(4, 4, clDirectionNone));
  EXPECT_EQ(gErrorText, "; В CheckDirection передан параметр clDirectionNone!");
}

}  // namespace
