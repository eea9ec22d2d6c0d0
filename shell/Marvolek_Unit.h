// The main window: start-up, the game tick, the floor cycle with its slides, player input and
// auto-play, the record file and shutdown; and the game state that all modules share.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Platform.h"

class MyClassRuvo;
class MyClassBanker;
class MyClassArrow;
class MyClassDouble;

enum TransitionState : int32_t {
  clTransitionNone = 0,
  clTransitionFloorUp = 1,
  clTransitionTitleUp = 2,
  clTransitionFloorDown = 3,
  clTransitionTitleDown = 4,
};

inline constexpr int clMaxCols = 12;
inline constexpr int clMaxRows = 8;
inline constexpr int clBankerMax = 20;
inline constexpr int clCellSize = 100;

// Screen geometry.
extern uint8_t gColCount;
extern uint8_t gRowCount;
extern uint16_t gScreenWidth;
extern uint16_t gScreenHeight;

// Object registry, created by FormActivate and released at close.
extern MyClassRuvo* gRuvo;
extern MyClassBanker* gBanker[clBankerMax + 1];  // 1..20
extern MyClassArrow* gArrow;
extern MyClassDouble* gDouble;

// Game state.
extern TransitionState gTransition;
extern uint8_t gFloorNumber;
extern uint8_t gBankerCount;
extern int16_t gMovesOnFloor;
extern uint8_t gKillsOnFloor;
extern uint8_t gKillsOnPrevFloor;
extern uint16_t gTotalKill;
extern bool gKillTableChanged;
extern uint16_t gRecord;
extern int32_t gKeyboard;
extern bool gMouse;
extern bool gNewTarget;
extern uint16_t gTargetCol;
extern uint16_t gTargetRow;
extern uint16_t gIdleChecks;
extern bool gAutoPlay;
extern uint8_t gFloorCheckTicks;
extern int16_t gSlidePos;
extern bool gEvenTick;
extern bool gSceneChanged;
extern bool gShadowMark[clMaxCols + 1][clMaxRows + 1];          // [1..12][1..8]
extern uint8_t gShadowMarkBlank[clMaxCols + 1][clMaxRows + 1];  // [1..12][1..8]
extern uint8_t gBankerOrder[clBankerMax + 1];                   // 1..20
extern int32_t gBankerOrderKey[clBankerMax + 1];                // 1..20

// Off-screen pictures, created by FormCreate and kept for the whole run.
extern platform::Bitmap gBitmapFloor;
extern platform::Bitmap gBitmapScene;
extern platform::Bitmap gBitmapFront;
extern platform::Bitmap gBitmapSlideOld;
extern platform::Bitmap gBitmapSlideNew;
extern platform::Bitmap gBitmapSlide;
extern platform::Bitmap gBitmapOverlay;
extern platform::Bitmap gBitmapTitle;
extern platform::Picture gImageTitle;

inline constexpr const char* clRecordFileName = "Marvolek.ini";
inline constexpr const char* clWebAddress = "marvolek.example.org";

// How the tick puts a changed frame on the screen: only the rectangles written into the scene
// since the last copy (the game's way), or the whole frame (kept to compare and measure).
enum class FrameCopy { kChanged, kWhole };
extern FrameCopy gFrameCopy;

// The floor build's arithmetic: bankers on floor aFloor from its two draws Random(2) and
// Random(aFloor / 3), and the moves allowance for a number of bankers.
uint8_t BankerCountForFloor(uint8_t aFloor, uint32_t aDraw2, uint32_t aDrawThird);
int16_t MovesForBankers(uint8_t aBankerCount);
// The standing direction a key asks for (virtual-key codes); clDirectionNone for any other key.
int32_t DirectionForKey(int aVirtualKey);

// Observers for the headless runner's trace; empty in the game.
struct GameHooks {
  std::function<void()> afterTick;
  std::function<void()> afterFloorBuilt;
  std::function<void(uint16_t)> recordWritten;
};
extern GameHooks gHooks;

// Puts every global of the game back to its initial value (tests start clean).
void ResetGameState();

uint16_t ReadRecordFile();
// Stores aRecord unless the file already holds a record as high (another running copy wrote
// it); returns the record the file holds afterwards, which the game takes.
uint16_t WriteRecordFile(uint16_t aRecord);

class TMainForm : public platform::FormHandlers {
 public:
  TMainForm();
  ~TMainForm() override;

  // Window events.
  void FormCreate() override;
  void FormActivate() override;
  void FormKeyDown(int virtualKey) override;
  void FrontScreenMouseDown(int button, int x, int y) override;
  void FormClose() override;

  // Timer handlers.
  void GameControlTimer();
  void FloorControlTimer();
  void TitleChangeTimer();

  void ShowLoadProgress();
  void CheckFloorState();
  void AutoPlayStep();

  platform::Label ErrorLabel;
  platform::Label LoadLabel;
  platform::Label VersionLabel;
  platform::Label WebLabel;
  platform::Timer GameControl;
  platform::Timer FloorControl;
  platform::Timer TitleChange;
};

extern TMainForm* MainForm;
