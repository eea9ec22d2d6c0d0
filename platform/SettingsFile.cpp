// The settings kept in a file of the player's configuration folder.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Settings.h"

namespace platform {

std::string SettingsPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config) return std::string(config) + "/marvolek/settings.ini";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.config/marvolek/settings.ini";
  return {};
}

Settings LoadSettings(const std::string& path, std::FILE* log) {
  if (path.empty() || !std::filesystem::is_regular_file(path)) return {};
  std::ifstream in(path);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return ParseSettings(text.str(), path, log);
}

bool SaveSettings(const std::string& path, const Settings& settings, std::FILE* log) {
  if (path.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::trunc);
  if (out) out << SettingsText(settings);
  if (out) out.flush();
  if (!out) {
    if (log) {
      std::fprintf(log, "Marvolek: cannot write %s: %s\n", path.c_str(),
                   ec ? ec.message().c_str() : std::strerror(errno));
    }
    return false;
  }
  return true;
}

}  // namespace platform
