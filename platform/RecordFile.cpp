// Record-file access: 16-bit little-endian words in an existing regular file, opened for reading
// and writing without ever creating or truncating it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

bool WordFile::Open(const std::string& path) {
  Close();
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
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

void WordFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace platform
