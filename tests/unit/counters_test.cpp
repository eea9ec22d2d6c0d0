// The counter panels, painted with synthetic digits whose colour tells which digit landed where.
#include <gtest/gtest.h>

#include "TestPictures.h"
#include "characters/Marvolek_Hero.h"
#include "floor/Marvolek_Counters.h"
#include "images/Marvolek_Action.h"
#include "shell/Marvolek_Unit.h"

namespace {

// Three flat colours tell the eraser, the record gauge and untouched background apart when a pixel
// is read back.
constexpr uint32_t kErase = 0x202020;
constexpr uint32_t kGauge = 0x405060;
constexpr uint32_t kBackground = 0x000000;
// Each digit gets its own colour from the low byte, so a sampled pixel names the digit, e.g. 3
// gives 0x80A000 + 0x1E = 0x80A01E.
uint32_t DigitColour(int d) { return 0x80A000u + uint32_t(d) * 0x0A; }

// Every test runs on an 11 by 7 grid of 100-pixel cells, 1100 by 700, with the screen cleared to
// black and the three layers created at that size.
class Counters : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    gColCount = 11;
    gRowCount = 7;
    gScreenWidth = 1100;
    gScreenHeight = 700;
    platform::SetClientSize(W, H);
    platform::ScreenImage().FillRect({0, 0, W, H}, {0, 0, 0});
    for (platform::Bitmap* b : {&gBitmapScene, &gBitmapFloor, &gBitmapTitle}) b->Create(W, H);
    // The digit 1 is 9 pixels wide and the others 11, so a narrow 1 can be told from the eraser
    // underneath it.
    for (int d = 0; d <= 9; ++d)
      gImageFont[d] = testpic::Solid(d == 1 ? 9 : 11, 26, DigitColour(d));
    gImageFontErase = testpic::Solid(11, 26, kErase);
    // The gauge is 392 wide, twice 196, so centred it spans W/2 - 196 to W/2 + 195.
    gImageRecordFont = testpic::Solid(392, 44, kGauge);
  }
  void TearDown() override {
    for (auto& p : gImageFont) p.Clear();
    gImageFontErase.Clear();
    gImageRecordFont.Clear();
    ResetGameState();
  }

  // The digits shown at `count` places from (x, y), 12 pixels apart: '0'..'9', ' ' for an erased
  // place, '?' for anything else.
  static std::string Read(const platform::Bitmap& b, int x, int y, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) {
      // The sample sits 4 pixels into each 12-pixel slot and on row 10, inside even the 9-wide 1;
      // the second moves place is read at 1056 + 12 + 4 = 1072.
      const uint32_t c = b.Pixel(x + i * 12 + 4, y + 10);
      char ch = '?';
      if (c == kErase) ch = ' ';
      for (int d = 0; d <= 9; ++d) {
        if (c == DigitColour(d)) ch = char('0' + d);
      }
      s += ch;
    }
    return s;
  }
  // The moves counter's two places start 44 pixels from the right edge, at 1056.
  std::string Moves(const platform::Bitmap& b) const { return Read(b, W - 44, 5, 2); }

  static constexpr int W = 1100, H = 700;
};

TEST_F(Counters, MovesCounterBlinksAtTenOrFewer) {
  struct Step {
    int16_t moves;
    const char* shown;
  } const steps[] = {
      {35, "35"}, {11, "11"}, {10, "  "},              // the first call at ten leaves it empty
      {10, "10"}, {9, "  "},  {9, "09"},  {12, "12"},  // above ten resets the phase
      {10, "  "}, {0, "00"},  {-1, "  "}, {-1, "00"},  // a lost floor's count shows 00
  };
  for (const Step& s : steps) {
    gMovesOnFloor = s.moves;
    UpdateMovesTable();
    EXPECT_EQ(Moves(gBitmapScene), s.shown) << s.moves;
    EXPECT_EQ(Moves(gBitmapFloor), s.shown) << s.moves;
  }
  EXPECT_TRUE(gErrorText.empty());
  // A count of 100 or more is reported and drawn as 99.
  gMovesOnFloor = 100;
  UpdateMovesTable();
  EXPECT_EQ(gErrorText, "; В UpdateMovesTable вызвана обработка gMovesOnFloor >= 100!");
  EXPECT_EQ(Moves(gBitmapScene), "99");
}

