// The floor layout: wall codes, passability, and where walls, end pieces, shadows, decorations
// and plaques land on the two layers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <queue>

#include "TestPictures.h"
#include "characters/Marvolek_Hero.h"
#include "floor/Marvolek_Floor.h"
#include "images/Marvolek_Action.h"
#include "shell/Marvolek_Unit.h"

namespace {

constexpr uint32_t kGreen = 0x00FF00;

struct GridSize {
  int cols, rows;
};
const GridSize kSizes[] = {{10, 7}, {10, 8}, {11, 7}, {11, 8}, {12, 7}, {12, 8}};

void ClearFloorPictures() {
  for (platform::Picture* p :
       {&gImageFloor, &gImageWallRight, &gImageWallRightAngleUp, &gImageWallRightAngleBottom,
        &gImageWallBottom, &gImageWallBottomAngleLeft, &gImageWallBottomAngleRight, &gImageWallMain,
        &gImageWallClock, &gImageWallTable, &gImageFontFloor, &gImageFontMoves, &gImageFontKills,
        &gImageShadowWallRight, &gImageShadowWallRight2, &gImageShadowWallRightAngle,
        &gImageShadowWallBottom, &gImageShadowWallBottom2, &gImageShadowWallBottomAngle}) {
    p->Clear();
  }
  for (auto& p : gImageFloorElement) p.Clear();
  for (auto& p : gImageOnElement) p.Clear();
  for (auto& p : gImageNearElement) p.Clear();
}

class FloorTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  static void Reset() {
    ResetGameState();
    ClearFloorPictures();
    // Valid near-wall objects that show nothing, so that only the pictures a test sets appear.
    const platform::Picture none = testpic::Transparent(50, 100);
    for (int n = 1; n <= 18; ++n) gImageNearElement[n] = none;
  }
  void TearDown() override {
    ClearFloorPictures();
    ResetGameState();
  }

  static void Build(GridSize g, uint64_t seed) {
    gColCount = uint8_t(g.cols);
    gRowCount = uint8_t(g.rows);
    gScreenWidth = uint16_t(g.cols * 100);
    gScreenHeight = uint16_t(g.rows * 100);
    for (platform::Bitmap* b : {&gBitmapFloor, &gBitmapFront, &gBitmapScene}) {
      if (b->Width() != g.cols * 100 || b->Height() != g.rows * 100) {
        b->Create(gScreenWidth, gScreenHeight);
      }
    }
    // The tests leave the floor tiles out, so nothing else would clear the last floor away.
    gBitmapFloor.FillRect({0, 0, gScreenWidth, gScreenHeight}, {0, 0, 0});
    platform::SeedRandom(seed);
    SetFloorMatrix();
  }
  static int Wall(int x, int y) {
    return x >= 1 && x <= gColCount && y >= 1 && y <= gRowCount ? gCellWall[x][y] : 0;
  }
};

