// The character frames of the embedded catalogue: figures inside their frames, feet on one ground
// line, animations that move on every frame, deaths that end empty, idles that start and end on
// the standing pose, and a hero who does not look like a banker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "CharacterFrames.h"

namespace {

using art_test::AllFrames;
using art_test::Alpha;
using art_test::Coverage;
using art_test::Families;
using art_test::Get;

// Lowest row holding a mostly opaque pixel, -1 for an empty picture.
int LowestRow(const platform::Picture& p) {
  for (int y = p.Height() - 1; y >= 0; --y)
    for (int x = 0; x < p.Width(); ++x)
      if (Alpha(p, x, y) >= 128) return y;
  return -1;
}

struct Box {
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
  bool Empty() const { return x1 < 0; }
};
Box OpaqueBox(const platform::Picture& p) {
  Box b;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x)
      if (Alpha(p, x, y) >= 128) {
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x);
        b.y1 = std::max(b.y1, y);
      }
  return b;
}

bool SamePixels(const platform::Picture& a, const platform::Picture& b) {
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.PixelArgb(x, y) != b.PixelArgb(x, y)) return false;
  return true;
}

TEST(ArtCharacters, EveryFrameIsAnEmptyBorderedSquare) {
  const Families& f = AllFrames();
  size_t frames = 0;
  for (const auto& [family, numbered] : f.byFamily) {
    for (const auto& [number, p] : numbered) {
      ++frames;
      ASSERT_EQ(p.Width(), 88) << family << number;
      ASSERT_EQ(p.Height(), 88) << family << number;
      for (int i = 0; i < 88; ++i) {
        ASSERT_EQ(Alpha(p, i, 0), 0) << family << number << " top edge at x " << i;
        ASSERT_EQ(Alpha(p, i, 87), 0) << family << number << " bottom edge at x " << i;
        ASSERT_EQ(Alpha(p, 0, i), 0) << family << number << " left edge at y " << i;
        ASSERT_EQ(Alpha(p, 87, i), 0) << family << number << " right edge at y " << i;
      }
    }
  }
  EXPECT_GT(frames, 2900u);
}

TEST(ArtCharacters, StaysWalksAndTurnsShareOneGroundLine) {
  const Families& f = AllFrames();
  int low = 1000, high = -1;
  std::string lowName, highName;
  for (const auto& family : f.order) {
    bool locomotion = family.find("_stay_") != std::string::npos ||
                      family.find("_walk_") != std::string::npos ||
                      family.find("_turn_") != std::string::npos;
    if (!locomotion) continue;
    for (const auto& [number, p] : f.byFamily.at(family)) {
      int row = LowestRow(p);
      std::string name = family + (number < 0 ? "" : std::to_string(number));
      ASSERT_GE(row, 0) << name << " is empty";
      if (row < low) low = row, lowName = name;
      if (row > high) high = row, highName = name;
    }
  }
  EXPECT_LE(high - low, 2) << lowName << " stands on row " << low << ", " << highName << " on row "
                           << high;
  // The feet stand where the game draws the shadow, round row 85.
  EXPECT_GE(low, 82);
  EXPECT_LE(high, 86);
}

TEST(ArtCharacters, ConsecutiveFramesOfEveryAnimationDiffer) {
  const Families& f = AllFrames();
  for (const auto& family : f.order) {
    const auto& numbered = f.byFamily.at(family);
    const platform::Picture* prev = nullptr;
    int prevNumber = 0;
    for (const auto& [number, p] : numbered) {
      if (number < 0) continue;
      if (prev) {
        EXPECT_FALSE(SamePixels(*prev, p)) << family << prevNumber << " and " << number;
      }
      prev = &p;
      prevNumber = number;
    }
  }
}

TEST(ArtCharacters, DeathsEndEmptyAndStartWithTheBanker) {
  const Families& f = AllFrames();
  int deaths = 0;
  for (const auto& family : f.order) {
    if (family.rfind("banker_die", 0) != 0) continue;
    ++deaths;
    const auto& numbered = f.byFamily.at(family);
    EXPECT_TRUE(OpaqueBox(numbered.rbegin()->second).Empty()) << family << " ends with a picture";
    for (int y = 0; y < 88; ++y)
      for (int x = 0; x < 88; ++x)
        ASSERT_EQ(numbered.rbegin()->second.PixelArgb(x, y), 0u) << family << " last frame";
    EXPECT_FALSE(OpaqueBox(numbered.begin()->second).Empty()) << family << " starts empty";
  }
  EXPECT_EQ(deaths, 20);
}

