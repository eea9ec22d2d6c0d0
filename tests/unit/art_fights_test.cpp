// The character frames against what play makes of them: no figure cut by the edge of its frame,
// the banker seen while Ruvo kills him (past Ruvo, who is drawn over him, and past the wall in
// front of him), blows that touch him, Ruvo on his shadow facing up, and no large figure that pops
// in or out between two frames.
//
// Each rule lists the animations that break it today. A listed animation is measured and printed
// every run; one that breaks a rule without being listed fails, and so does a listed one that
// keeps the rule now, so that the list always says what is still to be drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CharacterFrames.h"
#include "assets/KillScripts.h"
#include "images/Marvolek_Action.h"

namespace {

using art_test::AllFrames;
using art_test::Alpha;
using art_test::Coverage;

// Compares the animations that break a rule with the list of those known to.
void ExpectOnlyKnownOffenders(const char* rule, const std::map<std::string, std::string>& found,
                              const std::set<std::string>& known) {
  for (const auto& [name, why] : found) {
    if (known.count(name)) {
      std::printf("[ known    ] %s: %s: %s\n", rule, name.c_str(), why.c_str());
    } else {
      ADD_FAILURE() << rule << ": " << name << ": " << why;
    }
  }
  for (const std::string& name : known) {
    EXPECT_TRUE(found.count(name))
        << rule << ": " << name << " keeps the rule now: take it off the list of offenders";
  }
}

std::string Frames(const std::vector<int>& numbers) {
  std::string out;
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0 && numbers[i] == numbers[i - 1] + 1 &&
        (i + 1 == numbers.size() || numbers[i + 1] != numbers[i] + 1)) {
      out += "-" + std::to_string(numbers[i]);
    } else if (i == 0 || numbers[i] != numbers[i - 1] + 1) {
      out += (out.empty() ? "" : ", ") + std::to_string(numbers[i]);
    }
  }
  return out;
}

// ---- no figure cut by its frame ----

// A figure keeps two clear columns at each side and two clear rows at the top of its 88 x 88
// frame; at the bottom only the feet may stand on the ground line (row 86): no more than two
// feet's width of solid pixels there, and nothing below.
constexpr int kMargin = 2;
constexpr int kFeetWidth = 24;

// Where a frame is cut: "" when it is not.
std::string WhereCut(const platform::Picture& p) {
  int ground = 0;
  for (int y = 0; y < 88; ++y) {
    for (int x = 0; x < 88; ++x) {
      const int a = Alpha(p, x, y);
      if (a < 64) continue;
      if (x < kMargin) return "left";
      if (x >= 88 - kMargin) return "right";
      if (y < kMargin) return "top";
      if (y > 86) return "bottom";
      ground += y == 86 && a >= 128;
    }
  }
  return ground > kFeetWidth ? "ground " + std::to_string(ground) : "";
}

const std::set<std::string> kCutToday = {};

TEST(ArtFights, NoFigureIsCutByTheEdgeOfItsFrame) {
  std::map<std::string, std::string> found;
  for (const auto& family : AllFrames().order) {
    std::vector<int> cut;
    std::string where;
    for (const auto& [number, p] : AllFrames().byFamily.at(family)) {
      const std::string edge = WhereCut(p);
      if (edge.empty()) continue;
      cut.push_back(number);
      if (where.find(edge.substr(0, 4)) == std::string::npos) {
        where += (where.empty() ? "" : ", ") + edge + " in " + std::to_string(number);
      }
    }
    if (!cut.empty()) found[family] = "frames " + Frames(cut) + " (" + where + ")";
  }
  ExpectOnlyKnownOffenders("cut by the frame", found, kCutToday);
}

// ---- the banker seen while he is killed ----

