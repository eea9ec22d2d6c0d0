// The character base: the action queue, the dispatch of intentions into actions, the turns, and
// their diagnostics.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "CharacterWorld.h"
#include "images/Catalogue.h"

namespace {

using Actions = std::vector<int32_t>;

// A character whose idle and grab only leave a mark, so that the dispatch can be read off the
// queue: -100 - direction for an idle, -200 - direction for a grab.
class ProbeHero : public MyClassHero {
 public:
  // The marks sit below zero, so they cannot be confused with the action numbers the dispatch
  // queues, and they keep the direction: a down idle reads -103, a down grab -203, since down is 3
  // here.
  void StackPutActionRand(int32_t aDirection) override { StackPutAction(-100 - aDirection); }
  void StackPutActionGrab(int32_t aDirection) override { StackPutAction(-200 - aDirection); }
};

// Every test drives one ProbeHero through the dispatch. Direction and action numbers come from the
// world this fixture derives from.
class HeroTest : public CharacterWorld {
 protected:
  // The ring keeps whatever earlier calls left in it, so it is cleared first. HeroAction is set
  // before the dispatch because turns are planned from the playing action.
  Actions Request(int32_t aCurrent, const ActionSet& aSet, int32_t aDirection) {
    hero_.StackClear();
    hero_.HeroAction = aCurrent;
    hero_.StackPutActionBySet(aSet, aDirection);
    return Drain(hero_);
  }
  ProbeHero hero_;
};

// Ten puts fill the ring. The eleventh goes into the oldest slot, so reading starts at 111 and
// then runs on through 102..110. After ten reads the ring is empty again.
TEST_F(HeroTest, QueueIsARingOfTenWhoseEleventhPutOverwritesTheOldest) {
  hero_.StackClear();
  EXPECT_TRUE(hero_.StackIsEmpty());
  for (int i = 1; i <= 10; ++i) hero_.StackPutAction(100 + i);
  EXPECT_FALSE(hero_.StackIsEmpty());
  hero_.StackPutAction(111);  // lands in the slot of 101, which is lost
  Actions xTaken;
  for (int i = 0; i < 10; ++i) xTaken.push_back(hero_.StackGetAction());
  EXPECT_EQ(xTaken, (Actions{111, 102, 103, 104, 105, 106, 107, 108, 109, 110}));
  EXPECT_TRUE(hero_.StackIsEmpty());

  // Taking from an empty queue yields the playing action and leaves the ring usable.
  hero_.StackClear();
  // On an empty ring StackGetAction hands back the playing action (4 here) without consuming
  // anything, so later puts still come out in order.
  hero_.HeroAction = 4;
  EXPECT_EQ(hero_.StackGetAction(), 4);
  hero_.StackPutAction(7);
  hero_.StackPutAction(8);
  EXPECT_EQ(Drain(hero_), (Actions{7, 8}));
}

TEST_F(HeroTest, DispatchQueuesTurnsThenTheRequestedAction) {
  struct Case {
    int32_t current;
    const ActionSet* set;
    int32_t direction;
    Actions expected;
  };
  // A trace of one row: {3, Base, Down, {11, 0}}. Action 3 is the stay facing direction 2, and the
  // base pose needs down (3), so the 2-to-3 quarter turn 11 is queued before 0. Rows whose facing
  // already matches, such as {6, Walk, Up, {6}}, queue no turn.
  const Case kCases[] = {
      // From the base pose: base, idle and grab without a turn.
      {0, &gSetActionBase, clDirectionDown, {0}},
      {1, &gSetActionBase, clDirectionDown, {0}},
      {0, &gSetActionStay, clDirectionDown, {4}},
      {0, &gSetActionStay, clDirectionLeft, {12, 5}},
      {1, &gSetActionWalk, clDirectionRight, {10, 7}},
      {0, &gSetActionRand, clDirectionDown, {-103}},
      {1, &gSetActionRand, clDirectionDown, {-103}},
      {0, &gSetActionGrab, clDirectionDown, {-203}},
      // From a stay.
      {2, &gSetActionStay, clDirectionUp, {2}},
      {3, &gSetActionBase, clDirectionDown, {11, 0}},
      {5, &gSetActionWalk, clDirectionUp, {17, 6}},
      {4, &gSetActionRand, clDirectionDown, {-103}},
      {3, &gSetActionRand, clDirectionDown, {11, -103}},
      {5, &gSetActionGrab, clDirectionDown, {13, -203}},
      // From a walk.
      {6, &gSetActionWalk, clDirectionRight, {14, 7}},
      {6, &gSetActionWalk, clDirectionUp, {6}},
      {9, &gSetActionBase, clDirectionDown, {13, 0}},
      {8, &gSetActionStay, clDirectionDown, {4}},
      {7, &gSetActionGrab, clDirectionDown, {11, -203}},
  };
  // Each case goes through Request, so the queue is cleared and no case sees the turns of the one
  // before.
  for (const Case& c : kCases) {
    EXPECT_EQ(Request(c.current, *c.set, c.direction), c.expected)
        << "current " << c.current << " direction " << c.direction;
  }
  // Every request in the table is valid, so none may leave a diagnostic behind.
  EXPECT_EQ(gErrorText, "");
}

// Opposite directions need two quarter turns, and either neighbouring side can come first. For
// example, 1 to 3 comes out as {16, 13} or as {14, 11}. A request for the current facing queues
// nothing.
TEST_F(HeroTest, TurnsFollowTheTurnTables) {
  // [from][to]: the quarter turn, or the two half turns (via the first side, via the second).
  struct Case {
    int32_t from;
    int32_t to;
    Actions one;
    Actions other;
  };
  const Case kCases[] = {
      {1, 1, {}, {}},
      {1, 2, {14}, {14}},
      {1, 3, {16, 13}, {14, 11}},
      {1, 4, {16}, {16}},
      {2, 1, {15}, {15}},
      {2, 2, {}, {}},
      {2, 3, {11}, {11}},
      {2, 4, {15, 16}, {11, 12}},
      {3, 1, {12, 17}, {10, 15}},
      {3, 2, {10}, {10}},
      {3, 3, {}, {}},
      {3, 4, {12}, {12}},
      {4, 1, {17}, {17}},
      {4, 2, {17, 14}, {13, 10}},
      {4, 3, {13}, {13}},
      {4, 4, {}, {}},
  };
  for (const Case& c : kCases) {
    std::set<Actions> xSeen;
    // Forty tries per pair give a two-way half turn the chance to show both of its sides.
    for (int i = 0; i < 40; ++i) {
      hero_.StackClear();
      // Stays are numbered 1 + direction, so `from` 3 starts from action 4.
      hero_.HeroAction = 1 + c.from;  // the stay facing `from`
      hero_.StackPutActionTurn(c.to);
      const Actions xTurn = Drain(hero_);
      EXPECT_TRUE(xTurn == c.one || xTurn == c.other) << c.from << " to " << c.to;
      xSeen.insert(xTurn);
    }
    // A half turn takes either side.
    EXPECT_EQ(xSeen.size(), c.one == c.other ? 1u : 2u) << c.from << " to " << c.to;
  }
  // The turn starts from the playing action, not from what is queued behind it.
  hero_.StackClear();
  // The turn to up is appended after the queued 3 rather than replacing it. It comes out as 15,
  // the right-to-up quarter turn in the table.
  hero_.HeroAction = 10;  // turning from down to right
  hero_.StackPutAction(3);
  hero_.StackPutActionTurn(clDirectionUp);
  EXPECT_EQ(Drain(hero_), (Actions{3, 15}));
}

TEST_F(HeroTest, RandomDirectionYieldsEachDirection) {
  std::set<int32_t> xSeen;
  // A hundred draws must produce all four directions 1..4 and nothing else, so clDirectionNone
  // never comes out.
  for (int i = 0; i < 100; ++i) xSeen.insert(hero_.RandomDirection());
  EXPECT_EQ(xSeen, (std::set<int32_t>{1, 2, 3, 4}));
}

// One wall to the right of cell (3,4) blocks both right from that cell and left from (4,4), so the
// pass table is kept on both sides. clDirectionNone is never open.
TEST_F(HeroTest, CheckWayOpenReadsThePassTableOfItsCell) {
  WallRight(3, 4);
  hero_.HeroCol = 3;
  hero_.HeroRow = 4;
  EXPECT_FALSE(hero_.CheckWayOpen(clDirectionRight));
  EXPECT_TRUE(hero_.CheckWayOpen(clDirectionLeft));
  EXPECT_FALSE(hero_.CheckWayOpen(clDirectionNone));
  // Moving to column 4 shows the same wall from its other side.
  hero_.HeroCol = 4;
  EXPECT_FALSE(hero_.CheckWayOpen(clDirectionLeft));
  // Cell (12,8) has right and down closed even though this test placed no wall there.
  hero_.HeroCol = 12;
  hero_.HeroRow = 8;
  EXPECT_FALSE(hero_.CheckWayOpen(clDirectionRight));
  EXPECT_FALSE(hero_.CheckWayOpen(clDirectionDown));
}

// Each diagnostic is appended to gErrorText after a "; ", and the dispatch keeps running, so one
// bad input can chain several messages in order. Example: a None direction on stay 4 reports
// itself, then the turn rejects it, then the stay does, and nothing is queued.
TEST_F(HeroTest, ReportsItsDiagnosticsAndGoesOn) {
  const std::string kTurnSet =
      "В StackPutActionBySet в aSetAction передан параметр gSetActionTurn!";
  const std::string kTurnNow =
      "В StackPutActionBySet в HeroAction передан параметр gSetActionTurn!";
  const std::string kNone = "В StackPutActionBySet в aDirection передан параметр clDirectionNone!";
  const std::string kBase =
      "В StackPutActionBySet переданы gSetActionBase (gSetActionRand, gSetActionGrab) и "
      "aDirection <> clDirectionDown!";
  const std::string kSet =
      "В StackPutActionBySet передан aSetAction, которого нет в условиях обработки!";
  const std::string kNow =
      "В StackPutActionBySet передан HeroAction, которого нет в условиях обработки!";
  const std::string kTurnTo =
      "В StackPutActionTurn передан параметр aDirection вне допустимых значений!";
  const std::string kStay = "В StackPutActionStay передан параметр вне допустимых значений!";
  const std::string kWalk = "В StackPutActionWalk передан параметр вне допустимых значений!";
  // With only bit 200 set, this set matches none of the named sets. The set check fails, and so
  // does the check on the playing action.
  ActionSet xUnknown;
  xUnknown.set(200);
  struct Case {
    int32_t current;
    const ActionSet* set;
    int32_t direction;
    std::string errors;
    size_t queued;
  };
  const Case kCases[] = {
      {0, &gSetActionTurn, clDirectionDown, "; " + kTurnSet + "; " + kSet + "; " + kNow, 0},
      {10, &gSetActionStay, clDirectionRight, "; " + kTurnNow + "; " + kNow, 0},
      {4, &gSetActionStay, clDirectionNone, "; " + kNone + "; " + kTurnTo + "; " + kStay, 0},
      {4, &gSetActionWalk, clDirectionNone, "; " + kNone + "; " + kTurnTo + "; " + kWalk, 0},
      {3, &gSetActionBase, clDirectionUp, "; " + kBase, 2},  // turns up, then stands
      {47, &gSetActionStay, clDirectionUp, "; " + kNow, 0},
      {20, &gSetActionWalk, clDirectionUp, "; " + kNow, 0},
      {5, &xUnknown, clDirectionUp, "; " + kSet + "; " + kNow, 0},
  };
  for (const Case& c : kCases) {
    gErrorText.clear();
    // Only the count is compared, because the text already tells the cases apart.
    EXPECT_EQ(Request(c.current, *c.set, c.direction).size(), c.queued) << c.errors;
    EXPECT_EQ(gErrorText, c.errors);
  }

  // A playing action whose direction is outside the four.
  gErrorText.clear();
  hero_.StackClear();
  hero_.HeroAction = 0;
  // gAction is shared by every test. The direction is spoiled only for this one call, and
  // InitActionTable restores the table before anything is checked.
  gAction[0]->Direction = 0;
  hero_.StackPutActionTurn(clDirectionUp);
  InitActionTable();
  EXPECT_EQ(gErrorText,
            "; В StackPutActionTurn передан параметр gAction[ HeroAction ].Direction вне "
            "допустимых значений!");
  EXPECT_TRUE(hero_.StackIsEmpty());
}

}  // namespace

