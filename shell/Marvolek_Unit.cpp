// Placeholder bodies until the main window is written.
#include "shell/Marvolek_Unit.h"

uint8_t gColCount = 12;
uint8_t gRowCount = 8;
uint16_t gScreenWidth = 1200;
uint16_t gScreenHeight = 800;
MyClassRuvo* gRuvo = nullptr;
MyClassBanker* gBanker[clBankerMax + 1] = {};
MyClassArrow* gArrow = nullptr;
MyClassDouble* gDouble = nullptr;
TransitionState gTransition = clTransitionNone;
uint8_t gFloorNumber = 0;
uint8_t gBankerCount = 1;
int16_t gMovesOnFloor = 0;
uint8_t gKillsOnFloor = 0;
uint8_t gKillsOnPrevFloor = 0;
uint16_t gTotalKill = 0;
bool gKillTableChanged = false;
uint16_t gRecord = 0;
int32_t gKeyboard = 0;
bool gMouse = false;
bool gNewTarget = false;
uint16_t gTargetCol = 0;
uint16_t gTargetRow = 0;
uint16_t gIdleChecks = 0;
bool gAutoPlay = false;
uint8_t gFloorCheckTicks = 0;
int16_t gSlidePos = 0;
bool gEvenTick = false;
bool gSceneChanged = false;
bool gShadowMark[clMaxCols + 1][clMaxRows + 1];
uint8_t gShadowMarkBlank[clMaxCols + 1][clMaxRows + 1];
uint8_t gBankerOrder[clBankerMax + 1];
int32_t gBankerOrderKey[clBankerMax + 1];
platform::Bitmap gBitmapFloor, gBitmapScene, gBitmapFront, gBitmapSlideOld, gBitmapSlideNew,
    gBitmapSlide, gBitmapOverlay, gBitmapTitle;
platform::Picture gImageTitle;
GameHooks gHooks;
TMainForm* MainForm = nullptr;

void ResetGameState() {}
uint16_t ReadRecordFile() { return 0; }
void WriteRecordFile(uint16_t) {}

TMainForm::TMainForm()
    : ErrorLabel({{255, 0, 0}, 20, true, true}),
      LoadLabel({}),
      VersionLabel({}),
      WebLabel({}),
      GameControl(45, [this] { GameControlTimer(); }),
      FloorControl(950, [this] { FloorControlTimer(); }),
      TitleChange(15, [this] { TitleChangeTimer(); }) {
  MainForm = this;
}
TMainForm::~TMainForm() { MainForm = nullptr; }
void TMainForm::FormCreate() {}
void TMainForm::FormActivate() {}
void TMainForm::FormKeyDown(int) {}
void TMainForm::FrontScreenMouseDown(int, int, int) {}
void TMainForm::FormClose() { platform::Terminate(); }
void TMainForm::GameControlTimer() {}
void TMainForm::FloorControlTimer() {}
void TMainForm::TitleChangeTimer() {}
void TMainForm::ShowLoadProgress() {}
void TMainForm::CheckFloorState() {}
void TMainForm::AutoPlayStep() {}
