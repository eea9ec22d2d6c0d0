// The counters painted with the bitmap digits: moves, floor, kills and the record gauge.
#pragma once

#include <cstdint>

#include "platform/Platform.h"

extern platform::Picture gImageRecordFont;

void UpdateMovesTable();
void UpdateFloorTable();
void UpdateKillTable();
// aMode 0 draws onto the screen image, 1 onto gBitmapTitle, anything else draws nothing.
void UpdateRecordTable(int aMode, uint16_t aTotal, uint16_t aRecord);
