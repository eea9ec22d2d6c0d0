// Ruvo's birth, idles and kills.
#include "assets/art/characters/Families.h"

namespace rig {
bool DrawRuvoActs(const ArtEntry&, cairo_t*) { return false; }
}  // namespace rig
