// The main window on the headless back end: screen layout, loading, the floor cycle with its
// slides and arithmetic, player input, auto-play and the game tick's frame copy.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "TestPictures.h"
#include "bankers/Marvolek_Banker.h"
#include "characters/Marvolek_Hero.h"
#include "characters/Marvolek_Ruvo.h"
#include "floor/Marvolek_Floor.h"
#include "images/Catalogue.h"
#include "navigation/Marvolek_Arrow.h"
#include "navigation/Marvolek_Double.h"
#include "platform/headless/Headless.h"
#include "shell/Marvolek_Unit.h"

namespace {

namespace fs = std::filesystem;
namespace headless = platform::headless;

// Each test runs in a fresh working folder, optionally holding a record file.
class Workdir {
 public:
  explicit Workdir(bool withRecordFile) {
    home_ = fs::current_path();
    dir_ = home_ / ("shell_test_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    fs::current_path(dir_);
    if (withRecordFile) {
      std::ofstream(clRecordFileName, std::ios::binary).write(std::string(62, '\0').data(), 62);
    }
  }
  ~Workdir() {
    fs::current_path(home_);
    fs::remove_all(dir_);
  }

 private:
  fs::path home_, dir_;
};

// A form started on the headless back end: created, activated, everything loaded.
class Game : public ::testing::Test {
 protected:
  void Start(int screenW = 1920, int screenH = 1080, bool withRecordFile = true,
             headless::Observers observers = {}) {
    form_.reset();
    workdir_.reset();
    workdir_ = std::make_unique<Workdir>(withRecordFile);
    headless::Reset();
    headless::SetObservers(std::move(observers));
    ResetGameState();
    RegisterImages();
    headless::SetPrimaryScreenSize(screenW, screenH);
    gHooks.recordWritten = [this](uint16_t v) { written_.push_back(v); };
    form_ = std::make_unique<TMainForm>();
    headless::Start(*form_);
  }
  void TearDown() override {
    form_.reset();
    gHooks = {};
    headless::Reset();
    ResetGameState();
    workdir_.reset();
  }

  // Runs a slide to its end; its band copies are checked elsewhere, so it starts near its end.
  void RunSlide() {
    if (gSlidePos > 14) gSlidePos = 14;
    while (form_->TitleChange.Enabled()) form_->TitleChangeTimer();
  }
  // The floor build that FloorControl is waiting for, and its slide.
  void BuildFloor() {
    ASSERT_TRUE(form_->FloorControl.Enabled());
    form_->FloorControlTimer();
    RunSlide();
    ASSERT_EQ(gTransition, clTransitionNone);
    ASSERT_TRUE(form_->GameControl.Enabled());
  }
  // Plays a floor to its end at a floor check: `kills` bankers die, and the floor is cleared
  // (no banker left) or failed (one left, moves used up); then the next floor is built.
  void EndFloor(bool cleared, int kills, bool movesUsedUp = false) {
    gKillsOnFloor = uint8_t(gKillsOnFloor + kills);
    gTotalKill = uint16_t(gTotalKill + kills);
    for (int i = 1; i <= gBankerCount; ++i) gBanker[i]->BankerAlive = !cleared && i == 1;
    if (!cleared || movesUsedUp) gMovesOnFloor = -1;
    gFloorCheckTicks = 10;
    form_->CheckFloorState();
    ASSERT_FALSE(form_->GameControl.Enabled());
    ASSERT_TRUE(form_->TitleChange.Enabled());
    ASSERT_EQ(gTransition, cleared ? clTransitionTitleUp : clTransitionTitleDown);
    RunSlide();
    ASSERT_EQ(gTransition, cleared ? clTransitionFloorUp : clTransitionFloorDown);
    BuildFloor();
  }

