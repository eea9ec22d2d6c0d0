// marvolek-page-pictures on a small catalogue: every picture comes back from its atlas at its
// size, trimmed as the game trims it, with its pixels (within the near-lossless coding's few
// levels), and entries sharing bytes share one record.
#include <gtest/gtest.h>
#include <webp/decode.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "assets/ToolFiles.h"
#include "assets/art/Archive.h"
#include "platform/web/PagePictures.h"
#include "tests/unit/TestPictures.h"

namespace {

// One synthetic picture for the catalogue: its entry name, its size, and the function that gives
// each pixel as 0xAARRGGBB, the form testpic::EncodeRgba takes.
struct Source {
  std::string name;
  int width, height;
  uint32_t (*argb)(int, int);
};

// A sprite with transparent margins and a soft edge, another frame of it, and a picture with
// nothing in it.
uint32_t Frame1(int x, int y) {
  // Opaque only in columns 3..12 and rows 2..8; column 3 has alpha 0x80 as the soft edge. Pixel
  // (5,4), for example, is 0xFF646440.
  if (x < 3 || x > 12 || y < 2 || y > 8) return 0;
  return (x == 3 ? 0x80000000u : 0xFF000000u) | uint32_t(x * 20) << 16 | uint32_t(y * 25) << 8 |
         0x40;
}
// Opaque in columns 5..16 and rows 1..9; red falls by 5 per column, from 175 at x=5 to 120 at
// x=16.
uint32_t Frame2(int x, int y) {
  if (x < 5 || x > 16 || y < 1 || y > 9) return 0;
  return 0xFF000000u | uint32_t(200 - x * 5) << 16 | 0x80u << 8 | uint32_t(y * 20);
}
uint32_t Nothing(int, int) { return 0; }

TEST(PagePictures, EveryPictureComesBackFromItsAtlas) {
  namespace fs = std::filesystem;
  // The process id keeps the directories of concurrent runs apart.
  const fs::path dir =
      fs::temp_directory_path() / ("marvolek-page-pictures-" + std::to_string(getpid()));
  // This clears anything an earlier run left behind, including after a failed ASSERT that returned
  // before the cleanup at the end.
  fs::remove_all(dir);
  fs::create_directories(dir);
  // hero_stay uses the same function and size as hero_walk_1, so its PNG bytes are identical;
  // empty has no pixel with alpha.
  const std::vector<Source> sources = {{"hero_walk_1", 20, 12, Frame1},
                                       {"hero_walk_2", 20, 12, Frame2},
                                       {"hero_stay", 20, 12, Frame1},
                                       {"empty", 7, 5, Nothing}};

  // The catalogue archive (assets/art/Archive.h): hero_stay holds hero_walk_1's bytes.
  std::vector<std::vector<uint8_t>> pngs;
  for (const Source& s : sources) pngs.push_back(testpic::EncodeRgba(s.width, s.height, s.argb));
  std::string index, data;
  // Each index entry is a length-prefixed name, the length-prefixed type "PNG", and 8 zero bytes
  // that are filled below with the offset and the size.
  for (size_t i = 0; i < sources.size(); ++i)
    index += std::string(1, char(sources[i].name.size())) + sources[i].name + "\3PNG" +
             std::string(8, '\0');
  // Offsets are absolute within the archive, so the data begins after the header and the whole
  // index.
  const uint32_t dataStart = uint32_t(archive::kHeaderSize + index.size());
  std::vector<uint32_t> offsets;
  for (size_t i = 0; i < sources.size(); ++i) {
    // Entry 2 takes entry 0's offset and appends nothing, so two entries point at one span of
    // bytes.
    offsets.push_back(i == 2 ? offsets[0] : dataStart + uint32_t(data.size()));
    if (i != 2) data.append(pngs[i].begin(), pngs[i].end());
  }
  size_t at = 0;
  for (size_t i = 0; i < sources.size(); ++i) {
    // This skips the name's length byte, the name, and the 4 bytes of the type field, landing on
    // the 8 reserved bytes.
    at += 1 + sources[i].name.size() + 4;
    const uint32_t values[2] = {offsets[i], uint32_t(pngs[i].size())};
    std::memcpy(&index[at], values, 8);  // little-endian, as the archive is
    at += 8;
  }
  std::string pak(archive::kMagic, 8);
  const uint32_t header[2] = {uint32_t(sources.size()), dataStart};
  pak.append(reinterpret_cast<const char*>(header), 8);
  pak += index + data;
  tool_files::WriteFile(dir / "catalogue.pak", pak.data(), pak.size());

  const std::string command = std::string(MARVOLEK_PAGE_PICTURES_PATH) + " " +
                              (dir / "catalogue.pak").string() + " " + (dir / "out").string();
  // The tool must exit 0; it writes pictures.pak, pictures.json and the atlases into dir/out.
  ASSERT_EQ(std::system(command.c_str()), 0);

  // The atlases in the order pictures.json lists them, decoded.
  const std::string json = tool_files::ReadFile(dir / "out" / "pictures.json");
  struct Decoded {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
  };
  std::vector<Decoded> atlases;
  // Each match is one atlas file, in the order pictures.json lists them; a record's atlas field
  // indexes into this order.
  const std::regex file("\"file\": \"([^\"]+)\"");
  for (auto m = std::sregex_iterator(json.begin(), json.end(), file); m != std::sregex_iterator();
       ++m) {
    const std::string webp = tool_files::ReadFile(dir / "out" / (*m)[1].str());
    Decoded& d = atlases.emplace_back();
    uint8_t* pixels = WebPDecodeRGBA(reinterpret_cast<const uint8_t*>(webp.data()), webp.size(),
                                     &d.width, &d.height);
    ASSERT_NE(pixels, nullptr) << (*m)[1].str();
    d.rgba.assign(pixels, pixels + size_t(d.width) * d.height * 4);
    WebPFree(pixels);
  }

  // Each entry's record against its source picture.
  const std::string out = tool_files::ReadFile(dir / "out" / "pictures.pak");
  const auto* bytes = reinterpret_cast<const uint8_t*>(out.data());
  ASSERT_EQ(std::memcmp(bytes, archive::kMagic, 8), 0);
  ASSERT_EQ(archive::ReadU32(bytes + 8), sources.size());
  const uint8_t* p = bytes + archive::kHeaderSize;
  std::vector<uint32_t> recordAt;
  for (const Source& s : sources) {
    // The output index mirrors the input: a length-prefixed name, a length-prefixed type, then the
    // record's offset and size.
    ASSERT_EQ(std::string(reinterpret_cast<const char*>(p + 1), *p), s.name);
    p += 1 + *p;
    ASSERT_EQ(std::string(reinterpret_cast<const char*>(p + 1), *p),
              platform::web::kPagePictureType);
    p += 1 + *p;
    recordAt.push_back(archive::ReadU32(p));
    ASSERT_EQ(archive::ReadU32(p + 4), sizeof(platform::web::PageRecord));
    p += 8;
    platform::web::PageRecord r;
    // The record is copied out rather than cast, because its offset in the file need not be
    // aligned.
    std::memcpy(&r, bytes + recordAt.back(), sizeof r);
    EXPECT_EQ(r.width, s.width);
    EXPECT_EQ(r.height, s.height);
    // Trimmed to the pixels with alpha > 0, as the game's own decoder does.
    int left = s.width, top = s.height, right = -1, bottom = -1;
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x)
        if (s.argb(x, y) >> 24)
          left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
          bottom = std::max(bottom, y);
    if (right < 0) {
      EXPECT_EQ(r.heldWidth * r.heldHeight, 0) << s.name;
      continue;
    }
    EXPECT_EQ(r.offsetX, left) << s.name;
    EXPECT_EQ(r.offsetY, top) << s.name;
    ASSERT_EQ(r.heldWidth, right - left + 1) << s.name;
    ASSERT_EQ(r.heldHeight, bottom - top + 1) << s.name;
    ASSERT_LT(r.atlas, atlases.size());
    const Decoded& atlas = atlases[r.atlas];
    int worst = 0;
    for (int y = 0; y < r.heldHeight; ++y) {
      for (int x = 0; x < r.heldWidth; ++x) {
        const uint32_t want = s.argb(left + x, top + y);
        // The atlas pixel is the record's x,y plus the position inside the held area.
        const uint8_t* got = &atlas.rgba[(size_t(r.y + y) * atlas.width + r.x + x) * 4];
        const int a = int(want >> 24);
        // Alpha must match exactly; colour is compared only where alpha is nonzero.
        ASSERT_EQ(got[3], a) << s.name << " at " << x << "," << y;
        if (a == 0) continue;
        for (int c = 0; c < 3; ++c)
          worst = std::max(worst, std::abs(int(got[c]) - int(want >> (16 - 8 * c) & 0xFF)));
      }
    }
    // A colour may be off by at most 8 levels from its source.
    EXPECT_LE(worst, 8) << s.name;
  }
  // Shared input bytes must yield one shared record.
  EXPECT_EQ(recordAt[2], recordAt[0]);  // the same bytes, the same record
  EXPECT_NE(recordAt[1], recordAt[0]);
  fs::remove_all(dir);
}

}  // namespace
