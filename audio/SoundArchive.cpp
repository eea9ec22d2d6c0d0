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
  error = "the sound archive is damaged";
  if (size < archive::kHeaderSize || std::memcmp(begin, archive::kMagic, 8) != 0) return false;
  const uint32_t count = archive::ReadU32(begin + 8), dataStart = archive::ReadU32(begin + 12);
  if (dataStart > size || count > dataStart / 11) return false;
  const uint8_t* p = begin + archive::kHeaderSize;
  const uint8_t* indexEnd = begin + dataStart;
  auto text = [&](std::string_view& s) {
    if (p >= indexEnd || *p > indexEnd - p - 1) return false;
    s = std::string_view(reinterpret_cast<const char*>(p + 1), *p);
    p += 1 + *p;
    return true;
  };
  out.clear();
  for (uint32_t i = 0; i < count; ++i) {
    ArchiveFile f;
    std::string_view type;
    if (!text(f.name) || !text(type) || type != "WAV" || indexEnd - p < 8) return false;
    const uint32_t offset = archive::ReadU32(p), length = archive::ReadU32(p + 4);
    p += 8;
    if (offset < dataStart || offset > size || length > size - offset) return false;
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
  for (const auto& [name, bytes] : files) indexSize += 1 + name.size() + 1 + 3 + 8;
  auto align = [](size_t x) { return (x + 15) & ~size_t(15); };
  size_t offset = align(archive::kHeaderSize + indexSize);
  const size_t dataStart = offset;
  std::string data;
  for (const auto& [name, bytes] : files) {
    index.push_back(char(name.size()));
    index += name;
    index.push_back(3);
    index += "WAV";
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
