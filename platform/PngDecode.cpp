// PNG decoding of the catalogue pictures (8-bit RGBA, RGBA Adam7, 8-bit RGB) into trimmed
// straight-alpha ARGB8888 pixels. stb_image decodes (on our catalogue it is clearly faster than
// libspng: bench/decode_bench.cpp) and carries its own inflate; the file's structure, header and
// chunk checksums are checked here first, so that only well-formed files of the three formats
// reach it.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "platform/Crc32.h"
#include "platform/PictureImage.h"

// stb_image's unfiltering gains about 12% from -O3 vectorisation (bench/decode_bench.cpp).
#pragma GCC optimize("O3")
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 8192  // far above any catalogue picture; bounds hostile headers
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace platform {

namespace {

bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

uint32_t BigEndian32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Walks the chunks: every one inside the data with a correct CRC, IHDR first and describing an
// 8-bit RGB or RGBA picture (plain or Adam7), at least one IDAT, and IEND at the end.
const char* CheckStructure(const uint8_t* data, size_t size) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return "not a PNG file";
  bool idat = false;
  for (size_t at = 8;;) {
    if (size - at < 12) return "truncated";
    const uint32_t length = BigEndian32(data + at);
    if (length > size - at - 12) return "truncated";
    const uint8_t* type = data + at + 4;
    const uint8_t* body = type + 4;
    if (BigEndian32(body + length) != Crc32(type, length + 4)) return "damaged (CRC mismatch)";
    if (at == 8) {
      if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) return "no header";
      const uint32_t width = BigEndian32(body), height = BigEndian32(body + 4);
      if (width == 0 || height == 0 || width > STBI_MAX_DIMENSIONS || height > STBI_MAX_DIMENSIONS)
        return "bad picture size";
      if (body[8] != 8 || (body[9] != 2 && body[9] != 6)) return "not an 8-bit RGB or RGBA picture";
      if (body[10] != 0 || body[11] != 0 || body[12] > 1) return "bad header";
    } else if (std::memcmp(type, "IHDR", 4) == 0) {
      return "second header";
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      idat = true;
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      return idat ? nullptr : "no image data";
    }
    at += 12 + size_t(length);
  }
}

struct StbFree {
  void operator()(stbi_uc* p) const { stbi_image_free(p); }
};

}  // namespace

bool DecodePng(const uint8_t* data, size_t size, Picture& out, std::string* error) {
  if (!data) return Fail(error, "no data");
  if (const char* why = CheckStructure(data, size)) return Fail(error, why);
  if (size > size_t(INT32_MAX)) return Fail(error, "too large");
  int width = 0, height = 0, channels = 0;
  std::unique_ptr<stbi_uc, StbFree> rgba(
      stbi_load_from_memory(data, int(size), &width, &height, &channels, 4));
  if (!rgba) {
    // stb names no reason when its very first buffer cannot be had.
    const char* why = stbi_failure_reason();
    if (!why || std::strcmp(why, "outofmem") == 0) throw std::bad_alloc();
    return Fail(error, why);
  }

  // The smallest rectangle holding every pixel with alpha > 0.
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = rgba.get() + size_t(y) * width * 4;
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
    image->Hold(w, h);
    for (int y = 0; y < h; ++y) {
      const uint8_t* src = rgba.get() + (size_t(top + y) * width + left) * 4;
      uint32_t* dst = image->Row(y);
      for (int x = 0; x < w; ++x, src += 4)
        dst[x] = uint32_t(src[3]) << 24 | uint32_t(src[0]) << 16 | uint32_t(src[1]) << 8 | src[2];
    }
    image->offsetX = left;
    image->offsetY = top;
  }
  out.Assign(std::move(image));
  return true;
}

}  // namespace platform
