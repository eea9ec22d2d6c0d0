// The office floor: quarter-turned carpet tiles, and the things lying on it.
#include <cmath>

#include "assets/art/scenery/Colours.h"
#include "assets/art/scenery/Scenery.h"

namespace scenery {

// Four 50 x 50 carpet tiles laid with their pile at right angles, so the light catches them
// differently; fine ribs, a faint mottle and soft seams. Every term repeats every 100 pixels, so
// the picture tiles seamlessly.
void DrawFloor(cairo_t* cr) {
  Pixels p(cr);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      int lx = x % 50, ly = y % 50;
      bool across = ((x / 50) + (y / 50)) % 2 == 0;
      int rib = (across ? y : x) % 3;
      static const double kRib[] = {0.045, 0.0, -0.05};
      double v = kRib[rib] + (across ? 0.018 : -0.012);
      v += 0.05 * (Noise(x / 5.0, y / 5.0, 20, 20, 31) - 0.5);
      v += 0.035 * (Hash01(uint32_t(x), uint32_t(y), 7) - 0.5);
      // Loop pile: a small lighter knot on a diagonal lattice.
      if ((lx + ly) % 10 == 5 && (lx - ly + 50) % 10 == 5) v += 0.03;
      Rgb c =
          v >= 0 ? Mix(kFloorBase, kFloorLight, v / 0.12) : Mix(kFloorBase, kFloorShade, -v / 0.12);
      if (lx == 0 || ly == 0)
        c = Mix(c, kFloorShade, 0.6);
      else if (lx == 1 || ly == 1)
        c = Mix(c, kFloorLight, 0.35);
      p.Set(x, y, c);
    }
}

}  // namespace scenery
