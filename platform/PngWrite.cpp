// Writes a bitmap as an 8-bit RGB PNG file (screenshots of the headless runner and the tests).
#include <spng.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/Platform.h"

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
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return false;
  std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
  if (!ctx) return false;
  spng_ihdr ihdr{};
  ihdr.width = static_cast<uint32_t>(v.width);
  ihdr.height = static_cast<uint32_t>(v.height);
  ihdr.bit_depth = 8;
  ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
  // Screenshots are written often (one per frame on request): favour speed over size.
  if (spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, 1) != 0 ||
      spng_set_png_file(ctx.get(), file.get()) != 0 || spng_set_ihdr(ctx.get(), &ihdr) != 0 ||
      spng_encode_image(ctx.get(), rgb.data(), rgb.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) !=
          0) {
    return false;
  }
  ctx.reset();
  return std::fclose(file.release()) == 0;
}

}  // namespace platform