// Every cell reaches every other: from each cell but (C, R) the way right or down is open (an
// inner cell has exactly one wall, the top row never blocks right, the left column never blocks
// down, the last row and column have no walls), and passability is symmetric.
TEST_F(FloorTest, LayoutInvariantsHoldOnEveryGrid) {
  int inner = 0, innerRight = 0;
  for (GridSize g : kSizes) {
    for (uint64_t seed = 1; seed <= 100; ++seed) {
      Build(g, seed);
      const int C = g.cols, R = g.rows;
      SCOPED_TRACE(testing::Message() << C << "x" << R << " seed " << seed);
      for (int x = 1; x <= C; ++x) {
        for (int y = 1; y <= R; ++y) {
          const int code = gCellWall[x][y];
          if (x == C || y == R || (x == 1 && y == 1)) {
            ASSERT_EQ(code, 0) << x << "," << y;
          } else if (y == 1) {
            ASSERT_TRUE(code == 0 || code == 2) << x << "," << y;
          } else if (x == 1) {
            ASSERT_TRUE(code == 0 || code == 1) << x << "," << y;
          } else {
            ASSERT_TRUE(code == 1 || code == 2) << x << "," << y;
            ++inner;
            innerRight += code == 1;
          }
          for (int32_t d = clDirectionUp; d <= clDirectionLeft; ++d) {
            ASSERT_EQ(gCellPass[x][y][d], CheckDirection(x, y, d));
          }
          if (x < C) {
            ASSERT_EQ(gCellPass[x][y][clDirectionRight], gCellPass[x + 1][y][clDirectionLeft]);
          }
          if (y < R) {
            ASSERT_EQ(gCellPass[x][y][clDirectionDown], gCellPass[x][y + 1][clDirectionUp]);
          }
        }
      }
      // Breadth-first search from every cell along the passability table.
      for (int sx = 1; sx <= C; ++sx) {
        for (int sy = 1; sy <= R; ++sy) {
          bool seen[clMaxCols + 2][clMaxRows + 2] = {};
          std::queue<std::pair<int, int>> open;
          open.push({sx, sy});
          seen[sx][sy] = true;
          int reached = 0;
          while (!open.empty()) {
            auto [x, y] = open.front();
            open.pop();
            ++reached;
            const int dx[5] = {0, 0, 1, 0, -1}, dy[5] = {0, -1, 0, 1, 0};
            for (int32_t d = clDirectionUp; d <= clDirectionLeft; ++d) {
              const int nx = x + dx[d], ny = y + dy[d];
              if (gCellPass[x][y][d] && !seen[nx][ny]) {
                seen[nx][ny] = true;
                open.push({nx, ny});
              }
            }
          }
          ASSERT_EQ(reached, C * R) << "from " << sx << "," << sy;
        }
      }
    }
  }
  // Each inner wall is a fair draw between right and bottom.
  EXPECT_NEAR(double(innerRight) / inner, 0.5, 0.02);
}

TEST_F(FloorTest, CheckDirectionReadsTheWallsAndTheBorder) {
  gColCount = 10;
  gRowCount = 7;
  gCellWall[3][3] = 1;   // wall between (3,3) and (4,3)
  gCellWall[5][4] = 2;   // wall between (5,4) and (5,5)
  gCellWall[10][2] = 1;  // never laid in the last column; the border closes it anyway
  struct Case {
    int col, row;
    int32_t dir;
    bool open;
  } const cases[] = {
      {3, 3, clDirectionRight, false},  {4, 3, clDirectionLeft, false},
      {3, 3, clDirectionDown, true},    {3, 3, clDirectionUp, true},
      {5, 4, clDirectionDown, false},   {5, 5, clDirectionUp, false},
      {5, 4, clDirectionRight, true},   {1, 4, clDirectionLeft, false},
      {4, 1, clDirectionUp, false},     {10, 2, clDirectionRight, false},
      {10, 3, clDirectionRight, false}, {6, 7, clDirectionDown, false},
      {9, 2, clDirectionRight, true},   {10, 2, clDirectionLeft, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckDirection(c.col, c.row, c.dir), c.open) << c.col << "," << c.row << " " << c.dir;
  }
  EXPECT_TRUE(gErrorText.empty());
  EXPECT_FALSE(CheckDirection(3, 3, clDirectionNone));
  EXPECT_FALSE(CheckDirection(3, 3, 5));
  const std::string msg =
      "; В CheckDirection передан параметр, который не описан в условиях функции!";
  EXPECT_EQ(gErrorText, msg + msg);
}

// One kind of wall piece or shadow at a time, each an opaque block over exactly the part of the
// picture that the art shows; a probe point of each cell must show it exactly when the layout's
// rule places it there.
struct Cell {
  int x, y, C, R, code, right, lower;
};
struct PieceCase {
  const char* name;
  platform::Picture* picture;
  int x0, x1, y0, y1;  // opaque part of the 100 x 100 picture
  bool front;          // drawn on the wall layer (else on the floor)
  int probeX, probeY;  // relative to the cell's wall origin
  std::function<bool(const Cell&)> placed;
};

