// Long unattended games on the headless back end (auto-play takes over after three idle minutes),
// with the game's invariants checked after every tick: cells on the grid, pixel positions that
// agree with cells and shifts, the depth order sorted and complete, counters in range, and not a
// single diagnostic. Four two-hour games on four screen sizes, each clearing floors.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bankers/Marvolek_Banker.h"
#include "characters/Marvolek_Ruvo.h"
#include "images/Catalogue.h"
#include "platform/headless/Headless.h"
#include "shell/Marvolek_Unit.h"

namespace {

namespace fs = std::filesystem;

// One game of the soak: the seed goes to the headless back end, and the screen size is set before
// the form is created.
struct SoakCase {
  uint64_t seed;
  int screenW, screenH;
};

// Checks one character's place; returns a description of the first fault, or "".
std::string CheckPlace(const char* who, const MyClassHero& h) {
  // Cells count from 1, so valid columns run from 1 to gColCount and valid rows from 1 to
  // gRowCount.
  if (h.HeroCol < 1 || h.HeroCol > gColCount || h.HeroRow < 1 || h.HeroRow > gRowCount)
    return std::string(who) + " off the grid";
  // Pixels follow from cell and shift: column 3 with shift 20 gives x = 2 * 100 + 20 = 220.
  if (h.HeroX != (h.HeroCol - 1) * 100 + h.HeroShiftX ||
      h.HeroY != (h.HeroRow - 1) * 100 + h.HeroShiftY)
    return std::string(who) + " position disagrees with cell and shift";
  if (h.HeroShiftX < -98 || h.HeroShiftX > 98 || h.HeroShiftY < -98 || h.HeroShiftY > 98)
    return std::string(who) + " shift out of range";
  // The action is range-checked first, and || stops there, so gAction is never indexed with a bad
  // action.
  if (h.HeroAction < 0 || h.HeroAction >= clActionCount || h.HeroTact < 1 ||
      h.HeroTact > gAction[h.HeroAction]->FrameCount)
    return std::string(who) + " frame counter beyond its action";
  return "";
}

// Returns the first fault in the order checked, or "" when every check holds; a diagnostic counts
// as a fault before anything else.
std::string CheckInvariants() {
  if (!gErrorText.empty()) return "diagnostic: " + gErrorText;
  // The tick whose floor check ends the floor still runs to its end, already in the transition.
  if (gTransition != clTransitionNone && MainForm->GameControl.Enabled())
    return "a transition in play";
  if (gFloorNumber < 1 || gFloorNumber > 99) return "floor number";
  if (gBankerCount < 1 || gBankerCount > clBankerMax) return "banker count";
  if (gMovesOnFloor > 95 || gMovesOnFloor < -1) return "moves";
  if (gTotalKill > 999 || gKillsOnFloor > gBankerCount) return "kill counters";
  std::string fault = CheckPlace("Ruvo", *gRuvo);
  if (!fault.empty()) return fault;
  // Ruvo's global copies must match his object after every tick.
  if (gRuvoX != gRuvo->HeroX || gRuvoY != gRuvo->HeroY || gRuvoCol != gRuvo->HeroCol ||
      gRuvoRow != gRuvo->HeroRow || gRuvoAction != gRuvo->HeroAction)
    return "Ruvo's published values are stale";
  // Slots 1..clBankerMax are used and slot 0 is not. With gBankerCount entries, each in range and
  // none seen twice, the order is a permutation.
  bool seen[clBankerMax + 1] = {};
  for (int k = 1; k <= gBankerCount; ++k) {
    const int n = gBankerOrder[k];
    if (n < 1 || n > gBankerCount || seen[n]) return "depth order is not a permutation";
    seen[n] = true;
    const MyClassBanker& b = *gBanker[n];
    // Keys must not decrease. A key is y * gScreenWidth + x: at width 1200, a banker at (300, 200)
    // has key 240300.
    if (k > 1 && gBankerOrderKey[k - 1] > gBankerOrderKey[k]) return "depth order unsorted";
    if (gBankerOrderKey[k] != b.HeroY * gScreenWidth + b.HeroX) return "stale depth key";
    // Dead bankers still need a place in the order and a current key, but their cells and frames
    // are not checked.
    if (b.BankerAlive) {
      fault = CheckPlace("a banker", b);
      if (!fault.empty()) return fault;
    }
  }
  return "";
}

class Soak : public ::testing::TestWithParam<SoakCase> {
 protected:
  void SetUp() override {
    home_ = fs::current_path();
    // Each process gets its own directory, and the game's record file is created inside it before
    // play.
    dir_ = home_ / ("soak_test_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    fs::current_path(dir_);
    std::ofstream(clRecordFileName, std::ios::binary).write(std::string(62, '\0').data(), 62);
  }
  // The afterTick hook captures locals of the test body by reference, so it is cleared once the
  // form is gone. The working directory goes back to home_ before dir_ is removed.
  void TearDown() override {
    form_.reset();
    gHooks = {};
    platform::headless::Reset();
    ResetGameState();
    fs::current_path(home_);
    fs::remove_all(dir_);
  }
  fs::path home_, dir_;
  std::unique_ptr<TMainForm> form_;
};

TEST_P(Soak, TwoHoursOfAutoPlayKeepEveryInvariant) {
  const SoakCase c = GetParam();
  platform::headless::Reset();
  ResetGameState();
  RegisterImages();
  platform::headless::SetPrimaryScreenSize(c.screenW, c.screenH);
  platform::headless::SetSeed(c.seed);
  std::string fault;
  uint64_t ticks = 0, faultAt = 0;
  int cleared = 0;
  uint8_t lastFloor = 0;
  // A floor counts as cleared when the floor number rises after the first tick seen. Only the
  // first fault is kept, together with its virtual time.
  gHooks.afterTick = [&] {
    ++ticks;
    if (gFloorNumber > lastFloor && lastFloor != 0) ++cleared;
    lastFloor = gFloorNumber;
    if (fault.empty()) {
      fault = CheckInvariants();
      if (!fault.empty()) faultAt = platform::headless::Now();
    }
  };
  form_ = std::make_unique<TMainForm>();
  platform::headless::Start(*form_);
  // Two hours on the virtual clock is 7,200,000 ms. At 45 ms a tick that makes 160,000 ticks,
  // which the 159,000 floor allows for.
  platform::headless::RunUntil(2 * 60 * 60 * 1000);
  EXPECT_EQ(fault, "") << "at " << faultAt << " ms";
  EXPECT_GT(ticks, 159000u);
  EXPECT_GE(cleared, 1) << "no floor was cleared";
}

INSTANTIATE_TEST_SUITE_P(Games, Soak,
                         ::testing::Values(SoakCase{21, 1200, 800}, SoakCase{13, 1150, 790},
                                           SoakCase{4, 1000, 700}, SoakCase{6, 1024, 768}),
                         [](const ::testing::TestParamInfo<SoakCase>& info) {
                           const SoakCase& c = info.param;
                           // Names the cases, for example seed21_screen1200x800.
                           return "seed" + std::to_string(c.seed) + "_screen" +
                                  std::to_string(c.screenW) + "x" + std::to_string(c.screenH);
                         });

}  // namespace
