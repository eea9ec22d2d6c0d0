// The animation table: 87 actions with their pictures for Ruvo and for the bankers, the eight
// action sets, and the start-up loaders that fill the table and the other image globals.
#include "images/Marvolek_Action.h"

#include "assets/ActionFrames.h"
#include "images/Catalogue.h"

// Empty until CreateActionTable fills every slot; InitActionTable and the loaders dereference the
// slots, so it must run first, and ReleaseActionTable empties them again.
std::unique_ptr<MyClassAction> gAction[clActionCount];

// Bit n set means action n belongs to the set; InitActionTable fills each with one inclusive range
// of action numbers.
ActionSet gSetActionBase;
ActionSet gSetActionStay;
ActionSet gSetActionWalk;
ActionSet gSetActionTurn;
ActionSet gSetActionRand;
ActionSet gSetActionGrab;
ActionSet gSetActionKill;
ActionSet gSetActionDie;

// Fonts are indexed by digit 0..9, the other arrays from 1 as their loaders fill them: floor
// elements 1..12, on-element walls 1..20, near-element walls 1..18, kill messages 2..7, arrows
// 1..24; the lower slots stay empty.
platform::Picture gImageFont[10];
platform::Picture gImageFloor;
platform::Picture gImageFloorElement[13];
platform::Picture gImageWallRight;
platform::Picture gImageWallRightAngleUp;
platform::Picture gImageWallRightAngleBottom;
platform::Picture gImageWallBottom;
platform::Picture gImageWallBottomAngleLeft;
platform::Picture gImageWallBottomAngleRight;
platform::Picture gImageOnElement[21];
platform::Picture gImageNearElement[19];
platform::Picture gImageWallMain;
platform::Picture gImageWallClock;
platform::Picture gImageWallTable;
platform::Picture gImageFontFloor;
platform::Picture gImageFontMoves;
platform::Picture gImageFontKills;
platform::Picture gImageFontErase;
platform::Picture gImageShadowWallRight;
platform::Picture gImageShadowWallRight2;
platform::Picture gImageShadowWallRightAngle;
platform::Picture gImageShadowWallBottom;
platform::Picture gImageShadowWallBottom2;
platform::Picture gImageShadowWallBottomAngle;
platform::Picture gImageShadowHero;
platform::Picture gImageKillMessage[8];
platform::Picture gImageArrow[25];

namespace {

// Directions, as the character base numbers them.
constexpr int32_t kUp = 1;
constexpr int32_t kRight = 2;
constexpr int32_t kDown = 3;
constexpr int32_t kLeft = 4;

// Suffixes of the four walk and stay pictures, by direction 1..4.
constexpr const char* kFacing[5] = {"", "up", "right", "down", "left"};

// The eight quarter turns, actions 10..17: picture suffix and the direction each ends in.
struct Turn {
  const char* name;
  int32_t direction;
};
// Order matters: entry i is action 10 + i, so action 10 is down_to_right and ends facing right,
// and action 17 is left_to_up and ends facing up.
constexpr Turn kTurns[8] = {
    {"down_to_right", kRight}, {"right_to_down", kDown}, {"down_to_left", kLeft},
    {"left_to_down", kDown},   {"up_to_right", kRight},  {"right_to_up", kUp},
    {"up_to_left", kLeft},     {"left_to_up", kUp},
};

// Clearing first makes a second InitActionTable give the same sets; for (6, 9) bits 6, 7, 8 and 9
// end up set, and a first above last leaves the set empty.
void SetRange(ActionSet& set, int first, int last) {
  set.reset();
  for (int a = first; a <= last; ++a) set.set(static_cast<size_t>(a));
}

void SetAttributes(int action, uint8_t frameCount, int32_t direction, bool moving = false) {
  MyClassAction& a = *gAction[action];
  a.FrameCount = frameCount;
  a.Direction = direction;
  a.Moving = moving;
}

// Fills frames 1..3 of an action with one single picture (the stays, and action 0).
void LoadStayFrames(int action, int owner, const std::string& name) {
  // Only frame 1 reads the catalogue, so each stay costs one entry though it plays three frames
  // (InitActionTable gives stays a count of 3).
  platform::Picture* frames = gAction[action]->Frames[owner];
  LoadImage(frames[1], name);
  frames[2] = frames[1];
  frames[3] = frames[1];
}

// The stays 2..5 and action 0 (stand facing down) of one owner; `prefix` is "ruvo" or "bankir".
void LoadStays(int owner, const std::string& prefix) {
  for (int32_t d = kUp; d <= kLeft; ++d) {
    // Direction d becomes action 1 + d: up 2, right 3, down 4, left 5; for example
    // "ruvo_stay_left" for action 5.
    LoadStayFrames(1 + d, owner, prefix + "_stay_" + kFacing[d]);
  }
  // Action 0 reads the same entry as the down stay.
  LoadStayFrames(0, owner, prefix + "_stay_down");
}

// The walks 6..9 and the turns 10..17 of one owner.
void LoadWalksAndTurns(int owner, const std::string& prefix) {
  for (int32_t d = kUp; d <= kLeft; ++d) {
    // The prefix ends in an underscore and LoadActionFrames appends the frame number: action 6 for
    // Ruvo reads "ruvo_walk_up_1" to "ruvo_walk_up_8".
    LoadActionFrames(5 + d, owner, prefix + "_walk_" + kFacing[d] + "_");
  }
  for (int i = 0; i < 8; ++i) {
    // Turns have four frames, so the "_turn_..._5" entries are never read, matching
    // LoadedAtStartUp, which leaves them out.
    LoadActionFrames(10 + i, owner, prefix + "_turn_" + kTurns[i].name + "_");
  }
}

// Every kill (or defeat) of one series.
void LoadKillFrames(int owner, kills::Series series) {
  for (int n = 1; n <= kills::kCount; ++n) {
    LoadActionFrames(kills::ActionOf(series, n), owner, kills::FamilyOf(series, n));
  }
}

// Every animation of one of the table's idle or grab families.
void LoadFamily(int owner, const actions::Family& family) {
  for (int n = 1; n <= family.Count(); ++n) {
    LoadActionFrames(family.ActionOf(n), owner, actions::FamilyOf(family, n));
  }
}

// Appends the decimal number: ("font_", 3) gives "font_3".
std::string Numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

}  // namespace