TEST_F(FloorTest, WallsEndPiecesAndShadowsLandWhereTheLayoutPutsThem) {
  const PieceCase cases[] = {
      {"wall_right", &gImageWallRight, 94, 99, 0, 99, true, 97, 50,
       [](const Cell& c) { return c.code == 1; }},
      {"wall_bottom", &gImageWallBottom, 0, 99, 40, 99, true, 50, 70,
       [](const Cell& c) { return c.code == 2; }},
      {"wall_right_angle_bottom", &gImageWallRightAngleBottom, 94, 99, 40, 99, true, 97, 70,
       [](const Cell& c) { return c.code == 1 && c.lower != 1; }},
      {"wall_bottom_angle_right", &gImageWallBottomAngleRight, 99, 99, 40, 99, true, 99, 70,
       [](const Cell& c) { return c.code == 2 && c.right != 2; }},
      {"wall_bottom_angle_left", &gImageWallBottomAngleLeft, 94, 99, 40, 99, true, 97, 70,
       [](const Cell& c) { return c.code == 0 && c.x < c.C && c.right == 2; }},
      // One end piece serves a bottom wall above a right wall and an empty cell above one.
      {"wall_right_angle_up", &gImageWallRightAngleUp, 94, 99, 40, 99, true, 97, 70,
       [](const Cell& c) { return c.code != 1 && c.y < c.R && c.lower == 1; }},
      {"shadow_wall_right", &gImageShadowWallRight, 0, 29, 0, 99, false, 115, 50,
       [](const Cell& c) { return c.code == 1; }},
      {"shadow_wall_bottom", &gImageShadowWallBottom, 0, 99, 0, 29, false, 50, 115,
       [](const Cell& c) { return c.code == 2; }},
      {"shadow_wall_right_2", &gImageShadowWallRight2, 0, 29, 0, 29, false, 115, 115,
       [](const Cell& c) { return c.code == 1 && c.right != 2; }},
      {"shadow_wall_bottom_2", &gImageShadowWallBottom2, 0, 29, 0, 29, false, 115, 115,
       [](const Cell& c) { return c.code == 2 && c.lower != 1; }},
      // The corner shadows sit at 91 for a wall cell, at 90 for a cell without a wall: the
      // probes look at the one column (row) that only one of the two covers.
      {"shadow_wall_right_angle (wall)", &gImageShadowWallRightAngle, 0, 39, 0, 29, false, 130, 115,
       [](const Cell& c) { return c.code == 1 && c.lower != 1; }},
      {"shadow_wall_right_angle (no wall)", &gImageShadowWallRightAngle, 0, 39, 0, 29, false, 90,
       115, [](const Cell& c) { return c.code == 0 && c.x < c.C && c.right == 2 && c.lower != 1; }},
      {"shadow_wall_bottom_angle (wall)", &gImageShadowWallBottomAngle, 0, 28, 0, 38, false, 115,
       129, [](const Cell& c) { return c.code == 2 && c.right != 2; }},
      {"shadow_wall_bottom_angle (no wall)", &gImageShadowWallBottomAngle, 0, 28, 0, 38, false, 115,
       90, [](const Cell& c) { return c.code == 0 && c.y < c.R && c.lower == 1 && c.right != 2; }},
  };
  constexpr uint32_t kPiece = 0x3366CC;
  for (const PieceCase& pc : cases) {
    SCOPED_TRACE(pc.name);
    Reset();
    *pc.picture = testpic::Region(100, 100, pc.x0, pc.x1, pc.y0, pc.y1, kPiece);
    int shown = 0;
    for (GridSize g : kSizes) {
      for (uint64_t seed = 1; seed <= 4; ++seed) {
        Build(g, seed);
        for (int y = 1; y <= g.rows; ++y) {
          for (int x = 1; x <= g.cols; ++x) {
            const Cell c{x, y, g.cols, g.rows, Wall(x, y), Wall(x + 1, y), Wall(x, y + 1)};
            const int px = (x - 1) * 100 + gWallShiftX + pc.probeX;
            const int py = (y - 1) * 100 + gWallShiftY + pc.probeY;
            const uint32_t pixel = (pc.front ? gBitmapFront : gBitmapFloor).Pixel(px, py);
            const bool placed = pc.placed(c);
            ASSERT_EQ(pixel == kPiece, placed)
                << g.cols << "x" << g.rows << " seed " << seed << " cell " << x << "," << y
                << " code " << c.code << " right " << c.right << " lower " << c.lower;
            shown += placed;
            // Every wall piece reaches the floor picture through the composition.
            if (pc.front && placed) {
              ASSERT_EQ(gBitmapFloor.Pixel(px, py), kPiece);
            }
          }
        }
      }
    }
    EXPECT_GT(shown, 0);
  }
}

