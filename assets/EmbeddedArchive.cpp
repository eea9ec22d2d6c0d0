// The catalogue's archive embedded in the program by catalogue_data.S.
#include "images/Catalogue.h"

extern "C" const uint8_t marvolek_catalogue_begin[];
extern "C" const uint8_t marvolek_catalogue_end[];

CatalogueArchiveBytes CatalogueArchive() {
  return {marvolek_catalogue_begin, marvolek_catalogue_end};
}