// Where play draws the two frames of a kill, relative to the banker's frame: facing up Ruvo
// stands 25 pixels lower (75 into the cell below the banker's), facing left 43 pixels to the right
// (57 into the cell right of the banker's). Facing left the banker's cell has a wall along its
// bottom (walking left needs an open right side), whose picture the wall layer draws 30 rows
// below the top of his cell over his frame's rows 44 and below.
struct KillPair {
  const char* direction;  // "up" or "left"
  const char* death;      // the banker's series: "down" or "right"
  int ruvoX, ruvoY;
  bool wallInFront;
  int firstAction;  // Ruvo's kill action of variant 1
};
constexpr KillPair kPairs[] = {{"up", "down", 0, 25, false, 47},
                               {"left", "right", 43, 0, true, 57}};
constexpr int kWallTop = 30;
constexpr int kFrontTop = 44;

// Of the banker's figure (alpha-weighted), the share that shows past Ruvo and the wall.
double ShownShare(const platform::Picture& banker, const platform::Picture& ruvo,
                  const KillPair& pair, const platform::Picture& wall) {
  double all = 0, shown = 0;
  for (int y = 0; y < 88; ++y) {
    for (int x = 0; x < 88; ++x) {
      const double a = Alpha(banker, x, y) / 255.0;
      if (a == 0) continue;
      double through = 1 - Alpha(ruvo, x - pair.ruvoX, y - pair.ruvoY) / 255.0;
      if (pair.wallInFront && y >= kFrontTop) through *= 1 - Alpha(wall, x, y - kWallTop) / 255.0;
      all += a;
      shown += a * through;
    }
  }
  return all > 0 ? shown / all : 1;
}

// In at least 80 % of the frames of a kill where the banker covers 300 pixels or more, at least
// 40 % of him shows.
constexpr double kLargeBanker = 300, kShownShare = 0.40, kFramesShown = 0.80;

const std::set<std::string> kHiddenToday = {};

TEST(ArtFights, TheBankerShowsWhileHeIsKilled) {
  if (!gAction[0]) CreateActionTable();
  InitActionTable();
  platform::Picture wall;
  LoadImage(wall, "wall_bottom");
  std::map<std::string, std::string> found;
  for (const KillPair& pair : kPairs) {
    for (int v = 1; v <= 10; ++v) {
      const std::string kill = "ruvo_kill" + std::to_string(v) + "_" + pair.direction + "_";
      const std::string death = "banker_die" + std::to_string(v) + "_" + pair.death + "_";
      const int frames = gAction[pair.firstAction + v - 1]->FrameCount;
      ASSERT_GT(frames, 0) << kill;
      int large = 0, shown = 0;
      std::vector<int> hidden;
      for (int t = 1; t <= frames; ++t) {
        const platform::Picture& banker = AllFrames().byFamily.at(death).at(t);
        if (Coverage(banker) < kLargeBanker) continue;
        ++large;
        if (ShownShare(banker, AllFrames().byFamily.at(kill).at(t), pair, wall) >= kShownShare) {
          ++shown;
        } else {
          hidden.push_back(t);
        }
      }
      if (shown < kFramesShown * large) {
        found[kill] = "the banker shows in " + std::to_string(shown) + " of " +
                      std::to_string(large) + " frames; hidden in " + Frames(hidden);
      }
    }
  }
  ExpectOnlyKnownOffenders("banker hidden", found, kHiddenToday);
}

// ---- blows that land ----

// Facing left, on the frame a blow lands, what Ruvo's frame draws (his fist, foot or prop and
// the blow's star) lies on the banker: at least kContact pixels where both are solid.
constexpr int kContact = 12;

const std::set<std::string> kMissesToday = {};

TEST(ArtFights, BlowsFacingLeftLandOnTheBanker) {
  const KillPair& pair = kPairs[1];
  std::map<std::string, std::string> found;
  for (int v = 1; v <= kills::kCount; ++v) {
    const std::string kill = "ruvo_kill" + std::to_string(v) + "_left_";
    const std::string death = "banker_die" + std::to_string(v) + "_right_";
    std::vector<int> missed;
    for (int b : kills::KillOf(v).blows) {
      if (b == 0) break;
      const platform::Picture& banker = AllFrames().byFamily.at(death).at(b);
      const platform::Picture& ruvo = AllFrames().byFamily.at(kill).at(b);
      int contact = 0;
      for (int y = 0; y < 88; ++y)
        for (int x = 0; x < 88; ++x)
          contact += Alpha(banker, x, y) >= 128 && Alpha(ruvo, x - pair.ruvoX, y) >= 128;
      if (contact < kContact) missed.push_back(b);
    }
    if (!missed.empty()) found[kill] = "blows on frames " + Frames(missed) + " miss him";
  }
  ExpectOnlyKnownOffenders("blow misses", found, kMissesToday);
}

