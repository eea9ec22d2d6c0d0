// The record file: 31 little-endian words with the record in word 21, read once, rewritten in
// place, never created.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/headless/Headless.h"
#include "shell/Marvolek_Unit.h"

// flock as the C library has it, counting the tries refused because another open holds the lock:
// a test knows that way that a write is waiting for the lock (and not merely late to start).
std::atomic<int> gLocksRefused{0};
extern "C" int flock(int fd, int operation) {
  static const auto real = reinterpret_cast<int (*)(int, int)>(dlsym(RTLD_NEXT, "flock"));
  const int result = real(fd, operation);
  if (result != 0 && errno == EWOULDBLOCK) ++gLocksRefused;
  return result;
}

namespace {

namespace fs = std::filesystem;
namespace headless = platform::headless;

const std::string kMessage =
    "File \"Marvolek.ini\" is not writable or does not exist. Please reinstall the application.";

// Each test works in a fresh folder of its own, like the game in its working folder.
class RecordFile : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    ResetGameState();
    home_ = fs::current_path();
    dir_ = home_ / ("record_test_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    fs::current_path(dir_);
    gHooks.recordWritten = [this](uint16_t v) { written_.push_back(v); };
  }
  void TearDown() override {
    gHooks = {};
    fs::current_path(home_);
    fs::permissions(dir_, fs::perms::all);
    fs::remove_all(dir_);
  }