TEST_F(FloorTest, CompositionLeavesTheWallLayerOpaqueAndTheSceneAsTheFloor) {
  gImageFloor = testpic::Solid(100, 100, 0x808080);
  gImageWallRight = testpic::Region(100, 100, 94, 99, 0, 99, 0x102030);
  Build({12, 8}, 7);
  for (int y = 0; y < 800; y += 13) {
    for (int x = 0; x < 1200; x += 11) {
      ASSERT_EQ(gBitmapScene.Pixel(x, y), gBitmapFloor.Pixel(x, y)) << x << "," << y;
      const uint32_t front = gBitmapFront.Pixel(x, y);
      ASSERT_EQ(gBitmapFloor.Pixel(x, y), front == kGreen ? 0x808080u : front) << x << "," << y;
    }
  }
  // The wall layer's key colour is switched off again: drawn as a whole it shows its green.
  platform::Bitmap copy;
  copy.Create(1200, 800);
  copy.Draw(0, 0, gBitmapFront);
  EXPECT_EQ(copy.Pixel(5, 5), kGreen);
}

TEST_F(FloorTest, DecorationsStayOnTheirBottomWalls) {
  constexpr uint32_t kOn = 0xAA2211, kNearTop = 0x11AA22, kNearFoot = 0x2211AA;
  // Two chances in three or four for each bottom wall: about 58 of every 100.
  constexpr double kShare = (2.0 / 3 + 2.0 / 4) / 2;

  // On-wall decorations: 50 x 20, from row 46 below the wall origin, within the cell's width.
  for (int n = 1; n <= 20; ++n) gImageOnElement[n] = testpic::Solid(50, 20, kOn);
  int walls = 0, decorated = 0;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Build({12, 8}, seed);
    for (int y = 1; y <= 8; ++y) {
      for (int x = 1; x <= 12; ++x) {
        const int px = (x - 1) * 100 + gWallShiftX, py = (y - 1) * 100 + gWallShiftY;
        int first = -1, count = 0;
        for (int dx = 0; dx < 100; ++dx) {
          if (gBitmapFront.Pixel(px + dx, py + 46) != kOn) continue;
          if (first < 0) first = dx;
          ++count;
        }
        if (gCellWall[x][y] != 2) {
          ASSERT_EQ(count, 0) << x << "," << y;
          continue;
        }
        ++walls;
        if (count == 0) continue;
        ++decorated;
        ASSERT_EQ(count, 50) << x << "," << y;
        ASSERT_EQ(gBitmapFront.Pixel(px + first, py + 65), kOn);
        ASSERT_NE(gBitmapFront.Pixel(px + first, py + 45), kOn);
        ASSERT_NE(gBitmapFront.Pixel(px + first, py + 66), kOn);
      }
    }
  }
  EXPECT_NEAR(double(decorated) / walls, kShare, 0.08);

  // Near-wall objects: the upper 82 rows on the wall layer, the foot on the floor. One exactly
  // as wide as a cell is always placed at offset 0.
  for (auto& p : gImageOnElement) p.Clear();
  const platform::Picture near = testpic::Make(
      100, 100, [](int, int y) { return 0xFF000000u | (y < 82 ? kNearTop : kNearFoot); });
  for (int n = 1; n <= 18; ++n) gImageNearElement[n] = near;
  walls = decorated = 0;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Build({12, 8}, seed);
    for (int y = 1; y <= 8; ++y) {
      for (int x = 1; x <= 12; ++x) {
        const int px = (x - 1) * 100 + gWallShiftX, py = (y - 1) * 100 + gWallShiftY;
        const bool shown = gBitmapFront.Pixel(px, py + 18) == kNearTop;
        if (gCellWall[x][y] != 2) {
          ASSERT_FALSE(shown) << x << "," << y;
          continue;
        }
        ++walls;
        if (!shown) continue;
        ++decorated;
        ASSERT_EQ(gBitmapFront.Pixel(px + 99, py + 99), kNearTop);
        ASSERT_NE(gBitmapFront.Pixel(px + 50, py + 17), kNearTop);
        ASSERT_EQ(gBitmapFloor.Pixel(px + 50, py + 100), kNearFoot);
        ASSERT_EQ(gBitmapFloor.Pixel(px, py + 117), kNearFoot);
        ASSERT_NE(gBitmapFloor.Pixel(px + 50, py + 118), kNearFoot);
      }
    }
  }
  EXPECT_NEAR(double(decorated) / walls, kShare, 0.08);
  EXPECT_TRUE(gErrorText.empty()) << gErrorText;
}