  std::unique_ptr<Workdir> workdir_;
  std::unique_ptr<TMainForm> form_;
  std::vector<uint16_t> written_;
};

TEST(ScreenLayout, GridFitsThePrimaryScreen) {
  struct Case {
    int screenW, screenH, cols, rows;
  } const cases[] = {
      {1920, 1080, 12, 8}, {1024, 768, 10, 7}, {1366, 768, 12, 7},
      {800, 600, 10, 7},   {1150, 790, 11, 7}, {1299, 899, 12, 8},
  };
  RegisterImages();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screenW << "x" << c.screenH);
    headless::Reset();
    ResetGameState();
    headless::SetPrimaryScreenSize(c.screenW, c.screenH);
    TMainForm form;
    form.FormCreate();
    const int W = c.cols * 100, H = c.rows * 100;
    EXPECT_EQ(gColCount, c.cols);
    EXPECT_EQ(gRowCount, c.rows);
    EXPECT_EQ(gScreenWidth, W);
    EXPECT_EQ(gScreenHeight, H);
    EXPECT_EQ(platform::ScreenImage().Width(), W);
    EXPECT_EQ(platform::ScreenImage().Height(), H);
    for (const platform::Bitmap* b : {&gBitmapFloor, &gBitmapScene, &gBitmapFront, &gBitmapSlideOld,
                                      &gBitmapSlideNew, &gBitmapSlide, &gBitmapTitle}) {
      EXPECT_EQ(b->Width(), W);
      EXPECT_EQ(b->Height(), H);
    }
    EXPECT_EQ(gBitmapOverlay.Width(), 88);
    EXPECT_EQ(gBitmapOverlay.Height(), 60);
    const platform::Rect e = form.ErrorLabel.Bounds();
    EXPECT_EQ(e.left, 100);
    EXPECT_EQ(e.top, 100);
    EXPECT_EQ(e.Width(), W - 200);
    EXPECT_EQ(e.Height(), H - 200);
    EXPECT_FALSE(form.ErrorLabel.Visible());
    EXPECT_EQ(form.VersionLabel.Bounds().left, W - 100);
    EXPECT_EQ(form.VersionLabel.Bounds().top, H - 30);
    EXPECT_EQ(form.WebLabel.Bounds().left, 16);
    EXPECT_EQ(form.WebLabel.Bounds().top, H - 30);
    EXPECT_EQ(form.LoadLabel.Bounds().left, 16);
    EXPECT_EQ(form.LoadLabel.Bounds().top, 8);

    // The start picture is one of the two start titles, scaled to the field.
    bool matched = false;
    for (const char* name : {"title_start_0", "title_start_1"}) {
      platform::Picture title;
      LoadImage(title, name);
      platform::Bitmap scaled;
      scaled.Create(W, H);
      scaled.StretchPicture({0, 0, W, H}, title, {0, 0, 1200, 800});
      bool same = true;
      for (int y = 0; y < H && same; y += 7) {
        for (int x = 0; x < W && same; x += 5) {
          same = scaled.Pixel(x, y) == platform::ScreenImage().Pixel(x, y);
        }
      }
      matched = matched || same;
    }
    EXPECT_TRUE(matched);
  }
}

TEST_F(Game, LoadingShowsTenProgressStepsAndHandsOverToTheFloorCycle) {
  Start(1024, 768);
  EXPECT_EQ(form_->LoadLabel.Caption(), "1000x700   Load." + std::string(20, '.'));
  EXPECT_EQ(headless::RepaintCount(), 10);
  EXPECT_EQ(form_->VersionLabel.Caption(), "Ver. 0.9");
  EXPECT_EQ(form_->WebLabel.Caption(), clWebAddress);
  for (const platform::Label* l :
       {&form_->LoadLabel, &form_->VersionLabel, &form_->WebLabel, &form_->ErrorLabel}) {
    EXPECT_FALSE(l->Visible());
  }
  EXPECT_EQ(gTransition, clTransitionFloorUp);
  EXPECT_TRUE(form_->FloorControl.Enabled());
  EXPECT_FALSE(form_->GameControl.Enabled());
  EXPECT_FALSE(form_->TitleChange.Enabled());
  EXPECT_TRUE(headless::MessageBoxes().empty());
  EXPECT_NE(gRuvo, nullptr);
  for (int i = 1; i <= 20; ++i) {
    ASSERT_NE(gBanker[i], nullptr);
    EXPECT_EQ(gBanker[i]->BankerNumber, i);
  }
  EXPECT_EQ(gAction[86]->FrameCount, 69);
  EXPECT_FALSE(gAction[76]->Frames[clOwnerBanker][79].Empty());

  // The version and web texts are part of the start picture now: white text inside each rect.
  for (const platform::Label* l : {&form_->VersionLabel, &form_->WebLabel}) {
    const platform::Rect r = l->Bounds();
    int white = 0;
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x)
        white += platform::ScreenImage().Pixel(x, y) == 0xFFFFFF;
    }
    EXPECT_GT(white, 20) << l->Caption();
  }
}

