// The animation table: attributes, action sets, and what the loaders put into it.
#include <gtest/gtest.h>

#include <vector>

#include "assets/KillScripts.h"
#include "images/Catalogue.h"
#include "images/Marvolek_Action.h"

namespace {

// FrameCount and Direction of every action, in the table's grouped rows.
struct Group {
  int first;
  std::vector<int> frames;  // one per action of the group
  int direction;            // 0: each action of the group faces its own way (given below)
};

const Group kGroups[] = {
    {0, {1, 11}, 3},
    {2, {3, 3, 3, 3}, 0},
    {6, {8, 8, 8, 8}, 0},
    {10, {4, 4, 4, 4, 4, 4, 4, 4}, 0},
    {18, {6, 13, 13, 13, 18, 11, 18, 11}, 3},
    {26, {38, 12, 38, 20, 30, 30, 50, 54, 60, 14, 35, 17, 31, 37, 47, 25, 34, 27}, 3},
    {44, {10, 14, 14}, 3},
    {47, {35, 47, 49, 37, 49, 49, 40, 48, 41, 63}, 1},
    {57, {35, 47, 49, 37, 49, 49, 40, 52, 40, 70}, 4},
    {67, {40, 54, 59, 42, 61, 59, 66, 67, 69, 79}, 3},
    {77, {40, 54, 59, 42, 59, 59, 66, 65, 64, 69}, 3},
};

// Stays and walks face up, right, down, left; the turns end where their names say.
const int kOwnDirection[18] = {0, 0, 1, 2, 3, 4, 1, 2, 3, 4, 2, 3, 4, 3, 2, 1, 4, 1};

class ActionTable : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateActionTable();
    InitActionTable();
  }
  void TearDown() override { ReleaseActionTable(); }
};

TEST_F(ActionTable, AttributesOfEveryAction) {
  int covered = 0;
  for (const Group& g : kGroups) {
    for (size_t k = 0; k < g.frames.size(); ++k) {
      const int a = g.first + int(k);
      SCOPED_TRACE(a);
      EXPECT_EQ(gAction[a]->FrameCount, g.frames[k]);
      EXPECT_EQ(gAction[a]->Direction, g.direction ? g.direction : kOwnDirection[a]);
      EXPECT_EQ(gAction[a]->Moving, a >= 6 && a <= 9);
      EXPECT_LE(gAction[a]->FrameCount, clMaxFrames);
      ++covered;
    }
  }
  EXPECT_EQ(covered, clActionCount);
}

TEST_F(ActionTable, EveryActionBelongsToExactlyOneSet) {
  struct Member {
    const ActionSet* set;
    int first, last;
  };
  const Member sets[] = {{&gSetActionBase, 0, 1},   {&gSetActionStay, 2, 5},
                         {&gSetActionWalk, 6, 9},   {&gSetActionTurn, 10, 17},
                         {&gSetActionRand, 18, 43}, {&gSetActionGrab, 44, 46},
                         {&gSetActionKill, 47, 66}, {&gSetActionDie, 67, 86}};
  for (const Member& m : sets) {
    EXPECT_EQ(m.set->count(), size_t(m.last - m.first + 1));
    for (int a = m.first; a <= m.last; ++a) EXPECT_TRUE(InSet(*m.set, a)) << a;
  }
  EXPECT_FALSE(InSet(gSetActionDie, 87));
  EXPECT_FALSE(InSet(gSetActionBase, -1));
  // Filling the sets again does not add to them.
  InitActionTable();
  EXPECT_EQ(gSetActionRand.count(), 26u);
}

// Which owner has pictures for an action.
bool RuvoHas(int a) { return a <= 25 || (a >= 47 && a <= 66); }
bool BankerHas(int a) { return a == 0 || (a >= 2 && a <= 17) || (a >= 26 && a <= 46) || a >= 67; }

TEST_F(ActionTable, LoadersFillExactlyTheFramesThatPlay) {
  RegisterImages();
  ASSERT_GT(CatalogueCount(), 0u) << "the embedded catalogue is empty";
  LoadRuvoActions();
  LoadBankerActions();
  LoadIdleActions();
  for (int a = 0; a < clActionCount; ++a) {
    for (int owner : {clOwnerRuvo, clOwnerBanker}) {
      const bool has = owner == clOwnerRuvo ? RuvoHas(a) : BankerHas(a);
      // Action 0 lasts one frame but holds the stay picture in frames 1..3.
      const int filled = !has ? 0 : (a == 0 ? 3 : gAction[a]->FrameCount);
      for (int f = 1; f <= clMaxFrames; ++f) {
        ASSERT_EQ(gAction[a]->Frames[owner][f].Empty(), f > filled)
            << "action " << a << " owner " << owner << " frame " << f;
      }
      if (filled > 0) {
        EXPECT_EQ(gAction[a]->Frames[owner][1].Width(), 88);
        EXPECT_EQ(gAction[a]->Frames[owner][1].Height(), 88);
      }
    }
  }
  // A stay shows the same picture in its three frames.
  for (int a : {0, 2, 5}) {
    EXPECT_EQ(gAction[a]->Frames[clOwnerBanker][3].PixelArgb(44, 44),
              gAction[a]->Frames[clOwnerBanker][1].PixelArgb(44, 44));
  }
}

