// The art generator's drawing interface: one function per group of catalogue families. Each draws
// the entry into `cr`, a cairo ARGB32 surface of exactly the entry's size, cleared to transparent
// when the call begins. Drawing must be deterministic: same entry, same pixels, on every machine.
#pragma once

#include <cairo.h>

#include <string>

enum class ArtFormat { kRgba, kRgbaAdam7, kRgb };

struct ArtEntry {
  std::string name;    // "ruvo_walk_up_3", "floor", "font_0"
  std::string family;  // the name without its number: "ruvo_walk_up_", "floor", "font_"
  int number = -1;     // -1 for single pictures
  int width = 0;
  int height = 0;
  ArtFormat format = ArtFormat::kRgba;
};

// Floors, walls, shadows, furniture, counters and font, marker, kill messages.
// Returns false when the entry is not one of these families.
bool DrawScenery(const ArtEntry& entry, cairo_t* cr);
// Every frame of Ruvo ("ruvo_") and the bankers ("bankir_", "banker_").
bool DrawCharacter(const ArtEntry& entry, cairo_t* cr);
// The 1200 x 800 title pictures ("title_").
bool DrawTitle(const ArtEntry& entry, cairo_t* cr);
// The application icon, a square of `size` pixels.
void DrawIcon(int size, cairo_t* cr);
