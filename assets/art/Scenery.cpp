// Everything that is neither a character nor a title: floors, walls and their shadows, furniture,
// the counters' plaques and font, the target marker and the multi-kill banners.
#include "assets/art/scenery/Scenery.h"

#include <string_view>

#include "assets/art/Art.h"

bool DrawScenery(const ArtEntry& e, cairo_t* cr) {
  using namespace scenery;
  const std::string_view name = e.name, family = e.family;
  if (DrawWallPiece(name, cr) || DrawShadow(name, cr) || DrawLabel(name, cr)) return true;
  if (family == "floor")
    DrawFloor(cr);
  else if (family == "floor_element_")
    DrawFloorElement(e.number, cr);
  else if (family == "wall_table")
    DrawPlaque(cr);
  else if (family == "wall_clock")
    DrawWallClock(cr);
  else if (family == "wall_on_element_")
    DrawOnElement(e.number, cr);
  else if (family == "wall_near_element_")
    DrawNearElement(e.number, cr);
  else if (family == "font_")
    DrawDigit(e.number, cr);
  else if (family == "font_erase")
    DrawEraser(cr);
  else if (family == "font_record_gauss")
    DrawRecordGauge(cr);
  else if (family == "arrow2_down_" || family == "arrow_down_")
    DrawMarker(e.number, family == "arrow_down_", cr);
  else if (family == "kill_message_")
    DrawKillMessage(e.number, e.width, e.height, cr);
  else
    return false;
  return true;
}
