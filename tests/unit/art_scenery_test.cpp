// The scenery pictures of the embedded catalogue against what the floor layout, the counters and
// the foreground keying take for granted: which part of its cell every wall, end piece and shadow
// covers, opaque floors, an eraser that matches the plaque, furniture that never hides a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "images/Catalogue.h"

namespace {

platform::Picture Load(const std::string& name) {
  platform::Picture p;
  LoadImage(p, name);
  return p;
}

int Alpha(const platform::Picture& p, int x, int y) { return int(p.PixelArgb(x, y) >> 24); }

enum class Cover {
  kSolid,   // every pixel of the area opaque
  kGlazed,  // every pixel of the area drawn; a glass pane in the face lets what is behind show
  kShadow,  // no pixel fully opaque
};

struct Area {
  const char* name;
  int x0, x1, y0, y1;  // inclusive columns and rows holding every visible pixel
  Cover cover;
};

TEST(ArtScenery, WallsAndShadowsCoverExactlyTheirPartOfTheCell) {
  const Area kAreas[] = {
      {"wall_right", 94, 99, 0, 99, Cover::kSolid},
      {"wall_bottom", 0, 99, 40, 99, Cover::kGlazed},
      {"wall_right_angle_up", 94, 99, 40, 99, Cover::kSolid},
      {"wall_right_angle_bottom", 94, 99, 40, 99, Cover::kSolid},
      {"wall_bottom_angle_left", 94, 99, 40, 99, Cover::kGlazed},
      {"wall_bottom_angle_right", 99, 99, 40, 99, Cover::kSolid},
      {"shadow_wall_right", 0, 29, 0, 99, Cover::kShadow},
      {"shadow_wall_bottom", 0, 99, 0, 29, Cover::kShadow},
      {"shadow_wall_right_2", 0, 29, 0, 29, Cover::kShadow},
      {"shadow_wall_bottom_2", 0, 29, 0, 29, Cover::kShadow},
      {"shadow_wall_right_angle", 0, 39, 0, 29, Cover::kShadow},
      {"shadow_wall_right_angle1", 0, 39, 0, 29, Cover::kShadow},
      {"shadow_wall_bottom_angle", 0, 28, 0, 38, Cover::kShadow},
  };
  for (const Area& a : kAreas) {
    SCOPED_TRACE(a.name);
    const platform::Picture p = Load(a.name);
    ASSERT_EQ(p.Width(), 100);
    ASSERT_EQ(p.Height(), 100);
    int x0 = 100, x1 = -1, y0 = 100, y1 = -1, clear = 0;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) {
        const int alpha = Alpha(p, x, y);
        const bool inside = x >= a.x0 && x <= a.x1 && y >= a.y0 && y <= a.y1;
        const int lowest = !inside                     ? 0
                           : a.cover == Cover::kSolid  ? 255
                           : a.cover == Cover::kGlazed ? 1
                                                       : 0;
        const int highest = !inside ? 0 : a.cover == Cover::kShadow ? 254 : 255;
        ASSERT_GE(alpha, lowest) << x << "," << y;
        ASSERT_LE(alpha, highest) << x << "," << y;
        if (alpha > 0) {
          x0 = std::min(x0, x), x1 = std::max(x1, x);
          y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
        clear += inside && y >= 48 && y <= 76 && alpha <= 128;
      }
    }
    if (a.cover == Cover::kGlazed) {
      // Rows 48-76 of the face, where the feet and the fallen bodies of fighters behind the wall
      // are, are glass: at least a third of the piece's width there is more clear than not.
      EXPECT_GE(clear, (a.x1 - a.x0 + 1) * 29 / 3);
    }
    EXPECT_EQ(x0, a.x0);
    EXPECT_EQ(x1, a.x1);
    EXPECT_EQ(y0, a.y0);
    EXPECT_EQ(y1, a.y1);
  }
}

TEST(ArtScenery, FloorAndBackWallAreOpaque) {
  for (const char* name : {"floor", "wall_main"}) {
    const platform::Picture p = Load(name);
    ASSERT_EQ(p.Width(), 100) << name;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) ASSERT_EQ(Alpha(p, x, y), 255) << name << " " << x << "," << y;
    }
  }
}

// A thing lying on the floor may be put in any cell. The face of a bottom wall in the cell above
// covers the cell's rows 0-29, its own bottom wall rows 70-99 (glazed: a thing seen through it
// seems to lie on the wall), a right wall columns 94-99, and in the top row the back wall rows
// 0-52. Nothing of a thing that shows (alpha 16 or more, its shadow included) lies there.
TEST(ArtScenery, FloorItemsKeepClearOfEveryWall) {
  for (int n = 1; n <= 12; ++n) {
    const std::string name = "floor_element_" + std::to_string(n);
    const platform::Picture p = Load(name);
    int seen = 0;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) {
        if (Alpha(p, x, y) < 16) continue;
        ++seen;
        ASSERT_GE(y, 53) << name << " " << x << "," << y;
        ASSERT_LE(y, 69) << name << " " << x << "," << y;
        ASSERT_LE(x, 93) << name << " " << x << "," << y;
      }
    }
    EXPECT_GT(seen, 150) << name;
  }
}

