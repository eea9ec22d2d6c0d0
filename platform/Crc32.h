// The CRC-32 of PNG chunks (and zlib's, the same polynomial).
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// The CRC-32 of `size` bytes at `data`, continuing from the CRC of the bytes before them (0 for
// none), so that a CRC can be taken in pieces.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);

}  // namespace platform