void CreateActionTable() {
  for (auto& action : gAction) action = std::make_unique<MyClassAction>();
}

void ReleaseActionTable() {
  for (auto& action : gAction) action.reset();
}

void InitActionTable() {
  // Must run after CreateActionTable and before any loader: the frame counts set here decide how
  // many pictures LoadActionFrames reads, and a count still 0 reads none.
  SetRange(gSetActionBase, 0, 1);
  SetRange(gSetActionStay, 2, 5);
  SetRange(gSetActionWalk, 6, 9);
  SetRange(gSetActionTurn, 10, 17);
  SetRange(gSetActionRand, actions::kRuvoIdles.firstAction, actions::kBankerIdles.LastAction());
  SetRange(gSetActionGrab, actions::kHeadGrabs.firstAction, actions::kHeadGrabs.LastAction());
  SetRange(gSetActionKill, kills::FirstActionOf(kills::kRuvoUp),
           kills::LastActionOf(kills::kRuvoLeft));
  SetRange(gSetActionDie, kills::FirstActionOf(kills::kBankerRight),
           kills::LastActionOf(kills::kBankerDown));

  SetAttributes(0, 1, kDown);
  // Action 1 (Ruvo's birth) plays 11 frames; only Ruvo loads pictures for it.
  SetAttributes(1, 11, kDown);
  for (int32_t d = kUp; d <= kLeft; ++d) {
    SetAttributes(1 + d, 3, d);
    // Stays play 3 frames; walks play 8 and are the only actions marked moving.
    SetAttributes(5 + d, 8, d, true);
  }
  for (int i = 0; i < 8; ++i) SetAttributes(10 + i, 4, kTurns[i].direction);
  for (const actions::Family* family : actions::kFamilies) {
    for (int n = 1; n <= family->Count(); ++n) {
      // The idle and grab families all end facing down; their frame counts are narrowed to
      // uint8_t.
      SetAttributes(family->ActionOf(n), uint8_t(family->Frames(n)), kDown);
    }
  }
  // Every death ends facing down, the right series included.
  constexpr int32_t kFacingAfter[kills::kSeriesCount] = {kUp, kLeft, kDown, kDown};
  for (int s = 0; s < kills::kSeriesCount; ++s) {
    const auto series = kills::Series(s);
    for (int n = 1; n <= kills::kCount; ++n) {
      // Kills get the count they play, not the count registered, so frames past it are never read;
      // LoadedAtStartUp skips the same ones for Ruvo.
      SetAttributes(kills::ActionOf(series, n), uint8_t(kills::FramesPlayed(series, n)),
                    kFacingAfter[s]);
    }
  }
}

