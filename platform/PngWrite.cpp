// Writes a bitmap as an 8-bit RGB PNG file (screenshots of the headless runner and the tests).
// stb_image_write compresses with its own deflate and checksums, so no zlib is needed.
#include <cstdint>
#include <vector>

#include "platform/Platform.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace platform {

bool Bitmap::SavePng(const std::string& path) const {
  const PixelView v = View();
  if (!v.pixels) return false;
  std::vector<uint8_t> rgb(static_cast<size_t>(v.width) * v.height * 3);
  uint8_t* out = rgb.data();
  for (int y = 0; y < v.height; ++y) {
    const uint32_t* row = v.Row(y);
    for (int x = 0; x < v.width; ++x) {
      *out++ = static_cast<uint8_t>(row[x] >> 16);
      *out++ = static_cast<uint8_t>(row[x] >> 8);
      *out++ = static_cast<uint8_t>(row[x]);
    }
  }
  // Screenshots are written often (one per frame on request): one row filter for all rows
  // (each pixel less its left neighbour) instead of trying every filter on every row.
  stbi_write_force_png_filter = 1;
  return stbi_write_png(path.c_str(), v.width, v.height, 3, rgb.data(), v.width * 3) != 0;
}

}  // namespace platform
