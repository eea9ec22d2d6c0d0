// The catalogue manifest (assets/manifest.txt): every entry with its size and pixel format, in
// registration order.
#pragma once

#include <string>
#include <vector>

#include "assets/art/Art.h"

// Reads the manifest; throws std::runtime_error naming the file and line on any mistake (bad
// syntax, a duplicate name, a family whose numbering has a gap or goes backwards).
std::vector<ArtEntry> ReadManifest(const std::string& path);

const char* FormatName(ArtFormat format);

// What a PNG file's header says about it.
struct PngHeader {
  int width = 0;
  int height = 0;
  int bitDepth = 0;
  int colorType = 0;  // 2 RGB, 6 RGBA
  int interlace = 0;  // 0 none, 1 Adam7
};

// Parses the signature and IHDR of PNG bytes; false when they are not a PNG file.
bool ReadPngHeader(const std::string& bytes, PngHeader& header);
// Empty when the header matches the entry, otherwise what is wrong, e.g.
// "is 90x88 RGBA, the catalogue needs 88x88 RGBA-Adam7".
std::string CheckPngHeader(const PngHeader& header, const ArtEntry& entry);