// Reads frames 1..FrameCount as aPrefix plus the frame number into this owner's row; a missing or
// undecodable entry throws CatalogueError out of LoadImage and stops the load there.
void LoadActionFrames(int aAction, int aOwner, const std::string& aPrefix) {
  MyClassAction& action = *gAction[aAction];
  for (int f = 1; f <= action.FrameCount; ++f) {
    LoadImage(action.Frames[aOwner][f], aPrefix + std::to_string(f));
  }
}

void LoadRuvoActions() {
  LoadActionFrames(1, clOwnerRuvo, "ruvo_born_");
  LoadWalksAndTurns(clOwnerRuvo, "ruvo");
  LoadKillFrames(clOwnerRuvo, kills::kRuvoUp);
  LoadKillFrames(clOwnerRuvo, kills::kRuvoLeft);
  LoadStays(clOwnerRuvo, "ruvo");
}

void LoadBankerActions() {
  // Bankers load no action 1, so its banker frames stay empty.
  LoadWalksAndTurns(clOwnerBanker, "bankir");
  LoadFamily(clOwnerBanker, actions::kHeadGrabs);
  LoadKillFrames(clOwnerBanker, kills::kBankerRight);
  LoadKillFrames(clOwnerBanker, kills::kBankerDown);
  LoadStays(clOwnerBanker, "bankir");
}

void LoadIdleActions() {
  LoadFamily(clOwnerRuvo, actions::kRuvoIdles);
  LoadFamily(clOwnerBanker, actions::kBankerIdles);
}

void LoadFontImages() {
  for (int d = 0; d <= 9; ++d) LoadImage(gImageFont[d], Numbered("font_", d));
}

void LoadFloorImages() {
  struct Single {
    platform::Picture* picture;
    const char* name;
  };
  LoadImage(gImageFloor, "floor");
  for (int n = 1; n <= 12; ++n) LoadImage(gImageFloorElement[n], Numbered("floor_element_", n));
  const Single walls[] = {
      {&gImageWallRight, "wall_right"},
      {&gImageWallRightAngleUp, "wall_right_angle_up"},
      {&gImageWallRightAngleBottom, "wall_right_angle_bottom"},
      {&gImageWallBottom, "wall_bottom"},
      {&gImageWallBottomAngleLeft, "wall_bottom_angle_left"},
      {&gImageWallBottomAngleRight, "wall_bottom_angle_right"},
  };
  // The wall tables list each picture beside its entry name, so adding a picture takes one more
  // line.
  for (const Single& s : walls) LoadImage(*s.picture, s.name);
  for (int n = 1; n <= 20; ++n) LoadImage(gImageOnElement[n], Numbered("wall_on_element_", n));
  for (int n = 1; n <= 18; ++n) {
    LoadImage(gImageNearElement[n], Numbered("wall_near_element_", n));
  }
  const Single rest[] = {
      {&gImageWallMain, "wall_main"},
      {&gImageWallClock, "wall_clock"},
      {&gImageWallTable, "wall_table"},
      {&gImageFontFloor, "font_floor"},
      {&gImageFontMoves, "font_moves"},
      {&gImageFontKills, "font_kills"},
      {&gImageFontErase, "font_erase"},
      {&gImageShadowWallRight, "shadow_wall_right"},
      {&gImageShadowWallRight2, "shadow_wall_right_2"},
      {&gImageShadowWallRightAngle, "shadow_wall_right_angle"},
      {&gImageShadowWallBottom, "shadow_wall_bottom"},
      {&gImageShadowWallBottom2, "shadow_wall_bottom_2"},
      {&gImageShadowWallBottomAngle, "shadow_wall_bottom_angle"},
      {&gImageShadowHero, "shadow_hero"},
  };
  for (const Single& s : rest) LoadImage(*s.picture, s.name);
  for (int n = 2; n <= 7; ++n) LoadImage(gImageKillMessage[n], Numbered("kill_message_", n));
}

void LoadArrowImages() {
  // Reads "arrow2_down_1" to "arrow2_down_24"; slot 0 stays empty.
  for (int n = 1; n <= 24; ++n) LoadImage(gImageArrow[n], Numbered("arrow2_down_", n));
}
