// The bankers: placement, movement, reactions to Ruvo, idles, death, and the drawing order.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "CharacterWorld.h"
#include "images/Catalogue.h"

namespace {

using Actions = std::vector<int32_t>;
using Directions = std::set<int32_t>;

// Fixture over CharacterWorld that resets the drawing order after the base setup and places Ruvo
// through PutRuvo(1, 8, 0) before each test; banker() hands out banker 1 from bankers_.
class BankerTest : public CharacterWorld {
 protected:
  void SetUp() override {
    CharacterWorld::SetUp();
    ResetOrder();
    PutRuvo(1, 8, 0);
  }
  // Ruvo standing at a pixel offset from the banker's frame.
  void RuvoAt(const MyClassBanker& aBanker, int aDx, int aDy, int32_t aAction = 0) {
    gRuvoX = aBanker.HeroX + aDx;
    gRuvoY = aBanker.HeroY + aDy;
    gRuvoCol = static_cast<uint8_t>(gRuvoX / 100 + 1);
    gRuvoRow = static_cast<uint8_t>(gRuvoY / 100 + 1);
    gRuvoAction = aAction;
  }
  MyClassBanker& banker() { return *bankers_[1]; }
};

// Placement is drawn 3000 times on two board sizes; queuing action 9 first proves that
// PlaceOnFloor empties the stack and resets the action to 0.
TEST_F(BankerTest, PlacementAvoidsRuvosCornersAndStartsStanding) {
  for (auto [cols, rows] : {std::pair{10, 7}, std::pair{12, 8}}) {
    gColCount = static_cast<uint8_t>(cols);
    gRowCount = static_cast<uint8_t>(rows);
    std::set<std::pair<int, int>> xCells;
    for (int i = 0; i < 3000; ++i) {
      banker().StackPutAction(9);
      banker().PlaceOnFloor();
      xCells.insert({banker().HeroCol, banker().HeroRow});
      EXPECT_EQ(banker().HeroAction, 0);
      EXPECT_EQ(banker().HeroTact, 1);
      EXPECT_EQ(banker().HeroState, clStatePlay);
      EXPECT_TRUE(banker().BankerAlive);
      EXPECT_TRUE(banker().StackIsEmpty());
      // Each placement draws a speed of 6 or 7 and an alarm distance from 150 to 250.
      EXPECT_GE(banker().HeroSpeed, 6);
      EXPECT_LE(banker().HeroSpeed, 7);
      EXPECT_GE(banker().BankerAlarm, 150);
      EXPECT_LE(banker().BankerAlarm, 250);
      // The banker sits on its cell's top-left pixel, so column 3 gives HeroX 200.
      EXPECT_EQ(banker().HeroX, (banker().HeroCol - 1) * 100);
      EXPECT_EQ(banker().HeroY, (banker().HeroRow - 1) * 100);
    }
    // Every cell but the two bottom corners.
    EXPECT_EQ(xCells.size(), static_cast<size_t>(cols * rows - 2));
    EXPECT_FALSE(xCells.count({1, rows}));
    EXPECT_FALSE(xCells.count({cols, rows}));
  }
}

// The cases show walk actions 6, 7, 8 and 9 moving up, right, down and left; a 100-pixel cell
// takes the expected 14 advances at speed 7 and 17 at speed 6.
TEST_F(BankerTest, AWalkTakesFourteenAdvancesAtSpeedSevenAndSeventeenAtSix) {
  struct Case {
    int32_t walk;
    int speed;
    int advances;
    int dx, dy;
  };
  const Case kCases[] = {{6, 7, 14, 0, -1}, {7, 7, 14, 1, 0}, {8, 6, 17, 0, 1},
                         {9, 6, 17, -1, 0}, {7, 6, 17, 1, 0}, {6, 6, 17, 0, -1}};
  for (const Case& c : kCases) {
    MyClassBanker& b = PutBanker(1, 5, 5, c.walk, clStatePlay);
    b.HeroSpeed = static_cast<uint8_t>(c.speed);
    int xAdvances = 0;
    // The cap of 40 stops the loop if the walk never reaches clStateDone.
    while (b.HeroState != clStateDone && xAdvances < 40) {
      gEvenTick = true;
      b.AdvanceTact();
      ++xAdvances;
      // A repeat state means the walk animation ran through once; requeueing the same action and
      // taking it keeps walking, and the tact must restart at 1.
      if (b.HeroState == clStateRepeat) {
        b.StackPutAction(b.HeroAction);
        b.TakeNextAction();
        EXPECT_EQ(b.HeroTact, 1);
      }
    }
    EXPECT_EQ(xAdvances, c.advances) << c.walk << " at " << c.speed;
    EXPECT_EQ(b.HeroCol, 5 + c.dx);
    EXPECT_EQ(b.HeroRow, 5 + c.dy);
    // The walk ends exactly on the new cell's corner: moving right from column 5 gives column 6
    // and HeroX 500.
    EXPECT_EQ(b.HeroX, (4 + c.dx) * 100);
    EXPECT_EQ(b.HeroY, (4 + c.dy) * 100);
  }
}

// On an odd tick only a hurried banker moves, by its 7 pixels, and only then does it mark the
// scene changed.
TEST_F(BankerTest, OnlyAHurriedBankerAdvancesOnOddTicks) {
  for (bool xHurry : {false, true}) {
    MyClassBanker& b = PutBanker(1, 5, 5, 7, clStatePlay);
    b.BankerHurry = xHurry;
    gEvenTick = false;
    gSceneChanged = false;
    b.AdvanceTact();
    EXPECT_EQ(b.HeroX, xHurry ? 407 : 400);
    EXPECT_EQ(gSceneChanged, xHurry);
  }
}

// Meet holds below 100, nearness up to 320, and hurry when the distance does not exceed the alarm;
// the split rows show that the distance is the sum of both axis offsets.
TEST_F(BankerTest, NearnessSetsMeetAndHurryByDistance) {
  struct Case {
    int distance;
    int alarm;
    bool near, meet, hurry;
  };
  const Case kCases[] = {
      {0, 150, true, true, true},      {99, 150, true, true, true},
      {100, 150, true, false, true},   {149, 150, true, false, true},
      {150, 150, true, false, true},   {151, 150, true, false, false},
      {200, 200, true, false, true},   {201, 200, true, false, false},
      {250, 250, true, false, true},   {320, 250, true, false, false},
      {321, 250, false, false, false}, {900, 250, false, false, false},
  };
  for (const Case& c : kCases) {
    for (int xSplit : {0, 1}) {  // along one axis, or over both
      MyClassBanker& b = PutBanker(1, 6, 4);
      b.BankerAlarm = static_cast<uint8_t>(c.alarm);
      // The flags start opposite to the expected values so the test sees CheckRuvoNear actually
      // write them.
      b.BankerMeet = !c.meet;
      b.BankerHurry = !c.hurry;
      // For distance 99 with a split this gives dx 49 and dy 50, which must still sum to 99.
      const int xDx = xSplit ? c.distance / 2 : c.distance;
      RuvoAt(b, -xDx, xSplit ? c.distance - xDx : 0);
      EXPECT_EQ(b.RuvoDistance(), c.distance);
      EXPECT_EQ(b.CheckRuvoNear(), c.near) << c.distance;
      EXPECT_EQ(b.BankerMeet, c.meet) << c.distance;
      EXPECT_EQ(b.BankerHurry, c.hurry) << c.distance << " alarm " << c.alarm;
    }
  }
}

// The banker stands at (6, 4); Ruvo diagonally off offers the two ways away from him, in line
// offers the three ways that do not lead towards him, and in the same cell all four.
TEST_F(BankerTest, EscapeLeadsAwayOrSidewaysNeverTowardsRuvo) {
  struct Case {
    int ruvoCol, ruvoRow;  // banker at (6, 4)
    Directions offered;
  };
  const Case kCases[] = {
      {5, 3, {clDirectionRight, clDirectionDown}},
      {5, 5, {clDirectionRight, clDirectionUp}},
      {7, 5, {clDirectionLeft, clDirectionUp}},
      {7, 3, {clDirectionLeft, clDirectionDown}},
      {6, 3, {clDirectionRight, clDirectionDown, clDirectionLeft}},
      {6, 6, {clDirectionRight, clDirectionUp, clDirectionLeft}},
      {4, 4, {clDirectionUp, clDirectionDown, clDirectionRight}},
      {8, 4, {clDirectionUp, clDirectionDown, clDirectionLeft}},
      {6, 4, {clDirectionUp, clDirectionRight, clDirectionDown, clDirectionLeft}},
  };
  MyClassBanker& b = PutBanker(1, 6, 4);
  for (const Case& c : kCases) {
    gRuvoCol = static_cast<uint8_t>(c.ruvoCol);
    gRuvoRow = static_cast<uint8_t>(c.ruvoRow);
    Directions xSeen;
    for (int i = 0; i < 100; ++i) xSeen.insert(b.ChoiceEscapeDirection());
    EXPECT_EQ(xSeen, c.offered) << "Ruvo at " << c.ruvoCol << "," << c.ruvoRow;
  }
  // Closed ways are never offered; with every offered way closed there is no escape.
  gRuvoCol = 5;
  gRuvoRow = 4;
  WallBottom(6, 4);
  Directions xSeen;
  for (int i = 0; i < 100; ++i) xSeen.insert(b.ChoiceEscapeDirection());
  EXPECT_EQ(xSeen, (Directions{clDirectionUp, clDirectionRight}));
  // The wall below the cell above closes up and the right wall closes right, so nothing remains.
  WallBottom(6, 3);
  WallRight(6, 4);
  EXPECT_EQ(b.ChoiceEscapeDirection(), clDirectionNone);
}

// Only the way down is open; Ruvo below within 99 pixels counts as a meeting, and the only queued
// action is 4.
TEST_F(BankerTest, ABoxedInBankerFacesRuvoWhenHeIsCloseElseStandsAboutOrGrabsItsHead) {
  // Walls above, left and right; Ruvo comes from below, facing up.
  WallBottom(6, 3);
  WallRight(5, 4);
  WallRight(6, 4);
  MyClassBanker& b = PutBanker(1, 6, 4);
  for (int xDistance : {99, 40}) {
    b.StackClear();
    b.HeroAction = 0;
    RuvoAt(b, 0, xDistance, 2);
    // RuvoAt would give row 4 here (HeroY 300 plus 99 is 399), so the row is set to 5 to put him
    // in the cell below.
    gRuvoRow = 5;  // walking up out of the cell below
    b.BankerBehavior();
    EXPECT_TRUE(b.BankerMeet);
    EXPECT_EQ(Drain(b), Actions{4});  // faces down, towards him
  }
  // Between 100 and 299 pixels there is no meeting; across 2000 tries both the turn-and-stay
  // outcome and the grab must appear.
  std::set<Actions> xSeen;
  for (int i = 0; i < 2000; ++i) {
    b.StackClear();
    b.HeroAction = 4;
    RuvoAt(b, 0, 100 + i % 200, 2);
    b.BankerBehavior();
    EXPECT_FALSE(b.BankerMeet);
    xSeen.insert(Drain(b));
  }
  // Stays in any direction (turning from down first), or grabs its head and stands.
  for (const Actions& a : xSeen) {
    // Stay actions are 2..5; a grab is one of 44..46 followed by the base pose 0.
    const bool xStay = a.back() >= 2 && a.back() <= 5;
    const bool xGrab = a.size() == 2 && a[0] >= 44 && a[0] <= 46 && a[1] == 0;
    EXPECT_TRUE(xStay || xGrab) << a.size();
  }
  EXPECT_TRUE(xSeen.count(Actions{4}));
  EXPECT_TRUE(xSeen.count(Actions{44, 0}) || xSeen.count(Actions{45, 0}) ||
              xSeen.count(Actions{46, 0}));
}

// Ruvo is 100 pixels to the left: no meeting, but near enough to hurry; the last queued action
// must be a walk up, right or down, never 9 to the left.
TEST_F(BankerTest, NearRuvoItWalksAwayWhereItCan) {
  MyClassBanker& b = PutBanker(1, 6, 4);
  for (int i = 0; i < 200; ++i) {
    b.StackClear();
    b.HeroAction = 3;  // facing right
    RuvoAt(b, -100, 0);
    b.BankerBehavior();
    const Actions xQueued = Drain(b);
    ASSERT_FALSE(xQueued.empty());
    EXPECT_TRUE(xQueued.back() == 6 || xQueued.back() == 7 || xQueued.back() == 8);
    EXPECT_TRUE(b.BankerHurry);
  }
}

// Ruvo is 900 pixels away, so nothing is near; walk actions are directions plus 5 and stays are
// walks minus 4, so 5 + xBack is the walk straight back.
TEST_F(BankerTest, WalkingFarFromRuvoItNeverTurnsBack) {
  MyClassBanker& b = PutBanker(1, 6, 4);
  RuvoAt(b, 600, 300);
  for (int32_t xWalk = 6; xWalk <= 9; ++xWalk) {
    const int32_t xBack = OppositeDirection(xWalk - 5);
    Directions xSeen;
    for (int i = 0; i < 300; ++i) {
      b.StackClear();
      b.HeroAction = xWalk;
      b.BankerBehavior();
      const Actions xQueued = Drain(b);
      ASSERT_FALSE(xQueued.empty());
      const int32_t xLast = xQueued.back();
      EXPECT_NE(xLast, 5 + xBack) << "walk " << xWalk;
      EXPECT_TRUE(InSet(gSetActionWalk, xLast) || xLast == xWalk - 4) << xLast;
      xSeen.insert(xLast);
    }
    // Three onward walks plus the stop in the current direction make four outcomes; turning back
    // would add a fifth.
    EXPECT_EQ(xSeen.size(), 4u);  // three ways on, and now and then a stop
  }
  // In a dead end it stops facing the wall.
  WallBottom(6, 3);
  WallRight(6, 4);
  WallBottom(6, 4);
  for (int i = 0; i < 50; ++i) {
    b.StackClear();
    b.HeroAction = 7;
    b.BankerBehavior();
    EXPECT_EQ(Drain(b), Actions{3});
  }
}

// Standing far from Ruvo, each draw gives the bare pose 0, an idle 26..43 then 0, a walk, or a
// stay; 3000 draws are tallied against the stated odds.
TEST_F(BankerTest, StandingFarFromRuvoItStandsStaysIdlesOrSetsOff) {
  MyClassBanker& b = PutBanker(1, 6, 4);
  RuvoAt(b, 600, 300);
  int xWalks = 0, xIdles = 0, xBase = 0, xStays = 0;
  std::set<int> xSpeeds;
  for (int i = 0; i < 3000; ++i) {
    b.StackClear();
    b.HeroAction = 0;
    b.BankerBehavior();
    const Actions xQueued = Drain(b);
    ASSERT_FALSE(xQueued.empty());
    const int32_t xFirst = xQueued.front();
    if (xQueued == Actions{0}) {
      ++xBase;
    } else if (xFirst >= 26 && xFirst <= 43) {
      EXPECT_EQ(xQueued, (Actions{xFirst, 0}));
      ++xIdles;
    } else if (InSet(gSetActionWalk, xQueued.back())) {
      ++xWalks;
      xSpeeds.insert(b.HeroSpeed);
    } else {
      EXPECT_TRUE(InSet(gSetActionStay, xQueued.back()));
      ++xStays;
    }
  }
  // 2, 5, 3 and 5 chances in 15.
  EXPECT_NEAR(xBase, 400, 90);
  EXPECT_NEAR(xStays, 1000, 150);
  EXPECT_NEAR(xIdles, 600, 120);
  EXPECT_NEAR(xWalks, 1000, 150);
  EXPECT_EQ(xSpeeds, (std::set<int>{6, 7}));
}

// An idle qualifies only when FrameCount + 15 is below distance / 7; at 321 that bound is 45, so
// only idles under 30 frames fit, while at 900 (bound 128) all 18 idles are drawn.
TEST_F(BankerTest, AnIdleEndsWellBeforeRuvoCouldArrive) {
  MyClassBanker& b = PutBanker(1, 6, 4);
  for (int xDistance : {321, 500, 900}) {
    RuvoAt(b, xDistance, 0);
    std::set<int32_t> xIdles;
    for (int i = 0; i < 300; ++i) {
      b.StackPutActionRand(clDirectionDown);
      const Actions xQueued = Drain(b);
      ASSERT_EQ(xQueued.size(), 2u);
      EXPECT_EQ(xQueued[1], 0);
      EXPECT_LT(gAction[xQueued[0]]->FrameCount + 15, xDistance / 7);
      xIdles.insert(xQueued[0]);
    }
    // Just out of reach only the six short idles qualify.
    if (xDistance == 321) {
      EXPECT_EQ(xIdles, (std::set<int32_t>{27, 29, 35, 37, 41, 43}));
    }
    if (xDistance == 900) {
      EXPECT_EQ(xIdles.size(), 18u);
    }
  }
  // With Ruvo at hand no idle qualifies: after 250 draws it takes idle 2.
  RuvoAt(b, 10, 0);
  b.StackPutActionRand(clDirectionDown);
  EXPECT_EQ(Drain(b), (Actions{27, 0}));
  EXPECT_EQ(gErrorText, "");
  // A direction other than down still queues an idle and the base pose but records the error text.
  RuvoAt(b, 900, 0);
  b.StackPutActionRand(clDirectionLeft);
  EXPECT_EQ(Drain(b).size(), 2u);
  EXPECT_EQ(gErrorText, "; В StackPutActionRand передан aDirection <> clDirectionDown!");
}

// A grab is one of three idles, 44, 45 or 46, always followed by 0; 100 draws are enough to see
// all three.
TEST_F(BankerTest, GrabIsOneOfThreeThenTheBasePose) {
  MyClassBanker& b = banker();
  std::set<Actions> xSeen;
  for (int i = 0; i < 100; ++i) {
    b.StackClear();
    b.StackPutActionGrab(clDirectionDown);
    xSeen.insert(Drain(b));
  }
  EXPECT_EQ(xSeen, (std::set<Actions>{{44, 0}, {45, 0}, {46, 0}}));
}

TEST_F(BankerTest, FacesRuvoFromTheOppositeOfHisDirection) {
  MyClassBanker& b = banker();
  // Each pair is Ruvo's action and the facing expected back; actions 0 and 14 also map without an
  // error.
  const std::pair<int32_t, int32_t> kCases[] = {{2, 3}, {3, 4}, {4, 1}, {5, 2}, {0, 1}, {14, 4}};
  for (auto [xRuvoAction, xExpected] : kCases) {
    gRuvoAction = xRuvoAction;
    EXPECT_EQ(b.ChoiceDirectMeetRuvo(), xExpected) << xRuvoAction;
  }
  EXPECT_EQ(gErrorText, "");
}

// BankerBehavior rejects a turn (11), a kill (50), an idle (30) and a grab (45) with its own error
// text and queues nothing; the helpers report out-of-range input in the same way.
TEST_F(BankerTest, ReportsWhatItCannotDecide) {
  MyClassBanker& b = PutBanker(1, 6, 4);
  RuvoAt(b, 600, 300);
  struct Case {
    int32_t action;
    std::string errors;
  };
  const Case kCases[] = {
      {11, "; В BankerBehavior вызвана обработка gSetActionTurn!"},
      {50, "; В BankerBehavior вызвана обработка gSetActionKill!"},
      {30, "; В BankerBehavior передан набор, которого нет в условиях обработки!"},
      {45, "; В BankerBehavior передан набор, которого нет в условиях обработки!"},
  };
  for (const Case& c : kCases) {
    gErrorText.clear();
    b.StackClear();
    b.HeroAction = c.action;
    b.BankerBehavior();
    EXPECT_EQ(gErrorText, c.errors);
    EXPECT_TRUE(b.StackIsEmpty());
  }
  gErrorText.clear();
  EXPECT_EQ(b.ChoiceOnwayDirection(clDirectionNone), clDirectionNone);
  EXPECT_EQ(gErrorText, "; В ChoiceOnwayDirection передан параметр вне допустимых значений!");
  gErrorText.clear();
  gRuvoAction = 200;
  b.ChoiceDirectMeetRuvo();
  EXPECT_EQ(gErrorText, "; В ChoiceDirectMeetRuvo в Case вызван параметр вне допустимых значений!");
}

// A kill clears whatever is queued and starts the death at once, where the banker stands; the
// death action is 76 plus the variant going up and 66 plus the variant going left.
TEST_F(BankerTest, AStruckBankerDropsEverythingAndDiesWhereItStands) {
  struct Case {
    int32_t direction, variant, death;
  };
  const Case kCases[] = {{clDirectionUp, 4, 80},   {clDirectionUp, 1, 77},
                         {clDirectionUp, 10, 86},  {clDirectionLeft, 4, 70},
                         {clDirectionLeft, 1, 67}, {clDirectionLeft, 10, 76}};
  for (const Case& c : kCases) {
    MyClassBanker& b = PutBanker(1, 6, 4, 7, clStatePlay);
    // Column 6 starts at pixel 500, so a 35-pixel shift gives HeroX 535 partway through the walk.
    b.HeroShiftX = 35;
    b.UpdateX();
    b.StackPutAction(15);
    b.StackPutAction(2);
    b.StackPutKill(c.direction, c.variant);
    EXPECT_EQ(b.HeroAction, c.death);
    EXPECT_EQ(b.HeroTact, 1);
    EXPECT_EQ(b.HeroState, clStatePlay);
    EXPECT_TRUE(b.StackIsEmpty());
    EXPECT_EQ(b.HeroX, 535);  // halfway, and there it stays
  }
  EXPECT_EQ(gErrorText, "");
  MyClassBanker& b = PutBanker(1, 6, 4);
  // Down is not an accepted kill direction and variant 0 is out of range; the action remains 0.
  b.StackPutKill(clDirectionDown, 3);
  EXPECT_EQ(gErrorText, "; В StackPutKill направление действия вне допустимых значений!");
  EXPECT_EQ(b.HeroAction, 0);
  gErrorText.clear();
  b.StackPutKill(clDirectionUp, 0);
  EXPECT_EQ(gErrorText, "; В StackPutKill параметр aRandomKill вне допустимых значений!");
}

// A death of 42 pictures played to its end must clear BankerAlive, count the kill with the total
// capped at 999, raise gKillsOnFloor and mark the kill table changed.
TEST_F(BankerTest, TheEndOfADeathTakesTheBankerOutAndCountsTheKill) {
  for (uint16_t xTotal : {5, 998, 999}) {
    MyClassBanker& b = PutBanker(1, 6, 4, 0, clStatePlay);
    b.StackPutKill(clDirectionUp, 4);  // 42 pictures
    gTotalKill = xTotal;
    gKillsOnFloor = 2;
    gKillTableChanged = false;
    // The first loop pass flips the tick to even, so 42 even ticks fall in passes 1, 3, ..., 83.
    gEvenTick = false;
    int xTicks = 0;
    while (b.BankerAlive && xTicks < 200) {
      gEvenTick = !gEvenTick;
      b.AdvanceTact();
      b.TakeNextAction();
      ++xTicks;
    }
    EXPECT_EQ(xTicks, 2 * 42 - 1);  // even ticks only
    EXPECT_FALSE(b.BankerAlive);
    // 998 becomes 999 and 999 stays at 999.
    EXPECT_EQ(gTotalKill, std::min(xTotal + 1, 999));
    EXPECT_EQ(gKillsOnFloor, 3);
    EXPECT_TRUE(gKillTableChanged);
    EXPECT_TRUE(b.StackIsEmpty());
  }
}

// Checks the 1-based drawing order: keys never decrease, each key equals HeroY * gScreenWidth +
// HeroX of the banker it names, and the order holds every banker from 1 to gBankerCount exactly
// once.
class BankerOrderTest : public BankerTest {
 protected:
  void ExpectSorted() {
    std::vector<int> xNumbers;
    for (int i = 1; i <= gBankerCount; ++i) {
      if (i > 1) {
        ASSERT_LE(gBankerOrderKey[i - 1], gBankerOrderKey[i]) << "at " << i;
      }
      const MyClassBanker& b = *gBanker[gBankerOrder[i]];
      ASSERT_EQ(gBankerOrderKey[i], b.HeroY * gScreenWidth + b.HeroX);
      xNumbers.push_back(gBankerOrder[i]);
    }
    std::sort(xNumbers.begin(), xNumbers.end());
    for (int i = 1; i <= gBankerCount; ++i) ASSERT_EQ(xNumbers[i - 1], i);
  }
};

// Ruvo is set 2000 pixels off on both axes so no banker reacts to him, and the order is checked
// after every tick of 600.
TEST_F(BankerOrderTest, PlacingAndWalkingKeepTheOrderSorted) {
  for (int xCount : {1, 2, 7, 20}) {
    gBankerCount = static_cast<uint8_t>(xCount);
    ResetOrder();
    for (int i = 1; i <= xCount; ++i) gBanker[i]->PlaceOnFloor();
    ExpectSorted();
    // Everybody wanders for a while; the order holds after every step.
    RuvoAt(*gBanker[1], 2000, 2000);
    for (int t = 0; t < 600; ++t) {
      gEvenTick = !gEvenTick;
      for (int i = 1; i <= xCount; ++i) gBanker[i]->AdvanceTact();
      for (int i = 1; i <= xCount; ++i) gBanker[i]->TakeNextAction();
      ExpectSorted();
    }
  }
}

// Keys are built by hand for an already sorted start, which lets the test see exactly how far one
// update moves a banker.
TEST_F(BankerOrderTest, EqualKeysKeepTheirOrderAndOneStepMovesPastMany) {
  // Bankers 1..4 in one cell, banker 5 above them, already in order.
  gBankerCount = 5;
  const int kOrder[] = {5, 1, 2, 3, 4};
  for (int k = 1; k <= 5; ++k) {
    MyClassBanker& b = *bankers_[kOrder[k - 1]];
    b.HeroCol = 3;
    b.HeroRow = b.BankerNumber == 5 ? 3 : 4;
    b.HeroX = 200;
    b.HeroY = (b.HeroRow - 1) * 100;
    gBankerOrder[k] = b.BankerNumber;
    gBankerOrderKey[k] = b.HeroY * gScreenWidth + b.HeroX;
  }
  // Banker 3 steps up a little: it moves before the others of its cell, which keep their order.
  MyClassBanker& b3 = *bankers_[3];
  // HeroY becomes 293, below the shared 300 of its cell and above banker 5's 200, so it passes 1,
  // 2 and 4, which keep their order.
  b3.HeroShiftY = -7;
  b3.UpdateY();
  EXPECT_EQ(std::vector<int>(gBankerOrder + 1, gBankerOrder + 6),
            (std::vector<int>{5, 3, 1, 2, 4}));
  // Banker 5 walks down past all four at once.
  MyClassBanker& b5 = *bankers_[5];
  // HeroY 301 exceeds every other key's row, so one update carries banker 5 past all four to the
  // end.
  b5.HeroShiftY = 1;
  b5.HeroRow = 4;
  b5.UpdateY();
  EXPECT_EQ(std::vector<int>(gBankerOrder + 1, gBankerOrder + 6),
            (std::vector<int>{3, 1, 2, 4, 5}));
  // Within one row, further right is later.
  b3.HeroShiftY = 0;
  b3.HeroShiftX = 10;
  b3.UpdateY();
  b3.UpdateX();
  EXPECT_EQ(std::vector<int>(gBankerOrder + 1, gBankerOrder + 6),
            (std::vector<int>{1, 2, 4, 3, 5}));
}

// Banker 1 is never placed, so it keeps the key ResetOrder gave it, 480000, which lies between
// banker 2's 0 and banker 3's key.
TEST_F(BankerOrderTest, UnplacedBankersKeepTheirStartingKey) {
  gBankerCount = 3;
  ResetOrder();
  PutBanker(2, 1, 1);  // key 0: goes first
  EXPECT_EQ(std::vector<int>(gBankerOrder + 1, gBankerOrder + 4), (std::vector<int>{2, 1, 3}));
  PutBanker(3, 12, 8);  // key 840000 + 1100: goes last
  EXPECT_EQ(std::vector<int>(gBankerOrder + 1, gBankerOrder + 4), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(gBankerOrderKey[2], 480000);
}

// Drawing fixture that loads the 40 x 40 hero shadow and clears every shared-shadow mark so each
// test starts with no cell claimed.
class BankerShadowTest : public DrawingWorld {
 protected:
  void SetUp() override {
    DrawingWorld::SetUp();
    LoadImage(gImageShadowHero, "shadow_hero");
    for (auto& xColumn : gShadowMark) std::fill(std::begin(xColumn), std::end(xColumn), false);
  }
  void TearDown() override {
    gImageShadowHero.Clear();
    DrawingWorld::TearDown();
  }
  // The shadow's middle pixel for a banker drawn at the cell (4, 4).
  static uint32_t Middle() { return gBitmapScene.Pixel(300 + 28 + 20, 300 + 65 + 20); }
};

// Standing bankers in one cell share a single shadow through gShadowMark, while a banker between
// cells and Ruvo always draw their own.
TEST_F(BankerShadowTest, BankersStandingInOneCellDrawOneShadowWalkingOnesTheirOwn) {
  gBankerCount = 3;
  ResetOrder();
  for (int i = 1; i <= 3; ++i) PutBanker(i, 4, 4);
  PutRuvo(4, 4, 4);
  // Whether a character's DrawShadow leaves a shadow on a clean floor.
  auto xDraws = [this](MyClassHero& aWho) {
    // The floor is repainted before each draw so only this call's shadow can change the middle
    // pixel.
    gBitmapScene.FillRect({0, 0, gScreenWidth, gScreenHeight}, kFloor);
    aWho.DrawShadow();
    return Middle() != kFloorRgb;
  };
  EXPECT_TRUE(xDraws(*bankers_[1]));
  EXPECT_TRUE(gShadowMark[4][4]);
  // The mark set by banker 1 makes banker 2 skip its shadow.
  EXPECT_FALSE(xDraws(*bankers_[2]));
  // One between cells draws its own; Ruvo ignores the marks and leaves them alone.
  bankers_[3]->HeroShiftY = 1;
  EXPECT_TRUE(xDraws(*bankers_[3]));
  EXPECT_TRUE(xDraws(ruvo_));
  // After the mark is cleared, Ruvo still draws without setting it, so banker 2 draws again.
  gShadowMark[4][4] = false;
  EXPECT_TRUE(xDraws(ruvo_));
  EXPECT_FALSE(gShadowMark[4][4]);
  EXPECT_TRUE(xDraws(*bankers_[2]));
}

}  // namespace