// Facing left the two read apart: away from the blows (more than two frames from one, where the
// fist, foot or prop goes into him) they share at most kMerged solid pixels, Ruvo's frame drawn 43
// pixels right, so that the two bodies never run together into one shape as he steps in or back.
constexpr int kMerged = 60, kNearBlow = 2;

const std::set<std::string> kMergedToday = {};

TEST(ArtFights, FightersFacingLeftReadApart) {
  if (!gAction[0]) CreateActionTable();
  InitActionTable();
  const KillPair& pair = kPairs[1];
  std::map<std::string, std::string> found;
  for (int v = 1; v <= kills::kCount; ++v) {
    const std::string kill = "ruvo_kill" + std::to_string(v) + "_left_";
    const std::string death = "banker_die" + std::to_string(v) + "_right_";
    std::vector<int> merged;
    for (int t = 1; t <= gAction[pair.firstAction + v - 1]->FrameCount; ++t) {
      bool nearBlow = false;
      for (int b : kills::KillOf(v).blows) nearBlow |= b != 0 && std::abs(t - b) <= kNearBlow;
      if (nearBlow) continue;
      const platform::Picture& banker = AllFrames().byFamily.at(death).at(t);
      const platform::Picture& ruvo = AllFrames().byFamily.at(kill).at(t);
      int shared = 0;
      for (int y = 0; y < 88; ++y)
        for (int x = pair.ruvoX; x < 88; ++x)
          shared += Alpha(banker, x, y) >= 128 && Alpha(ruvo, x - pair.ruvoX, y) >= 128;
      if (shared > kMerged) merged.push_back(t);
    }
    if (!merged.empty()) found[kill] = "frames " + Frames(merged) + " run together";
  }
  ExpectOnlyKnownOffenders("merged", found, kMergedToday);
}

// Facing up, Ruvo stands below the banker and is drawn over his legs, so overlap alone tells
// nothing; the blow's star does. On the frame a blow lands the star Ruvo's frame draws lies mostly
// on the banker, and beside it what Ruvo strikes with (fist, prop or foot, anything of his frame
// but the star) touches the banker: at least kContact pixels where both are solid within
// kTouchReach of the star's middle.
constexpr double kStarOnBanker = 0.5, kTouchReach = 11;

// The impact star's pale yellow, not found on either figure.
bool IsStar(uint32_t argb) {
  const int a = argb >> 24, r = argb >> 16 & 255, g = argb >> 8 & 255, b = argb & 255;
  return a >= 250 && r >= 240 && g >= 225 && b >= 140 && b <= 205;
}

// What is wrong with the blow of one frame: "" when it lands.
std::string BlowFacingUp(const platform::Picture& ruvo, const platform::Picture& banker) {
  const KillPair& pair = kPairs[0];
  double cx = 0, cy = 0;
  int star = 0, onBanker = 0;
  for (int y = 0; y < 88; ++y)
    for (int x = 0; x < 88; ++x) {
      if (!IsStar(ruvo.PixelArgb(x, y))) continue;
      ++star;
      cx += x, cy += y;
      const int by = y + pair.ruvoY;
      onBanker += by < 88 && Alpha(banker, x, by) >= 128;
    }
  if (star < 8) return "no star";
  if (onBanker < kStarOnBanker * star) return "the star is off him";
  cx /= star, cy /= star;
  int touch = 0;
  for (int y = 0; y < 88; ++y)
    for (int x = 0; x < 88; ++x) {
      const int by = y + pair.ruvoY;
      if (by >= 88 || Alpha(ruvo, x, y) < 128 || IsStar(ruvo.PixelArgb(x, y))) continue;
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > kTouchReach * kTouchReach) continue;
      touch += Alpha(banker, x, by) >= 128;
    }
  return touch < kContact ? "nothing of his touches him by the star" : "";
}

