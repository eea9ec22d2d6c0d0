// The multi-kill message: how often each count may show, and its timeline.
#include <gtest/gtest.h>

#include <string>

#include "CharacterWorld.h"
#include "images/Catalogue.h"

namespace {

// The fixture takes its world, including the double_ and ruvo_ members, from CharacterWorld
// unchanged.
class DoubleTest : public CharacterWorld {};

// Kill counts above 7 share counter 7, whose limit and showings match the 7 row.
TEST_F(DoubleTest, EachCountHasOneShowingFewerThanItsStartingValue) {
  struct Case {
    int kills;
    int counter;   // the picture and counter used
    int showings;  // in a whole run of the program
    int limit;     // blink steps
  };
  const Case kCases[] = {{2, 2, 2, 23},  {3, 3, 4, 24},  {4, 4, 6, 26},  {5, 5, 8, 27},
                         {6, 6, 10, 29}, {7, 7, 12, 30}, {8, 7, 12, 30}, {20, 7, 12, 30}};
  for (const Case& c : kCases) {
    MyClassDouble xDouble;
    // A counter starts at 2 * counter - 1 showings, e.g. 13 for counter 7, and the run shows one
    // fewer, 12, before it reaches 0.
    EXPECT_EQ(xDouble.DoubleLeft[c.counter], 2 * c.counter - 1);
    int xShown = 0;
    // Twenty tries exceed every starting value, so the loop always runs the counter out.
    for (int i = 0; i < 20; ++i) {
      xDouble.DoubleKills = static_cast<uint8_t>(c.kills);
      // With 47 the test expects a delay of 17, and with 66 one of 35.
      xDouble.StartDouble(47);
      if (!xDouble.DoubleActive) continue;
      ++xShown;
      EXPECT_EQ(xDouble.DoubleCount, c.counter);
      EXPECT_EQ(xDouble.DoubleBlinkLimit, c.limit);
      EXPECT_EQ(xDouble.DoubleBlink, 1);
      EXPECT_EQ(xDouble.DoubleDelay, 17);
      EXPECT_TRUE(xDouble.DoubleVisible);
      // Clearing the flag lets the next StartDouble start, since a running message makes it do
      // nothing.
      xDouble.DoubleActive = false;  // the message ran out
    }
    EXPECT_EQ(xShown, c.showings) << c.kills << " bankers";
    EXPECT_EQ(xDouble.DoubleLeft[c.counter], 0);
  }
}

TEST_F(DoubleTest, OneBankerOrARunningMessageUsesNoShowing) {
  MyClassDouble xDouble;
  xDouble.DoubleKills = 1;
  xDouble.StartDouble(47);
  EXPECT_FALSE(xDouble.DoubleActive);
  // A single banker leaves counter 2 at its starting 3.
  EXPECT_EQ(xDouble.DoubleLeft[2], 3);

  xDouble.DoubleKills = 3;
  xDouble.StartDouble(66);
  EXPECT_TRUE(xDouble.DoubleActive);
  EXPECT_EQ(xDouble.DoubleDelay, 35);
  EXPECT_EQ(xDouble.DoubleLeft[3], 4);
  gEvenTick = true;
  // An even tick lowers the delay by one, 35 to 34.
  xDouble.AdvanceDouble();
  xDouble.DoubleKills = 2;
  xDouble.StartDouble(47);  // ignored while the first one runs
  EXPECT_EQ(xDouble.DoubleCount, 3);
  EXPECT_EQ(xDouble.DoubleDelay, 34);
  // The ignored start used none of counter 2's showings.
  EXPECT_EQ(xDouble.DoubleLeft[2], 3);
}

TEST_F(DoubleTest, ShowsFromTheMiddleOfTheKillAndBlinksOnEvenTickPeriods) {
  // Ruvo facing up strikes two bankers standing on his place.
  gBankerCount = 2;
  ResetOrder();
  PutRuvo(5, 5, 2, clStatePlay);
  for (int i = 1; i <= 2; ++i) PutBanker(i, 5, 5, 0, clStatePlay).BankerMeet = true;
  gEvenTick = false;
  Tick();  // the strike
  ASSERT_TRUE(double_.DoubleActive);
  const int xDelay = double_.DoubleDelay;
  // The wait before the message equals half the frame count of Ruvo's current action.
  EXPECT_EQ(xDelay, gAction[ruvo_.HeroAction]->FrameCount / 2);
  int xFirstTact = 0, xDrawnTicks = 0, xPeriods = 0, xTicks = 0;
  bool xWasDrawn = false;
  // The 400-tick cap ends the loop even if the message never runs out.
  while (double_.DoubleActive && xTicks < 400) {
    Tick();
    ++xTicks;
    // A tick counts as drawn only when the message is active, in its visible half and past its
    // delay.
    const bool xDrawn = double_.DoubleActive && double_.DoubleVisible && double_.DoubleDelay == 0;
    if (xDrawn && xFirstTact == 0) xFirstTact = ruvo_.HeroTact;
    if (xDrawn) ++xDrawnTicks;
    if (xDrawn && !xWasDrawn) ++xPeriods;
    xWasDrawn = xDrawn;
  }
  EXPECT_EQ(xFirstTact, 1 + xDelay);
  EXPECT_EQ(xPeriods, 12);  // 12 showings in 23 periods for two bankers
  // Each of the 12 visible periods lasts two ticks, 24 in all.
  EXPECT_EQ(xDrawnTicks, 24);
  // Delay and blink limit each take two ticks per step, so two bankers run 2 * (delay + 23) ticks.
  EXPECT_EQ(xTicks, 2 * (xDelay + 23));
}

class DoubleDrawTest : public DrawingWorld {};

TEST_F(DoubleDrawTest, TheMessageIsCentredOnTheFieldAndErasedFromTheFloor) {
  for (int n = 2; n <= 7; ++n) LoadImage(gImageKillMessage[n], "kill_message_" + std::to_string(n));
  for (int xCount : {2, 6, 7}) {
    const platform::Picture& xPicture = gImageKillMessage[xCount];
    // The picture's centre lands on (600, 400).
    const int xLeft = 600 - xPicture.Width() / 2, xTop = 400 - xPicture.Height() / 2;
    double_.DoubleKills = static_cast<uint8_t>(xCount);
    double_.DoubleActive = false;
    double_.StartDouble(47);
    double_.DoubleDelay = 0;
    double_.DrawDouble();
    int xChecked = 0;
    for (int y = 0; y < xPicture.Height(); ++y) {
      for (int x = 0; x < xPicture.Width(); ++x) {
        const uint32_t xArgb = xPicture.PixelArgb(x, y);
        // Only fully opaque pixels are compared, as partly transparent ones mix with the floor.
        if (xArgb >> 24 != 255) continue;
        ASSERT_EQ(gBitmapScene.Pixel(xLeft + x, xTop + y), xArgb & 0xFFFFFF);
        ++xChecked;
      }
    }
    EXPECT_GT(xChecked, 100) << xCount;
    double_.EraseDouble();
    // Erasing restores floor colour over the picture and a 2-pixel margin around it.
    for (int y = xTop - 2; y < xTop + xPicture.Height() + 2; ++y) {
      for (int x = xLeft - 2; x < xLeft + xPicture.Width() + 2; ++x) {
        ASSERT_EQ(gBitmapScene.Pixel(x, y), kFloorRgb);
      }
    }
    // Waiting or in the dark half of a blink, nothing is drawn.
    double_.DoubleDelay = 1;
    double_.DrawDouble();
    double_.DoubleDelay = 0;
    double_.DoubleVisible = false;
    double_.DrawDouble();
    EXPECT_EQ(gBitmapScene.Pixel(600, 400), kFloorRgb);
  }
  for (auto& p : gImageKillMessage) p.Clear();
}

}  // namespace
