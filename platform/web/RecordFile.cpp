// Record-file access in the browser: a file is an entry of the page's localStorage holding its
// bytes (StoredBytes.h). WordFile keeps the same contract as on the desktop: it opens only a file
// that exists, reads and writes words at its position, and never truncates; every write goes
// straight to storage. Its descriptor indexes this back end's table of open files.
#include <vector>

#include "platform/Platform.h"
#include "platform/web/StoredBytes.h"
#include "platform/web/Web.h"

namespace platform {
namespace {

std::string KeyOf(const std::string& path) { return web::StorageKey(path); }

bool Load(const std::string& key, std::string& bytes) {
  std::string text;
  if (!web::StorageGet(key, text)) return false;
  bytes = web::BytesFromHex(text);
  return true;
}

bool Store(const std::string& key, const std::string& bytes) {
  return web::StorageSet(key, web::HexFromBytes(bytes));
}

struct OpenFile {
  bool open = false;
  std::string key;
  std::string bytes;
  size_t position = 0;
};

std::vector<OpenFile>& Table() {
  static std::vector<OpenFile> table;
  return table;
}

OpenFile* Find(int fd) {
  auto& table = Table();
  if (fd < 0 || static_cast<size_t>(fd) >= table.size() || !table[fd].open) return nullptr;
  return &table[fd];
}

}  // namespace

bool FileUsable(const std::string& path) {
  std::string bytes;
  // Usable when it exists and the storage takes writes (it may be read-only in a private window).
  return Load(KeyOf(path), bytes) && Store(KeyOf(path), bytes);
}

WordFile::~WordFile() { Close(); }

bool WordFile::Open(const std::string& path, Mode /*mode*/) {
  Close();
  OpenFile file;
  file.key = KeyOf(path);
  if (!Load(file.key, file.bytes)) return false;
  file.open = true;
  auto& table = Table();
  size_t slot = 0;
  while (slot < table.size() && table[slot].open) ++slot;
  if (slot == table.size()) table.emplace_back();
  table[slot] = std::move(file);
  fd_ = static_cast<int>(slot);
  return true;
}

bool WordFile::ReadWord(uint16_t& out) {
  OpenFile* file = Find(fd_);
  if (!file || file->position > file->bytes.size() || file->bytes.size() - file->position < 2) {
    return false;
  }
  const auto* p = reinterpret_cast<const uint8_t*>(file->bytes.data() + file->position);
  out = static_cast<uint16_t>(p[0] | p[1] << 8);
  file->position += 2;
  return true;
}

bool WordFile::WriteWord(uint16_t w) {
  OpenFile* file = Find(fd_);
  if (!file) return false;
  if (file->bytes.size() < file->position + 2) file->bytes.resize(file->position + 2);
  file->bytes[file->position] = static_cast<char>(w & 0xFF);
  file->bytes[file->position + 1] = static_cast<char>(w >> 8);
  if (!Store(file->key, file->bytes)) return false;
  file->position += 2;
  return true;
}

// One page runs one game on the one thread, so nothing else reads or writes halfway through.
bool WordFile::Lock(bool /*exclusive*/, int /*waitMs*/) { return Find(fd_) != nullptr; }

bool WordFile::Rewind() {
  OpenFile* file = Find(fd_);
  if (!file) return false;
  file->position = 0;
  return true;
}

// Every written word is stored at once.
bool WordFile::Sync() { return Find(fd_) != nullptr; }

void WordFile::Close() {
  if (OpenFile* file = Find(fd_)) *file = OpenFile{};
  fd_ = -1;
}

namespace web {

void InstallFreshFile(const std::string& path, std::string_view bytes) {
  std::string stored;
  if (!Load(KeyOf(path), stored)) Store(KeyOf(path), std::string(bytes));
}

}  // namespace web
}  // namespace platform
