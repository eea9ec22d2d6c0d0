#include "audio/SoundArchive.h"

#include <cstring>

#include "assets/art/Archive.h"

namespace audio {
namespace {

void Put32(std::string& s, uint32_t x) {
  for (int i = 0; i < 4; ++i) s.push_back(char(x >> (8 * i)));
}

}  // namespace

bool ReadSoundArchive(const uint8_t* begin, const uint8_t* end, std::vector<ArchiveFile>& out,
                      std::string& error) {
  const size_t size = size_t(end - begin);
  out.clear();
  error = "the sound archive is damaged: ";
  if (size < archive::kHeaderSize || std::memcmp(begin, archive::kMagic, 8) != 0) {
    error += "no archive header";
    return false;
  }
  const uint32_t count = archive::ReadU32(begin + 8), dataStart = archive::ReadU32(begin + 12);
  if (dataStart > size || count > dataStart / 11) {
    error += "its index does not fit in its " + std::to_string(size) + " bytes";
    return false;
  }
  const uint8_t* p = begin + archive::kHeaderSize;
  const uint8_t* indexEnd = begin + dataStart;
  auto text = [&](std::string_view& s) {
    if (p >= indexEnd || *p > indexEnd - p - 1) return false;
    s = std::string_view(reinterpret_cast<const char*>(p + 1), *p);
    p += 1 + *p;
    return true;
  };
  for (uint32_t i = 0; i < count; ++i) {
    ArchiveFile f;
    std::string_view type;
    const std::string entry = "entry " + std::to_string(i + 1) + " of " + std::to_string(count);
    if (!text(f.name) || !text(type) || indexEnd - p < 8) {
      error += entry + ": its index record runs past the index";
      return false;
    }
    const std::string named = entry + " (" + std::string(f.name) + ")";
    if (type != kSoundEntryType) {
      error += named + ": type \"" + std::string(type) + "\", expected \"" +
               std::string(kSoundEntryType) + "\"";
      return false;
    }
    const uint32_t offset = archive::ReadU32(p), length = archive::ReadU32(p + 4);
    p += 8;
    if (offset < dataStart || offset > size || length > size - offset) {
      error += named + ": its " + std::to_string(length) + " bytes at " + std::to_string(offset) +
               " lie outside the data";
      return false;
    }
    f.data = begin + offset;
    f.size = length;
    out.push_back(f);
  }
  error.clear();
  return true;
}

std::string WriteSoundArchive(const std::vector<std::pair<std::string, std::string>>& files) {
  std::string index;
  size_t indexSize = 0;
  for (const auto& [name, bytes] : files)
    indexSize += 1 + name.size() + 1 + kSoundEntryType.size() + 8;
  auto align = [](size_t x) { return (x + 15) & ~size_t(15); };
  size_t offset = align(archive::kHeaderSize + indexSize);
  const size_t dataStart = offset;
  std::string data;
  for (const auto& [name, bytes] : files) {
    index.push_back(char(name.size()));
    index += name;
    index.push_back(char(kSoundEntryType.size()));
    index += kSoundEntryType;
    Put32(index, uint32_t(offset));
    Put32(index, uint32_t(bytes.size()));
    data += bytes;
    data.resize(align(data.size()), '\0');
    offset = dataStart + data.size();
  }
  std::string out(archive::kMagic, sizeof archive::kMagic);
  Put32(out, uint32_t(files.size()));
  Put32(out, uint32_t(dataStart));
  out += index;
  out.resize(dataStart, '\0');
  out += data;
  return out;
}

}  // namespace audio
