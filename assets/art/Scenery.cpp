// Placeholder scenery: flat labelled tiles.
#include <cstring>

#include "assets/art/Art.h"

bool DrawScenery(const ArtEntry& e, cairo_t* cr) {
  if (e.family.rfind("ruvo_", 0) == 0 || e.family.rfind("bankir_", 0) == 0 ||
      e.family.rfind("banker_", 0) == 0 || e.family.rfind("title_", 0) == 0)
    return false;
  cairo_set_source_rgba(cr, 0.5, 0.5, 0.55, 1.0);
  cairo_paint(cr);
  return true;
}
