// The settings kept in a file of the player's configuration folder. Nothing here may stop the
// game: a path that cannot be checked, a file that is no regular file (a FIFO would block an
// open), or one far too large gives the defaults and one line on the log.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/Settings.h"
#include "platform/ShownText.h"

namespace platform {
namespace {

// A path as it is named in a message (an environment variable can make it very long).
std::string Named(const std::string& path) { return ShownText(path, 200); }

// A folder from the environment; the XDG rules ignore a relative one.
const char* AbsoluteFolder(const char* variable) {
  const char* value = std::getenv(variable);
  return value && value[0] == '/' ? value : nullptr;
}

// Writes `text` whole into a file of its own beside `target`, syncs it, then renames it over
// `target`: the file holds the old text or the new one whenever the game is stopped. Returns 0 or
// the error.
int ReplaceFile(const std::filesystem::path& target, const std::string& text) {
  const std::string temporary = target.string() + ".new-" + std::to_string(getpid());
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
  int fd = ::open(temporary.c_str(), flags, 0666);
  if (fd < 0 && errno == EEXIST && ::unlink(temporary.c_str()) == 0)  // left by a killed copy
    fd = ::open(temporary.c_str(), flags, 0666);
  if (fd < 0) return errno;
  int error = 0;
  for (size_t put = 0; put < text.size() && error == 0;) {
    const ssize_t n = ::write(fd, text.data() + put, text.size() - put);
    if (n > 0) {
      put += size_t(n);
    } else if (n == 0 || errno != EINTR) {
      error = n == 0 ? EIO : errno;
    }
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return error;
  }
  const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);  // the rename itself reaches the disk
    ::close(dir);
  }
  return 0;
}

}  // namespace

std::string SettingsPath() {
  if (const char* config = AbsoluteFolder("XDG_CONFIG_HOME"))
    return std::string(config) + "/marvolek/settings.ini";
  if (const char* home = AbsoluteFolder("HOME"))
    return std::string(home) + "/.config/marvolek/settings.ini";
  return {};
}

Settings LoadSettings(const std::string& path, std::FILE* log) {
  if (path.empty()) return {};
  auto useDefaults = [&](const char* why) {
    if (log) {
      std::fprintf(log, "Marvolek: cannot read %s: %s; the default settings are used\n",
                   Named(path).c_str(), why);
    }
    return Settings{};
  };
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    // No file there is the usual first start; a path that cannot even be looked at is named.
    return errno == ENOENT || errno == ENOTDIR ? Settings{} : useDefaults(std::strerror(errno));
  }
  std::string text;
  struct stat st {};
  const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  const bool small = regular && st.st_size <= off_t(kMaxSettingsBytes);
  bool readFailed = false;
  if (small) {
    char buffer[4096];
    for (ssize_t n; text.size() <= kMaxSettingsBytes;) {
      n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        readFailed = n < 0;
        break;
      }
      text.append(buffer, size_t(n));
    }
  }
  const int readError = errno;
  ::close(fd);
  if (!regular) return {};  // a folder or a FIFO of that name holds no settings
  if (!small || text.size() > kMaxSettingsBytes) return useDefaults("larger than 64 KiB");
  if (readFailed) return useDefaults(std::strerror(readError));
  return ParseSettings(text, path, log);
}

bool SaveSettings(const std::string& path, const Settings& settings, std::FILE* log) {
  if (path.empty()) return false;
  namespace fs = std::filesystem;
  // A link (a dotfile manager's, say) stays a link: the file it leads to is replaced.
  std::error_code ec;
  fs::path target = path;
  if (fs::is_symlink(target, ec)) target = fs::weakly_canonical(target, ec);
  const fs::file_status status = ec ? fs::file_status() : fs::status(target, ec);
  int error = 0;
  const char* why = nullptr;
  if (ec && ec != std::errc::no_such_file_or_directory) {
    error = ec.value();
  } else if (fs::exists(status) && !fs::is_regular_file(status)) {
    why = "not a regular file";  // a FIFO, say: opening it would wait for a reader
  } else {
    fs::create_directories(target.parent_path(), ec);  // a failure shows in the write
    error = ReplaceFile(target, SettingsText(settings));
  }
  if (error == 0 && !why) return true;
  if (log) {
    std::fprintf(log, "Marvolek: cannot write %s: %s\n", Named(path).c_str(),
                 why ? why : std::strerror(error));
  }
  return false;
}

}  // namespace platform
