// Record-file access: 16-bit little-endian words in an existing regular file, opened for reading
// and writing without ever creating or truncating it.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/Platform.h"

namespace platform {

bool FileUsable(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // "Read-only" is the file's own attribute: no write permission bit at all.
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  return access(path.c_str(), R_OK | W_OK) == 0;
}

WordFile::~WordFile() { Close(); }

bool WordFile::Open(const std::string& path, Mode mode) {
  Close();
  const int fd = ::open(path.c_str(), (mode == kReadOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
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
