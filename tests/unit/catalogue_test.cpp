// The embedded catalogue read back against the family table, and the PNG decoder on bad input.
#include "images/Catalogue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/PictureImage.h"

namespace {

// One expected catalogue entry, with the colour type and interlace codes as they appear in the PNG
// header.
struct Expected {
  std::string name;
  int width, height;
  int colorType;  // 2 RGB, 6 RGBA
  int interlace;  // 0 none, 1 Adam7
};

// The catalogue as the game needs it, family by family in registration order.
constexpr int kRgba = 6, kRgb = 2;

std::vector<Expected> ExpectedCatalogue() {
  std::vector<Expected> v;
  auto one = [&](const std::string& name, int w, int h, int color = kRgba, int adam7 = 0) {
    v.push_back({name, w, h, color, adam7});
  };
  auto family = [&](const std::string& prefix, int first, int last, int w, int h, int color = kRgba,
                    int adam7 = 0) {
    for (int n = first; n <= last; ++n) one(prefix + std::to_string(n), w, h, color, adam7);
  };
  // numbered("ruvo_idle%d_", {6, 13}) would give ruvo_idle1_1..ruvo_idle1_6, then
  // ruvo_idle2_1..ruvo_idle2_13.
  auto numbered = [&](const char* pattern, std::vector<int> counts, int adam7 = 0) {
    for (size_t k = 0; k < counts.size(); ++k) {
      char prefix[64];
      std::snprintf(prefix, sizeof prefix, pattern, int(k + 1));
      family(prefix, 1, counts[k], 88, 88, kRgba, adam7);
    }
  };
  const char* dirs[] = {"up", "right", "down", "left"};
  const char* turns[] = {"down_to_left",  "down_to_right", "left_to_down", "left_to_up",
                         "right_to_down", "right_to_up",   "up_to_left",   "up_to_right"};

  // Only title_start_0 is RGBA; the other nine titles, start_1, floor 0..7 and down_0, are the
  // catalogue's 10 RGB entries.
  one("title_start_0", 1200, 800);
  one("title_start_1", 1200, 800, kRgb);
  family("title_floor_", 0, 7, 1200, 800, kRgb);
  one("title_down_0", 1200, 800, kRgb);

  // Ruvo's and the bankers' stay, walk and turn pictures are the Adam7-interlaced ones, as are the
  // two arrow families and the six wall shadows below.
  family("ruvo_born_", 1, 11, 88, 88, kRgba, 1);
  for (auto d : dirs) one(std::string("ruvo_stay_") + d, 88, 88, kRgba, 1);
  for (auto d : dirs) family(std::string("ruvo_walk_") + d + "_", 1, 8, 88, 88, kRgba, 1);
  for (auto t : turns) family(std::string("ruvo_turn_") + t + "_", 1, 5, 88, 88, kRgba, 1);
  numbered("ruvo_idle%d_", {6, 13, 13, 13, 18, 11, 18, 11});
  numbered("ruvo_kill%d_up_", {40, 54, 59, 42, 59, 49, 40, 48, 41, 63});
  numbered("ruvo_kill%d_left_", {40, 54, 59, 42, 61, 49, 40, 52, 40, 70});

  for (auto d : dirs) one(std::string("bankir_stay_") + d, 88, 88, kRgba, 1);
  for (auto t : turns) family(std::string("bankir_turn_") + t + "_", 1, 5, 88, 88, kRgba, 1);
  for (auto d : dirs) family(std::string("bankir_walk_") + d + "_", 1, 8, 88, 88, kRgba, 1);

  numbered("banker_grabs_head%d_", {10, 14, 14});
  numbered("banker_idle%d_",
           {38, 12, 38, 20, 30, 30, 50, 54, 60, 14, 35, 17, 31, 37, 47, 25, 34, 27});
  numbered("banker_die%d_right_", {40, 54, 59, 42, 61, 59, 66, 67, 69, 79});
  numbered("banker_die%d_down_", {40, 54, 59, 42, 59, 59, 66, 65, 64, 69});

  family("arrow_down_", 1, 24, 40, 40, kRgba, 1);
  family("arrow2_down_", 1, 24, 40, 40, kRgba, 1);

  one("floor", 100, 100);
  family("floor_element_", 1, 12, 100, 100);

  // Digit 1 is 9 pixels wide, every other digit 11.
  for (int n = 0; n <= 9; ++n) one("font_" + std::to_string(n), n == 1 ? 9 : 11, 26);
  one("font_erase", 11, 26);
  one("font_floor", 55, 26);
  one("font_moves", 61, 26);
  one("font_kills", 47, 26);
  one("font_total", 55, 26);
  one("font_turns", 55, 26);
  one("font_record_gauss", 392, 44);

  one("shadow_hero", 40, 40);
  for (auto s : {"right", "right_2", "right_angle", "bottom", "bottom_2", "bottom_angle"})
    one(std::string("shadow_wall_") + s, 100, 100, kRgba, 1);
  one("shadow_wall_right_angle1", 100, 100);

  for (auto s : {"right", "right_angle_up", "right_angle_bottom", "bottom", "bottom_angle_left",
                 "bottom_angle_right", "main"})
    one(std::string("wall_") + s, 100, 100);
  one("wall_table", 130, 30);
  one("wall_clock", 150, 30);
  const int nearWidths[] = {50,  27,  36,  100, 100, 100, 100, 100, 100,
                            100, 100, 100, 100, 50,  50,  27,  36,  36};
  // Widths are indexed by element number minus 1.
  for (int n = 1; n <= 18; ++n)
    one("wall_near_element_" + std::to_string(n), nearWidths[n - 1], 100);
  const int onSizes[][2] = {{57, 24}, {27, 35}, {63, 45}, {54, 35}, {33, 24}, {45, 42}, {78, 36},
                            {41, 43}, {56, 40}, {64, 44}, {39, 46}, {56, 40}, {33, 24}, {56, 40},
                            {64, 44}, {39, 46}, {56, 40}, {45, 42}, {78, 36}, {41, 43}};
  for (int n = 1; n <= 20; ++n)
    one("wall_on_element_" + std::to_string(n), onSizes[n - 1][0], onSizes[n - 1][1]);
  const int messageWidths[] = {225, 225, 216, 216, 273, 257};
  // Messages are numbered from 2, so width index n - 2.
  for (int n = 2; n <= 7; ++n) one("kill_message_" + std::to_string(n), messageWidths[n - 2], 52);
  return v;
}

// PNG stores its integers most significant byte first.
uint32_t BigEndian32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Bitwise CRC-32 with the reflected polynomial PNG uses; 0u - (crc & 1) is all ones when the low
// bit is set, so the polynomial is XORed only then.
uint32_t Crc32(const uint8_t* p, size_t n) {
  uint32_t crc = 0xffffffffu;
  while (n--) {
    crc ^= *p++;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

// A PNG written by hand: stored (uncompressed) deflate blocks, and every row filtered with the
// filter type (row number mod 5), so the decoder's unfiltering is exercised too.
std::vector<uint8_t> MakePng(int w, int h, bool alpha, bool adam7,
                             const std::vector<uint32_t>& argb) {
  // Pixels are written as R, G, B and then A when present, taken from the ARGB words.
  const int channels = alpha ? 4 : 3;
  std::vector<uint8_t> raw;  // filtered scanlines of every pass
  struct Pass {
    int x0, y0, dx, dy;
  };
  // Each pass is a start column and row plus steps; Adam7 has seven, a plain image one pass of
  // every pixel.
  const std::vector<Pass> passes =
      adam7 ? std::vector<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
            : std::vector<Pass>{{0, 0, 1, 1}};
  for (const Pass& p : passes) {
    std::vector<uint8_t> prior;
    // Rows are counted within the pass, so each pass's filters start again at type 0.
    for (int y = p.y0, row = 0; y < h; y += p.dy, ++row) {
      std::vector<uint8_t> line;
      for (int x = p.x0; x < w; x += p.dx) {
        const uint32_t c = argb[size_t(y) * w + x];
        line.insert(line.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
        if (alpha) line.push_back(uint8_t(c >> 24));
      }
      // A pass whose first column lies beyond the width has no pixels on any row and is left out,
      // as Adam7 requires.
      if (line.empty()) break;
      // The row above a pass's first row counts as zeros.
      if (prior.empty()) prior.assign(line.size(), 0);
      const int filter = row % 5;
      raw.push_back(uint8_t(filter));
      for (size_t i = 0; i < line.size(); ++i) {
        // a is the same channel one pixel left, b the byte above and c above-left, each 0 when
        // outside the image.
        const int a = i >= size_t(channels) ? line[i - channels] : 0, b = prior[i],
                  c = i >= size_t(channels) ? prior[i - channels] : 0;
        const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
        // Paeth takes whichever of a, b, c lies nearest a + b - c, preferring a, then b, on ties.
        const int paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
        const int predictor[] = {0, a, b, (a + b) / 2, paeth};
        // The byte difference wraps modulo 256 as PNG filters expect.
        raw.push_back(uint8_t(line[i] - predictor[filter]));
      }
      prior = line;
    }
  }
  // 0x78 0x01 is a zlib header for deflate whose value, 30721, is divisible by 31 as the header
  // check requires.
  std::vector<uint8_t> z = {0x78, 0x01};
  // Stored blocks hold at most 65535 bytes; the first header byte sets the final flag only on the
  // last block, followed by the length and its complement, low byte first.
  for (size_t at = 0; at < raw.size(); at += 65535) {
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    z.insert(z.end(), {uint8_t(at + n == raw.size()), uint8_t(n), uint8_t(n >> 8), uint8_t(~n),
                       uint8_t(~n >> 8)});
    z.insert(z.end(), raw.begin() + long(at), raw.begin() + long(at + n));
  }
  // Adler-32 of the uncompressed data closes the zlib stream, most significant byte first.
  uint32_t s1 = 1, s2 = 0;
  for (uint8_t byte : raw) s1 = (s1 + byte) % 65521, s2 = (s2 + s1) % 65521;
  for (uint32_t v = s2 << 16 | s1, k = 0; k < 4; ++k) z.push_back(uint8_t(v >> (24 - 8 * k)));

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // A chunk is its body length, four type letters, the body, and a CRC over type and body.
  auto chunk = [&](const char* type, const std::vector<uint8_t>& body) {
    auto put32 = [&](uint32_t v) {
      for (int k = 0; k < 4; ++k) png.push_back(uint8_t(v >> (24 - 8 * k)));
    };
    put32(uint32_t(body.size()));
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), body.begin(), body.end());
    put32(Crc32(png.data() + start, png.size() - start));
  };
  // Width and height take four bytes with the top two zero, then bit depth 8, colour type 6 or 2,
  // compression and filter method 0, and the interlace flag.
  chunk("IHDR", {0, 0, uint8_t(w >> 8), uint8_t(w), 0, 0, uint8_t(h >> 8), uint8_t(h), 8,
                 uint8_t(alpha ? 6 : 2), 0, 0, uint8_t(adam7)});
  chunk("IDAT", z);
  chunk("IEND", {});
  return png;
}

// The failed expectation is recorded but an empty vector is returned so the calling test can go
// on.
std::vector<uint8_t> EntryBytes(const char* name) {
  const CatalogueEntry* e = FindImage(name);
  EXPECT_NE(e, nullptr) << name;
  return e ? std::vector<uint8_t>(e->data, e->data + e->size) : std::vector<uint8_t>();
}

// Registration must not duplicate entries, and every entry must begin with the PNG signature and
// an IHDR of length 13, whose width, height, bit depth, colour type and interlace sit at bytes 16,
// 20, 24, 25 and 28.
TEST(Catalogue, HoldsEveryFamilyInOrderWithItsSizeAndFormat) {
  RegisterImages();
  RegisterImages();  // a second call adds nothing
  const std::vector<Expected> expected = ExpectedCatalogue();
  ASSERT_EQ(expected.size(), 3228u);
  ASSERT_EQ(CatalogueCount(), expected.size());
  std::map<int, int> formats;  // color type * 10 + interlace -> count
  for (size_t i = 0; i < expected.size(); ++i) {
    const Expected& x = expected[i];
    const CatalogueEntry& e = CatalogueAt(i);
    SCOPED_TRACE(x.name);
    ASSERT_EQ(e.name, x.name) << "entry " << i;
    EXPECT_EQ(e.type, "PNG");
    EXPECT_EQ(FindImage(x.name), &e);
    // 33 bytes is the signature plus a complete IHDR chunk of 4 + 4 + 13 + 4.
    ASSERT_GE(e.size, 33u);
    ASSERT_EQ(std::memcmp(e.data, "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16), 0);
    EXPECT_EQ(BigEndian32(e.data + 16), uint32_t(x.width));
    EXPECT_EQ(BigEndian32(e.data + 20), uint32_t(x.height));
    EXPECT_EQ(e.data[24], 8) << "bit depth";
    EXPECT_EQ(e.data[25], x.colorType);
    EXPECT_EQ(e.data[28], x.interlace);
    // The key is colour type times 10 plus interlace, so RGBA Adam7 counts under 61.
    ++formats[e.data[25] * 10 + e.data[28]];
  }
  // 3001 + 217 + 10 gives all 3228 entries.
  EXPECT_EQ(formats[60], 3001);  // RGBA
  EXPECT_EQ(formats[61], 217);   // RGBA Adam7
  EXPECT_EQ(formats[20], 10);    // RGB
}

// Every entry must decode; entries with identical bytes that are loaded at start-up must share one
// decoded image, while different files must never share one.
TEST(Catalogue, EveryEntryDecodesAndIdenticalLoadedFilesShareOneImage) {
  std::map<std::vector<uint8_t>, std::vector<size_t>> byBytes;
  for (size_t i = 0; i < CatalogueCount(); ++i) {
    const CatalogueEntry& e = CatalogueAt(i);
    platform::Picture picture;
    ASSERT_NO_THROW(LoadImage(picture, e.name)) << e.name;
    EXPECT_FALSE(picture.Empty()) << e.name;
    byBytes[std::vector<uint8_t>(e.data, e.data + e.size)].push_back(i);
  }
  int shared = 0;
  size_t loadedFiles = 0;
  std::set<const void*> images;  // kept alive by the catalogue, so their addresses stay distinct
  for (const auto& [bytes, entries] : byBytes) {
    bool loaded = false;
    for (size_t i : entries) loaded |= LoadedAtStartUp(CatalogueAt(i).name);
    if (!loaded) continue;
    ++loadedFiles;
    platform::Picture first;
    LoadImage(first, CatalogueAt(entries[0]).name);
    images.insert(first.Shared().get());
    for (size_t k = 1; k < entries.size(); ++k, ++shared) {
      platform::Picture other;
      LoadImage(other, CatalogueAt(entries[k]).name);
      EXPECT_EQ(other.Shared(), first.Shared()) << CatalogueAt(entries[k]).name;
    }
  }
  EXPECT_EQ(images.size(), loadedFiles) << "different files decode to different images";
  EXPECT_GT(shared, 0) << "the catalogue repeats some pictures under several names";
}

// Titles are not kept: two loads of one title give separate images with the same pixels.
TEST(Catalogue, TitlesAreDecodedAgainAtEveryLoad) {
  platform::Picture a, b;
  LoadImage(a, "title_floor_3");
  LoadImage(b, "title_floor_3");
  EXPECT_NE(a.Shared(), b.Shared());
  EXPECT_EQ(b.Width(), 1200);
  EXPECT_EQ(b.Height(), 800);
  EXPECT_EQ(a.PixelArgb(600, 400), b.PixelArgb(600, 400));
}

// 3098 of the 3228 entries load at start-up; the cases sit on the edges of the families that are
// partly left out.
TEST(Catalogue, PrefetchDecodesWhatStartUpLoadsAndLoadingReusesIt) {
  size_t loaded = 0;
  for (size_t i = 0; i < CatalogueCount(); ++i) loaded += LoadedAtStartUp(CatalogueAt(i).name);
  EXPECT_EQ(loaded, 3098u);
  const std::pair<const char*, bool> cases[] = {
      {"title_start_0", false},
      {"title_floor_7", false},
      {"arrow_down_24", false},
      {"arrow2_down_1", true},
      {"font_total", false},
      {"font_turns", false},
      {"font_kills", true},
      {"shadow_wall_right_angle1", false},
      {"shadow_wall_right_angle", true},
      {"ruvo_turn_up_to_left_5", false},
      {"ruvo_turn_up_to_left_4", true},
      {"bankir_turn_left_to_up_5", false},
      {"ruvo_kill1_up_35", true},
      {"ruvo_kill1_up_36", false},
      {"ruvo_kill5_left_49", true},
      {"ruvo_kill5_left_50", false},
      {"ruvo_kill10_left_70", true},
      {"banker_die10_right_79", true},
  };
  for (auto [name, expected] : cases) EXPECT_EQ(LoadedAtStartUp(name), expected) << name;

  PrefetchImages();
  PrefetchImages();  // everything already decoded: nothing to do
  platform::Picture a, b;
  LoadImage(a, "ruvo_walk_up_1");
  LoadImage(b, "ruvo_walk_up_1");
  EXPECT_EQ(a.Shared(), b.Shared());
}

// Unknown names throw CatalogueError and leave the picture empty; "Floor" fails where "floor"
// exists, so lookup is case-sensitive.
TEST(Catalogue, MissingNameThrows) {
  platform::Picture picture;
  EXPECT_EQ(FindImage("ruvo_walk_up_9"), nullptr);
  EXPECT_THROW(LoadImage(picture, "ruvo_walk_up_9"), CatalogueError);
  EXPECT_THROW(LoadImage(picture, ""), CatalogueError);
  EXPECT_THROW(LoadImage(picture, "Floor"), CatalogueError);
  EXPECT_TRUE(picture.Empty());
}

TEST(DecodePng, RejectsMalformedDataAndLeavesThePictureAlone) {
  const std::vector<uint8_t> good = EntryBytes("ruvo_idle1_1");
  const std::vector<uint8_t> rgb = EntryBytes("title_floor_0");
  ASSERT_GT(good.size(), 60u);
  // Changes one header byte and recomputes the CRC over the 17 bytes of type and header data at
  // 12..28, writing it to 29..32, so only the changed field can cause the rejection.
  auto withIhdr = [&](size_t at, uint8_t value) {  // a header field changed, CRC kept valid
    std::vector<uint8_t> v = good;
    v[at] = value;
    uint32_t crc = Crc32(v.data() + 12, 17);
    for (int k = 0; k < 4; ++k) v[29 + k] = uint8_t(crc >> (24 - 8 * k));
    return v;
  };
  std::vector<uint8_t> badIdat = good;
  // The last 12 bytes are the end chunk, so 20 from the end lands before it.
  badIdat[good.size() - 20] ^= 0x55;  // inside the compressed data or its CRC
  std::vector<uint8_t> rgbCut(rgb.begin(), rgb.begin() + rgb.size() / 2);
  const std::pair<const char*, std::vector<uint8_t>> cases[] = {
      {"empty", {}},
      {"signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
      {"cut in the header", std::vector<uint8_t>(good.begin(), good.begin() + 20)},
      {"cut in the data", std::vector<uint8_t>(good.begin(), good.begin() + good.size() - 30)},
      {"no end chunk", std::vector<uint8_t>(good.begin(), good.end() - 12)},
      {"cut RGB title", rgbCut},
      {"damaged data", badIdat},
      {"garbage", std::vector<uint8_t>(500, 0xa7)},
      {"16-bit", withIhdr(24, 16)},
      {"palette", withIhdr(25, 3)},
      {"grey", withIhdr(25, 0)},
      {"zero width", withIhdr(19, 0)},
      {"huge", withIhdr(16, 0x7f)},
      {"bad interlace method", withIhdr(28, 2)},
  };
  // A decoded picture is kept to prove that each failed decode leaves its shared image untouched.
  platform::Picture keep;
  LoadImage(keep, "floor");
  const auto before = keep.Shared();
  for (const auto& [what, bytes] : cases) {
    std::string error;
    EXPECT_FALSE(platform::DecodePng(bytes.data(), bytes.size(), keep, &error)) << what;
    EXPECT_FALSE(error.empty()) << what;
    EXPECT_EQ(keep.Shared(), before) << what;
  }
  std::string error;
  // The unmodified bytes decode and replace the picture's image.
  EXPECT_TRUE(platform::DecodePng(good.data(), good.size(), keep, &error)) << error;
  EXPECT_NE(keep.Shared(), before);
}

TEST(DecodePng, GivesStraightArgbPixelsWithTransparentMarginsTrimmed) {
  // 13 x 11: a semi-transparent patch from (3, 2) to (9, 8) on a transparent field.
  const int w = 13, h = 11;
  std::vector<uint32_t> rgba(w * h, 0), opaque(w * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Channel values stay below 256: at most 235 for red, 233 for green and 120 for blue.
      const uint32_t rgb = uint32_t(x * 19 + 7) << 16 | uint32_t(y * 23 + 3) << 8 | uint32_t(x * y);
      opaque[y * w + x] = 0xff000000u | rgb;
      // Alpha runs from 100 to 220 across the patch, so every kept pixel is semi-transparent, and
      // (x + y) % 4 punches holes inside the patch without changing its bounds.
      if (x >= 3 && x <= 9 && y >= 2 && y <= 8 && (x + y) % 4 != 0)
        rgba[y * w + x] = uint32_t(40 + 20 * x) << 24 | rgb;
    }
  struct Case {
    const char* what;
    bool alpha, adam7;
    const std::vector<uint32_t>& pixels;
    int left, top, right, bottom;  // the kept rectangle
  };
  const Case cases[] = {
      {"RGBA", true, false, rgba, 3, 2, 9, 8},
      {"RGBA Adam7", true, true, rgba, 3, 2, 9, 8},
      {"RGB", false, false, opaque, 0, 0, w - 1, h - 1},
      {"RGB Adam7", false, true, opaque, 0, 0, w - 1, h - 1},
  };
  // The decoder reports the full size but holds only the bounding rectangle of pixels with nonzero
  // alpha; opaque RGB keeps everything.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> png = MakePng(w, h, c.alpha, c.adam7, c.pixels);
    platform::Picture picture;
    std::string error;
    ASSERT_TRUE(platform::DecodePng(png.data(), png.size(), picture, &error)) << error;
    EXPECT_EQ(picture.Width(), w);
    EXPECT_EQ(picture.Height(), h);
    const auto& image = *picture.Shared();
    ASSERT_TRUE(image.Holds());
    EXPECT_EQ(image.offsetX, c.left);
    EXPECT_EQ(image.offsetY, c.top);
    EXPECT_EQ(image.heldWidth, c.right - c.left + 1);
    EXPECT_EQ(image.heldHeight, c.bottom - c.top + 1);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint32_t want = c.pixels[y * w + x], got = picture.PixelArgb(x, y);
        // Where the source alpha is 0 only the alpha is checked, since the colour under it is not
        // kept.
        if (want >> 24)
          ASSERT_EQ(got, want) << x << "," << y;
        else
          ASSERT_EQ(got >> 24, 0u) << x << "," << y;
      }
  }

  // A fully transparent picture still decodes with its full size but holds no pixels.
  const std::vector<uint8_t> clear = MakePng(5, 4, true, false, std::vector<uint32_t>(20, 0));
  platform::Picture picture;
  ASSERT_TRUE(platform::DecodePng(clear.data(), clear.size(), picture));
  EXPECT_FALSE(picture.Empty());
  EXPECT_EQ(picture.Width(), 5);
  EXPECT_EQ(picture.Height(), 4);
  EXPECT_FALSE(picture.Shared()->Holds()) << "a fully transparent picture keeps no pixels";
}

}  // namespace
