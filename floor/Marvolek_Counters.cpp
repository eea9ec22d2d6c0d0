// Placeholder bodies until the counters are written.
#include "floor/Marvolek_Counters.h"

bool gMovesBlink = false;
platform::Picture gImageRecordFont;
void UpdateMovesTable() {}
void UpdateFloorTable() {}
void UpdateKillTable() {}
void UpdateRecordTable(int, uint16_t, uint16_t) {}
