// The counters painted with the bitmap digits: moves, floor and kills on the plaques of the back
// wall (into both the scene and the clean floor, so that restoring a sprite keeps them), and the
// record gauge on the title pictures.
#include "floor/Marvolek_Counters.h"

#include "game/Marvolek_State.h"
#include "images/Marvolek_Action.h"

platform::Picture gImageRecordFont;

namespace {

constexpr int kDigitStep = 12;

struct Places {
  int x;  // left place; the others follow kDigitStep apart
  int y;
  int count;
};

void EraseDigits(platform::Bitmap& target, const Places& p) {
  for (int i = 0; i < p.count; ++i) target.DrawPicture(p.x + i * kDigitStep, p.y, gImageFontErase);
}

// Draws `value` with leading zeros; the caller keeps it within the places' digits.
void DrawDigits(platform::Bitmap& target, const Places& p, int value) {
  int divisor = p.count == 3 ? 100 : 10;
  for (int i = 0; i < p.count; ++i, divisor /= 10) {
    const int digit = value / divisor;
    value -= digit * divisor;
    target.DrawPicture(p.x + i * kDigitStep, p.y, gImageFont[digit]);
  }
}

// Erases the places on the scene and on the floor, then draws the value on both.
void PaintPlaque(const Places& p, int value) {
  EraseDigits(gBitmapScene, p);
  EraseDigits(gBitmapFloor, p);
  DrawDigits(gBitmapScene, p, value);
  DrawDigits(gBitmapFloor, p, value);
}

// The moves counter's two digits, at the wall's top right.
Places MovesPlaces() { return {gScreenWidth - 44, 5, 2}; }

}  // namespace

void UpdateMovesTable() {
  if (gMovesOnFloor >= 100) {
    AppendError("В UpdateMovesTable вызвана обработка gMovesOnFloor >= 100!");
  }
  // A negative count (the floor is lost at this same check) shows "00"; a count beyond two
  // digits shows "99".
  const int shown = gMovesOnFloor < 0 ? 0 : (gMovesOnFloor > 99 ? 99 : gMovesOnFloor);
  const Places places = MovesPlaces();
  EraseDigits(gBitmapScene, places);
  EraseDigits(gBitmapFloor, places);
  // At ten moves or fewer the counter blinks: every other call leaves it empty.
  if (gMovesOnFloor > 10 || gMovesBlink) {
    DrawDigits(gBitmapScene, places, shown);
    DrawDigits(gBitmapFloor, places, shown);
    gMovesBlink = false;
  } else {
    gMovesBlink = true;
  }
}

void UpdateFloorTable() {
  if (gFloorNumber >= 100) {
    AppendError("В UpdateFloorTable вызвана обработка gFloorNumber >= 100!");
  }
  PaintPlaque({82, 5, 2}, gFloorNumber > 99 ? 99 : gFloorNumber);
}

void UpdateKillTable() {
  if (gTotalKill >= 1000) {
    AppendError("В UpdateKillTable вызвана обработка gTotalKill >= 1000!");
    return;
  }
  PaintPlaque({215, 5, 3}, gTotalKill);
}

void UpdateRecordTable(int aMode, uint16_t aTotal, uint16_t aRecord) {
  if (aTotal > 999) {
    AppendError("В UpdateRecordTable вызвана обработка aTotal > 999!");
    aTotal = 999;
  }
  if (aRecord > 999) {
    AppendError("В UpdateRecordTable вызвана обработка aRecord > 999!");
    aRecord = 999;
  }
  platform::Bitmap* target = aMode == 0   ? &platform::ScreenImage()
                             : aMode == 1 ? &gBitmapTitle
                                          : nullptr;
  if (!target) return;
  const int half = gScreenWidth / 2, H = gScreenHeight;
  target->DrawPicture(half - 196, H - 42, gImageRecordFont);
  DrawDigits(*target, {half - 56, H - 33, 3}, aTotal);
  DrawDigits(*target, {half + 141, H - 33, 3}, aRecord);
}
