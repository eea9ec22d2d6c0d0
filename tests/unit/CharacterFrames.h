// The character frames of the embedded catalogue for the art tests: every Ruvo, bankir_ and
// banker_ picture grouped by family ("ruvo_kill1_up_"), frames by number (a single under -1), with
// the measures the tests share.
#pragma once

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "images/Catalogue.h"

namespace art_test {

struct Families {
  std::map<std::string, std::map<int, platform::Picture>> byFamily;
  std::vector<std::string> order;  // registration order
};

inline bool IsCharacter(const std::string& name) {
  return name.rfind("ruvo_", 0) == 0 || name.rfind("bankir_", 0) == 0 ||
         name.rfind("banker_", 0) == 0;
}

// Loaded once for the whole test program.
inline const Families& AllFrames() {
  static const Families families = [] {
    RegisterImages();
    Families f;
    for (size_t i = 0; i < CatalogueCount(); ++i) {
      std::string name(CatalogueAt(i).name);
      if (!IsCharacter(name)) continue;
      size_t cut = name.find_last_not_of("0123456789");
      std::string family = name;
      int number = -1;
      if (cut + 1 < name.size() && name[cut] == '_') {
        family = name.substr(0, cut + 1);
        number = std::atoi(name.c_str() + cut + 1);
      }
      if (!f.byFamily.count(family)) f.order.push_back(family);
      LoadImage(f.byFamily[family][number], name);
    }
    return f;
  }();
  return families;
}

inline const platform::Picture& Get(const std::string& family, int number = -1) {
  return AllFrames().byFamily.at(family).at(number);
}

inline uint8_t Alpha(const platform::Picture& p, int x, int y) { return p.PixelArgb(x, y) >> 24; }

// Covered area of a picture: the sum of its alpha, in whole pixels.
inline double Coverage(const platform::Picture& p) {
  double sum = 0;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) sum += Alpha(p, x, y);
  return sum / 255;
}

}  // namespace art_test