TEST_F(FloorTest, OversizedDecorationsAreReportedAndStillDrawn) {
  struct Case {
    int onW, onH, nearW, nearH;
    std::vector<std::string> messages;
  } const cases[] = {
      {99, 53, 100, 100, {}},
      {57, 54, 100, 100, {"В SetFloorMatrix элемент gImageOnElement превышает размеры стены!"}},
      {100, 20, 100, 100, {"В SetFloorMatrix элемент gImageOnElement превышает размеры стены!"}},
      {57,
       24,
       101,
       100,
       {"В SetFloorMatrix ширина элемента gImageNearElement превышает размеры ячейки!"}},
      {57,
       24,
       50,
       99,
       {"В SetFloorMatrix высота элемента gImageNearElement должна быть 100 точек!"}},
  };
  const std::string all[] = {
      "В SetFloorMatrix элемент gImageOnElement превышает размеры стены!",
      "В SetFloorMatrix ширина элемента gImageNearElement превышает размеры ячейки!",
      "В SetFloorMatrix высота элемента gImageNearElement должна быть 100 точек!"};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.onW << "x" << c.onH << " " << c.nearW << "x" << c.nearH);
    gErrorText.clear();
    for (int n = 1; n <= 20; ++n) gImageOnElement[n] = testpic::Solid(c.onW, c.onH, 0x445566);
    for (int n = 1; n <= 18; ++n) gImageNearElement[n] = testpic::Solid(c.nearW, c.nearH, 0x665544);
    Build({12, 8}, 3);
    for (const std::string& m : all) {
      const bool expected = std::find(c.messages.begin(), c.messages.end(), m) != c.messages.end();
      EXPECT_EQ(gErrorText.find("; " + m) != std::string::npos, expected) << m;
    }
  }
}

TEST_F(FloorTest, BackWallClockAndPlaquesOnEveryWidth) {
  constexpr uint32_t kMain = 0x505050, kClock = 0x707000, kTable = 0x603010;
  gImageWallMain = testpic::Solid(100, 100, kMain);
  gImageWallClock = testpic::Solid(150, 30, kClock);
  gImageWallTable = testpic::Solid(130, 30, kTable);
  for (int C : {10, 11, 12}) {
    SCOPED_TRACE(C);
    Build({C, 7}, 1);
    const int W = C * 100;
    // The back wall shows its lower 53 rows across the whole width.
    EXPECT_EQ(gBitmapFloor.Pixel(W - 1, 52), kMain);
    EXPECT_NE(gBitmapFloor.Pixel(W - 1, 53), kMain);
    EXPECT_EQ(gBitmapFloor.Pixel(W / 2 - 75, 29), kClock);
    EXPECT_EQ(gBitmapFloor.Pixel(W / 2 + 74, 0), kClock);
    EXPECT_EQ(gBitmapFloor.Pixel(W / 2 + 75, 10), kMain);
    EXPECT_EQ(gBitmapFloor.Pixel(W / 2 - 76, 10), kMain);
    // Plaques: floor 10..112, kills 150..261, moves W-122..W-11, rows 2..31.
    for (auto [left, right] : {std::pair{10, 112}, {150, 261}, {W - 122, W - 11}}) {
      EXPECT_EQ(gBitmapFloor.Pixel(left, 2), kTable) << left;
      EXPECT_EQ(gBitmapFloor.Pixel(right, 31), kTable) << right;
      EXPECT_EQ(gBitmapFloor.Pixel(left - 1, 10), kMain) << left;
      EXPECT_EQ(gBitmapFloor.Pixel(right + 1, 10), kMain) << right;
      EXPECT_EQ(gBitmapFloor.Pixel(left + 5, 1), kMain) << left;
      EXPECT_EQ(gBitmapFloor.Pixel(left + 5, 32), kMain) << left;
    }
  }
}

}  // namespace
