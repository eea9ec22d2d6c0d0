// Ruvo: placement, walking, decisions on keys, clicks and by himself, and strikes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "CharacterWorld.h"

namespace {

using Actions = std::vector<int32_t>;

// Shares CharacterWorld's fixture (ruvo_, bankers_, Tick, PutRuvo, Drain). SetUp runs the base
// setup first, so the banker flag below overrides whatever that setup left.
class RuvoTest : public CharacterWorld {
 protected:
  void SetUp() override {
    CharacterWorld::SetUp();
    bankers_[1]->BankerAlive = false;  // no banker unless a test places one
  }
  // Ticks until he stands in the cell.
  void WalkTo(int aCol, int aRow, int aLimit = 400) {
    // Gives up silently after aLimit ticks. A caller that needs the cell must assert it
    // afterwards, as AClosedWayOnTheRouteStopsHim does.
    for (int i = 0; i < aLimit && (ruvo_.HeroCol != aCol || ruvo_.HeroRow != aRow); ++i) Tick();
  }
};

TEST_F(RuvoTest, IsBornInABottomCornerWithAnEmptyQueue) {
  std::set<int> xColumns;
  for (int i = 0; i < 40; ++i) {
    // A queued action and a left shift are set before placing, so the checks below show that
    // PlaceOnFloor empties the queue and drops the shift.
    ruvo_.StackPutAction(9);
    ruvo_.HeroShiftX = -57;
    ruvo_.PlaceOnFloor();
    xColumns.insert(ruvo_.HeroCol);
    EXPECT_EQ(ruvo_.HeroRow, gRowCount);
    EXPECT_EQ(ruvo_.HeroAction, 1);
    EXPECT_EQ(ruvo_.HeroTact, 1);
    EXPECT_EQ(ruvo_.HeroState, clStatePlay);
    EXPECT_EQ(ruvo_.HeroSpeed, 7);
    EXPECT_TRUE(ruvo_.StackIsEmpty());
    // With no shift his pixel place is (cell - 1) * 100. Y 700 is therefore the top of row 8, the
    // row count this world uses.
    EXPECT_EQ(ruvo_.HeroX, (ruvo_.HeroCol - 1) * 100);
    EXPECT_EQ(ruvo_.HeroY, 700);
    // The global copies of his place and action must agree with his own fields right after
    // placing.
    EXPECT_EQ(gRuvoCol, ruvo_.HeroCol);
    EXPECT_EQ(gRuvoRow, ruvo_.HeroRow);
    EXPECT_EQ(gRuvoX, ruvo_.HeroX);
    EXPECT_EQ(gRuvoY, ruvo_.HeroY);
    EXPECT_EQ(gRuvoAction, 1);
  }
  // Forty placements are expected to reach both column 1 and column 12, so the corner is picked at
  // random each time.
  EXPECT_EQ(xColumns, (std::set<int>{1, 12}));
}

TEST_F(RuvoTest, AWalkTakesFourteenAdvancesAtSpeedSevenAndKeepsItsStride) {
  struct Case {
    int32_t walk;
    int dx, dy;
  };
  // Walks 6 to 9 move up, right, down and left. Walk minus 5 is the key for that direction: walk 7
  // gives key 2, which moves him one column right.
  const Case kCases[] = {{6, 0, -1}, {7, 1, 0}, {8, 0, 1}, {9, -1, 0}};
  for (const Case& c : kCases) {
    PutRuvo(5, 5, c.walk, clStatePlay);
    gKeyboard = c.walk - 5;  // the key held: he walks on into the next cell
    for (int xAdvance = 1; xAdvance <= 14; ++xAdvance) {
      // Only even ticks move him, 7 pixels each. After 13 advances he is 91 pixels along; the 14th
      // reaches 98 and the cell change jumps the last 2.
      gEvenTick = true;
      ruvo_.AdvanceTact();
      if (xAdvance < 14) {
        EXPECT_EQ(ruvo_.HeroX, 400 + c.dx * 7 * xAdvance) << c.walk << " @" << xAdvance;
        EXPECT_EQ(ruvo_.HeroY, 400 + c.dy * 7 * xAdvance) << c.walk << " @" << xAdvance;
        // The repeat state shows only at the 8th advance, where the walk's picture cycle starts
        // over.
        EXPECT_EQ(ruvo_.HeroState, xAdvance == 8 ? clStateRepeat : clStatePlay);
      }
      // Asking for the next action after every advance lets the held key queue the same walk again
      // instead of a stop.
      ruvo_.TakeNextAction();
    }
    // The last 2 pixels are jumped when the cell changes.
    EXPECT_EQ(ruvo_.HeroCol, 5 + c.dx);
    EXPECT_EQ(ruvo_.HeroRow, 5 + c.dy);
    // For walk 7 from column 5 he ends in column 6 at X 500, with Y unchanged at 400.
    EXPECT_EQ(ruvo_.HeroX, (4 + c.dx) * 100);
    EXPECT_EQ(ruvo_.HeroY, (4 + c.dy) * 100);
    EXPECT_EQ(gRuvoX, ruvo_.HeroX);
    EXPECT_EQ(gRuvoRow, ruvo_.HeroRow);
    // The walk restarted at picture 1 after its 8th advance and goes on from picture 7.
    EXPECT_EQ(ruvo_.HeroAction, c.walk);
    EXPECT_EQ(ruvo_.HeroTact, 7);
  }
  // Odd ticks leave him as he is.
  PutRuvo(5, 5, 7, clStatePlay);
  // With an odd tick nothing moves and the scene-changed flag stays clear.
  gEvenTick = false;
  gSceneChanged = false;
  ruvo_.AdvanceTact();
  EXPECT_EQ(ruvo_.HeroX, 400);
  EXPECT_FALSE(gSceneChanged);
}

TEST_F(RuvoTest, AKeyTowardsAClosedWayTurnsHimAndCostsNoMove) {
  struct Case {
    int col, row;
    int32_t facing;  // his stay action
    int32_t key;
    Actions expected;  // current, then queued
    Actions other;     // the same through the other side of a half turn
  };
  // The wall on the right of (5, 5) closes the first two cases. (12, 3) is closed on the right by
  // the field's edge in column 12.
  WallRight(5, 5);
  // Stays 2 to 5 face up, right, down and left. The expected lists show the turn actions: from
  // down to right is 10 then stay 3; from left to up is 17 then 2. A half turn from up to down
  // goes round either side, 16, 13, 4 or 14, 11, 4.
  const Case kCases[] = {
      {5, 5, 4, clDirectionRight, {10, 3}, {10, 3}},
      {5, 5, 3, clDirectionRight, {3}, {3}},
      {12, 3, 2, clDirectionRight, {14, 3}, {14, 3}},
      {3, 8, 2, clDirectionDown, {16, 13, 4}, {14, 11, 4}},
      {1, 1, 5, clDirectionUp, {17, 2}, {17, 2}},
  };
  for (const Case& c : kCases) {
    PutRuvo(c.col, c.row, c.facing);
    gKeyboard = c.key;
    gMovesOnFloor = 10;
    ruvo_.TakeNextAction();
    Actions xGot{ruvo_.HeroAction};
    for (int32_t a : Drain(ruvo_)) xGot.push_back(a);
    // Either route of the half turn passes, so the test does not fix which side he turns through.
    EXPECT_TRUE(xGot == c.expected || xGot == c.other) << c.col << "," << c.row << " key " << c.key;
    // The key is used up even though he cannot step. The unchanged count of 10 shows a turn
    // without a step costs no move.
    EXPECT_EQ(gKeyboard, clDirectionNone);
    EXPECT_EQ(gMovesOnFloor, 10);
  }
}

TEST_F(RuvoTest, AHeldKeyWalksCellAfterCellPayingOneMovePerChangeOfDirection) {
  // One key press walks him until the way is closed; then the next key is pressed.
  struct Leg {
    int32_t key;
    int endCol, endRow;
    int moves;
  };
  // The move count runs 10, 9, 8, 8, 7. Only a new direction that leads to a step costs a move,
  // and a key towards a closed way he already faces costs nothing.
  const Leg kLegs[] = {
      {clDirectionDown, 3, 8, 10},  // already faced: free
      {clDirectionRight, 12, 8, 9}, {clDirectionUp, 12, 1, 8},
      {clDirectionUp, 12, 1, 8},  // facing a closed way he faces already: nothing
      {clDirectionLeft, 1, 1, 7},
  };
  PutRuvo(3, 6, 4);  // facing down
  gMovesOnFloor = 10;
  for (const Leg& l : kLegs) {
    gKeyboard = l.key;
    // The loop ends when the key is cleared, which happens once the way ahead is closed. The limit
    // of 1000 only guards against a hang.
    for (int i = 0; i < 1000 && gKeyboard != clDirectionNone; ++i) Tick();
    EXPECT_EQ(gKeyboard, clDirectionNone);
    EXPECT_EQ(ruvo_.HeroCol, l.endCol) << "key " << l.key;
    EXPECT_EQ(ruvo_.HeroRow, l.endRow) << "key " << l.key;
    EXPECT_EQ(gMovesOnFloor, l.moves) << "key " << l.key;
  }
}

TEST_F(RuvoTest, WalkingARouteCostsItsChangesOfDirectionButNothingInAutoPlay) {
  // Walls on the right of column 5 in rows 4 to 8 force a detour from (2, 8) to (9, 3), so the
  // route needs more than one change of direction.
  for (int r = 4; r <= 8; ++r) WallRight(5, r);  // he has to go round
  for (bool xAuto : {false, true}) {
    PutRuvo(2, 8, 3);  // facing right
    gAutoPlay = xAuto;
    gMovesOnFloor = 20;
    gTargetCol = 9;
    gTargetRow = 3;
    gMouse = gNewTarget = true;
    int32_t xLast = clDirectionRight;
    int xChanges = 0;
    for (int i = 0; i < 2000 && gMouse; ++i) {
      Tick();
      // Counts each tick on which a walk's direction, walk minus 5, differs from the last one
      // seen. It starts from right, the way he faces at the start.
      if (InSet(gSetActionWalk, ruvo_.HeroAction) && ruvo_.HeroAction - 5 != xLast) {
        xLast = ruvo_.HeroAction - 5;
        ++xChanges;
      }
    }
    EXPECT_FALSE(gMouse);
    EXPECT_FALSE(gNewTarget);
    EXPECT_EQ(ruvo_.HeroCol, 9);
    EXPECT_EQ(ruvo_.HeroRow, 3);
    EXPECT_GT(xChanges, 1);
    // In auto-play the route is free. Otherwise the budget of 20 loses exactly one move per
    // counted change.
    EXPECT_EQ(gMovesOnFloor, xAuto ? 20 : 20 - xChanges) << "auto " << xAuto;
  }
}

TEST_F(RuvoTest, ClickingHisOwnCellStopsHimAtOnce) {
  PutRuvo(4, 4, 5);  // facing left
  gTargetCol = 4;
  gTargetRow = 4;
  gMouse = gNewTarget = true;
  gMovesOnFloor = 10;
  ruvo_.TakeNextAction();
  // He keeps facing left, nothing is queued, the route is marked ended and both click flags are
  // cleared, all in one call.
  EXPECT_EQ(ruvo_.HeroAction, 5);
  EXPECT_TRUE(ruvo_.StackIsEmpty());
  EXPECT_EQ(gPathIndex, clPathEnd);
  EXPECT_FALSE(gMouse);
  EXPECT_FALSE(gNewTarget);
  EXPECT_EQ(gMovesOnFloor, 10);
}

TEST_F(RuvoTest, AClosedWayOnTheRouteStopsHim) {
  PutRuvo(4, 4, 3);
  gTargetCol = 7;
  gTargetRow = 4;
  gMouse = gNewTarget = true;
  ruvo_.TakeNextAction();  // plans the route and starts walking right
  EXPECT_EQ(ruvo_.HeroAction, 7);
  WallRight(5, 4);  // a wall that was not there when the route was planned
  WalkTo(5, 4);
  // Forty more ticks show he does not go round the new wall. The cleared click flag shows the
  // route was abandoned.
  for (int i = 0; i < 40; ++i) Tick();
  EXPECT_EQ(ruvo_.HeroCol, 5);
  EXPECT_FALSE(gMouse);
}

TEST_F(RuvoTest, StandingAloneHeLooksAroundAndIdles) {
  PutRuvo(6, 6, 0);
  std::set<int32_t> xSeen;
  for (int i = 0; i < 20000; ++i) {
    Tick();
    xSeen.insert(ruvo_.HeroAction);
    // ASSERT stops the test at the first tick on which he leaves (6, 6).
    ASSERT_EQ(ruvo_.HeroCol, 6);
    ASSERT_EQ(ruvo_.HeroRow, 6);
  }
  // Stands, stays in each direction, turns between them, and plays idles.
  for (int32_t a : {0, 2, 3, 4, 5, 10, 12}) EXPECT_TRUE(xSeen.count(a)) << a;
  // Idles are actions 18 to 25. Over 20000 ticks at least four different ones must play.
  EXPECT_GT(std::count_if(xSeen.begin(), xSeen.end(), [](int32_t a) { return a >= 18 && a <= 25; }),
            3);
  EXPECT_EQ(gErrorText, "");
}

TEST_F(RuvoTest, IdleIsOneOfHisEightThenTheBasePose) {
  std::set<int32_t> xIdles;
  for (int i = 0; i < 200; ++i) {
    ruvo_.StackClear();
    // Each call queues exactly two actions: one idle from 18 to 25, then the base pose 0. Two
    // hundred draws must cover all eight idles.
    ruvo_.StackPutActionRand(clDirectionDown);
    const Actions xQueued = Drain(ruvo_);
    ASSERT_EQ(xQueued.size(), 2u);
    xIdles.insert(xQueued[0]);
    EXPECT_EQ(xQueued[1], 0);
  }
  EXPECT_EQ(xIdles, (std::set<int32_t>{18, 19, 20, 21, 22, 23, 24, 25}));
  EXPECT_EQ(gErrorText, "");
  // Any direction other than down still queues two actions but appends this exact text to
  // gErrorText.
  ruvo_.StackPutActionRand(clDirectionUp);
  EXPECT_EQ(Drain(ruvo_).size(), 2u);
  EXPECT_EQ(gErrorText, "; В StackPutActionRand передан aDirection <> clDirectionDown!");
}

TEST_F(RuvoTest, BehaviourReportsWhatItCannotDecide) {
  struct Case {
    int32_t action;
    int32_t key;
    bool mouse;
    std::string errors;
  };
  const Case kCases[] = {
      {10, 0, false, "; В RuvoBehavior вызвана обработка gSetActionTurn!"},
      {50, 0, false, "; В RuvoBehavior вызвана обработка gSetActionKill!"},
      {20, 0, false, "; В RuvoBehavior передан набор, которого нет в условиях обработки!"},
      {2, clDirectionUp, true, "; В RuvoBehavior одновременные команды от gMouse и gKeyboard!"},
  };
  for (const Case& c : kCases) {
    PutRuvo(4, 4, c.action);
    // The text is cleared before each case, so each case expects only its own message.
    gErrorText.clear();
    gMouse = c.mouse;
    gNewTarget = c.mouse;
    gTargetCol = 4;
    gTargetRow = 2;
    ruvo_.RuvoBehavior(c.key);
    EXPECT_EQ(gErrorText, c.errors);
    // With both commands the click wins: he walks up towards the target.
    EXPECT_EQ(Drain(ruvo_), c.mouse ? Actions{6} : Actions{});
  }
}

class RuvoStrikeTest : public RuvoTest {
 protected:
  // Ruvo at (5, 5) standing in a direction; banker 1 at a pixel offset from him, in reach.
  MyClassBanker& Face(int32_t aStay, int aDx, int aDy) {
    // Ruvo is placed at (5, 5) in play, and banker 1 is placed in the same cell and then moved by
    // the pixel offset.
    PutRuvo(5, 5, aStay, clStatePlay);
    gBankerCount = 1;
    ResetOrder();
    MyClassBanker& xBanker = PutBanker(1, 5, 5, 0, clStatePlay);
    xBanker.HeroX += aDx;
    xBanker.HeroY += aDy;
    // Both meet and hurry are set. The hurry flag lets a test see that a strike clears it.
    xBanker.BankerMeet = true;
    xBanker.BankerHurry = true;
    return xBanker;
  }
};

TEST_F(RuvoStrikeTest, StrikesOnlyFacingUpWithin30OrLeftWithin37) {
  struct Case {
    int32_t stay;
    int dx, dy;
    bool struck;
  };
  // Pairs on each side of the edge of reach: up at dy -30 strikes and -31 does not; left at dx -37
  // strikes and -38 does not. Facing right or down never strikes, even at the same pixel.
  const Case kCases[] = {
      {2, 0, -30, true}, {2, 10, 20, true}, {2, 0, -31, false}, {2, -16, 15, false},
      {5, -37, 0, true}, {5, 20, 17, true}, {5, -38, 0, false}, {5, 0, 38, false},
      {3, 0, 0, false},  {4, 0, 0, false},  {3, 5, 5, false},   {4, 0, -10, false},
  };
  for (const Case& c : kCases) {
    MyClassBanker& xBanker = Face(c.stay, c.dx, c.dy);
    ruvo_.CheckKill();
    EXPECT_EQ(InSet(gSetActionDie, xBanker.HeroAction), c.struck)
        << "stay " << c.stay << " at " << c.dx << "," << c.dy;
    EXPECT_EQ(InSet(gSetActionKill, ruvo_.HeroAction), c.struck);
    // Each strike counts one kill in the double-kill tracker; a miss counts none.
    EXPECT_EQ(gDouble->DoubleKills, c.struck ? 1 : 0);
    if (!c.struck) continue;
    EXPECT_FALSE(xBanker.BankerHurry);
    EXPECT_EQ(xBanker.HeroTact, 1);
    EXPECT_EQ(ruvo_.HeroTact, 1);
    if (c.stay == 2) {
      // Kill n facing up pairs with death n of the down series; drawn 75 pixels higher.
      EXPECT_EQ(xBanker.HeroAction - 76, ruvo_.HeroAction - 46);
      EXPECT_EQ(ruvo_.HeroShiftY, -75);
      EXPECT_EQ(ruvo_.HeroY, 325);
    } else {
      // Facing left, kill 56 + n pairs with death 66 + n. The -57 shift moves X from 400 to 343.
      EXPECT_EQ(xBanker.HeroAction - 66, ruvo_.HeroAction - 56);
      EXPECT_EQ(ruvo_.HeroShiftX, -57);
      EXPECT_EQ(ruvo_.HeroX, 343);
    }
    EXPECT_EQ(gRuvoAction, ruvo_.HeroAction);
  }
}

TEST_F(RuvoStrikeTest, OnlyMeetingLivingBankersNotYetDyingAreStruck) {
  // Three guards are checked in turn: a banker that is not meeting, one not alive, and one already
  // in action 70. None is struck.
  MyClassBanker& xBanker = Face(2, 0, 0);
  xBanker.BankerMeet = false;
  ruvo_.CheckKill();
  EXPECT_EQ(xBanker.HeroAction, 0);
  Face(2, 0, 0).BankerAlive = false;
  ruvo_.CheckKill();
  EXPECT_EQ(xBanker.HeroAction, 0);
  Face(2, 0, 0).HeroAction = 70;
  ruvo_.CheckKill();
  EXPECT_EQ(xBanker.HeroAction, 70);
  // With no banker struck, Ruvo stays in pose 2.
  EXPECT_EQ(ruvo_.HeroAction, 2);
}

TEST_F(RuvoStrikeTest, TwoBankersInOneTickDieWithTheSameVariantAndTheMessageStarts) {
  std::set<int32_t> xVariants;
  for (int i = 0; i < 30; ++i) {
    Face(2, 0, -20);
    gBankerCount = 3;
    ResetOrder();
    MyClassBanker& xOther = PutBanker(3, 5, 5, 8, clStatePlay);
    xOther.HeroY -= 5;
    xOther.BankerMeet = true;
    PutBanker(2, 5, 4).BankerMeet = false;
    // The tracker is reset on each pass, so the counts of 2 below come from this strike only.
    double_ = MyClassDouble();
    ruvo_.CheckKill();
    const int32_t xVariant = ruvo_.HeroAction - 46;
    xVariants.insert(xVariant);
    EXPECT_EQ(bankers_[1]->HeroAction, 76 + xVariant);
    EXPECT_EQ(bankers_[3]->HeroAction, 76 + xVariant);
    EXPECT_EQ(bankers_[2]->HeroAction, 0);
    EXPECT_EQ(gDouble->DoubleKills, 2);
    EXPECT_TRUE(gDouble->DoubleActive);
    EXPECT_EQ(gDouble->DoubleCount, 2);
    // The message waits half the kill's frame count before it shows.
    EXPECT_EQ(gDouble->DoubleDelay, gAction[ruvo_.HeroAction]->FrameCount / 2);
  }
  // With 30 passes, more than five distinct variants show that the variant is drawn at random.
  // Banker 3, despite its action 8, dies with the same variant as banker 1.
  EXPECT_GT(xVariants.size(), 5u);  // the variant is drawn
}

TEST_F(RuvoStrikeTest, BankersComingInReachDuringAKillDieButHisKillGoesOn) {
  Face(2, 0, -10);
  ruvo_.CheckKill();
  const int32_t xKill = ruvo_.HeroAction;
  Tick();
  Tick();
  const int xTact = ruvo_.HeroTact;
  gBankerCount = 2;
  ResetOrder();
  // The late banker stands on Ruvo's pixel place two ticks into the kill.
  MyClassBanker& xLate = PutBanker(2, 5, 5, 0, clStatePlay);
  xLate.HeroX = ruvo_.HeroX;
  xLate.HeroY = ruvo_.HeroY;
  xLate.BankerMeet = true;
  ruvo_.CheckKill();
  EXPECT_TRUE(InSet(gSetActionDie, xLate.HeroAction));
  EXPECT_EQ(ruvo_.HeroAction, xKill);
  EXPECT_EQ(ruvo_.HeroTact, xTact);
  // The late death does not raise the kill count, which stays at 1.
  EXPECT_EQ(gDouble->DoubleKills, 1);
}

TEST_F(RuvoStrikeTest, AStrikeWithActionsQueuedPlaysThemBeforeTheKill) {
  // Turning from left to up with the stay queued behind: the stay becomes current at once.
  Face(17, 0, -10);
  ruvo_.StackPutAction(2);
  ruvo_.CheckKill();
  // Stay 2 becomes current at once and already carries the upward shift of -75. The kill and then
  // walk 6 wait in the queue.
  EXPECT_EQ(ruvo_.HeroAction, 2);
  EXPECT_EQ(ruvo_.HeroShiftY, -75);
  EXPECT_TRUE(InSet(gSetActionKill, ruvo_.StackGetAction()));
  EXPECT_EQ(ruvo_.StackGetAction(), 6);
}

TEST_F(RuvoStrikeTest, AfterTheKillHeStepsOnOnlyWhereTheWayIsOpen) {
  struct Case {
    int col, row;
    int32_t stay;
    int wallCol, wallRow, wallSide;  // 0: none, 1: right of the cell, 2: bottom of the cell
    int endCol, endRow;
  };
  const Case kCases[] = {
      {5, 5, 2, 0, 0, 0, 5, 4},                            // up, open: into the cell above
      {5, 5, 5, 0, 0, 0, 4, 5},                            // left, open: into the cell on the left
      {5, 1, 2, 0, 0, 0, 5, 1},                            // up in row 1: stays
      {1, 5, 5, 0, 0, 0, 1, 5},                            // left in column 1: stays
      {1, 1, 2, 0, 0, 0, 1, 1}, {5, 5, 2, 5, 4, 2, 5, 5},  // up against a wall: stays
      {5, 5, 5, 4, 5, 1, 5, 5},                            // left against a wall: stays
  };
  for (const Case& c : kCases) {
    // The floor is reopened for each case, so walls from an earlier case do not carry over.
    OpenFloor();
    if (c.wallSide == 1) WallRight(c.wallCol, c.wallRow);
    if (c.wallSide == 2) WallBottom(c.wallCol, c.wallRow);
    PutRuvo(c.col, c.row, c.stay, clStatePlay);
    gBankerCount = 1;
    ResetOrder();
    MyClassBanker& xBanker = PutBanker(1, c.col, c.row, 0, clStatePlay);
    xBanker.BankerMeet = true;
    ruvo_.CheckKill();
    ASSERT_TRUE(InSet(gSetActionKill, ruvo_.HeroAction));
    // Drawn from the shifted place, partly off the floor in row 1 or column 1.
    EXPECT_EQ(ruvo_.HeroX, (c.col - 1) * 100 + (c.stay == 5 ? -57 : 0));
    EXPECT_EQ(ruvo_.HeroY, (c.row - 1) * 100 + (c.stay == 2 ? -75 : 0));
    // Ticks run while he kills or walks. Each tick asserts he stays inside the grid, with 300
    // ticks as the limit.
    for (int i = 0; i < 300 && (InSet(gSetActionKill, ruvo_.HeroAction) ||
                                InSet(gSetActionWalk, ruvo_.HeroAction));
         ++i) {
      Tick();
      ASSERT_GE(ruvo_.HeroCol, 1);
      ASSERT_LE(ruvo_.HeroCol, gColCount);
      ASSERT_GE(ruvo_.HeroRow, 1);
      ASSERT_LE(ruvo_.HeroRow, gRowCount);
    }
    EXPECT_EQ(ruvo_.HeroCol, c.endCol) << c.col << "," << c.row << " stay " << c.stay;
    EXPECT_EQ(ruvo_.HeroRow, c.endRow) << c.col << "," << c.row << " stay " << c.stay;
    // Whether he stepped or not, he ends standing in the stay he struck from, with both shifts
    // cleared.
    EXPECT_EQ(ruvo_.HeroAction, c.stay);  // standing, facing the way he struck
    EXPECT_EQ(ruvo_.HeroShiftX, 0);
    EXPECT_EQ(ruvo_.HeroShiftY, 0);
    EXPECT_EQ(ruvo_.HeroX, (c.endCol - 1) * 100);
    EXPECT_EQ(ruvo_.HeroY, (c.endRow - 1) * 100);
    EXPECT_EQ(gRuvoX, ruvo_.HeroX);
    EXPECT_EQ(gRuvoY, ruvo_.HeroY);
  }
  EXPECT_EQ(gErrorText, "");
}

TEST_F(RuvoStrikeTest, KillDiagnostics) {
  PutRuvo(5, 5, 2);
  // Right is not a direction StackPutKill accepts. The call only appends the message and leaves
  // his action at 2.
  ruvo_.StackPutKill(clDirectionRight, 3);
  EXPECT_EQ(gErrorText, "; В StackPutKill направление действия вне допустимых значений!");
  EXPECT_EQ(ruvo_.HeroAction, 2);
  gErrorText.clear();
  // A kill variant of 11 is out of range and is reported in the same way.
  ruvo_.StackPutKill(clDirectionUp, 11);
  EXPECT_EQ(gErrorText, "; В StackPutKill параметр aRandomKill вне допустимых значений!");
}

}  // namespace
