// The packed catalogue archive, written by `marvolek-art --pack` and embedded in the program.
//
// All integers little-endian:
//   header  8 bytes magic "MVKPAK1\0", u32 entry count, u32 offset of the data area
//   index   per entry in registration order: u8 name length, name, u8 type length, type ("PNG"),
//           u32 data offset (from the start of the archive), u32 data size
//   data    the PNG files; identical files are stored once and shared by their entries
#pragma once

#include <cstddef>
#include <cstdint>

namespace archive {

inline constexpr char kMagic[8] = {'M', 'V', 'K', 'P', 'A', 'K', '1', '\0'};
inline constexpr size_t kHeaderSize = 16;

inline uint32_t ReadU32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace archive