// The plaque is drawn from its 130 x 30 picture into narrower places two pixels below the top of
// the field, and digits 26 high are erased and drawn at y 5: wherever a digit place falls, the
// plaque must be one flat colour, and the eraser exactly that colour.
TEST(ArtScenery, EraserMatchesThePlaqueUnderEveryDigitPlace) {
  const platform::Picture erase = Load("font_erase");
  ASSERT_EQ(erase.Width(), 11);
  ASSERT_EQ(erase.Height(), 26);
  const uint32_t colour = erase.PixelArgb(0, 0);
  ASSERT_EQ(colour >> 24, 255u);
  for (int y = 0; y < 26; ++y) {
    for (int x = 0; x < 11; ++x) ASSERT_EQ(erase.PixelArgb(x, y), colour) << x << "," << y;
  }
  const platform::Picture plaque = Load("wall_table");
  struct Place {
    int left, width;          // destination of the plaque's 130 columns
    std::vector<int> digits;  // digit places, relative to the destination's left
  };
  const Place kPlaces[] = {{10, 103, {72, 84}}, {150, 112, {65, 77, 89}}, {0, 112, {78, 90}}};
  for (const Place& place : kPlaces) {
    for (int d : place.digits) {
      // Source columns any scaling filter may read for this place, one more on each side.
      const int from = d * 130 / place.width - 1,
                to = ((d + 11) * 130 + place.width - 1) / place.width;
      for (int y = 5 - 2; y < 5 + 26 - 2; ++y) {
        for (int x = from; x <= to; ++x) {
          ASSERT_EQ(plaque.PixelArgb(x, y), colour)
              << "place " << place.left + d << ": " << x << "," << y;
        }
      }
    }
  }
}

TEST(ArtScenery, DigitsAreDistinctAndTheGaugeIsOpaqueUnderItsPlaces) {
  std::vector<std::vector<uint32_t>> digits;
  for (int d = 0; d <= 9; ++d) {
    const platform::Picture p = Load("font_" + std::to_string(d));
    std::vector<uint32_t> pixels;
    int ink = 0;
    for (int y = 0; y < p.Height(); ++y) {
      for (int x = 0; x < p.Width(); ++x) {
        pixels.push_back(p.PixelArgb(x, y));
        ink += Alpha(p, x, y) > 200;
      }
    }
    EXPECT_GT(ink, 25) << d;
    for (const auto& other : digits) EXPECT_NE(pixels, other) << d;
    digits.push_back(pixels);
  }
  const platform::Picture gauge = Load("font_record_gauss");
  for (int place : {140, 152, 164, 337, 349, 361}) {
    for (int y = 9; y < 9 + 26; ++y) {
      for (int x = place; x < place + 11; ++x) ASSERT_EQ(Alpha(gauge, x, y), 255) << x << "," << y;
    }
  }
}

// The floor and kills labels are drawn 10 pixels into their plaques and the moves label 11: their
// lettering starts the same distance into every plaque.
TEST(ArtScenery, PlaqueLabelsLineUpInTheirPlaques) {
  const std::pair<const char*, int> kLabels[] = {
      {"font_floor", 10}, {"font_kills", 10}, {"font_moves", 11}};
  std::vector<int> starts;
  for (const auto& [name, offset] : kLabels) {
    const platform::Picture p = Load(name);
    int first = p.Width();
    for (int y = 0; y < p.Height(); ++y) {
      for (int x = 0; x < p.Width(); ++x) {
        if (Alpha(p, x, y) >= 128) first = std::min(first, x);
      }
    }
    ASSERT_LT(first, p.Width()) << name;
    starts.push_back(offset + first);
  }
  EXPECT_EQ(starts[0], starts[1]);
  EXPECT_EQ(starts[0], starts[2]);
}

// Solid rows (alpha 128 or more) of a picture: the first and the last, -1 for none.
std::pair<int, int> SolidRows(const platform::Picture& p) {
  int top = -1, bottom = -1;
  for (int y = 0; y < p.Height(); ++y) {
    for (int x = 0; x < p.Width(); ++x) {
      if (Alpha(p, x, y) < 128) continue;
      if (top < 0) top = y;
      bottom = y;
    }
  }
  return {top, bottom};
}

