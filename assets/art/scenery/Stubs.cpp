/*
 * Each scenery entry point here has an empty body and draws nothing; DrawLabel returns false for
 * every name.
 */
#include "assets/art/scenery/Scenery.h"
namespace scenery {
void DrawFloorElement(int, cairo_t*) {}
void DrawPlaque(cairo_t*) {}
void DrawEraser(cairo_t*) {}
void DrawDigit(int, cairo_t*) {}
bool DrawLabel(std::string_view, cairo_t*) { return false; }
void DrawRecordGauge(cairo_t*) {}
void DrawWallClock(cairo_t*) {}
void DrawOnElement(int, int, int, cairo_t*) {}
void DrawNearElement(int, int, cairo_t*) {}
void DrawMarker(int, bool, cairo_t*) {}
void DrawKillMessage(int, int, int, cairo_t*) {}
}  // namespace scenery
