// The blinking message shown when one strike fells several bankers at once.
#include "navigation/Marvolek_Double.h"

#include <algorithm>

#include "game/Marvolek_Sound.h"
#include "game/Marvolek_State.h"
#include "images/Marvolek_Action.h"

namespace {

constexpr uint8_t kMaxCount = 7;

// Where the picture of aCount lies: centred on the field.
platform::Rect MessageBox(uint8_t aCount) {
  const platform::Picture& xPicture = gImageKillMessage[aCount];
  const int xLeft = gScreenWidth / 2 - xPicture.Width() / 2;
  const int xTop = gScreenHeight / 2 - xPicture.Height() / 2;
  return {xLeft, xTop, xLeft + xPicture.Width(), xTop + xPicture.Height()};
}

}  // namespace

MyClassDouble::MyClassDouble() {
  // Showings per count for the whole run; the last one of each is never shown.
  for (uint8_t xCount = 2; xCount <= kMaxCount; ++xCount) {
    DoubleLeft[xCount] = static_cast<uint8_t>(2 * xCount - 1);
  }
}

void MyClassDouble::StartDouble(int32_t aAction) {
  if (DoubleActive) return;
  DoubleCount = DoubleKills;
  if (DoubleCount < 2) return;
  if (DoubleCount > kMaxCount) DoubleCount = kMaxCount;
  if (DoubleLeft[DoubleCount] > 0) --DoubleLeft[DoubleCount];
  if (DoubleLeft[DoubleCount] == 0) return;
  DoubleBlink = 1;
  const bool xKnown = aAction >= 0 && aAction < clActionCount && gAction[aAction];
  // Shown from about the middle of Ruvo's kill.
  DoubleDelay = xKnown ? static_cast<uint8_t>(gAction[aAction]->FrameCount / 2) : 0;
  DoubleBlinkLimit = static_cast<uint8_t>(DoubleCount * 3 / 2 + 20);
  DoubleVisible = true;
  DoubleActive = true;
}

void MyClassDouble::EraseDouble() {
  const platform::Rect xBox = MessageBox(DoubleCount);
  gBitmapScene.CopyRect(xBox, gBitmapFloor, xBox);
}

void MyClassDouble::AdvanceDouble() {
  if (!gEvenTick) return;
  if (DoubleDelay > 0) {
    --DoubleDelay;
    // The banner shows from this tick on: a fanfare for the number of bankers.
    if (DoubleDelay == 0) {
      PlaySound(SoundId(int(SoundId::kFanfare2) + std::clamp(int(DoubleCount), 2, 7) - 2));
    }
    return;
  }
  ++DoubleBlink;
  DoubleVisible = !DoubleVisible;
  if (DoubleBlink > DoubleBlinkLimit) DoubleActive = false;
}

void MyClassDouble::DrawDouble() {
  if (!DoubleVisible || DoubleDelay != 0) return;
  const platform::Rect xBox = MessageBox(DoubleCount);
  gBitmapScene.DrawPicture(xBox.left, xBox.top, gImageKillMessage[DoubleCount]);
}
