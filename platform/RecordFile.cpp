// Record-file access: 16-bit little-endian words in an existing regular file, opened for reading
// and writing without ever creating or truncating it. Opening never waits (a FIFO in its place
// would wait for a writer), and a link to it is followed for writing only when the player or the
// owner of its folder made it, so that a link put into a shared folder by someone else cannot
// make the game write into another of the player's files.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/Platform.h"

namespace platform {
namespace {

// Whether `path`, when it is a link, may be followed for writing: its owner is the player or the
// owner of the folder holding it (the kernel's rule for links in shared sticky folders, here
// wherever the file is).
bool LinkTrusted(const std::string& path) {
  struct stat link {};
  if (lstat(path.c_str(), &link) != 0) return false;
  if (!S_ISLNK(link.st_mode) || link.st_uid == geteuid()) return true;
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : path.substr(0, slash);
  struct stat holder {};
  return stat(folder.c_str(), &holder) == 0 && holder.st_uid == link.st_uid;
}

// The blocks for the record's 62 bytes, taken before the game needs them, so that a short file
// on a full disk is found unusable at start instead of losing the record at the first write.
bool RoomForRecord(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  struct stat st {};
  bool room = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (room && st.st_size < kRecordFileBytes &&
      fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, kRecordFileBytes) != 0) {
    room = errno != ENOSPC && errno != EDQUOT;  // a file system without it writes as before
  }
  ::close(fd);
  return room;
}

}  // namespace

bool FileUsable(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // "Read-only" is the file's own attribute: no write permission bit at all.
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  return access(path.c_str(), R_OK | W_OK) == 0 && LinkTrusted(path) && RoomForRecord(path);
}

WordFile::~WordFile() { Close(); }

bool WordFile::Open(const std::string& path, Mode mode) {
  Close();
  const int flags = (mode == kReadOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC | O_NOCTTY;
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st {};
  struct stat named {};
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  // For writing, the path must still lead to the file opened, through a trusted link if any.
  if (ok && mode == kReadWrite) {
    ok = LinkTrusted(path) && stat(path.c_str(), &named) == 0 && named.st_dev == st.st_dev &&
         named.st_ino == st.st_ino;
  }
  if (!ok || fcntl(fd, F_SETFL, 0) != 0) {  // blocking again: a regular file never waits anyway
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

bool WordFile::ReadWord(uint16_t& out) {
  if (fd_ < 0) return false;
  uint8_t bytes[2];
  size_t got = 0;
  while (got < sizeof bytes) {
    const ssize_t n = ::read(fd_, bytes + got, sizeof bytes - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  out = static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
  return true;
}

bool WordFile::WriteWord(uint16_t w) {
  if (fd_ < 0) return false;
  const uint8_t bytes[2] = {static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8)};
  size_t put = 0;
  while (put < sizeof bytes) {
    const ssize_t n = ::write(fd_, bytes + put, sizeof bytes - put);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    put += static_cast<size_t>(n);
  }
  return true;
}

bool WordFile::Lock(bool exclusive, int waitMs) {
  if (fd_ < 0) return false;
  // flock, not fcntl: its lock belongs to this open file, so two opens in one process exclude
  // each other as two processes do. Polled, so that a holder that never lets go cannot hang us.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    if (flock(fd_, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool WordFile::Rewind() { return fd_ >= 0 && lseek(fd_, 0, SEEK_SET) == 0; }

bool WordFile::Sync() { return fd_ >= 0 && fsync(fd_) == 0; }

void WordFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace platform