  static void WriteBytes(const std::vector<uint8_t>& bytes) {
    std::ofstream f(clRecordFileName, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  static std::vector<uint8_t> ReadBytes() {
    std::ifstream f(clRecordFileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }
  // A file of `size` bytes, every byte 0x03 (words of 771, filler the game could have written),
  // with `word21` at offset 40 when it fits.
  static std::vector<uint8_t> FileWithWord21(size_t size, uint16_t word21) {
    std::vector<uint8_t> b(size, 0x03);
    if (size >= 42) {
      b[40] = uint8_t(word21);
      b[41] = uint8_t(word21 >> 8);
    }
    return b;
  }

  fs::path home_, dir_;
  std::vector<uint16_t> written_;
};

TEST_F(RecordFile, WriteLaysOutThirtyOneWordsWithTheRecordInWord21) {
  WriteBytes(std::vector<uint8_t>(62, 0));
  WriteRecordFile(537);
  const std::vector<uint8_t> b = ReadBytes();
  ASSERT_EQ(b.size(), 62u);
  EXPECT_EQ(b[40], 0x19);
  EXPECT_EQ(b[41], 0x02);
  // The filler words are each Random(999): 0..998, and not all the same.
  std::vector<int> filler;
  for (size_t i = 0; i < 62; i += 2) {
    if (i != 40) filler.push_back(b[i] | b[i + 1] << 8);
  }
  for (int w : filler) EXPECT_LE(w, 998);
  EXPECT_NE(std::count(filler.begin(), filler.end(), filler[0]), long(filler.size()));
  EXPECT_EQ(ReadRecordFile(), 537);
  EXPECT_EQ(written_, std::vector<uint16_t>{537});
  EXPECT_TRUE(headless::MessageBoxes().empty());
}

TEST_F(RecordFile, ReadsWord21OnlyWhenTheFileHoldsItAndItIsBelow1000) {
  struct Case {
    size_t size;
    uint16_t word21;
    uint16_t read;
  } const cases[] = {
      {62, 537, 537}, {42, 120, 120},  // word 21 is the last of the file
      {41, 0, 0},     {40, 0, 0},      {0, 0, 0},     {62, 999, 999},
      {62, 1000, 0},  {62, 0xFFFF, 0}, {100, 12, 12},
  };
  for (const Case& c : cases) {
    WriteBytes(FileWithWord21(c.size, c.word21));
    EXPECT_EQ(ReadRecordFile(), c.read) << c.size << " bytes, word 21 " << c.word21;
  }
  EXPECT_TRUE(headless::MessageBoxes().empty());
}

TEST_F(RecordFile, BytesBeyondTheWrittenWordsStay) {
  std::vector<uint8_t> old = FileWithWord21(100, 7);
  for (size_t i = 62; i < old.size(); ++i) old[i] = uint8_t(i * 7 + 3);
  WriteBytes(old);
  WriteRecordFile(42);
  const std::vector<uint8_t> b = ReadBytes();
  ASSERT_EQ(b.size(), 100u);
  EXPECT_TRUE(std::equal(b.begin() + 62, b.end(), old.begin() + 62));
  EXPECT_EQ(ReadRecordFile(), 42);
}

// A missing file or a folder reads as 0; a read-only file shows the record it holds. Each is
// reported once and never written.
TEST_F(RecordFile, UnusableFileGivesOneMessageAndIsNeverWritten) {
  struct Case {
    const char* what;
    std::function<void()> make;
    uint16_t read;
  } const cases[] = {
      {"missing", [] {}, 0},
      {"a folder", [] { fs::create_directory(clRecordFileName); }, 0},
      {"read-only",
       [] {
         WriteBytes(FileWithWord21(62, 321));
         fs::permissions(clRecordFileName, fs::perms::owner_read | fs::perms::group_read);
       },
       321},
      // Opened without waiting for a writer, in the game and the runner alike.
      {"a FIFO", [] { ASSERT_EQ(mkfifo(clRecordFileName, 0600), 0); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    headless::Reset();
    fs::remove_all(clRecordFileName);
    c.make();
    const bool existed = fs::exists(fs::symlink_status(clRecordFileName));
    const std::vector<uint8_t> before =
        existed && fs::is_regular_file(clRecordFileName) ? ReadBytes() : std::vector<uint8_t>{};
    EXPECT_EQ(ReadRecordFile(), c.read);
    EXPECT_EQ(headless::MessageBoxes(), std::vector<std::string>{kMessage});
    EXPECT_EQ(WriteRecordFile(500), 500);  // the game keeps its record in memory
    EXPECT_EQ(fs::exists(fs::symlink_status(clRecordFileName)), existed);
    if (!before.empty()) {
      EXPECT_EQ(ReadBytes(), before);
    }
    EXPECT_EQ(headless::MessageBoxes().size(), 1u);  // the write says nothing
    EXPECT_TRUE(written_.empty());
    fs::remove_all(clRecordFileName);
  }
}

// A second running copy may have stored a higher record since this one read the file: a write
// never lowers it, and returns the record the file holds for the game to take.
TEST_F(RecordFile, AWriteNeverLowersTheStoredRecord) {
  struct Case {
    uint16_t stored, record, result;
    bool written;
  } const cases[] = {
      {17, 4, 17, false},
      {17, 17, 17, false},
      {17, 18, 18, true},
      // A value the game never writes: not a record file, left as it is; the game keeps its
      // record.
      {1000, 5, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " stored, " + std::to_string(c.record) + " to write");
    written_.clear();
    const std::vector<uint8_t> before = FileWithWord21(62, c.stored);
    WriteBytes(before);
    EXPECT_EQ(WriteRecordFile(c.record), c.result);
    EXPECT_EQ(written_.size(), c.written ? 1u : 0u);
    if (!c.written) {
      EXPECT_EQ(ReadBytes(), before);
    }
    EXPECT_EQ(ReadRecordFile(), c.stored > 999 ? 0 : c.result);
  }
}

// A file that does not hold the record's words (another file of the player's, reached through a
// link, say) is never written over, whatever record the game has.
TEST_F(RecordFile, AFileNotInTheRecordLayoutIsNeverWritten) {
  const std::string text = "# my notes, not a record file: line one, line two, line three\n";
  ASSERT_GE(text.size(), 62u);
  WriteBytes({text.begin(), text.end()});
  ReadRecordFile();
  EXPECT_EQ(WriteRecordFile(999), 999);
  const std::vector<uint8_t> after = ReadBytes();
  EXPECT_EQ(std::string(after.begin(), after.end()), text);
  EXPECT_TRUE(written_.empty());
}

// The record file reached through a link: followed for writing when the player or the owner of
// the folder made the link (the installed game's own), not when someone else put it into a
// shared folder; that one is reported like a read-only file and its target never written.
TEST_F(RecordFile, ALinkIsWrittenThroughOnlyWhenThePlayerOrTheFolderOwnerMadeIt) {
  constexpr uid_t kSomeoneElse = 65534;
  struct Case {
    const char* what;
    uid_t linkOwner, folderOwner;
    bool written;
  } const cases[] = {
      {"the player's link", geteuid(), geteuid(), true},
      {"the folder owner's link", kSomeoneElse, kSomeoneElse, true},
      {"someone else's link in the player's folder", kSomeoneElse, geteuid(), false},
  };
  const fs::path target = dir_ / "elsewhere" / "Marvolek.ini";
  const fs::path shared = dir_ / "shared";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    headless::Reset();
    written_.clear();
    fs::remove_all(target.parent_path());
    fs::remove_all(shared);
    fs::create_directories(target.parent_path());
    fs::create_directories(shared);
    std::ofstream(target, std::ios::binary).write(std::string(62, '\0').data(), 62);
    fs::create_symlink(target, shared / clRecordFileName);
    if ((c.linkOwner != geteuid() &&
         lchown((shared / clRecordFileName).c_str(), c.linkOwner, getegid()) != 0) ||
        (c.folderOwner != geteuid() && chown(shared.c_str(), c.folderOwner, getegid()) != 0)) {
      GTEST_SKIP() << "giving a file to another user needs root";
    }
    fs::current_path(shared);
    EXPECT_EQ(ReadRecordFile(), 0);
    EXPECT_EQ(headless::MessageBoxes().size(), c.written ? 0u : 1u);
    EXPECT_EQ(WriteRecordFile(321), 321);
    EXPECT_EQ(written_.size(), c.written ? 1u : 0u);
    fs::current_path(dir_);
    std::ifstream in(target, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    ASSERT_EQ(bytes.size(), 62u);
    EXPECT_EQ(bytes[40] | bytes[41] << 8, c.written ? 321 : 0);
  }
}

// While another open of the file holds its lock (as another copy of the game would while it
// writes), a write waits for it and then compares with what that one stored.
TEST_F(RecordFile, AWriteWaitsForTheLockOfAnotherCopy) {
  WriteBytes(FileWithWord21(62, 3));
  platform::WordFile other;
  ASSERT_TRUE(other.Open(clRecordFileName));
  ASSERT_TRUE(other.Lock(/*exclusive=*/true));

  platform::WordFile second;  // a second open cannot take the lock meanwhile
  ASSERT_TRUE(second.Open(clRecordFileName, platform::WordFile::kReadOnly));
  EXPECT_FALSE(second.Lock(/*exclusive=*/false, /*waitMs=*/0));
  second.Close();

  uint16_t result = 0;
  const int refusedBefore = gLocksRefused;
  std::thread game([&] { result = WriteRecordFile(9); });
  // The game's write has tried the lock and waits for it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (gLocksRefused == refusedBefore && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_GT(gLocksRefused, refusedBefore) << "the write never tried the lock";
  EXPECT_EQ(ReadBytes(), FileWithWord21(62, 3));  // nothing written under the other's lock
  // The other copy stores 12 and lets go.
  for (int i = 1; i <= 20; ++i) ASSERT_TRUE(other.WriteWord(0));
  ASSERT_TRUE(other.WriteWord(12));
  other.Close();
  game.join();
  EXPECT_EQ(result, 12);
  EXPECT_TRUE(written_.empty());
  EXPECT_EQ(ReadRecordFile(), 12);
}

}  // namespace
