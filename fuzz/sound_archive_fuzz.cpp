// Fuzzes the sound archive reader and the Ogg Vorbis decoding behind it, as the game loads the
// archive (the browser downloads it): arbitrary bytes are either refused with a reason, or give
// entries that lie inside the archive, that a written archive gives back unchanged, and whose
// sounds decode (whole, and as a stream read round its end) or are refused with a reason.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "audio/SoundArchive.h"
#include "audio/Vorbis.h"

namespace {

// Decoding is the slow part; a few entries are enough to reach it (the seeds hold one or two).
constexpr size_t kEntriesDecoded = 3;

void Decode(const audio::ArchiveFile& f) {
  std::string error;
  std::vector<int16_t> samples;
  int channels = 0;
  if (audio::DecodeVorbis(f.data, f.size, samples, channels, error)) {
    if ((channels != 1 && channels != 2) || samples.size() % size_t(channels) != 0) abort();
  } else if (error.empty()) {
    abort();
  }

  static audio::VorbisStream stream;
  if (!stream.Open(f.data, f.size, error)) {
    if (error.empty()) abort();
    return;
  }
  if (stream.Channels() != 1 && stream.Channels() != 2) abort();
  static int16_t block[2 * 1024];
  // Three blocks: longer than a short sound, which goes round to its start.
  for (int i = 0; i < 3; ++i) stream.Read(block, 1024);
  stream.Rewind();
  stream.Read(block, 1024);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<audio::ArchiveFile> files;
  std::string error;
  if (!audio::ReadSoundArchive(data, data + size, files, error)) {
    if (error.empty()) abort();
    return 0;
  }
  if (!error.empty()) abort();
  std::vector<std::pair<std::string, std::string>> copies;
  for (const audio::ArchiveFile& f : files) {
    if (f.data < data || f.size > size_t(data + size - f.data)) abort();
    copies.emplace_back(std::string(f.name),
                        std::string(reinterpret_cast<const char*>(f.data), f.size));
  }

  const std::string written = audio::WriteSoundArchive(copies);
  const auto* w = reinterpret_cast<const uint8_t*>(written.data());
  std::vector<audio::ArchiveFile> again;
  if (!audio::ReadSoundArchive(w, w + written.size(), again, error)) abort();
  if (again.size() != files.size()) abort();
  for (size_t i = 0; i < again.size(); ++i) {
    if (again[i].name != files[i].name || again[i].size != files[i].size ||
        std::memcmp(again[i].data, files[i].data, files[i].size) != 0)
      abort();
  }

  for (size_t i = 0; i < files.size() && i < kEntriesDecoded; ++i) Decode(files[i]);
  return 0;
}
