// The glyph sheet the labels draw from: Liberation Sans Regular and Bold at the sizes the labels
// use, rendered at build time by marvolek-glyphs (assets/glyphs/) and embedded in the program.
// Each face holds, per character, the glyph's plain (one bit a pixel) bitmap and its metrics,
// and the kerning of every pair of its characters, all as the font's hinted outlines give them.
//
// File layout, every number a little-endian 32-bit word:
//   header: kMagic, kVersion, face count
//   per face: bold (0 or 1), pixel size, ascent, height, line skip, glyph count, kerning count,
//     then the glyph records (kGlyphWords words each: the fallback glyph for characters outside
//     the sheet first, the others by ascending character), then the kerning records
//     (kKerningWords words each: first character, second character, adjustment in 1/64 pixel;
//     sorted by the pair)
//   then the glyph bits: for each glyph, `rows` rows of (width + 7) / 8 bytes, leftmost pixel in
//   the top bit, at the byte offset its record gives from the start of the bits.
// A glyph record: character, advance (1/64 pixel), the outline's box as the layout measures it
// (left, top, width, rows), the bitmap's place and size (left, top, width, rows), bits offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::glyphs {

inline constexpr uint32_t kMagic = 0x5347564D;  // "MVGS"
inline constexpr uint32_t kVersion = 1;
inline constexpr int kHeaderWords = 3;
inline constexpr int kFaceWords = 7;
inline constexpr int kGlyphWords = 11;
inline constexpr int kKerningWords = 3;
inline constexpr uint32_t kFallbackCharacter = 0xFFFFFFFFu;

struct Glyph {
  uint32_t character = 0;
  int advance = 0;  // 1/64 pixel
  // The box the layout measures with (from the hinted outline).
  int boxLeft = 0, boxTop = 0, boxWidth = 0, boxRows = 0;
  // The bitmap: its top-left relative to the pen on the baseline (top counts upwards).
  int left = 0, top = 0, width = 0, rows = 0;
  const uint8_t* bits = nullptr;  // rows of (width + 7) / 8 bytes
  bool Bit(int x, int y) const { return bits[y * ((width + 7) / 8) + x / 8] >> (7 - x % 8) & 1; }
};

struct Kerning {
  uint32_t first = 0, second = 0;
  int adjust = 0;  // 1/64 pixel
};

class Face {
 public:
  bool bold = false;
  int pixelSize = 0;
  int ascent = 0;
  int height = 0;
  int lineSkip = 0;
  std::vector<Glyph> glyphs;  // [0] the fallback, then by ascending character
  std::vector<Kerning> kernings;

  // The glyph of `c`, or the fallback glyph when the sheet has none.
  const Glyph& Find(uint32_t c) const;
  // The adjustment of the advance of `first` when `second` follows it (1/64 pixel).
  int Kern(uint32_t first, uint32_t second) const;
};

// Reads a sheet; the faces point into `data`, which must outlive them. False, with the reason in
// `error`, when the data is not a well-formed sheet.
bool ParseSheet(const uint8_t* data, size_t size, std::vector<Face>& faces, std::string* error);

// The face of the embedded sheet of that weight and size, or nullptr.
const Face* EmbeddedFace(bool bold, int pixelSize);

}  // namespace platform::glyphs
