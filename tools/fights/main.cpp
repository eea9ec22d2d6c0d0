// marvolek-fights: the fight gallery. Every kill pair (ten facing up, ten facing left) is played
// by the game's own characters on a small floor laid by hand and drawn by the game's own tick
// drawing (floor, walls and wall layer, a picture on the wall in front, shadows, the banker, then
// Ruvo at his kill place), one tile per frame that changes, until the banker is gone. Each pair
// becomes a sheet, ten tiles to a row, at 1x and 2x:
//
//   marvolek-fights OUT_DIR   ->  OUT_DIR/fight_up_1.png, fight_up_1_2x.png, ... fight_left_10...
//
// The walls are the worst the layout can give: facing left, both fighters stand in cells with a
// wall along their bottom edge, so the wall layer covers the lower part of both.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "assets/KillScripts.h"
#include "bankers/Marvolek_Banker.h"
#include "characters/Marvolek_Ruvo.h"
#include "floor/Marvolek_Floor.h"
#include "images/Catalogue.h"
#include "navigation/Marvolek_Arrow.h"
#include "navigation/Marvolek_Double.h"

namespace {

constexpr int kCols = 5, kRows = 4;
constexpr int kTileWidth = 180, kTileHeight = 150, kPerRow = 10, kGap = 2;
constexpr int kBankerCol = 3, kBankerRow = 2;

struct Pair {
  int32_t direction;       // Ruvo faces up or left
  int rows[kRows][kCols];  // wall codes, row by row
  int tileLeft, tileTop;   // the part of the field each tile shows
};

// Facing up Ruvo stands in the cell below the banker; facing left, in the cell to his right.
const Pair kUp{
    clDirectionUp, {{0, 0, 2, 2, 0}, {0, 2, 1, 2, 0}, {0, 0, 2, 1, 0}, {0, 0, 0, 0, 0}}, 155, 85};
const Pair kLeft{
    clDirectionLeft, {{0, 0, 2, 0, 0}, {0, 1, 2, 2, 0}, {0, 0, 1, 2, 0}, {0, 0, 0, 0, 0}}, 175, 85};

void LayFloor(const Pair& pair, int variant) {
  for (int x = 0; x <= clMaxCols; ++x)
    for (int y = 0; y <= clMaxRows; ++y) gCellWall[x][y] = 0;
  for (int y = 1; y <= kRows; ++y)
    for (int x = 1; x <= kCols; ++x) gCellWall[x][y] = pair.rows[y - 1][x - 1];
  for (int x = 1; x <= kCols; ++x)
    for (int y = 1; y <= kRows; ++y)
      for (int32_t d = clDirectionUp; d <= clDirectionLeft; ++d)
        gCellPass[x][y][d] = CheckDirection(x, y, d);
  platform::SeedRandom(uint64_t(variant));
  PaintFloorAndWalls();
  // A picture on the wall in front: facing left the banker's own wall, under his feet; facing up
  // the wall to the left of the banker's cell, pushed as far towards him as it goes. Each pair
  // shows another of the twenty pictures.
  const platform::Picture& e =
      gImageOnElement[variant + (pair.direction == clDirectionLeft ? 10 : 0)];
  const int col = pair.direction == clDirectionLeft ? kBankerCol : kBankerCol - 1;
  const int row = kBankerRow;
  const int offset =
      pair.direction == clDirectionLeft ? std::max(0, 44 - e.Width() / 2) : 100 - e.Width() - 1;
  gBitmapFront.DrawPicture((col - 1) * clCellSize + gWallShiftX + offset,
                           (row - 1) * clCellSize + gWallShiftY + 46, e);
  ComposeFloor();
}

template <class Character>
void Put(Character& who, int col, int row, int32_t action) {
  who.HeroCol = uint8_t(col);
  who.HeroRow = uint8_t(row);
  who.HeroShiftX = who.HeroShiftY = 0;
  who.HeroSpeed = 7;
  who.StackClear();
  who.HeroAction = action;
  who.HeroTact = 1;
  who.HeroState = clStateDone;
  who.UpdateX();
  who.UpdateY();
}

// The drawing half of the game tick for Ruvo and one banker.
void DrawTick(MyClassRuvo& ruvo, MyClassBanker& banker) {
  for (auto& column : gShadowMark)
    for (bool& mark : column) mark = false;
  ruvo.DrawShadow();
  if (banker.BankerAlive) banker.DrawShadow();
  if (banker.BankerAlive) banker.DrawSprite();
  ruvo.DrawSprite();
}

struct Sheet {
  std::vector<uint32_t> pixels;  // 0xRRGGBB
  int width = 0, height = 0;
};

// Plays kill `variant` of `pair` and returns one tile per changed frame.
std::vector<std::vector<uint32_t>> PlayPair(const Pair& pair, int variant, MyClassRuvo& ruvo,
                                            MyClassBanker& banker) {
  LayFloor(pair, variant);
  const bool left = pair.direction == clDirectionLeft;
  Put(ruvo, left ? kBankerCol + 1 : kBankerCol, left ? kBankerRow : kBankerRow + 1,
      5 + pair.direction);  // walking towards the banker
  gRuvoCol = ruvo.HeroCol;
  gRuvoRow = ruvo.HeroRow;
  Put(banker, kBankerCol, kBankerRow, left ? 3 : 4);  // facing Ruvo
  banker.BankerAlive = true;
  gBankerCount = 1;
  gBankerOrder[1] = 1;
  gKeyboard = clDirectionNone;
  gMouse = false;

  // The strike, as the game's kill check makes it.
  banker.StackPutKill(pair.direction, variant);
  banker.BankerHurry = false;
  ruvo.StackPutKill(pair.direction, variant);
  if (left) {
    ruvo.HeroShiftX = -57;
    ruvo.UpdateX();
  } else {
    ruvo.HeroShiftY = -75;
    ruvo.UpdateY();
  }
  gEvenTick = true;

  std::vector<std::vector<uint32_t>> tiles;
  struct Seen {
    int32_t ra, rt, rx, ry, ba, bt;
    bool alive;
    bool operator==(const Seen&) const = default;
  } last{};
  bool first = true;
  for (int tick = 0; tick < 400; ++tick) {
    if (!first) {
      gEvenTick = !gEvenTick;
      ruvo.EraseSprite();
      if (banker.BankerAlive) banker.EraseSprite();
      ruvo.AdvanceTact();
      if (banker.BankerAlive) banker.AdvanceTact();
      ruvo.TakeNextAction();
      if (banker.BankerAlive) banker.TakeNextAction();
    }
    DrawTick(ruvo, banker);
    const Seen now{ruvo.HeroAction,   ruvo.HeroTact,   ruvo.HeroX,        ruvo.HeroY,
                   banker.HeroAction, banker.HeroTact, banker.BankerAlive};
    if (first || !(now == last)) {
      std::vector<uint32_t> tile(size_t(kTileWidth) * kTileHeight);
      for (int y = 0; y < kTileHeight; ++y)
        for (int x = 0; x < kTileWidth; ++x)
          tile[size_t(y) * kTileWidth + x] =
              gBitmapScene.Pixel(pair.tileLeft + x, pair.tileTop + y);
      tiles.push_back(std::move(tile));
    }
    if (!banker.BankerAlive) break;
    last = now;
    first = false;
  }
  return tiles;
}

bool WriteSheet(const std::vector<std::vector<uint32_t>>& tiles, int scale,
                const std::string& path) {
  const int rows = (int(tiles.size()) + kPerRow - 1) / kPerRow;
  const int w = kPerRow * (kTileWidth + kGap) + kGap, h = rows * (kTileHeight + kGap) + kGap;
  platform::Bitmap sheet;
  sheet.Create(w * scale, h * scale);
  sheet.FillRect({0, 0, w * scale, h * scale}, {40, 40, 48});
  const platform::PixelView v = sheet.View();
  for (size_t i = 0; i < tiles.size(); ++i) {
    const int left = kGap + int(i % kPerRow) * (kTileWidth + kGap);
    const int top = kGap + int(i / kPerRow) * (kTileHeight + kGap);
    for (int y = 0; y < kTileHeight * scale; ++y) {
      uint32_t* row = v.Row(top * scale + y) + left * scale;
      for (int x = 0; x < kTileWidth * scale; ++x)
        row[x] = tiles[i][size_t(y / scale) * kTileWidth + x / scale];
    }
  }
  return sheet.SavePng(path);
}

constexpr const char* kUsage =
    "usage: marvolek-fights OUT_DIR\n"
    "  plays every kill pair on a small floor and writes one sheet per pair, at 1x and 2x:\n"
    "  OUT_DIR/fight_up_1.png, fight_up_1_2x.png, ... fight_left_<n>_2x.png\n"
    "  -h, --help   print this and end\n";

}  // namespace

