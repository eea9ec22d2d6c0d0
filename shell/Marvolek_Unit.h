// The main window: start-up, the game tick, the floor cycle with its slides, player input and
// auto-play, the record file and shutdown.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/Marvolek_State.h"
#include "platform/Platform.h"

inline constexpr const char* clRecordFileName = "Marvolek.ini";
// Set by the build (CMake cache variable MARVOLEK_WEB_ADDRESS).
inline constexpr const char* clWebAddress = MARVOLEK_WEB_ADDRESS;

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

uint16_t ReadRecordFile();
// Stores aRecord unless the file already holds a record as high (another running copy wrote
// it); returns the record the file holds afterwards, which the game takes. When another program
// holds the file's lock beyond a short wait, the record is kept (and said on stderr, the
// browser's console): the floor checks try again without waiting, and closing the window waits
// up to 2 s for it.
uint16_t WriteRecordFile(uint16_t aRecord);
// Whether a record is kept for the file, and one more try at storing it (without waiting);
// returns the record the game takes, as WriteRecordFile, or 0 when none was kept.
bool RecordKept();
uint16_t RetryRecordWrite();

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
