// The one archive reader of the pictures and the sounds: a sound archive as the build writes it
// reads back entry by entry, and every kind of damage is refused with where it lies.
#include "assets/art/Archive.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "audio/SoundArchive.h"

namespace {

// Two entries: "pop" (5 bytes) and "bonk" (3 bytes), each at an offset that is a multiple of 16.
const std::string kArchive = audio::WriteSoundArchive({{"pop", "ABCDE"}, {"bonk", "xyz"}});
constexpr size_t kIndexStart = archive::kHeaderSize;
constexpr size_t kBonkOffsetAt = kIndexStart + (1 + 3 + 1 + 3 + 8) + (1 + 4 + 1 + 3);

bool Read(const std::string& bytes, std::vector<archive::Entry>& out, std::string& error,
          std::string_view type = {}) {
  const auto* begin = reinterpret_cast<const uint8_t*>(bytes.data());
  return archive::Read(begin, begin + bytes.size(), out, error, type);
}

void Put32(std::string& s, size_t at, uint32_t x) {
  for (int i = 0; i < 4; ++i) s[at + size_t(i)] = char(x >> (8 * i));
}

TEST(Archive, ReadsEveryEntryInOrder) {
  std::vector<archive::Entry> entries;
  std::string error;
  ASSERT_TRUE(Read(kArchive, entries, error, "OGG")) << error;
  EXPECT_TRUE(error.empty());
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "pop");
  EXPECT_EQ(entries[1].name, "bonk");
  EXPECT_EQ(entries[1].type, "OGG");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(entries[0].data), entries[0].size), "ABCDE");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(entries[1].data), entries[1].size), "xyz");
  // Without a type asked for, any type reads (the pictures' "PNG", the page's own).
  ASSERT_TRUE(Read(kArchive, entries, error)) << error;
  EXPECT_EQ(entries.size(), 2u);
}

TEST(Archive, DamageIsRefusedWithWhereItLies) {
  struct Case {
    const char* name;
    std::function<void(std::string&)> damage;
    std::string_view type;
    std::string says;
  };
  const Case cases[] = {
      {"shorter than a header", [](std::string& a) { a.resize(12); }, {}, "no archive header"},
      {"another magic", [](std::string& a) { a[0] = 'X'; }, {}, "no archive header"},
      {"more entries than the index holds",
       [](std::string& a) { Put32(a, 8, 1000); },
       {},
       "its index does not fit in its " + std::to_string(kArchive.size()) + " bytes"},
      {"the index beyond the end",
       [](std::string& a) { Put32(a, 12, uint32_t(a.size() + 1)); },
       {},
       "its index does not fit in its " + std::to_string(kArchive.size()) + " bytes"},
      {"a name running past the index",
       [](std::string& a) { a[kIndexStart] = char(250); },
       {},
       "entry 1 of 2: its index record runs past the index"},
      {"data beyond the end",
       [](std::string& a) { Put32(a, kBonkOffsetAt, 999); },
       {},
       "entry 2 of 2 (bonk): its 3 bytes at 999 lie outside the data"},
      {"data inside the index",
       [](std::string& a) { Put32(a, kBonkOffsetAt, 4); },
       {},
       "entry 2 of 2 (bonk): its 3 bytes at 4 lie outside the data"},
      {"another type than asked for", [](std::string&) {}, "PNG",
       "entry 1 of 2 (pop): type \"OGG\", expected \"PNG\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string damaged = kArchive;
    c.damage(damaged);
    std::vector<archive::Entry> entries;
    std::string error;
    EXPECT_FALSE(Read(damaged, entries, error, c.type));
    EXPECT_EQ(error, c.says);
  }
  // The sound archive says which archive it is.
  std::string damaged = kArchive;
  damaged[0] = 'X';
  const auto* begin = reinterpret_cast<const uint8_t*>(damaged.data());
  std::vector<audio::ArchiveFile> files;
  std::string error;
  EXPECT_FALSE(audio::ReadSoundArchive(begin, begin + damaged.size(), files, error));
  EXPECT_EQ(error, "the sound archive is damaged: no archive header");
}

}  // namespace