TEST_F(Game, FirstFloorIsBuiltAfter950MsAndPlayBeginsAfterItsSlide) {
  struct Case {
    int screenW, screenH, slideSteps;
  } const cases[] = {{1920, 1080, 115}, {1024, 768, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screenH);
    std::vector<uint64_t> built, ticks, handlers;
    Start(c.screenW, c.screenH);
    headless::Observers observers;
    observers.afterHandler = [&] { handlers.push_back(headless::Now()); };
    headless::SetObservers(observers);
    gHooks.afterFloorBuilt = [&] { built.push_back(headless::Now()); };
    gHooks.afterTick = [&] { ticks.push_back(headless::Now()); };
    headless::RunUntil(3000);
    ASSERT_FALSE(built.empty());
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(built[0], 950u);
    const uint64_t slideEnd = 950 + 15 * uint64_t(c.slideSteps);
    EXPECT_EQ(ticks[0], slideEnd + 45);
    // Between the build and the first tick only the slide runs, every 15 ms.
    std::vector<uint64_t> slide;
    for (uint64_t t : handlers) {
      if (t > 950 && t < ticks[0]) slide.push_back(t);
    }
    ASSERT_EQ(int(slide.size()), c.slideSteps);
    for (size_t k = 0; k < slide.size(); ++k) EXPECT_EQ(slide[k], 965 + 15 * k);
    gHooks = {};
  }
}

TEST_F(Game, SlidesMoveBothPicturesByFullWidthBands) {
  Start();
  const int W = 1200, H = 800;
  auto oldRow = [](int y) { return uint32_t(0x100000 + y); };
  auto newRow = [](int y) { return uint32_t(0x200000 + y); };
  for (int y = 0; y < H; ++y) {
    gBitmapSlideOld.FillRect({0, y, W, y + 1}, {0x10, uint8_t(y >> 8), uint8_t(y)});
    gBitmapSlideNew.FillRect({0, y, W, y + 1}, {0x20, uint8_t(y >> 8), uint8_t(y)});
  }
  form_->FloorControl.SetEnabled(false);
  for (TransitionState tr : {clTransitionTitleUp, clTransitionFloorDown}) {
    SCOPED_TRACE(tr);
    gTransition = tr;
    gSlidePos = int16_t(H);
    form_->TitleChange.SetEnabled(true);
    const bool down = tr == clTransitionTitleUp;  // the pictures move down
    for (int step = 1; step <= 114; ++step) {
      form_->TitleChangeTimer();
      ASSERT_EQ(gSlidePos, H - 7 * step);
      if (step % 19 != 1) continue;
      const int s = gSlidePos, t = H - s;
      for (int y = 0; y < H; ++y) {
        const uint32_t expected = down ? (y < t ? newRow(s + y) : oldRow(y - t))
                                       : (y < s ? oldRow(t + y) : newRow(y - s));
        ASSERT_EQ(platform::ScreenImage().Pixel(y % W, y), expected)
            << "step " << step << " row " << y;
      }
    }
    EXPECT_TRUE(form_->TitleChange.Enabled());
    form_->TitleChangeTimer();  // the final step shows the new picture whole
    EXPECT_FALSE(form_->TitleChange.Enabled());
    for (int y = 0; y < H; y += 3) ASSERT_EQ(platform::ScreenImage().Pixel(W - 1, y), newRow(y));
    EXPECT_TRUE(form_->FloorControl.Enabled() != form_->GameControl.Enabled());
    form_->FloorControl.SetEnabled(false);
    form_->GameControl.SetEnabled(false);
  }
}

