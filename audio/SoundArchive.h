// The packed sound archive that the build embeds: the layout of the picture archive
// (assets/art/Archive.h) with type "OGG", each entry an Ogg Vorbis file starting at an offset that
// is a multiple of 16.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "assets/art/Archive.h"

namespace audio {

inline constexpr std::string_view kSoundEntryType = "OGG";

using ArchiveFile = archive::Entry;

// Reads the index; false with `error` saying what is wrong (and with which entry) when the archive
// is damaged or holds an entry that is no Ogg Vorbis file.
bool ReadSoundArchive(const uint8_t* begin, const uint8_t* end, std::vector<ArchiveFile>& out,
                      std::string& error);

// Writes an archive of `files` (name, Ogg Vorbis bytes) in the given order.
std::string WriteSoundArchive(const std::vector<std::pair<std::string, std::string>>& files);

}  // namespace audio
