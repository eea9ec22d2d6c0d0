// Placeholder characters: a figure standing on the shadow point, differing per frame.
#include "assets/art/Art.h"

bool DrawCharacter(const ArtEntry& e, cairo_t* cr) {
  bool ruvo = e.family.rfind("ruvo_", 0) == 0;
  if (!ruvo && e.family.rfind("bankir_", 0) != 0 && e.family.rfind("banker_", 0) != 0) return false;
  double n = e.number < 0 ? 0 : e.number;
  if (ruvo) cairo_set_source_rgb(cr, 0.9, 0.5, 0.1);
  else cairo_set_source_rgb(cr, 0.15, 0.15, 0.2);
  cairo_rectangle(cr, 34 + (static_cast<int>(n) % 4), 30, 20, 54);
  cairo_fill(cr);
  return true;
}
