// The target marker: where it shows, and which picture each tick draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharacterWorld.h"
#include "images/Catalogue.h"

namespace {

class ArrowTest : public DrawingWorld {
 protected:
  // One tick's marker steps, in the tick's order; returns the picture drawn, 0 for none.
  int MarkerTick() {
    gEvenTick = !gEvenTick;
    if (arrow_.ArrowVisible) arrow_.EraseArrow();
    if (arrow_.ArrowVisible) arrow_.AdvanceArrow();
    if (!arrow_.ArrowVisible) return 0;
    arrow_.DrawArrow();
    return arrow_.ArrowTact;
  }
  std::vector<int> Play() {
    std::vector<int> xDrawn;
    for (int i = 0; i < 60; ++i) {
      const int xPicture = MarkerTick();
      if (xPicture == 0) break;
      xDrawn.push_back(xPicture);
    }
    return xDrawn;
  }
};

TEST_F(ArrowTest, PlaysPictureOneOnlyAfterAnOddTickThenEachPictureForTwoTicks) {
  for (bool xFirstTickEven : {false, true}) {
    gEvenTick = !xFirstTickEven;  // flipped by the first tick
    arrow_.PlaceArrow(3, 2);
    std::vector<int> xExpected;
    if (!xFirstTickEven) xExpected.push_back(1);
    for (int p = 2; p <= 24; ++p) xExpected.insert(xExpected.end(), {p, p});
    EXPECT_EQ(Play(), xExpected) << "first tick even " << xFirstTickEven;
    EXPECT_FALSE(arrow_.ArrowVisible);
  }
}

TEST_F(ArrowTest, TakesTheNewPlaceOnlyWhenItDraws) {
  gEvenTick = true;
  arrow_.PlaceArrow(3, 2);
  EXPECT_EQ(arrow_.ArrowNewX, 225);
  EXPECT_EQ(arrow_.ArrowNewY, 133);
  EXPECT_TRUE(arrow_.ArrowVisible);
  EXPECT_EQ(MarkerTick(), 1);
  EXPECT_EQ(arrow_.ArrowX, 225);
  EXPECT_EQ(arrow_.ArrowY, 133);
  for (int i = 0; i < 10; ++i) MarkerTick();
  // A second click restarts the marker in the new cell; the old place is what the next erase
  // clears.
  arrow_.PlaceArrow(12, 8);
  EXPECT_EQ(arrow_.ArrowTact, 1);
  EXPECT_EQ(arrow_.ArrowX, 225);
  EXPECT_EQ(arrow_.ArrowY, 133);
  MarkerTick();
  EXPECT_EQ(arrow_.ArrowX, 1125);
  EXPECT_EQ(arrow_.ArrowY, 733);
}

TEST_F(ArrowTest, DrawsItsPictureAndErasesItsLastPlace) {
  for (int p = 1; p <= 24; ++p) LoadImage(gImageArrow[p], "arrow2_down_" + std::to_string(p));
  gEvenTick = true;
  arrow_.PlaceArrow(2, 2);
  MarkerTick();
  const platform::Picture& xPicture = gImageArrow[1];
  int xDrawn = 0;
  for (int y = 0; y < clArrowSize; ++y) {
    for (int x = 0; x < clArrowSize; ++x) {
      const uint32_t xArgb = xPicture.PixelArgb(x, y);
      if (xArgb >> 24 == 255) {
        ASSERT_EQ(gBitmapScene.Pixel(125 + x, 133 + y), xArgb & 0xFFFFFF);
        ++xDrawn;
      }
    }
  }
  EXPECT_GT(xDrawn, 20);
  arrow_.PlaceArrow(5, 5);
  MarkerTick();  // erases (2, 2), draws in (5, 5)
  for (int y = 0; y < clArrowSize; ++y) {
    for (int x = 0; x < clArrowSize; ++x) {
      ASSERT_EQ(gBitmapScene.Pixel(125 + x, 133 + y), kFloorRgb);
    }
  }
  EXPECT_NE(gBitmapScene.Pixel(425 + 20, 433 + 20), kFloorRgb);
  for (auto& p : gImageArrow) p.Clear();
}

}  // namespace