// A piece stands on the floor 14 rows in front of the wall's base (its front edge on row 95) and
// its rows 0-81 cover whatever stands behind the wall; a wall picture hangs from the wall's row 46,
// level with a piece's row 28, and either may stand anywhere along the wall. Nothing of a piece
// shows above the wall's cap (row 22), and every piece stays below every picture, so that no piece
// ever stands in front of a picture on its wall.
TEST(ArtScenery, FurnitureStaysBelowThePicturesOnItsWall) {
  int lowestPicture = -1;
  for (int n = 1; n <= 20; ++n) {
    lowestPicture = std::max(lowestPicture,
                             28 + SolidRows(Load("wall_on_element_" + std::to_string(n))).second);
  }
  for (int n = 1; n <= 18; ++n) {
    SCOPED_TRACE("wall_near_element_" + std::to_string(n));
    const platform::Picture p = Load("wall_near_element_" + std::to_string(n));
    for (int y = 0; y < 22; ++y) {
      for (int x = 0; x < p.Width(); ++x) ASSERT_EQ(Alpha(p, x, y), 0) << x << "," << y;
    }
    const auto [top, bottom] = SolidRows(p);
    EXPECT_GT(top, lowestPicture) << "solid from row " << top;
    EXPECT_GE(bottom, 90) << "the piece does not reach the floor";
  }
}

// The plaque's bezel closes under the enamel: its last row is brass across the whole plaque.
TEST(ArtScenery, PlaqueFrameHasABottomEdge) {
  const platform::Picture plaque = Load("wall_table");
  const uint32_t enamel = plaque.PixelArgb(65, 15);
  for (int x = 3; x < 127; ++x) {
    const uint32_t c = plaque.PixelArgb(x, 29);
    ASSERT_EQ(c >> 24, 255u) << x;
    ASSERT_NE(c, enamel) << x;
    ASSERT_GT(int((c >> 16) & 0xff), 120) << x;  // brass, not a dark outline
  }
}

// The record gauge is drawn over every title after it is scaled to the field: on a 700-row field
// its 42 rows are the title's last 48, over its middle 470 columns on a 1000-column field. Under
// it a title must be calm (the carpet and the light only), so that nothing is cut off by the gauge.
TEST(ArtScenery, TitlesLeaveTheGaugePlaceCalm) {
  std::vector<std::string> names = {"title_start_0", "title_start_1", "title_down_0"};
  for (int n = 0; n <= 7; ++n) names.push_back("title_floor_" + std::to_string(n));
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const platform::Picture p = Load(name);
    ASSERT_EQ(p.Width(), 1200);
    ASSERT_EQ(p.Height(), 800);
    auto luma = [&](int x, int y) {
      const uint32_t c = p.PixelArgb(x, y);
      return (299 * int((c >> 16) & 0xff) + 587 * int((c >> 8) & 0xff) + 114 * int(c & 0xff)) /
             1000;
    };
    for (int y = 748; y < 800; ++y) {
      for (int x = 340; x < 860; ++x) {
        ASSERT_LE(std::abs(luma(x + 1, y) - luma(x, y)), 6) << x << "," << y;
        if (y + 1 < 800) {
          ASSERT_LE(std::abs(luma(x, y + 1) - luma(x, y)), 6) << x << "," << y;
        }
      }
    }
  }
}

TEST(ArtScenery, HeroShadowIsASoftOvalCentredInItsPicture) {
  const platform::Picture p = Load("shadow_hero");
  double sum = 0, sx = 0, sy = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      const int alpha = Alpha(p, x, y);
      ASSERT_LT(alpha, 255);
      sum += alpha, sx += alpha * (x + 0.5), sy += alpha * (y + 0.5);
    }
  }
  ASSERT_GT(sum, 0);
  EXPECT_NEAR(sx / sum, 20, 0.5);
  EXPECT_NEAR(sy / sum, 20, 0.5);
}

}  // namespace

// A kill ribbon's words keep clear of its stars: between a star's points (32 pixels in from each
// end) and 9 pixels further in, the band shows only its red and its gold edges, no lettering.
TEST(ArtScenery, KillRibbonWordsKeepClearOfTheStars) {
  for (int n = 2; n <= 7; ++n) {
    const std::string name = "kill_message_" + std::to_string(n);
    const platform::Picture p = Load(name);
    const int mid = p.Height() / 2;
    for (int x : {33, 38, p.Width() - 39, p.Width() - 34}) {
      for (int y = mid - 11; y <= mid + 11; ++y) {
        const uint32_t c = p.PixelArgb(x, y);
        const int r = int(c >> 16 & 0xff), g = int(c >> 8 & 0xff);
        ASSERT_GT(r - g, 60) << name << " " << x << "," << y << " is not the red band";
      }
    }
  }
}