TEST(ArtFights, BlowsFacingUpLandOnTheBanker) {
  std::map<std::string, std::string> found;
  for (int v = 1; v <= kills::kCount; ++v) {
    const std::string kill = "ruvo_kill" + std::to_string(v) + "_up_";
    const std::string death = "banker_die" + std::to_string(v) + "_down_";
    std::string why;
    for (int b : kills::KillOf(v).blows) {
      if (b == 0) break;
      const std::string fault =
          BlowFacingUp(AllFrames().byFamily.at(kill).at(b), AllFrames().byFamily.at(death).at(b));
      if (!fault.empty()) why += (why.empty() ? "" : "; ") + std::to_string(b) + ": " + fault;
    }
    if (!why.empty()) found[kill] = why;
  }
  ExpectOnlyKnownOffenders("blow misses", found, kMissesToday);
}

// ---- Ruvo on his shadow ----

// The game draws Ruvo's shadow under his cell's feet line whatever his kill frame shows, so facing
// up (where his frame is drawn from the cell in front) he keeps his feet on the ground line: in
// every frame played his lowest solid row is at most kHop rows above it (a low hop).
constexpr int kGroundRow = 86, kHop = 7;

const std::set<std::string> kFloatingToday = {};

TEST(ArtFights, RuvoKeepsHisFeetOnHisShadowFacingUp) {
  if (!gAction[0]) CreateActionTable();
  InitActionTable();
  std::map<std::string, std::string> found;
  for (int v = 1; v <= kills::kCount; ++v) {
    const std::string kill = "ruvo_kill" + std::to_string(v) + "_up_";
    std::vector<int> floating;
    for (int t = 1; t <= gAction[kPairs[0].firstAction + v - 1]->FrameCount; ++t) {
      const platform::Picture& p = AllFrames().byFamily.at(kill).at(t);
      int lowest = -1;
      for (int y = 0; y < 88; ++y)
        for (int x = 0; x < 88; ++x)
          if (Alpha(p, x, y) >= 128) lowest = y;
      if (lowest >= 0 && lowest < kGroundRow - kHop) floating.push_back(t);
    }
    if (!floating.empty()) found[kill] = "frames " + Frames(floating) + " float above the shadow";
  }
  ExpectOnlyKnownOffenders("floating", found, kFloatingToday);
}

// ---- no pops ----

// A figure of 600 pixels or more keeps at least half of itself in place from one frame to the
// next: the pixels the two frames cover together (the smaller alpha of each) are at least half of
// the larger figure. A figure that shrinks or grows to less than half, or jumps to another place
// or pose in one frame (standing to lying flat), breaks it; eased in-betweens keep it.
constexpr double kLargeFigure = 600, kKeptInPlace = 0.5;

double SharedCoverage(const platform::Picture& a, const platform::Picture& b) {
  double sum = 0;
  for (int y = 0; y < 88; ++y)
    for (int x = 0; x < 88; ++x) sum += std::min(Alpha(a, x, y), Alpha(b, x, y));
  return sum / 255;
}

const std::set<std::string> kPopsToday = {};

TEST(ArtFights, NoLargeFigurePops) {
  std::map<std::string, std::string> found;
  for (const auto& family : AllFrames().order) {
    std::vector<int> pops;
    const platform::Picture* prev = nullptr;
    double prevCoverage = 0;
    int prevNumber = 0;
    for (const auto& [number, p] : AllFrames().byFamily.at(family)) {
      if (number < 0) continue;
      const double now = Coverage(p), larger = std::max(now, prevCoverage);
      if (prev && larger >= kLargeFigure && SharedCoverage(*prev, p) < kKeptInPlace * larger) {
        pops.push_back(prevNumber);
      }
      prev = &p;
      prevCoverage = now;
      prevNumber = number;
    }
    if (!pops.empty()) found[family] = "frames " + Frames(pops) + " to the next";
  }
  ExpectOnlyKnownOffenders("pop", found, kPopsToday);
}

}  // namespace
