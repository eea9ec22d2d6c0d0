/*
 * Checks that each AppendError call adds its report to gErrorText after a "; " separator.
 */
#include <gtest/gtest.h>

#include "characters/Marvolek_Hero.h"

TEST(Diagnostics, EveryReportIsPrefixedBySeparator) {
  gErrorText.clear();
  AppendError("first");
  AppendError("second");
  EXPECT_EQ(gErrorText, "; first; second");
  gErrorText.clear();
}
