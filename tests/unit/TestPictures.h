// Synthetic pictures for tests: an RGBA picture of any size whose pixels come from a function,
// encoded as an uncompressed PNG and decoded by the platform like a catalogue entry.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace testpic {

inline uint32_t Crc32(const uint8_t* p, size_t n, uint32_t crc = 0) {
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) {
    crc ^= p[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

inline void Put32(std::vector<uint8_t>& v, uint32_t x) {
  for (int s = 24; s >= 0; s -= 8) v.push_back(uint8_t(x >> s));
}

inline void Chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
  Put32(png, uint32_t(data.size()));
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  png.insert(png.end(), body.begin(), body.end());
  Put32(png, Crc32(body.data(), body.size()));
}

// PNG bytes of a w x h RGBA picture; argb(x, y) gives 0xAARRGGBB.
inline std::vector<uint8_t> EncodeRgba(int w, int h,
                                       const std::function<uint32_t(int, int)>& argb) {
  std::vector<uint8_t> raw;
  for (int y = 0; y < h; ++y) {
    raw.push_back(0);  // filter: none
    for (int x = 0; x < w; ++x) {
      const uint32_t c = argb(x, y);
      raw.insert(raw.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(c >> 24)});
    }
  }
  // zlib stream of stored deflate blocks.
  std::vector<uint8_t> z{0x78, 0x01};
  size_t pos = 0;
  do {
    const size_t n = std::min<size_t>(65535, raw.size() - pos);
    const bool last = pos + n == raw.size();
    z.insert(z.end(),
             {uint8_t(last ? 1 : 0), uint8_t(n), uint8_t(n >> 8), uint8_t(~n), uint8_t(~n >> 8)});
    z.insert(z.end(), raw.begin() + long(pos), raw.begin() + long(pos + n));
    pos += n;
  } while (pos < raw.size());
  uint32_t a = 1, b = 0;
  for (uint8_t c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  Put32(z, (b << 16) | a);

  std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  Put32(ihdr, uint32_t(w));
  Put32(ihdr, uint32_t(h));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, not interlaced
  Chunk(png, "IHDR", ihdr);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", {});
  return png;
}

inline platform::Picture Make(int w, int h, const std::function<uint32_t(int, int)>& argb) {
  const std::vector<uint8_t> png = EncodeRgba(w, h, argb);
  platform::Picture p;
  std::string error;
  if (!platform::DecodePng(png.data(), png.size(), p, &error)) {
    throw std::runtime_error("test picture does not decode: " + error);
  }
  return p;
}

// An opaque picture of one colour (0xRRGGBB).
inline platform::Picture Solid(int w, int h, uint32_t rgb) {
  return Make(w, h, [rgb](int, int) { return 0xFF000000u | rgb; });
}

// A w x h picture opaque in columns x0..x1 and rows y0..y1 (inclusive), transparent elsewhere.
inline platform::Picture Region(int w, int h, int x0, int x1, int y0, int y1, uint32_t rgb) {
  return Make(w, h, [=](int x, int y) {
    return x >= x0 && x <= x1 && y >= y0 && y <= y1 ? 0xFF000000u | rgb : 0u;
  });
}

// A picture of the given size that draws nothing.
inline platform::Picture Transparent(int w, int h) {
  return Make(w, h, [](int, int) { return 0u; });
}

}  // namespace testpic
