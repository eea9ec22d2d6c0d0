// The packed archive of the program's pictures (written by `marvolek-art --pack`) and of its sounds
// (written by `marvolek-sound --pack`), both embedded in the program, and its one reader.
//
// All integers little-endian:
//   header  8 bytes magic "MVKPAK1\0", u32 entry count, u32 offset of the data area
//   index   per entry in registration order: u8 name length, name, u8 type length, type ("PNG",
//           "OGG"), u32 data offset (from the start of the archive), u32 data size
//   data    the files; the pictures' archive stores identical files once, shared by their entries
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace archive {

inline constexpr char kMagic[8] = {'M', 'V', 'K', 'P', 'A', 'K', '1', '\0'};
inline constexpr size_t kHeaderSize = 16;

inline uint32_t ReadU32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// One entry, pointing into the archive's bytes.
struct Entry {
  std::string_view name;
  std::string_view type;
  const uint8_t* data = nullptr;
  size_t size = 0;
};

// Reads the index of the archive [begin, end) into `out`, in archive order. False, with `error`
// saying what is wrong and where, when the archive is damaged, or when `type` is given and an
// entry has another.
inline bool Read(const uint8_t* begin, const uint8_t* end, std::vector<Entry>& out,
                 std::string& error, std::string_view type = {}) {
  const size_t size = size_t(end - begin);
  out.clear();
  if (size < kHeaderSize || std::memcmp(begin, kMagic, 8) != 0) {
    error = "no archive header";
    return false;
  }
  const uint32_t count = ReadU32(begin + 8), dataStart = ReadU32(begin + 12);
  if (dataStart > size || count > dataStart / 11) {  // 11: the smallest index record
    error = "its index does not fit in its " + std::to_string(size) + " bytes";
    return false;
  }
  out.reserve(count);
  const uint8_t* p = begin + kHeaderSize;
  const uint8_t* indexEnd = begin + dataStart;
  auto text = [&](std::string_view& s) {
    if (p >= indexEnd || *p > indexEnd - p - 1) return false;
    s = std::string_view(reinterpret_cast<const char*>(p + 1), *p);
    p += 1 + *p;
    return true;
  };
  for (uint32_t i = 0; i < count; ++i) {
    Entry e;
    const std::string entry = "entry " + std::to_string(i + 1) + " of " + std::to_string(count);
    if (!text(e.name) || !text(e.type) || indexEnd - p < 8) {
      error = entry + ": its index record runs past the index";
      return false;
    }
    const std::string named = entry + " (" + std::string(e.name) + ")";
    if (!type.empty() && e.type != type) {
      error =
          named + ": type \"" + std::string(e.type) + "\", expected \"" + std::string(type) + "\"";
      return false;
    }
    const uint32_t offset = ReadU32(p), length = ReadU32(p + 4);
    p += 8;
    if (offset < dataStart || offset > size || length > size - offset) {
      error = named + ": its " + std::to_string(length) + " bytes at " + std::to_string(offset) +
              " lie outside the data";
      return false;
    }
    e.data = begin + offset;
    e.size = length;
    out.push_back(e);
  }
  error.clear();
  return true;
}

}  // namespace archive
