// The picture and sound archives embedded in the program by catalogue_data.S and sounds_data.S.
#include "game/Marvolek_Sound.h"
#include "images/Catalogue.h"

extern "C" const uint8_t marvolek_catalogue_begin[];
extern "C" const uint8_t marvolek_catalogue_end[];
extern "C" const uint8_t marvolek_sounds_begin[];
extern "C" const uint8_t marvolek_sounds_end[];

CatalogueArchiveBytes CatalogueArchive() {
  return {marvolek_catalogue_begin, marvolek_catalogue_end};
}

SoundArchiveBytes SoundArchive() { return {marvolek_sounds_begin, marvolek_sounds_end}; }
