// The bankers' idles, head grabs and deaths.
#include "assets/art/characters/Families.h"

namespace rig {
bool DrawBankerActs(const ArtEntry&, cairo_t*) { return false; }
}  // namespace rig