TEST_F(Counters, FloorAndKillPlaquesWithLeadingZeros) {
  gFloorNumber = 7;
  UpdateFloorTable();
  gTotalKill = 5;
  UpdateKillTable();
  for (const platform::Bitmap* b : {&gBitmapScene, &gBitmapFloor}) {
    // The floor plaque shows two places from x 82, the kill plaque three from x 215, both on row
    // 5.
    EXPECT_EQ(Read(*b, 82, 5, 2), "07");
    EXPECT_EQ(Read(*b, 215, 5, 3), "005");
  }
  gFloorNumber = 99;
  UpdateFloorTable();
  gTotalKill = 999;
  UpdateKillTable();
  EXPECT_EQ(Read(gBitmapFloor, 82, 5, 2), "99");
  EXPECT_EQ(Read(gBitmapFloor, 215, 5, 3), "999");
  EXPECT_TRUE(gErrorText.empty());

  // A total beyond three digits is reported and the counter keeps what it showed.
  gTotalKill = 1000;
  UpdateKillTable();
  EXPECT_EQ(gErrorText, "; В UpdateKillTable вызвана обработка gTotalKill >= 1000!");
  EXPECT_EQ(Read(gBitmapScene, 215, 5, 3), "999");
}

// The eraser is drawn under each digit, so a 1 leaves its columns 9 and 10 in eraser colour,
// column 11 stays background, and the next place starts at 215 + 12 = 227.
TEST_F(Counters, NarrowOneLeavesTheEraserInItsLastColumns) {
  gTotalKill = 111;
  UpdateKillTable();
  EXPECT_EQ(gBitmapScene.Pixel(215 + 8, 10), DigitColour(1));
  EXPECT_EQ(gBitmapScene.Pixel(215 + 9, 10), kErase);
  EXPECT_EQ(gBitmapScene.Pixel(215 + 10, 10), kErase);
  EXPECT_EQ(gBitmapScene.Pixel(215 + 11, 10), kBackground);
  EXPECT_EQ(gBitmapScene.Pixel(227, 10), DigitColour(1));
}

// Mode 0 draws on the screen image and mode 1 on the title bitmap; a value over 999 is reported
// and shown as 999 while the other bitmap stays black.
TEST_F(Counters, RecordGaugeOnTheChosenTarget) {
  struct Case {
    int mode;
    uint16_t total, record;
    const char* totalShown;
    const char* recordShown;
    const char* errors;
  } const cases[] = {
      {0, 12, 345, "012", "345", ""},
      {1, 999, 0, "999", "000", ""},
      {0, 1000, 7, "999", "007", "; В UpdateRecordTable вызвана обработка aTotal > 999!"},
      {1, 3, 1234, "003", "999", "; В UpdateRecordTable вызвана обработка aRecord > 999!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    gErrorText.clear();
    platform::Bitmap& target = c.mode == 0 ? platform::ScreenImage() : gBitmapTitle;
    platform::Bitmap& other = c.mode == 0 ? gBitmapTitle : platform::ScreenImage();
    target.FillRect({0, 0, W, H}, {0, 0, 0});
    other.FillRect({0, 0, W, H}, {0, 0, 0});
    UpdateRecordTable(c.mode, c.total, c.record);
    EXPECT_EQ(gErrorText, c.errors);
    // These corners and the black pixel just left of the gauge pin its left edge and bottom.
    EXPECT_EQ(target.Pixel(W / 2 - 196, H - 42), kGauge);
    EXPECT_EQ(target.Pixel(W / 2 + 195, H - 1), kGauge);
    EXPECT_EQ(target.Pixel(W / 2 - 197, H - 42), kBackground);
    // Total and record are read three places each, from W/2 - 56 and W/2 + 141, 33 rows above the
    // bottom.
    EXPECT_EQ(Read(target, W / 2 - 56, H - 33, 3), c.totalShown);
    EXPECT_EQ(Read(target, W / 2 + 141, H - 33, 3), c.recordShown);
    EXPECT_EQ(other.Pixel(W / 2, H - 20), kBackground);
  }

  // Any other mode paints nothing at all, not even the gauge.
  gErrorText.clear();
  platform::ScreenImage().FillRect({0, 0, W, H}, {0, 0, 0});
  gBitmapTitle.FillRect({0, 0, W, H}, {0, 0, 0});
  // Mode 2 still checks the total and reports it, yet nothing is painted.
  UpdateRecordTable(2, 1000, 5);
  EXPECT_EQ(gErrorText, "; В UpdateRecordTable вызвана обработка aTotal > 999!");
  for (const platform::Bitmap* b : {&platform::ScreenImage(), &gBitmapTitle}) {
    EXPECT_EQ(b->Pixel(W / 2, H - 20), kBackground);
    EXPECT_EQ(b->Pixel(W / 2 - 56 + 4, H - 23), kBackground);
  }
}

}  // namespace