namespace {

class SpriteTest : public DrawingWorld {
 protected:
  // Frame 1 of action 4 is loaded for both owners. TearDown clears them again, because gAction
  // outlives the fixture.
  void SetUp() override {
    DrawingWorld::SetUp();
    LoadImage(gAction[4]->Frames[clOwnerRuvo][1], "ruvo_stay_down");
    LoadImage(gAction[4]->Frames[clOwnerBanker][1], "bankir_stay_down");
  }
  void TearDown() override {
    gAction[4]->Frames[clOwnerRuvo][1].Clear();
    gAction[4]->Frames[clOwnerBanker][1].Clear();
    DrawingWorld::TearDown();
  }
  static constexpr platform::Color kWall{200, 40, 40};
};

// Three rules are checked per pixel of the box, including the skirt rows below the frame. At or
// below clFrontTop, any foreground pixel that is not pure green shows through. Elsewhere, opaque
// sprite pixels show even over the foreground. Transparent pixels leave the floor.
TEST_F(SpriteTest, TheForegroundCoversTheLowerBodyAndNeverTheHead) {
  PutRuvo(5, 5, 4, clStatePlay);
  const int x0 = ruvo_.HeroX, y0 = ruvo_.HeroY;
  // Foreground all over the upper part of his box (behind his head) and across his legs.
  gBitmapFront.FillRect({x0 - 20, y0 - 20, x0 + 120, y0 + clFrontTop}, kWall);
  gBitmapFront.FillRect({x0 - 20, y0 + 60, x0 + 120, y0 + 80}, kWall);
  ruvo_.DrawSprite();
  const platform::Picture& xFrame = gAction[4]->Frames[clOwnerRuvo][1];
  int xHead = 0, xLegs = 0;
  for (int y = 0; y < clSpriteSize + clSpriteSkirt; ++y) {
    for (int x = 0; x < clSpriteSize; ++x) {
      // Skirt rows lie past the frame, so they count as transparent.
      const uint32_t xArgb = y < clSpriteSize ? xFrame.PixelArgb(x, y) : 0;
      const uint32_t xAlpha = xArgb >> 24;
      const uint32_t xFront = gBitmapFront.Pixel(x0 + x, y0 + y);
      const uint32_t xScene = gBitmapScene.Pixel(x0 + x, y0 + y);
      if (y >= clFrontTop && xFront != Rgb(platform::kPureGreen)) {
        ASSERT_EQ(xScene, xFront) << x << "," << y;
        xLegs += xAlpha == 255;
      } else if (xAlpha == 255) {
        ASSERT_EQ(xScene, xArgb & 0xFFFFFF) << x << "," << y;
        xHead += xFront != Rgb(platform::kPureGreen);
      } else if (xAlpha == 0) {
        ASSERT_EQ(xScene, kFloorRgb) << x << "," << y;
      }
    }
  }
  // Both counts must be well above zero, so each rule is really exercised and not passed
  // vacuously.
  EXPECT_GT(xHead, 20);  // he stands over the high wall element
  EXPECT_GT(xLegs, 20);  // the low one hides his legs
  // Nothing outside his box was touched.
  EXPECT_EQ(gBitmapScene.Pixel(x0 - 1, y0 + 70), kFloorRgb);
  EXPECT_EQ(gBitmapScene.Pixel(x0 + clSpriteSize, y0 + 70), kFloorRgb);
  EXPECT_EQ(gBitmapScene.Pixel(x0 + 40, y0 + clSpriteSize + clSpriteSkirt), kFloorRgb);
  EXPECT_EQ(gErrorText, "");
}

TEST_F(SpriteTest, EraseRestoresTheBoxFromTheFloorEvenPartlyOffTheField) {
  struct Case {
    int col, row, shiftX, shiftY;
  };
  // The shifts push the box above the top edge (row 1, -75) or past the left edge (column 1, -57),
  // and (12,8) tests the far corner. The checks clip the 88 by 104 box to the screen.
  const Case kCases[] = {{5, 5, 0, 0}, {5, 1, 0, -75}, {1, 4, -57, 0}, {12, 8, 0, 0}};
  for (const Case& c : kCases) {
    PutRuvo(c.col, c.row, 4, clStatePlay);
    // The shift fields are int8_t, and UpdateX/UpdateY turn cell and shift into HeroX/HeroY before
    // drawing.
    ruvo_.HeroShiftX = static_cast<int8_t>(c.shiftX);
    ruvo_.HeroShiftY = static_cast<int8_t>(c.shiftY);
    ruvo_.UpdateX();
    ruvo_.UpdateY();
    // The whole foreground is painted, so whatever the lower box covers on the field must show the
    // wall after drawing.
    gBitmapFront.FillRect({0, 0, gScreenWidth, gScreenHeight}, kWall);
    ruvo_.DrawShadow();
    ruvo_.DrawSprite();
    const int xLeft = std::max(0, ruvo_.HeroX), xTop = std::max(0, ruvo_.HeroY);
    const int xRight = std::min<int>(gScreenWidth, ruvo_.HeroX + 88);
    const int xBottom = std::min<int>(gScreenHeight, ruvo_.HeroY + 104);
    // The foreground is drawn over the part of the lower box that lies on the field.
    EXPECT_EQ(gBitmapScene.Pixel(xLeft, xBottom - 1), Rgb(kWall)) << c.col << "," << c.row;
    // Erasing must put floor back over the whole clipped box, including the pixels the foreground
    // covered.
    ruvo_.EraseSprite();
    for (int y = xTop; y < xBottom; ++y) {
      for (int x = xLeft; x < xRight; ++x) ASSERT_EQ(gBitmapScene.Pixel(x, y), kFloorRgb);
    }
  }
}

TEST_F(SpriteTest, BankersDrawTheirOwnPictures) {
  // Only opaque frame pixels are compared, at the banker's box origin of (200,200). More than a
  // hundred must match, so the banker picture, not Ruvo's, was drawn.
  MyClassBanker& b = PutBanker(1, 3, 3, 4, clStatePlay);
  b.DrawSprite();
  const platform::Picture& xFrame = gAction[4]->Frames[clOwnerBanker][1];
  int xChecked = 0;
  for (int y = 0; y < clSpriteSize; ++y) {
    for (int x = 0; x < clSpriteSize; ++x) {
      const uint32_t xArgb = xFrame.PixelArgb(x, y);
      if (xArgb >> 24 != 255) continue;
      ASSERT_EQ(gBitmapScene.Pixel(200 + x, 200 + y), xArgb & 0xFFFFFF);
      ++xChecked;
    }
  }
  EXPECT_GT(xChecked, 100);
}

TEST_F(SpriteTest, AFrameCounterPastTheActionIsReported) {
  PutRuvo(5, 5, 4, clStatePlay);
  // A tact of 3 draws without complaint. At 4 the counter has run past the action, so a diagnostic
  // is reported.
  ruvo_.HeroTact = 3;
  ruvo_.DrawSprite();
  EXPECT_EQ(gErrorText, "");
  ruvo_.HeroTact = 4;
  ruvo_.DrawSprite();
  EXPECT_EQ(gErrorText, "; В DrawSprite превышение счетчика тактов персонажа!");
}

}  // namespace
