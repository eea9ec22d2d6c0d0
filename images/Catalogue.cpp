// Placeholder until the catalogue pipeline exists.
#include "images/Catalogue.h"

void RegisterImages() {}
size_t CatalogueCount() { return 0; }
const CatalogueEntry& CatalogueAt(size_t) { static CatalogueEntry e; return e; }
const CatalogueEntry* FindImage(std::string_view) { return nullptr; }
void LoadImage(platform::Picture&, std::string_view name) {
  throw CatalogueError("no picture named " + std::string(name));
}
void PrefetchImages() {}
