// A small world for the character tests: the action table, Ruvo, twenty bankers, the marker and
// the message, on a floor whose walls the test lays itself.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bankers/Marvolek_Banker.h"
#include "characters/Marvolek_Ruvo.h"
#include "floor/Marvolek_Floor.h"
#include "navigation/Marvolek_Arrow.h"
#include "navigation/Marvolek_Double.h"
#include "shell/Marvolek_Unit.h"

class CharacterWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!gAction[0]) CreateActionTable();
    InitActionTable();
    saved_ = {gRuvo, gArrow, gDouble};
    for (int i = 1; i <= clBankerMax; ++i) {
      savedBankers_[i] = gBanker[i];
      bankers_[i] = std::make_unique<MyClassBanker>(static_cast<uint8_t>(i));
      gBanker[i] = bankers_[i].get();
    }
    gRuvo = &ruvo_;
    gArrow = &arrow_;
    gDouble = &double_;
    gColCount = 12;
    gRowCount = 8;
    gScreenWidth = 1200;
    gScreenHeight = 800;
    gBankerCount = 1;
    gKeyboard = clDirectionNone;
    gMouse = gNewTarget = gAutoPlay = false;
    gMovesOnFloor = 50;
    gEvenTick = true;
    gErrorText.clear();
    platform::SeedRandom(12345);
    OpenFloor();
  }

  void TearDown() override {
    gRuvo = saved_.ruvo;
    gArrow = saved_.arrow;
    gDouble = saved_.dbl;
    for (int i = 1; i <= clBankerMax; ++i) gBanker[i] = savedBankers_[i];
    gErrorText.clear();
  }

  // Every side open except the border of the grid.
  static void OpenFloor() {
    for (int c = 0; c <= clMaxCols; ++c) {
      for (int r = 0; r <= clMaxRows; ++r) {
        gCellWall[c][r] = 0;
        for (int d = 0; d <= clDirectionLeft; ++d) gCellPass[c][r][d] = false;
        if (c < 1 || c > gColCount || r < 1 || r > gRowCount) continue;
        gCellPass[c][r][clDirectionUp] = r > 1;
        gCellPass[c][r][clDirectionRight] = c < gColCount;
        gCellPass[c][r][clDirectionDown] = r < gRowCount;
        gCellPass[c][r][clDirectionLeft] = c > 1;
      }
    }
  }
  // A wall on the right side of cell (c, r).
  static void WallRight(int c, int r) {
    gCellPass[c][r][clDirectionRight] = false;
    if (c < clMaxCols) gCellPass[c + 1][r][clDirectionLeft] = false;
  }
  // A wall on the bottom side of cell (c, r).
  static void WallBottom(int c, int r) {
    gCellPass[c][r][clDirectionDown] = false;
    if (r < clMaxRows) gCellPass[c][r + 1][clDirectionUp] = false;
  }

  // Puts a character in a cell, standing still with an empty queue, its action over.
  template <class Character>
  static void Put(Character& aWho, int aCol, int aRow, int32_t aAction,
                  int32_t aState = clStateDone) {
    aWho.HeroCol = static_cast<uint8_t>(aCol);
    aWho.HeroRow = static_cast<uint8_t>(aRow);
    aWho.HeroShiftX = 0;
    aWho.HeroShiftY = 0;
    aWho.HeroSpeed = 7;
    aWho.UpdateX();
    aWho.UpdateY();
    aWho.StackClear();
    aWho.HeroAction = aAction;
    aWho.HeroTact = 1;
    aWho.HeroState = aState;
  }
  void PutRuvo(int aCol, int aRow, int32_t aAction, int32_t aState = clStateDone) {
    Put(ruvo_, aCol, aRow, aAction, aState);
    gRuvoCol = ruvo_.HeroCol;
    gRuvoRow = ruvo_.HeroRow;
    gRuvoAction = aAction;
  }
  // Puts banker i in play at a cell, after resetting the drawing order for gBankerCount bankers.
  MyClassBanker& PutBanker(int i, int aCol, int aRow, int32_t aAction = 0,
                           int32_t aState = clStateDone) {
    MyClassBanker& xBanker = *bankers_[i];
    xBanker.BankerAlive = true;
    xBanker.BankerAlarm = 150;
    Put(xBanker, aCol, aRow, aAction, aState);
    return xBanker;
  }
  static void ResetOrder() {
    for (int i = 1; i <= clBankerMax; ++i) {
      gBankerOrder[i] = static_cast<uint8_t>(i);
      gBankerOrderKey[i] = 480000;
    }
  }

  // The decisions of one game tick, in the tick's order, without the drawing.
  static void Tick() {
    gEvenTick = !gEvenTick;
    gRuvo->AdvanceTact();
    for (int i = 1; i <= gBankerCount; ++i) {
      if (gBanker[i]->BankerAlive) gBanker[i]->AdvanceTact();
    }
    if (gArrow->ArrowVisible) gArrow->AdvanceArrow();
    if (gDouble->DoubleActive) gDouble->AdvanceDouble();
    gRuvo->CheckKill();
    gRuvo->TakeNextAction();
    for (int i = 1; i <= gBankerCount; ++i) {
      if (gBanker[i]->BankerAlive) gBanker[i]->TakeNextAction();
    }
  }

  // All queued actions, oldest first, leaving the queue empty.
  template <class Character>
  static std::vector<int32_t> Drain(Character& aWho) {
    std::vector<int32_t> xOut;
    while (!aWho.StackIsEmpty()) xOut.push_back(aWho.StackGetAction());
    return xOut;
  }

  MyClassRuvo ruvo_;
  MyClassArrow arrow_;
  MyClassDouble double_;
  std::unique_ptr<MyClassBanker> bankers_[clBankerMax + 1];

 private:
  struct {
    MyClassRuvo* ruvo;
    MyClassArrow* arrow;
    MyClassDouble* dbl;
  } saved_{};
  MyClassBanker* savedBankers_[clBankerMax + 1] = {};
};

// The world with the playfield's layers: a plain grey floor and a foreground that is all
// see-through green until a test paints walls into it.
class DrawingWorld : public CharacterWorld {
 protected:
  static constexpr platform::Color kFloor{90, 90, 90};
  static constexpr uint32_t kFloorRgb = 0x5A5A5A;
  void SetUp() override {
    CharacterWorld::SetUp();
    gBitmapFloor.Create(gScreenWidth, gScreenHeight);
    gBitmapScene.Create(gScreenWidth, gScreenHeight);
    gBitmapFront.Create(gScreenWidth, gScreenHeight);
    gBitmapOverlay.Create(clSpriteSize, clFrontTop + clSpriteSkirt);
    const platform::Rect xAll{0, 0, gScreenWidth, gScreenHeight};
    gBitmapFloor.FillRect(xAll, kFloor);
    gBitmapScene.FillRect(xAll, kFloor);
    gBitmapFront.FillRect(xAll, platform::kPureGreen);
  }
  static uint32_t Rgb(platform::Color c) { return uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b; }
};
