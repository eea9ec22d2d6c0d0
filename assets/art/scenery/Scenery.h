// The scenery's picture groups; DrawScenery (assets/art/Scenery.cpp) dispatches to them.
#pragma once

#include <cairo.h>

#include <string_view>

namespace scenery {

// Floor.cpp
void DrawFloor(cairo_t* cr);
void DrawFloorElement(int number, cairo_t* cr);

// Walls.cpp: the wall pieces ("wall_right", ..., "wall_main"). False for other names.
bool DrawWallPiece(std::string_view name, cairo_t* cr);

// Shadows.cpp: the wall shadows and "shadow_hero". False for other names.
bool DrawShadow(std::string_view name, cairo_t* cr);

// Counters.cpp: plaque, eraser, digits, labels, record gauge and the back-wall clock.
void DrawPlaque(cairo_t* cr);
void DrawEraser(cairo_t* cr);
void DrawDigit(int digit, cairo_t* cr);
bool DrawLabel(std::string_view name, cairo_t* cr);
void DrawRecordGauge(cairo_t* cr);
void DrawWallClock(cairo_t* cr);

// WallDecor.cpp and NearDecor.cpp
void DrawOnElement(int number, cairo_t* cr);
void DrawNearElement(int number, cairo_t* cr);

// Effects.cpp: target marker frames and multi-kill banners.
void DrawMarker(int frame, bool variant, cairo_t* cr);
void DrawKillMessage(int count, int width, int height, cairo_t* cr);

}  // namespace scenery
