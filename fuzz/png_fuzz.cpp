// Fuzzes PNG decoding: arbitrary bytes either decode into a picture that draws, or are rejected.
// A mutation almost never leaves a chunk's CRC right, so nearly every input would stop at the
// checksum and the decoder behind it would go untested: the CRC of every whole chunk is put right
// before decoding (the checksum test itself is covered by the unit tests). The CRC is computed
// here with a table of its own, whatever the decoder uses.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/Platform.h"

namespace {

uint32_t Crc32(const uint8_t* data, size_t size) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

uint32_t BigEndian32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Chunks follow the 8-byte signature: length, type, data, CRC of type and data.
void RepairCrcs(std::vector<uint8_t>& png) {
  size_t at = 8;
  while (png.size() >= at + 12) {
    const uint32_t length = BigEndian32(&png[at]);
    if (length > png.size() - at - 12) break;
    const uint32_t crc = Crc32(&png[at + 4], size_t(length) + 4);
    uint8_t* out = &png[at + 8 + length];
    for (int i = 0; i < 4; ++i) out[i] = uint8_t(crc >> (24 - 8 * i));
    at += 12 + size_t(length);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::Bitmap* target = [] {
    auto* b = new platform::Bitmap;
    b->Create(96, 96);
    return b;
  }();
  std::vector<uint8_t> png(data, data + size);
  RepairCrcs(png);
  platform::Picture picture;
  if (!platform::DecodePng(png.data(), png.size(), picture)) return 0;
  if (picture.Width() <= 0 || picture.Height() <= 0) abort();
  target->DrawPicture(-3, 5, picture);
  target->StretchPicture({0, 0, 40, 30}, picture, {0, 0, picture.Width(), picture.Height()});
  (void)picture.PixelArgb(picture.Width() - 1, picture.Height() - 1);
  return 0;
}