int main(int argc, char** argv) {
  const std::string_view arg = argc == 2 ? argv[1] : "";
  if (arg == "--help" || arg == "-h") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc != 2 || arg.empty() || arg.starts_with('-')) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(out, ec);

  RegisterImages();
  CreateActionTable();
  InitActionTable();
  LoadRuvoActions();
  LoadBankerActions();
  LoadFloorImages();

  gColCount = kCols;
  gRowCount = kRows;
  gScreenWidth = kCols * clCellSize;
  gScreenHeight = kRows * clCellSize;
  for (platform::Bitmap* b : {&gBitmapFloor, &gBitmapScene, &gBitmapFront})
    b->Create(gScreenWidth, gScreenHeight);
  gBitmapOverlay.Create(clSpriteSize, clFrontTop + clSpriteSkirt);

  MyClassRuvo ruvo;
  MyClassBanker banker(1);
  MyClassArrow arrow;
  MyClassDouble message;
  gRuvo = &ruvo;
  gBanker[1] = &banker;
  gArrow = &arrow;
  gDouble = &message;

  int failed = 0;
  for (const Pair* pair : {&kUp, &kLeft}) {
    for (int variant = 1; variant <= kills::kCount; ++variant) {
      const auto tiles = PlayPair(*pair, variant, ruvo, banker);
      const std::string base = (out / ("fight_" + std::string(pair == &kUp ? "up" : "left") + "_" +
                                       std::to_string(variant)))
                                   .string();
      if (!WriteSheet(tiles, 1, base + ".png") || !WriteSheet(tiles, 2, base + "_2x.png")) {
        std::fprintf(stderr, "marvolek-fights: cannot write %s.png\n", base.c_str());
        ++failed;
      }
    }
  }
  if (!gErrorText.empty()) std::fprintf(stderr, "%s\n", gErrorText.c_str());
  return failed ? 1 : 0;
}