// A banker never pops out of sight: while a death shows at least half a standing banker, the next
// frame keeps at least half of what was there. The empty last frame counts too, so a death has to
// shrink (a puff that thins out) before it vanishes.
TEST(ArtCharacters, DeathsShrinkWithoutPops) {
  const Families& f = AllFrames();
  const double large = Coverage(Get("bankir_stay_down")) / 2;
  ASSERT_GT(large, 400);
  int deaths = 0;
  for (const auto& family : f.order) {
    if (family.rfind("banker_die", 0) != 0) continue;
    ++deaths;
    double prev = -1;
    int prevNumber = 0;
    for (const auto& [number, p] : f.byFamily.at(family)) {
      double now = Coverage(p);
      if (prev >= large) {
        EXPECT_GE(now * 2, prev) << family << prevNumber << " covers " << prev << " pixels, "
                                 << family << number << " only " << now;
      }
      prev = now;
      prevNumber = number;
    }
  }
  EXPECT_EQ(deaths, 20);
}

// Idles and head grabs start and end within a few pixels of the standing pose.
TEST(ArtCharacters, IdlesBeginAndEndOnTheStay) {
  const Families& f = AllFrames();
  struct Case {
    const char* prefix;
    const char* stay;
  };
  for (Case c : {Case{"ruvo_idle", "ruvo_stay_down"}, Case{"banker_idle", "bankir_stay_down"},
                 Case{"banker_grabs_head", "bankir_stay_down"}}) {
    Box stay = OpaqueBox(Get(c.stay));
    int checked = 0;
    for (const auto& family : f.order) {
      if (family.rfind(c.prefix, 0) != 0) continue;
      const auto& numbered = f.byFamily.at(family);
      for (const platform::Picture* p : {&numbered.begin()->second, &numbered.rbegin()->second}) {
        Box b = OpaqueBox(*p);
        EXPECT_NEAR(b.x0, stay.x0, 3) << family;
        EXPECT_NEAR(b.x1, stay.x1, 3) << family;
        EXPECT_NEAR(b.y0, stay.y0, 3) << family;
        EXPECT_NEAR(b.y1, stay.y1, 3) << family;
        ++checked;
      }
    }
    EXPECT_GT(checked, 0) << c.prefix;
  }
}

// A fight starts where the two stood: the first frame of every kill and every death is centred
// within a few columns of the standing pose, so the pair eases into its fight positions instead of
// jumping there in one frame.
TEST(ArtCharacters, FightsBeginOnTheStay) {
  const Families& f = AllFrames();
  struct Case {
    const char* prefix;
    const char* facing;
    const char* stay;
  };
  for (Case c :
       {Case{"ruvo_kill", "_up_", "ruvo_stay_up"}, Case{"ruvo_kill", "_left_", "ruvo_stay_left"},
        Case{"banker_die", "_down_", "bankir_stay_down"},
        Case{"banker_die", "_right_", "bankir_stay_right"}}) {
    const Box stay = OpaqueBox(Get(c.stay));
    int checked = 0;
    for (const auto& family : f.order) {
      if (family.rfind(c.prefix, 0) != 0 || family.find(c.facing) == std::string::npos) continue;
      const Box first = OpaqueBox(f.byFamily.at(family).at(1));
      EXPECT_NEAR(first.x0 + first.x1, stay.x0 + stay.x1, 2 * 4)
          << family << "1 against " << c.stay;
      ++checked;
    }
    EXPECT_EQ(checked, 10) << c.prefix << c.facing;
  }
}

// Ruvo is orange and teal, the bankers wear navy: count the pixels of the hero's jacket colour.
TEST(ArtCharacters, RuvoReadsAsTheHeroAndNotAsABanker) {
  auto orange = [](const platform::Picture& p) {
    int n = 0;
    for (int y = 0; y < 88; ++y)
      for (int x = 0; x < 88; ++x) {
        uint32_t c = p.PixelArgb(x, y);
        int a = c >> 24, r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
        if (a > 200 && r > 200 && g > 90 && g < 190 && b < 90) ++n;
      }
    return n;
  };
  for (const char* facing : {"up", "right", "down", "left"}) {
    EXPECT_GT(orange(Get(std::string("ruvo_stay_") + facing)), 150) << facing;
    EXPECT_LT(orange(Get(std::string("bankir_stay_") + facing)), 10) << facing;
  }
}

}  // namespace
