// The main window: start-up and loading, the game tick, the floor cycle with its slides, player
// input and auto-play, the record file and shutdown.
#include "shell/Marvolek_Unit.h"

#include <algorithm>
#include <cstdio>

#include "bankers/Marvolek_Banker.h"
#include "characters/Marvolek_Hero.h"
#include "characters/Marvolek_Ruvo.h"
#include "floor/Marvolek_Counters.h"
#include "floor/Marvolek_Floor.h"
#include "game/Marvolek_Sound.h"
#include "images/Catalogue.h"
#include "images/Marvolek_Action.h"
#include "navigation/Marvolek_Arrow.h"
#include "navigation/Marvolek_Double.h"
#include "platform/VirtualKeys.h"

FrameCopy gFrameCopy = FrameCopy::kChanged;
GameHooks gHooks;
TMainForm* MainForm = nullptr;

namespace {

constexpr const char* kVersionText = "Ver. 0.9";
constexpr const char* kRecordFileMessage =
    "File \"Marvolek.ini\" is not writable or does not exist. Please reinstall the application.";
constexpr uint32_t kFillerLimit = 999;  // filler words of the record file are Random(999)
constexpr uint16_t kRecordLimit = 999;  // a stored record above it reads as 0

constexpr int kTitleWidth = 1200;
constexpr int kTitleHeight = 800;
constexpr int kSlideStep = 7;
constexpr int kFloorCheckPeriod = 11;
constexpr uint16_t kIdleChecksBeforeAutoPlay = 360;

platform::Rect Field() { return {0, 0, gScreenWidth, gScreenHeight}; }

// Loads a title picture and scales it onto the whole of gBitmapTitle.
void LoadTitle(const std::string& name) {
  LoadImage(gImageTitle, name);
  gBitmapTitle.StretchPicture(Field(), gImageTitle, {0, 0, kTitleWidth, kTitleHeight});
}

bool InPlay(int i) { return gBanker[i] && gBanker[i]->BankerAlive; }

// Copies the blank template over the per-tick shadow marks.
void ClearShadowMarks() {
  for (int c = 0; c <= clMaxCols; ++c) {
    for (int r = 0; r <= clMaxRows; ++r) gShadowMark[c][r] = gShadowMarkBlank[c][r] != 0;
  }
}

void ReleaseCharacters() {
  delete gRuvo;
  gRuvo = nullptr;
  for (int i = 1; i <= clBankerMax; ++i) {
    delete gBanker[i];
    gBanker[i] = nullptr;
  }
}

// Copies the composed frame onto the screen image: the whole of it, or only the rectangles
// written into the scene since the last copy. Both leave the same pixels on the screen, because
// nothing but this copy and the slides (which end with the scene's own picture) writes there
// during play.
void CopySceneToScreen() {
  platform::Bitmap& screen = platform::ScreenImage();
  if (gFrameCopy == FrameCopy::kWhole) {
    screen.CopyRect(Field(), gBitmapScene, Field());
  } else {
    for (int i = 0; i < gBitmapScene.DirtyCount(); ++i) {
      const platform::Rect& r = gBitmapScene.Dirty(i);
      screen.CopyRect(r, gBitmapScene, r);
    }
  }
  gBitmapScene.ClearDirty();
}

// The sounds of the frames this tick shows, and the moves tick.
void PostTickSounds() {
  PlayMovesTick(gMovesOnFloor);
  PostFrameSounds(clSoundRuvo, gRuvo->HeroAction, gRuvo->HeroTact, gRuvo->HeroX, gRuvo->HeroY,
                  gRuvoX, gRuvoY);
  for (int i = 1; i <= gBankerCount; ++i) {
    const MyClassBanker& b = *gBanker[i];
    if (b.BankerAlive)
      PostFrameSounds(i, b.HeroAction, b.HeroTact, b.HeroX, b.HeroY, gRuvoX, gRuvoY);
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Record file: 31 little-endian words, the record in word 21, the rest random filler.

namespace {

// What an open record file holds, read from its start: the record (word 21; 0 when the file is
// too short to hold it, cannot be read, or holds a value above 999), and whether every word the
// game writes that the file has is one the game could have written (0..999). A file that is
// not in that layout (another file reached through a link, say) is never written over.
struct StoredRecord {
  uint16_t record = 0;
  bool layout = true;
};

StoredRecord ReadStoredRecord(platform::WordFile& file) {
  StoredRecord stored;
  uint16_t word = 0;
  for (int i = 1; i <= 31 && file.ReadWord(word); ++i) {
    if (word > kRecordLimit) stored.layout = false;
    if (i == 21) stored.record = word > kRecordLimit ? 0 : word;
  }
  return stored;
}

}  // namespace

uint16_t ReadRecordFile() {
  // A read-only file is reported like a missing one, but the record it holds is still shown.
  if (!platform::FileUsable(clRecordFileName)) platform::ShowMessageBox(kRecordFileMessage);
  platform::WordFile file;
  if (!file.Open(clRecordFileName, platform::WordFile::kReadOnly)) return 0;
  // Without the lock (held by a copy that does not let go) the read goes on: a torn read can
  // only show a wrong record, and every write compares with the file again under the lock.
  if (!file.Lock(/*exclusive=*/false))
    std::fprintf(stderr, "Marvolek: another program holds %s locked; its record is read anyway\n",
                 clRecordFileName);
  return ReadStoredRecord(file).record;
}

namespace {

// Another program may hold the file's lock (a copy of the game stuck halfway through a write, a
// backup tool): the first try waits a little for it, later tries on the floor checks not at all,
// and the last at close as long as a player would wait for a window to close.
constexpr int kRecordLockFirstTryMs = 100;
constexpr int kRecordLockRetryMs = 0;
constexpr int kRecordLockAtCloseMs = 2000;

uint16_t gRecordKept = 0;  // a record waiting for the file's lock; 0 for none

// One try at storing aRecord: false when the lock could not be had within aWaitMs. `aTaken` is
// the record the game takes: the file's when that is as high, else aRecord.
bool TryWriteRecord(uint16_t aRecord, int aWaitMs, uint16_t& aTaken) {
  aTaken = aRecord;
  if (!platform::FileUsable(clRecordFileName)) return true;
  platform::WordFile file;
  if (!file.Open(clRecordFileName)) return true;
  if (!file.Lock(/*exclusive=*/true, aWaitMs)) return false;
  const StoredRecord stored = ReadStoredRecord(file);
  if (!stored.layout) return true;
  // Another copy of the game may have stored a higher record since this one read the file:
  // that one stays, and the game takes it.
  if (stored.record >= aRecord) {
    aTaken = stored.record;
    return true;
  }
  // Written from the start over the old words; bytes beyond the 62nd stay. A write error
  // abandons the rest of the file, and the game goes on.
  bool ok = file.Rewind();
  for (int i = 1; i <= 20 && ok; ++i) ok = file.WriteWord(uint16_t(Random(kFillerLimit)));
  ok = ok && file.WriteWord(aRecord);
  for (int i = 1; i <= 10 && ok; ++i) ok = file.WriteWord(uint16_t(Random(kFillerLimit)));
  ok = ok && file.Sync();  // a power cut just after a cleared floor keeps the record
  file.Close();
  if (ok && gHooks.recordWritten) gHooks.recordWritten(aRecord);
  return true;
}

uint16_t StoreRecord(uint16_t aRecord, int aWaitMs) {
  uint16_t taken = aRecord;
  if (!TryWriteRecord(aRecord, aWaitMs, taken)) {
    if (gRecordKept == 0)
      std::fprintf(stderr,
                   "Marvolek: another program holds %s locked; the record %u is kept and "
                   "written once the file is free\n",
                   clRecordFileName, unsigned(aRecord));
    gRecordKept = aRecord;
    return aRecord;
  }
  if (gRecordKept != 0)
    std::fprintf(stderr, "Marvolek: %s is free again and holds the record %u\n", clRecordFileName,
                 unsigned(taken));
  gRecordKept = 0;
  return taken;
}

}  // namespace

uint16_t WriteRecordFile(uint16_t aRecord) { return StoreRecord(aRecord, kRecordLockFirstTryMs); }

bool RecordKept() { return gRecordKept != 0; }

uint16_t RetryRecordWrite() {
  return gRecordKept ? StoreRecord(gRecordKept, kRecordLockRetryMs) : 0;
}

// ---------------------------------------------------------------------------------------------
// Start-up.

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

TMainForm::~TMainForm() {
  GameControl.SetEnabled(false);
  FloorControl.SetEnabled(false);
  TitleChange.SetEnabled(false);
  ReleaseCharacters();
  ReleaseActionTable();
  delete gArrow;
  gArrow = nullptr;
  delete gDouble;
  gDouble = nullptr;
  if (MainForm == this) MainForm = nullptr;
}

void TMainForm::FormCreate() {
  platform::SeedRandomFromClock();

  int cols = int(platform::PrimaryScreenWidth() / 100.0);
  int rows = int(platform::PrimaryScreenHeight() / 100.0);
  gColCount = uint8_t(cols < 10 ? 10 : cols > 12 ? 12 : cols);
  gRowCount = uint8_t(rows < 7 ? 7 : rows > 8 ? 8 : rows);
  gScreenWidth = uint16_t(gColCount * clCellSize);
  gScreenHeight = uint16_t(gRowCount * clCellSize);
  const int W = gScreenWidth, H = gScreenHeight;
  platform::SetClientSize(W, H);  // the screen image FrontScreen follows the client area

  for (platform::Bitmap* b : {&gBitmapFloor, &gBitmapScene, &gBitmapFront, &gBitmapSlideOld,
                              &gBitmapSlideNew, &gBitmapSlide}) {
    b->Create(W, H);
  }
  gBitmapOverlay.Create(clSpriteSize, clFrontTop + clSpriteSkirt);
  // The tick copies to the screen only what was written into the scene since its last copy.
  gBitmapScene.SetDirtyTracking(true);
  gBitmapOverlay.SetTransparentColor(platform::kPureGreen);
  gBitmapOverlay.SetTransparent(true);

  for (platform::Label* label : {&ErrorLabel, &LoadLabel, &VersionLabel, &WebLabel}) {
    platform::RegisterLabel(label);
  }
  ErrorLabel.SetPosition(100, 100);
  ErrorLabel.SetSize(W - 200, H - 200);
  ErrorLabel.SetVisible(false);
  ErrorLabel.SetCaption("");
  LoadLabel.SetPosition(16, 8);
  VersionLabel.SetPosition(W - 100, H - 30);
  WebLabel.SetPosition(16, H - 30);

  gImageRecordFont.Clear();
  gImageTitle.Clear();
  gBitmapTitle.Create(W, H);

  LoadTitle("title_start_" + std::to_string(Random(2)));
  platform::ScreenImage().Draw(0, 0, gBitmapTitle);
}

void TMainForm::ShowLoadProgress() {
  LoadLabel.SetCaption(LoadLabel.Caption() + "..");
  platform::RepaintNow();
}

void TMainForm::FormActivate() {
  const int W = gScreenWidth, H = gScreenHeight;
  LoadLabel.SetCaption(std::to_string(W) + "x" + std::to_string(H) + "   Load.");
  LoadLabel.SetVisible(true);
  VersionLabel.SetCaption(kVersionText);
  VersionLabel.SetVisible(true);
  WebLabel.SetCaption(clWebAddress);
  WebLabel.SetVisible(true);

  // The pictures of the loading steps decode in the background while the steps run; each step
  // waits only for its own pictures, so its progress shows as the decoding goes on.
  StartImageDecoding();

  LoadFontImages();
  LoadImage(gImageRecordFont, "font_record_gauss");
  gRecord = ReadRecordFile();
  UpdateRecordTable(0, gTotalKill, gRecord);
  ShowLoadProgress();

  CreateActionTable();
  ShowLoadProgress();
  for (void (*step)() : {InitActionTable, LoadRuvoActions, LoadBankerActions, LoadIdleActions,
                         LoadFloorImages, LoadArrowImages}) {
    step();
    ShowLoadProgress();
  }

  gRuvo = new MyClassRuvo();
  for (int i = 1; i <= clBankerMax; ++i) gBanker[i] = new MyClassBanker(uint8_t(i));
  ShowLoadProgress();

  gArrow = new MyClassArrow();
  gDouble = new MyClassDouble();
  LoadSounds();
  ResetFrameSounds();

  for (int c = 1; c <= gColCount; ++c) {
    for (int r = 1; r <= gRowCount; ++r) gShadowMarkBlank[c][r] = 0;
  }
  ShowLoadProgress();

  // The version and web texts become part of the start picture.
  VersionLabel.RenderOnto(platform::ScreenImage());
  WebLabel.RenderOnto(platform::ScreenImage());

  LoadLabel.SetVisible(false);
  VersionLabel.SetVisible(false);
  WebLabel.SetVisible(false);

  FinishImageDecoding();
  gTransition = clTransitionFloorUp;
  FloorControl.SetEnabled(true);
  PlayTune(SoundId::kTuneTitle);
}

// ---------------------------------------------------------------------------------------------
// The game tick.

void TMainForm::GameControlTimer() {
  gEvenTick = !gEvenTick;
  gSceneChanged = false;
  ClearShadowMarks();

  // Erase everything that moves, from the clean floor.
  if (gArrow->ArrowVisible) gArrow->EraseArrow();
  if (gDouble->DoubleActive) gDouble->EraseDouble();
  gRuvo->EraseSprite();
  for (int i = 1; i <= gBankerCount; ++i) {
    if (InPlay(i)) gBanker[i]->EraseSprite();
  }

  CheckFloorState();

  // Animations.
  gRuvo->AdvanceTact();
  for (int i = 1; i <= gBankerCount; ++i) {
    if (InPlay(i)) gBanker[i]->AdvanceTact();
  }
  if (gArrow->ArrowVisible) gArrow->AdvanceArrow();
  if (gDouble->DoubleActive) gDouble->AdvanceDouble();

  gRuvo->CheckKill();

  // Decisions.
  gRuvo->TakeNextAction();
  for (int i = 1; i <= gBankerCount; ++i) {
    if (InPlay(i)) gBanker[i]->TakeNextAction();
  }

  // Drawing: shadows, bankers back to front, Ruvo, the marker, the message.
  gRuvo->DrawShadow();
  for (int i = 1; i <= gBankerCount; ++i) {
    if (InPlay(i)) gBanker[i]->DrawShadow();
  }
  for (int k = 1; k <= gBankerCount; ++k) {
    const int i = gBankerOrder[k];
    if (i >= 1 && i <= clBankerMax && InPlay(i)) gBanker[i]->DrawSprite();
  }
  gRuvo->DrawSprite();
  if (gArrow->ArrowVisible) gArrow->DrawArrow();
  if (gDouble->DoubleActive) gDouble->DrawDouble();

  PostTickSounds();

  if (gSceneChanged) CopySceneToScreen();
  if (!gErrorText.empty()) {
    ErrorLabel.SetVisible(true);
    ErrorLabel.SetCaption(gErrorText);
  }
  if (gHooks.afterTick) gHooks.afterTick();
}

// ---------------------------------------------------------------------------------------------
// The floor cycle.

void TMainForm::CheckFloorState() {
  if (++gFloorCheckTicks != kFloorCheckPeriod) return;
  gFloorCheckTicks = 0;
  if (RecordKept()) gRecord = std::max(gRecord, RetryRecordWrite());

  UpdateMovesTable();
  if (gKillTableChanged) {
    UpdateKillTable();
    gKillTableChanged = false;
  }

  int alive = 0;
  for (int i = 1; i <= gBankerCount; ++i) alive += InPlay(i) ? 1 : 0;

  if (alive == 0 || gMovesOnFloor < 0) {
    GameControl.SetEnabled(false);
    gBitmapSlideOld.CopyRect(Field(), platform::ScreenImage(), Field());
    if (alive == 0) {  // cleared; this wins when the moves ran out as well
      gKillsOnPrevFloor = gKillsOnFloor;
      if (gTotalKill > gRecord) {
        gRecord = gTotalKill;
        gRecord = WriteRecordFile(gRecord);  // or the higher one another copy stored
      }
      LoadTitle("title_floor_" + std::to_string(Random(8)));
      UpdateRecordTable(1, gTotalKill, gRecord);
      gBitmapSlideNew.Draw(0, 0, gBitmapTitle);
      gTransition = clTransitionTitleUp;
      PlaySound(SoundId::kJingleCleared);
    } else {  // failed: the kills of this floor and of the last cleared one are taken back
      gTotalKill = uint16_t(gTotalKill - gKillsOnFloor - gKillsOnPrevFloor);
      gKillsOnPrevFloor = 0;
      LoadTitle("title_down_0");
      UpdateRecordTable(1, gTotalKill, gRecord);
      gBitmapSlideNew.Draw(0, 0, gBitmapTitle);
      gTransition = clTransitionTitleDown;
      PlaySound(SoundId::kJingleFailed);
    }
    gSlidePos = int16_t(gScreenHeight);
    TitleChange.SetEnabled(true);
    PlayTitleTuneAfter(alive == 0 ? SoundId::kJingleCleared : SoundId::kJingleFailed);
  }

  AutoPlayStep();
}

uint8_t BankerCountForFloor(uint8_t aFloor, uint32_t aDraw2, uint32_t aDrawThird) {
  const int count = 1 + int(aDraw2) + (9 * (aFloor - 1)) / 5 + int(aDrawThird);
  return uint8_t(count > clBankerMax ? clBankerMax : count);
}

int16_t MovesForBankers(uint8_t aBankerCount) {
  const int moves = ((4 * aBankerCount + 35) / 5) * 5;
  return int16_t(moves > 95 ? 95 : moves);
}

void TMainForm::FloorControlTimer() {
  FloorControl.SetEnabled(false);
  if (gTransition != clTransitionFloorUp && gTransition != clTransitionFloorDown) return;

  SetFloorMatrix();
  if (gFloorNumber == 0) PlaySound(SoundId::kStartSting);  // the first floor of the game

  if (gTransition == clTransitionFloorUp) {
    if (gFloorNumber < 99) ++gFloorNumber;
  } else if (gFloorNumber > 1) {
    --gFloorNumber;
  }
  UpdateFloorTable();

  const uint32_t draw2 = Random(2);  // drawn in this order
  const uint32_t drawThird = Random(gFloorNumber / 3);
  gBankerCount = BankerCountForFloor(gFloorNumber, draw2, drawThird);
  gMovesOnFloor = MovesForBankers(gBankerCount);
  UpdateMovesTable();

  gKillsOnFloor = 0;
  UpdateKillTable();
  gFloorCheckTicks = 0;
  for (int i = 1; i <= gBankerCount; ++i) {
    gBankerOrder[i] = uint8_t(i);
    gBankerOrderKey[i] = 480000;
  }
  gArrow->ArrowVisible = false;
  gDouble->DoubleActive = false;
  gIdleChecks = 0;
  gAutoPlay = false;

  for (int i = 1; i <= gBankerCount; ++i) gBanker[i]->PlaceOnFloor();
  gRuvo->PlaceOnFloor();
  ResetFrameSounds();
  // The shadow marks still hold the last tick of the previous floor; cleared, the picture that
  // slides in shows the same shadows as the first tick of play.
  ClearShadowMarks();
  for (int i = 1; i <= gBankerCount; ++i) gBanker[i]->DrawShadow();
  gRuvo->DrawShadow();
  for (int i = 1; i <= gBankerCount; ++i) gBanker[i]->DrawSprite();

  gBitmapSlideNew.Draw(0, 0, gBitmapScene);
  gBitmapSlideOld.CopyRect(Field(), platform::ScreenImage(), Field());
  gSlidePos = int16_t(gScreenHeight);
  TitleChange.SetEnabled(true);
  if (gHooks.afterFloorBuilt) gHooks.afterFloorBuilt();
}

void TMainForm::TitleChangeTimer() {
  const int W = gScreenWidth, H = gScreenHeight;
  platform::Bitmap& screen = platform::ScreenImage();
  if (gSlidePos > kSlideStep) {
    gSlidePos = int16_t(gSlidePos - kSlideStep);
    const int s = gSlidePos, t = H - s;  // t rows of the new picture are visible
    switch (gTransition) {
      case clTransitionFloorUp:
      case clTransitionTitleUp:  // the pictures move down
        gBitmapSlide.CopyRect({0, t, W, H}, gBitmapSlideOld, {0, 0, W, s});
        gBitmapSlide.CopyRect({0, 0, W, t}, gBitmapSlideNew, {0, s, W, H});
        break;
      case clTransitionFloorDown:
      case clTransitionTitleDown:  // the pictures move up
        gBitmapSlide.CopyRect({0, 0, W, s}, gBitmapSlideOld, {0, t, W, H});
        gBitmapSlide.CopyRect({0, s, W, H}, gBitmapSlideNew, {0, 0, W, t});
        break;
      default:
        break;
    }
    screen.Draw(0, 0, gBitmapSlide);
    return;
  }

  gBitmapSlide.Draw(0, 0, gBitmapSlideNew);
  screen.Draw(0, 0, gBitmapSlide);
  TitleChange.SetEnabled(false);
  switch (gTransition) {
    case clTransitionTitleUp:
      gTransition = clTransitionFloorUp;
      FloorControl.SetEnabled(true);
      break;
    case clTransitionTitleDown:
      gTransition = clTransitionFloorDown;
      FloorControl.SetEnabled(true);
      break;
    case clTransitionFloorUp:
    case clTransitionFloorDown:
      gTransition = clTransitionNone;
      gKeyboard = clDirectionNone;
      gMouse = false;
      // The screen now shows the scene as the floor build left it: nothing is pending.
      gBitmapScene.ClearDirty();
      GameControl.SetEnabled(true);
      PlayFloorTune();
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// Player input and auto-play.

int32_t DirectionForKey(int aVirtualKey) {
  using namespace platform::key;
  switch (aVirtualKey) {
    case kUp:
    case Letter('W'):
      return clDirectionUp;
    case kRight:
    case Letter('D'):
      return clDirectionRight;
    case kDown:
    case Letter('S'):
      return clDirectionDown;
    case kLeft:
    case Letter('A'):
      return clDirectionLeft;
    default:
      return clDirectionNone;
  }
}

void TMainForm::FormKeyDown(int virtualKey) {
  gKeyboard = DirectionForKey(virtualKey);
  gMouse = false;
  gIdleChecks = 0;
  gAutoPlay = false;
}

void TMainForm::FrontScreenMouseDown(int button, int x, int y) {
  if (button == 0) {
    gKeyboard = clDirectionNone;
    gMouse = true;
    gTargetCol = uint16_t(x / clCellSize + 1);
    gTargetRow = uint16_t(y / clCellSize + 1);
    gNewTarget = true;
    if (gArrow) gArrow->PlaceArrow(uint8_t(gTargetCol), uint8_t(gTargetRow));
  }
  gIdleChecks = 0;
  gAutoPlay = false;
}

void TMainForm::AutoPlayStep() {
  if (gIdleChecks <= kIdleChecksBeforeAutoPlay) {
    gAutoPlay = false;
    ++gIdleChecks;
  } else {
    gAutoPlay = true;
  }
  if (!gAutoPlay || gMouse || Random(3) != 0) return;

  const int c = int(Random(gColCount)) + 1;
  const int r = int(Random(gRowCount)) + 1;
  int closed = 0;
  for (int32_t d : {clDirectionLeft, clDirectionDown, clDirectionRight, clDirectionUp}) {
    closed += CheckDirection(c, r, d) ? 0 : 1;
  }
  if (closed == 3) {  // a dead end: one way out
    gKeyboard = clDirectionNone;
    gMouse = true;
    gTargetCol = uint16_t(c);
    gTargetRow = uint16_t(r);
    gNewTarget = true;
  }
}

// ---------------------------------------------------------------------------------------------
// Shutdown.

void TMainForm::FormClose() {
  GameControl.SetEnabled(false);
  FloorControl.SetEnabled(false);
  if (RecordKept()) {
    StoreRecord(gRecordKept, kRecordLockAtCloseMs);
    if (RecordKept())
      std::fprintf(stderr, "Marvolek: %s stayed locked; the record %u is not stored\n",
                   clRecordFileName, unsigned(gRecordKept));
  }
  ReleaseCharacters();
  ReleaseActionTable();
  platform::Terminate();
}
