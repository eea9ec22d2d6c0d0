// Placeholder titles and icon.
#include "assets/art/Art.h"

bool DrawTitle(const ArtEntry& e, cairo_t* cr) {
  if (e.family.rfind("title_", 0) != 0) return false;
  cairo_set_source_rgb(cr, 0.1, 0.2, 0.3);
  cairo_paint(cr);
  return true;
}

void DrawIcon(int, cairo_t* cr) {
  cairo_set_source_rgb(cr, 0.9, 0.5, 0.1);
  cairo_paint(cr);
}