// The kill table against what reads it: each kill's four actions with the numbers the strikes
// use (Ruvo facing up plays 46 + n while the banker falls facing down, 76 + n; facing left,
// 56 + n and 66 + n), their frame counts in the animation table, and their catalogue families
// registering exactly the frames the table draws, of which start-up loads those that play.
TEST_F(ActionTable, KillTableAgreesWithTheActionsAndTheCatalogue) {
  RegisterImages();
  struct Series {
    kills::Series series;
    int firstAction;  // the action of kill 1
    bool ruvo;
  };
  const Series series[] = {{kills::kRuvoUp, 47, true},
                           {kills::kRuvoLeft, 57, true},
                           {kills::kBankerRight, 67, false},
                           {kills::kBankerDown, 77, false}};
  ASSERT_EQ(kills::kCount, 10);
  EXPECT_EQ(kills::RuvoSeries(true), kills::kRuvoUp);
  EXPECT_EQ(kills::BankerSeries(true), kills::kBankerDown);
  EXPECT_EQ(kills::RuvoSeries(false), kills::kRuvoLeft);
  EXPECT_EQ(kills::BankerSeries(false), kills::kBankerRight);
  for (const Series& s : series) {
    for (int n = 1; n <= kills::kCount; ++n) {
      const int action = kills::ActionOf(s.series, n);
      const std::string family = kills::FamilyOf(s.series, n);
      SCOPED_TRACE(family);
      EXPECT_EQ(action, s.firstAction + n - 1);
      EXPECT_EQ(kills::NumberOf(action), n);
      EXPECT_TRUE(InSet(s.ruvo ? gSetActionKill : gSetActionDie, action));
      const int played = kills::FramesPlayed(s.series, n), drawn = kills::FramesDrawn(s.series, n);
      EXPECT_EQ(gAction[action]->FrameCount, played);
      EXPECT_NE(FindImage(family + std::to_string(drawn)), nullptr);
      EXPECT_EQ(FindImage(family + std::to_string(drawn + 1)), nullptr);
      EXPECT_TRUE(LoadedAtStartUp(family + std::to_string(played)));
      if (drawn > played) {
        EXPECT_FALSE(LoadedAtStartUp(family + std::to_string(played + 1)));
      }
    }
  }
}

TEST(ImageGlobals, LoadedWithTheirPictureSizes) {
  RegisterImages();
  ASSERT_GT(CatalogueCount(), 0u) << "the embedded catalogue is empty";
  LoadFontImages();
  LoadFloorImages();
  LoadArrowImages();
  struct Size {
    const platform::Picture* p;
    int w, h;
  };
  const Size sizes[] = {
      {&gImageFont[0], 11, 26},
      {&gImageFont[1], 9, 26},
      {&gImageFont[9], 11, 26},
      {&gImageFloor, 100, 100},
      {&gImageFloorElement[12], 100, 100},
      {&gImageWallRight, 100, 100},
      {&gImageWallBottomAngleRight, 100, 100},
      {&gImageWallMain, 100, 100},
      {&gImageWallClock, 150, 30},
      {&gImageWallTable, 130, 30},
      {&gImageFontFloor, 55, 26},
      {&gImageFontMoves, 61, 26},
      {&gImageFontKills, 47, 26},
      {&gImageFontErase, 11, 26},
      {&gImageShadowWallBottomAngle, 100, 100},
      {&gImageShadowHero, 40, 40},
      {&gImageOnElement[1], 57, 24},
      {&gImageOnElement[3], 63, 45},
      {&gImageOnElement[20], 41, 43},
      {&gImageNearElement[1], 50, 100},
      {&gImageNearElement[2], 27, 100},
      {&gImageNearElement[3], 36, 100},
      {&gImageNearElement[4], 100, 100},
      {&gImageNearElement[18], 36, 100},
      {&gImageKillMessage[2], 225, 52},
      {&gImageKillMessage[6], 273, 52},
      {&gImageKillMessage[7], 257, 52},
      {&gImageArrow[1], 40, 40},
      {&gImageArrow[24], 40, 40},
  };
  for (const Size& s : sizes) {
    EXPECT_EQ(s.p->Width(), s.w) << &s - sizes;
    EXPECT_EQ(s.p->Height(), s.h) << &s - sizes;
  }
}

}  // namespace