TEST_F(Game, SlideEndsLeadToTheNextStateOfTheCycle) {
  Start();
  form_->FloorControl.SetEnabled(false);
  struct Case {
    TransitionState from, to;
    bool floorControl, gameControl;
  } const cases[] = {
      {clTransitionTitleUp, clTransitionFloorUp, true, false},
      {clTransitionTitleDown, clTransitionFloorDown, true, false},
      {clTransitionFloorUp, clTransitionNone, false, true},
      {clTransitionFloorDown, clTransitionNone, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    gTransition = c.from;
    gKeyboard = clDirectionLeft;
    gMouse = true;
    gSlidePos = 7;
    form_->TitleChange.SetEnabled(true);
    form_->TitleChangeTimer();
    EXPECT_EQ(gTransition, c.to);
    EXPECT_FALSE(form_->TitleChange.Enabled());
    EXPECT_EQ(form_->FloorControl.Enabled(), c.floorControl);
    EXPECT_EQ(form_->GameControl.Enabled(), c.gameControl);
    // Input given during a slide is dropped when play begins.
    EXPECT_EQ(gKeyboard, c.gameControl ? clDirectionNone : clDirectionLeft);
    EXPECT_EQ(gMouse, !c.gameControl);
    form_->FloorControl.SetEnabled(false);
    form_->GameControl.SetEnabled(false);
  }
}

TEST(FloorAllowances, BankersAndMovesGrowWithTheFloor) {
  struct Case {
    int floor, minBankers, maxBankers;
  } const cases[] = {{1, 1, 2},    {2, 2, 3},    {3, 4, 5},    {6, 10, 12}, {10, 17, 20},
                     {11, 19, 20}, {12, 20, 20}, {50, 20, 20}, {99, 20, 20}};
  for (const Case& c : cases) {
    int lo = 99, hi = 0;
    for (uint32_t a = 0; a < 2; ++a) {
      for (uint32_t b = 0; b < uint32_t(std::max(1, c.floor / 3)); ++b) {
        const int n = BankerCountForFloor(uint8_t(c.floor), a, b);
        lo = std::min(lo, n);
        hi = std::max(hi, n);
      }
    }
    EXPECT_EQ(lo, c.minBankers) << "floor " << c.floor;
    EXPECT_EQ(hi, c.maxBankers) << "floor " << c.floor;
  }
  const int moves[21] = {0,  35, 40, 45, 50, 55, 55, 60, 65, 70, 75,
                         75, 80, 85, 90, 95, 95, 95, 95, 95, 95};
  for (int n = 1; n <= 20; ++n) EXPECT_EQ(MovesForBankers(uint8_t(n)), moves[n]) << n;
}

TEST_F(Game, FloorBuildSetsUpTheFloorAndItsCounters) {
  Start();
  gIdleChecks = 200;
  gAutoPlay = true;
  gKillsOnFloor = 9;
  form_->FloorControlTimer();
  EXPECT_FALSE(form_->FloorControl.Enabled());
  EXPECT_TRUE(form_->TitleChange.Enabled());
  EXPECT_EQ(gFloorNumber, 1);
  EXPECT_TRUE(gBankerCount == 1 || gBankerCount == 2);
  EXPECT_EQ(gMovesOnFloor, gBankerCount == 1 ? 35 : 40);
  EXPECT_EQ(gKillsOnFloor, 0);
  EXPECT_EQ(gIdleChecks, 0);
  EXPECT_FALSE(gAutoPlay);
  EXPECT_EQ(gFloorCheckTicks, 0);
  EXPECT_EQ(gSlidePos, 800);
  // Every placed banker is sorted in by its own position (a banker in cell (1, 1) has key 0).
  for (int k = 1; k <= gBankerCount; ++k) {
    const MyClassBanker& b = *gBanker[gBankerOrder[k]];
    EXPECT_EQ(gBankerOrderKey[k], b.HeroY * gScreenWidth + b.HeroX);
  }
  // The new picture waiting to slide in is the scene as built.
  for (int y = 0; y < 800; y += 9) {
    for (int x = 0; x < 1200; x += 7) {
      ASSERT_EQ(gBitmapSlideNew.Pixel(x, y), gBitmapScene.Pixel(x, y));
    }
  }
  // A stray FloorControl event outside a floor transition builds nothing.
  const uint8_t floor = gFloorNumber;
  gTransition = clTransitionTitleUp;
  form_->FloorControl.SetEnabled(true);
  form_->FloorControlTimer();
  EXPECT_FALSE(form_->FloorControl.Enabled());
  EXPECT_EQ(gFloorNumber, floor);
}

TEST_F(Game, ClearsAndFailuresMoveTheFloorAndTheKills) {
  Start();
  BuildFloor();
  struct Step {
    const char* what;
    bool cleared;
    int kills;
    bool movesUsedUp;
    int floor, total, prev, record;
  } const steps[] = {
      {"clear floor 1", true, 2, false, 2, 2, 2, 2},
      {"fail floor 2 after clearing 1", false, 3, false, 1, 0, 0, 2},
      {"fail floor 1 again: replayed", false, 1, false, 1, 0, 0, 2},
      {"clear without kills", true, 0, false, 2, 0, 0, 2},
      {"clear floor 2, beating the record", true, 4, false, 3, 4, 4, 4},
      {"clear with the moves used up too", true, 1, true, 4, 5, 1, 5},
      {"fail floor 4 after clearing 3", false, 2, false, 3, 4, 0, 5},
      {"fail floor 3 at once: only the replay's kills", false, 1, false, 2, 4, 0, 5},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    EndFloor(s.cleared, s.kills, s.movesUsedUp);
    EXPECT_EQ(gFloorNumber, s.floor);
    EXPECT_EQ(gTotalKill, s.total);
    EXPECT_EQ(gKillsOnPrevFloor, s.prev);
    EXPECT_EQ(gRecord, s.record);
    EXPECT_EQ(gKillsOnFloor, 0);
  }
  // The file is written only at the clears that beat the record.
  EXPECT_EQ(written_, (std::vector<uint16_t>{2, 4, 5}));

  // The top floor is played again after a clear.
  gFloorNumber = 99;
  EndFloor(true, 0);
  EXPECT_EQ(gFloorNumber, 99);
  EXPECT_EQ(gBankerCount, 20);
  EXPECT_EQ(gMovesOnFloor, 95);
}

TEST_F(Game, MissingRecordFileIsReportedOnceAndNeverCreated) {
  Start(1920, 1080, /*withRecordFile=*/false);
  EXPECT_EQ(headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(gRecord, 0);
  BuildFloor();
  EndFloor(true, 3);
  EXPECT_EQ(gRecord, 3);
  EXPECT_FALSE(fs::exists(clRecordFileName));
  EXPECT_TRUE(written_.empty());
  EXPECT_EQ(headless::MessageBoxes().size(), 1u);
}

// Another copy of the game, playing in the same folder, stored 17 after this one read 0: a clear
// that beats this copy's record takes the higher one instead of lowering the file.
TEST_F(Game, ARecordStoredByAnotherCopyIsTakenNotLowered) {
  Start();
  BuildFloor();
  std::string other(62, '\0');
  other[40] = 17;
  std::ofstream(clRecordFileName, std::ios::binary) << other;
  EndFloor(true, 5);
  EXPECT_EQ(gRecord, 17);
  EXPECT_TRUE(written_.empty());
  EndFloor(true, 13);  // 18 beats it
  EXPECT_EQ(gRecord, 18);
  EXPECT_EQ(written_, std::vector<uint16_t>{18});
  EXPECT_EQ(ReadRecordFile(), 18);
}

TEST_F(Game, LoadingStepsShowWhileThePicturesStillDecode) {
  // The missing record file is reported at its own step: the loading text shows, and the
  // pictures are still being decoded behind it (a few of the first steps' are decoded by then,
  // out of some three thousand).
  ClearDecodedImages();
  std::string captionAtMessage;
  bool labelShown = false, allDecodedAtMessage = true;
  headless::Observers observers;
  observers.onMessageBox = [&](const std::string&) {
    captionAtMessage = form_->LoadLabel.Caption();
    labelShown = form_->LoadLabel.Visible();
    allDecodedAtMessage = StartUpImagesDecoded();
  };
  Start(1920, 1080, /*withRecordFile=*/false, observers);
  EXPECT_EQ(headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(captionAtMessage, "1200x800   Load.");
  EXPECT_TRUE(labelShown);
  EXPECT_FALSE(allDecodedAtMessage);
  EXPECT_TRUE(StartUpImagesDecoded());  // and every one of them when loading ends
}

TEST_F(Game, FloorCheckRunsOnEveryEleventhTick) {
  Start();
  BuildFloor();
  for (int i = 1; i <= gBankerCount; ++i) gBanker[i]->BankerAlive = true;
  gMovesOnFloor = 30;
  for (int tick = 1; tick <= 33; ++tick) {
    form_->CheckFloorState();
    EXPECT_EQ(gIdleChecks, tick / 11) << tick;
    EXPECT_EQ(gFloorCheckTicks, tick % 11);
  }
  // The check repaints the kill counter only when a kill marked it.
  gKillTableChanged = true;
  gFloorCheckTicks = 10;
  form_->CheckFloorState();
  EXPECT_FALSE(gKillTableChanged);
  EXPECT_TRUE(form_->GameControl.Enabled());
}

TEST_F(Game, KeysSetTheStandingDirectionAndEndAutoPlay) {
  Start();
  struct Case {
    int key;
    int32_t direction;
  } const cases[] = {
      {38, clDirectionUp},   {87, clDirectionUp},   {39, clDirectionRight}, {68, clDirectionRight},
      {40, clDirectionDown}, {83, clDirectionDown}, {37, clDirectionLeft},  {65, clDirectionLeft},
      {32, clDirectionNone}, {13, clDirectionNone}, {119, clDirectionNone},  // F8, not "w"
  };
  for (const Case& c : cases) {
    gKeyboard = clDirectionRight;
    gMouse = true;
    gIdleChecks = 400;
    gAutoPlay = true;
    form_->FormKeyDown(c.key);
    EXPECT_EQ(gKeyboard, c.direction) << c.key;
    EXPECT_FALSE(gMouse);
    EXPECT_EQ(gIdleChecks, 0);
    EXPECT_FALSE(gAutoPlay);
  }
}

TEST_F(Game, LeftClickTargetsTheCellUnderThePointer) {
  Start(1024, 768);
  struct Case {
    int button, x, y;
    bool target;
    int col, row;
  } const cases[] = {
      {0, 0, 0, true, 1, 1},      {0, 999, 699, true, 10, 7}, {0, 199, 250, true, 2, 3},
      {1, 350, 350, false, 0, 0}, {2, 350, 350, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.button << " " << c.x << "," << c.y);
    gKeyboard = clDirectionUp;
    gMouse = false;
    gNewTarget = false;
    gTargetCol = gTargetRow = 0;
    gIdleChecks = 400;
    gAutoPlay = true;
    gArrow->ArrowVisible = false;
    form_->FrontScreenMouseDown(c.button, c.x, c.y);
    // A left click shows the target marker on its cell.
    EXPECT_EQ(gArrow->ArrowVisible, c.target);
    if (c.target) {
      EXPECT_EQ(gArrow->ArrowNewX, c.col * 100 - 75);
      EXPECT_EQ(gArrow->ArrowNewY, c.row * 100 - 67);
    }
    EXPECT_EQ(gMouse, c.target);
    EXPECT_EQ(gNewTarget, c.target);
    EXPECT_EQ(gKeyboard, c.target ? clDirectionNone : clDirectionUp);
    EXPECT_EQ(gTargetCol, c.col);
    EXPECT_EQ(gTargetRow, c.row);
    EXPECT_EQ(gIdleChecks, 0);
    EXPECT_FALSE(gAutoPlay);
  }
}

TEST_F(Game, AutoPlayStartsOnThe362ndCheckAndPicksOnlyDeadEnds) {
  Start();
  BuildFloor();
  for (int check = 1; check <= 361; ++check) {
    form_->AutoPlayStep();
    ASSERT_FALSE(gAutoPlay) << check;
    ASSERT_FALSE(gMouse);
  }
  form_->AutoPlayStep();
  EXPECT_TRUE(gAutoPlay);
  gArrow->ArrowVisible = false;

  int picks = 0;
  for (int check = 0; check < 3000; ++check) {
    gKeyboard = clDirectionUp;
    form_->AutoPlayStep();
    if (!gMouse) {
      ASSERT_EQ(gKeyboard, clDirectionUp);
      continue;
    }
    ++picks;
    ASSERT_TRUE(gNewTarget);
    ASSERT_EQ(gKeyboard, clDirectionNone);
    int open = 0;
    for (int32_t d = clDirectionUp; d <= clDirectionLeft; ++d) {
      open += CheckDirection(gTargetCol, gTargetRow, d);
    }
    ASSERT_EQ(open, 1) << gTargetCol << "," << gTargetRow;
    // While a target is being walked to, no other is picked.
    const uint16_t col = gTargetCol, row = gTargetRow;
    form_->AutoPlayStep();
    ASSERT_EQ(gTargetCol, col);
    ASSERT_EQ(gTargetRow, row);
    gMouse = gNewTarget = false;
  }
  EXPECT_GT(picks, 10);
  EXPECT_FALSE(gArrow->ArrowVisible);  // auto-play's targets get no marker
}

TEST_F(Game, TickShowsTheDiagnosticText) {
  Start();
  BuildFloor();
  form_->GameControlTimer();
  EXPECT_FALSE(form_->ErrorLabel.Visible());
  AppendError("first");
  form_->GameControlTimer();
  EXPECT_TRUE(form_->ErrorLabel.Visible());
  EXPECT_EQ(form_->ErrorLabel.Caption(), "; first");
  AppendError("second");
  form_->GameControlTimer();
  EXPECT_EQ(form_->ErrorLabel.Caption(), "; first; second");
}

// Sets up a strike for the next tick: Ruvo stands facing up in `row`, and the first two bankers
// in play stand on him, ready to be struck together (a double kill and its message; in row 1 the
// kill shifts Ruvo above the field).
void StageDoubleStrike(int row) {
  gRuvo->StackClear();
  gRuvo->HeroRow = uint8_t(row);
  gRuvo->HeroShiftX = gRuvo->HeroShiftY = 0;
  gRuvo->UpdateX();
  gRuvo->UpdateY();
  gRuvo->SetAction(2);
  int staged = 0;
  for (int i = 1; i <= gBankerCount && staged < 2; ++i) {
    MyClassBanker& b = *gBanker[i];
    if (!b.BankerAlive || InSet(gSetActionDie, b.HeroAction)) continue;
    b.StackClear();
    b.HeroCol = gRuvo->HeroCol;
    b.HeroRow = gRuvo->HeroRow;
    b.HeroShiftX = b.HeroShiftY = 0;
    b.UpdateX();
    b.UpdateY();
    b.SetAction(0);
    b.BankerMeet = true;
    ++staged;
  }
}

// The tick copies only the rectangles written into the scene since its last copy; the screen
// must then hold exactly what a copy of the whole frame would give. Checked after every copy of
// a long auto-played run with clicks, strikes off the top of the field, the multi-kill message,
// a blinking moves counter, a lost floor and its slides.
TEST_F(Game, ChangedRectangleCopiesLeaveTheScreenAsAWholeCopyWould) {
  Start();
  platform::SeedRandom(11);
  gFloorNumber = 4;  // several bankers
  // Digits that differ from each other and from the eraser, whatever the art looks like.
  for (int d = 0; d <= 9; ++d) gImageFont[d] = testpic::Solid(11, 26, 0x406000 + uint32_t(d));
  gImageFontErase = testpic::Solid(11, 26, 0x202020);
  int copies = 0, floors = 0, tick = 0, messages = 0, kills = 0;
  gHooks.afterFloorBuilt = [&] { ++floors; };
  // Auto-play all the time, so that Ruvo walks about; clicks come in between.
  headless::Observers observers;
  observers.afterHandler = [] { gIdleChecks = 1000; };
  headless::SetObservers(observers);
  gHooks.afterTick = [&] {
    ++tick;
    if (tick == 200) StageDoubleStrike(1);
    if (tick == 500) StageDoubleStrike(gRowCount);
    if (tick == 600) gMovesOnFloor = 9;   // the moves counter blinks at every check
    if (tick == 900) gMovesOnFloor = -1;  // the floor is lost at the next check
    messages += gDouble->DoubleActive;
    kills = std::max(kills, int(gTotalKill));  // a lost floor takes its kills back
    if (!gSceneChanged) return;
    ++copies;
    // A sparse grid that shifts from copy to copy, so that even a one-pixel miss shows soon.
    const platform::Bitmap& screen = platform::ScreenImage();
    for (int y = 0; y < 800; ++y) {
      for (int x = (tick + 4 * y) % 9; x < 1200; x += 9) {
        if (screen.Pixel(x, y) != gBitmapScene.Pixel(x, y)) {
          ADD_FAILURE() << "tick " << tick << " pixel " << x << "," << y;
          gHooks.afterTick = nullptr;
          return;
        }
      }
    }
  };
  for (uint64_t t = 5000; t < 50000; t += 9100) {
    headless::Post({.time = t,
                    .kind = headless::InputEvent::Kind::kClick,
                    .x = int(t * 7 % 1200),
                    .y = int(t * 13 % 800)});
  }
  headless::RunUntil(50000);
  EXPECT_GT(copies, 400);
  EXPECT_GT(floors, 1);
  EXPECT_GT(messages, 0);
  EXPECT_GE(kills, 4);
}

}  // namespace
