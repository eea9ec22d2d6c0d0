// The animation table: every action a character can play, with its pictures for Ruvo and for a
// banker, and the loaders that fill it and the other image globals from the catalogue.
#pragma once

#include <bitset>
#include <cstdint>
#include <memory>
#include <string>

#include "assets/KillScripts.h"
#include "platform/Platform.h"

inline constexpr int clOwnerRuvo = 0;
inline constexpr int clOwnerBanker = 1;
inline constexpr int clActionCount = kills::kActionsEnd;  // 87: the defeats end the table
inline constexpr int clMaxFrames = 80;

class MyClassAction {
 public:
  MyClassAction() = default;
  platform::Picture Frames[2][clMaxFrames + 1];  // [owner][frame 1..80]; index 0 unused
  int32_t Direction = 0;
  uint8_t FrameCount = 0;
  bool Moving = false;
};

using ActionSet = std::bitset<256>;

extern std::unique_ptr<MyClassAction> gAction[clActionCount];

extern ActionSet gSetActionBase;
extern ActionSet gSetActionStay;
extern ActionSet gSetActionWalk;
extern ActionSet gSetActionTurn;
extern ActionSet gSetActionRand;
extern ActionSet gSetActionGrab;
extern ActionSet gSetActionKill;
extern ActionSet gSetActionDie;

inline bool InSet(const ActionSet& s, int32_t action) {
  return action >= 0 && action < 256 && s.test(static_cast<size_t>(action));
}

// Image globals, indexed by the numbers of their pictures.
extern platform::Picture gImageFont[10];
extern platform::Picture gImageFloor;
extern platform::Picture gImageFloorElement[13];  // 1..12
extern platform::Picture gImageWallRight;
extern platform::Picture gImageWallRightAngleUp;
extern platform::Picture gImageWallRightAngleBottom;
extern platform::Picture gImageWallBottom;
extern platform::Picture gImageWallBottomAngleLeft;
extern platform::Picture gImageWallBottomAngleRight;
extern platform::Picture gImageOnElement[21];    // 1..20
extern platform::Picture gImageNearElement[19];  // 1..18
extern platform::Picture gImageWallMain;
extern platform::Picture gImageWallClock;
extern platform::Picture gImageWallTable;
extern platform::Picture gImageFontFloor;
extern platform::Picture gImageFontMoves;
extern platform::Picture gImageFontKills;
extern platform::Picture gImageFontErase;
extern platform::Picture gImageShadowWallRight;
extern platform::Picture gImageShadowWallRight2;
extern platform::Picture gImageShadowWallRightAngle;
extern platform::Picture gImageShadowWallBottom;
extern platform::Picture gImageShadowWallBottom2;
extern platform::Picture gImageShadowWallBottomAngle;
extern platform::Picture gImageShadowHero;
extern platform::Picture gImageKillMessage[8];  // 2..7
extern platform::Picture gImageArrow[25];       // 1..24

// Creates gAction[0..clActionCount - 1] (empty entries).
void CreateActionTable();
// Releases gAction[0..clActionCount - 1].
void ReleaseActionTable();
void InitActionTable();
void LoadActionFrames(int aAction, int aOwner, const std::string& aPrefix);
void LoadRuvoActions();
void LoadBankerActions();
void LoadIdleActions();
void LoadFontImages();
void LoadFloorImages();
void LoadArrowImages();
