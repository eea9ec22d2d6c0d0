// The animation table's numbered families beside the kills (assets/KillScripts.h): Ruvo's idles,
// the bankers' idles and their head grabs, with the frames of each animation and its action
// numbers. Read, as the kill table is, by the art generator (which draws each animation over its
// frames), the catalogue manifest (a family with "table" for numbers) and the game's animation
// table (images/Marvolek_Action.cpp).
//
// Animation n of a family (from 1) is its row n - 1, its action firstAction + n - 1, and its
// pictures the family's name with n for "<n>", numbered 1..frames.
#pragma once

#include <iterator>
#include <span>
#include <string>
#include <string_view>

namespace actions {

inline constexpr int kRuvoIdleFrames[] = {6, 13, 13, 13, 18, 11, 18, 11};
inline constexpr int kBankerIdleFrames[] = {38, 12, 38, 20, 30, 30, 50, 54, 60,
                                            14, 35, 17, 31, 37, 47, 25, 34, 27};
inline constexpr int kHeadGrabFrames[] = {10, 14, 14};

struct Family {
  std::string_view pattern;  // the catalogue family, "<n>" standing for the animation's number
  int firstAction;
  std::span<const int> frames;

  constexpr int Count() const { return int(frames.size()); }
  constexpr int Frames(int n) const { return frames[size_t(n - 1)]; }
  constexpr int ActionOf(int n) const { return firstAction + n - 1; }
  constexpr int LastAction() const { return ActionOf(Count()); }
};

inline constexpr Family kRuvoIdles{"ruvo_idle<n>_", 18, kRuvoIdleFrames};
inline constexpr Family kBankerIdles{"banker_idle<n>_", kRuvoIdles.LastAction() + 1,
                                     kBankerIdleFrames};
inline constexpr Family kHeadGrabs{"banker_grabs_head<n>_", kBankerIdles.LastAction() + 1,
                                   kHeadGrabFrames};
static_assert(kHeadGrabs.LastAction() == 46, "the idles are actions 18..43, the grabs 44..46");
inline constexpr const Family* kFamilies[] = {&kRuvoIdles, &kBankerIdles, &kHeadGrabs};

// The name a pattern gives animation n: "ruvo_idle<n>_" and 3 give "ruvo_idle3_".
inline std::string NumberedName(std::string_view pattern, int n) {
  const size_t at = pattern.find("<n>");
  return std::string(pattern.substr(0, at)) + std::to_string(n) +
         std::string(pattern.substr(at + 3));
}
inline std::string FamilyOf(const Family& family, int n) { return NumberedName(family.pattern, n); }

}  // namespace actions
