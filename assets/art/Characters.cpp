// Every frame of Ruvo and the bankers, drawn with the character rigs of art/characters/.
#include "assets/art/Art.h"
#include "assets/art/characters/Families.h"

bool DrawCharacter(const ArtEntry& e, cairo_t* cr) {
  const std::string& f = e.family;
  if (!rig::StartsWith(f, "ruvo_") && !rig::StartsWith(f, "bankir_") &&
      !rig::StartsWith(f, "banker_")) {
    return false;
  }
  // A margin of one pixel stays empty round every frame.
  cairo_save(cr);
  cairo_rectangle(cr, 1, 1, e.width - 2, e.height - 2);
  cairo_clip(cr);
  bool drawn = rig::DrawLocomotion(e, cr) || rig::DrawRuvoActs(e, cr) ||
               rig::DrawBankerActs(e, cr) || rig::DrawKillsAndDeaths(e, cr);
  cairo_restore(cr);
  return drawn;
}
