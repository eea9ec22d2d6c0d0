// Reading the glyph sheet (layout in GlyphSheet.h) and looking up glyphs and kerning.
#include "platform/GlyphSheet.h"

#include <algorithm>
#include <cstring>

extern "C" const unsigned char marvolek_glyphs_begin[];
extern "C" const unsigned char marvolek_glyphs_end[];

namespace platform::glyphs {
namespace {

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  // Divides the bytes left instead of multiplying `words`, so a large count cannot overflow.
  // Callers check Has before each run of Word or Int calls.
  bool Has(size_t words) const { return words <= (size_ - at_) / 4; }
  uint32_t Word() {
    const uint8_t* p = data_ + at_;
    at_ += 4;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  }
  // Reads the word as two's-complement, so 0xFFFFFFFF gives -1.
  int Int() { return int(int32_t(Word())); }
  size_t At() const { return at_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

}  // namespace

const Glyph& Face::Find(uint32_t c) const {
  // The search starts after [0], because the fallback's character 0xFFFFFFFF would break the
  // ascending order. A character that is absent, or that equals the fallback's, yields
  // glyphs.front().
  const auto it = std::lower_bound(glyphs.begin() + 1, glyphs.end(), c,
                                   [](const Glyph& g, uint32_t v) { return g.character < v; });
  return it != glyphs.end() && it->character == c ? *it : glyphs.front();
}

int Face::Kern(uint32_t first, uint32_t second) const {
  // The search orders by first character, then by second, so a pair missing from the sorted
  // records gives an adjustment of 0.
  const auto it =
      std::lower_bound(kernings.begin(), kernings.end(), Kerning{first, second, 0},
                       [](const Kerning& a, const Kerning& b) {
                         return a.first != b.first ? a.first < b.first : a.second < b.second;
                       });
  return it != kernings.end() && it->first == first && it->second == second ? it->adjust : 0;
}

bool ParseSheet(const uint8_t* data, size_t size, std::vector<Face>& faces, std::string* error) {
  faces.clear();
  Reader in(data, size);
  if (!data || !in.Has(kHeaderWords) || in.Word() != kMagic) return Fail(error, "not a sheet");
  if (in.Word() != kVersion) return Fail(error, "unknown sheet version");
  const uint32_t faceCount = in.Word();
  std::vector<std::pair<Glyph*, uint32_t>> offsets;  // each glyph and its bits offset
  // A count of 64 or more builds an empty vector, so the size mismatch fails without allocating
  // from a corrupt count.
  std::vector<Face> read(faceCount < 64 ? faceCount : 0);
  if (read.size() != faceCount) return Fail(error, "too many faces");
  for (Face& face : read) {
    if (!in.Has(kFaceWords)) return Fail(error, "truncated");
    face.bold = in.Word() != 0;
    face.pixelSize = in.Int();
    face.ascent = in.Int();
    face.height = in.Int();
    face.lineSkip = in.Int();
    const uint32_t glyphCount = in.Word(), kerningCount = in.Word();
    // A glyph count of 0 fails, since [0] must hold the fallback. The glyph records, and then the
    // glyph and kerning records together, must fit in the words that remain.
    if (glyphCount == 0 || !in.Has(size_t(glyphCount) * kGlyphWords) ||
        !in.Has(size_t(glyphCount) * kGlyphWords + size_t(kerningCount) * kKerningWords)) {
      return Fail(error, "truncated");
    }
    face.glyphs.resize(glyphCount);
    for (Glyph& g : face.glyphs) {
      g.character = in.Word();
      g.advance = in.Int();
      g.boxLeft = in.Int();
      g.boxTop = in.Int();
      g.boxWidth = in.Int();
      g.boxRows = in.Int();
      g.left = in.Int();
      g.top = in.Int();
      g.width = in.Int();
      g.rows = in.Int();
      // These bounds keep the byte count at 647 to at most 4096 × 512 = 2,097,152.
      if (g.width < 0 || g.rows < 0 || g.width > 4096 || g.rows > 4096) {
        return Fail(error, "bad glyph size");
      }
      // The pointers stay valid because face.glyphs was resized once before this loop and the bits
      // are resolved before `read` is moved.
      offsets.emplace_back(&g, in.Word());
    }
    if (face.glyphs[0].character != kFallbackCharacter) return Fail(error, "no fallback glyph");
    // Starting at 2 checks strict ascent from [1] onward and leaves the fallback out.
    for (size_t i = 2; i < face.glyphs.size(); ++i) {
      if (face.glyphs[i - 1].character >= face.glyphs[i].character) {
        return Fail(error, "glyphs out of order");
      }
    }
    face.kernings.resize(kerningCount);
    for (Kerning& k : face.kernings) {
      k.first = in.Word();
      k.second = in.Word();
      k.adjust = in.Int();
    }
  }
  const size_t bitsAt = in.At();
  for (auto& [glyph, offset] : offsets) {
    const size_t bytes = size_t(glyph->rows) * size_t((glyph->width + 7) / 8);
    // The offset is checked against what remains first, then the length against what is left after
    // it, so no sum can overflow. With 100 bytes after bitsAt, offset 90 and 12 bytes fails, since
    // 12 > 10.
    if (offset > size - bitsAt || bytes > size - bitsAt - offset) return Fail(error, "truncated");
    glyph->bits = data + bitsAt + offset;
  }
  // `faces` is assigned only on success. Any failure leaves it empty from 595.
  faces = std::move(read);
  return true;
}

const Face* EmbeddedFace(bool bold, int pixelSize) {
  // The sheet is parsed on the first call only. If that parse fails, `faces` stays empty and every
  // call returns nullptr.
  static const std::vector<Face> faces = [] {
    std::vector<Face> parsed;
    ParseSheet(marvolek_glyphs_begin, size_t(marvolek_glyphs_end - marvolek_glyphs_begin), parsed,
               nullptr);
    return parsed;
  }();
  for (const Face& face : faces) {
    if (face.bold == bold && face.pixelSize == pixelSize) return &face;
  }
  return nullptr;
}

}  // namespace platform::glyphs
