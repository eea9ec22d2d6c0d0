// PNG decoding of the catalogue pictures (8-bit RGBA, RGBA Adam7, 8-bit RGB) into trimmed
// straight-alpha ARGB8888 surfaces.
#include <spng.h>

#include <memory>
#include <vector>

#include "platform/PictureImage.h"

namespace platform {

namespace {

constexpr uint32_t kMaxSide = 8192;  // far above any catalogue picture; bounds hostile headers

bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

struct SpngDeleter {
  void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};

}  // namespace

bool DecodePng(const uint8_t* data, size_t size, Picture& out, std::string* error) {
  if (!data || size == 0) return Fail(error, "no data");
  std::unique_ptr<spng_ctx, SpngDeleter> ctx(spng_ctx_new(0));
  if (!ctx) return Fail(error, "out of memory");
  spng_set_image_limits(ctx.get(), kMaxSide, kMaxSide);
  spng_set_chunk_limits(ctx.get(), 64u << 20, 64u << 20);
  if (int r = spng_set_png_buffer(ctx.get(), data, size)) return Fail(error, spng_strerror(r));

  spng_ihdr ihdr{};
  if (int r = spng_get_ihdr(ctx.get(), &ihdr)) return Fail(error, spng_strerror(r));
  if (ihdr.bit_depth != 8 || (ihdr.color_type != SPNG_COLOR_TYPE_TRUECOLOR_ALPHA &&
                              ihdr.color_type != SPNG_COLOR_TYPE_TRUECOLOR))
    return Fail(error, "not an 8-bit RGB or RGBA picture");
  const int width = static_cast<int>(ihdr.width), height = static_cast<int>(ihdr.height);

  size_t bytes = 0;
  if (int r = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &bytes))
    return Fail(error, spng_strerror(r));
  thread_local std::vector<uint8_t> rgba;  // reused: decoding allocates only the result
  rgba.resize(bytes);
  if (int r = spng_decode_image(ctx.get(), rgba.data(), bytes, SPNG_FMT_RGBA8, 0))
    return Fail(error, spng_strerror(r));

  // The smallest rectangle holding every pixel with alpha > 0.
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = rgba.data() + size_t(y) * width * 4;
    int first = 0;
    while (first < width && row[first * 4 + 3] == 0) ++first;
    if (first == width) continue;
    int last = width - 1;
    while (row[last * 4 + 3] == 0) --last;
    left = std::min(left, first);
    right = std::max(right, last);
    if (top == height) top = y;
    bottom = y;
  }

  auto image = std::make_shared<Picture::Image>();
  image->width = width;
  image->height = height;
  if (right >= 0) {
    const int w = right - left + 1, h = bottom - top + 1;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return Fail(error, SDL_GetError());
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    for (int y = 0; y < h; ++y) {
      const uint8_t* src = rgba.data() + (size_t(top + y) * width + left) * 4;
      auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < w; ++x, src += 4)
        dst[x] = uint32_t(src[3]) << 24 | uint32_t(src[0]) << 16 | uint32_t(src[1]) << 8 | src[2];
    }
    image->offsetX = left;
    image->offsetY = top;
    image->surface = s;
  }
  out.Assign(std::move(image));
  return true;
}

}  // namespace platform
