/*
 * Reads and writes the sound archive. Reading hands the bytes to archive::Read with the "OGG"
 * entry type and puts a prefix on its error. Writing lays out the header, then an index, then the
 * data. Each index entry holds a name length byte, the name, a type length byte, the type, and
 * then a 32-bit little-endian offset and size. Each file in the data starts on a 16-byte boundary.
 */
#include "audio/SoundArchive.h"

namespace audio {
namespace {

void Put32(std::string& s, uint32_t x) {
  for (int i = 0; i < 4; ++i) s.push_back(char(x >> (8 * i)));
}

}  // namespace

bool ReadSoundArchive(const uint8_t* begin, const uint8_t* end, std::vector<ArchiveFile>& out,
                      std::string& error) {
  if (archive::Read(begin, end, out, error, kSoundEntryType)) return true;
  error = "the sound archive is damaged: " + error;
  return false;
}

std::string WriteSoundArchive(const std::vector<std::pair<std::string, std::string>>& files) {
  std::string index;
  size_t indexSize = 0;
  for (const auto& [name, bytes] : files)
    indexSize += 1 + name.size() + 1 + kSoundEntryType.size() + 8;
  // Rounds up to a multiple of 16. For example, 37 becomes 48 and 48 stays 48.
  auto align = [](size_t x) { return (x + 15) & ~size_t(15); };
  // The index size is known before any offset is written, so the first file starts right after the
  // header and index, rounded up.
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
    // Each file's bytes were padded to 16, so this offset is where the next file starts.
    offset = dataStart + data.size();
  }
  std::string out(archive::kMagic, sizeof archive::kMagic);
  Put32(out, uint32_t(files.size()));
  Put32(out, uint32_t(dataStart));
  out += index;
  // Zero-pads the gap between the end of the index and the first file.
  out.resize(dataStart, '\0');
  out += data;
  return out;
}

}  // namespace audio
