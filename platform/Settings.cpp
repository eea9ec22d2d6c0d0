#include "platform/Settings.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace platform {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

bool ParseSwitch(std::string_view v, bool& out) {
  if (v == "on" || v == "true" || v == "yes" || v == "1") {
    out = true;
    return true;
  }
  if (v == "off" || v == "false" || v == "no" || v == "0") {
    out = false;
    return true;
  }
  return false;
}

}  // namespace

std::string SettingsPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config) return std::string(config) + "/marvolek/settings.ini";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.config/marvolek/settings.ini";
  return {};
}

Settings LoadSettings(const std::string& path, std::FILE* log) {
  Settings s;
  if (path.empty() || !std::filesystem::is_regular_file(path)) return s;
  std::ifstream in(path);
  if (!in) return s;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::string_view text = Trim(line);
    if (text.empty() || text.front() == '#') continue;
    const size_t eq = text.find('=');
    bool ok = false;
    if (eq != std::string_view::npos) {
      const std::string_view key = Trim(text.substr(0, eq)), value = Trim(text.substr(eq + 1));
      if (key == "sound") ok = ParseSwitch(value, s.sound);
    }
    if (!ok && log) {
      std::fprintf(log, "Marvolek: %s:%d: ignored \"%.60s\" (expected sound = on or off)\n",
                   path.c_str(), number, std::string(text).c_str());
    }
  }
  return s;
}

bool SaveSettings(const std::string& path, const Settings& settings, std::FILE* log) {
  if (path.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  const std::string text =
      std::string("# Marvolek settings\nsound = ") + (settings.sound ? "on" : "off") + "\n";
  std::ofstream out(path, std::ios::trunc);
  if (out) out << text;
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

void SoundSwitch::Load(const std::string& path, bool startSilent, std::FILE* log) {
  path_ = path;
  stored_ = LoadSettings(path, log);
  on_ = stored_.sound && !startSilent;
}

void SoundSwitch::Set(bool on, std::FILE* log) {
  on_ = on;
  Settings wanted = stored_;
  wanted.sound = on;
  if (wanted != stored_ && SaveSettings(path_, wanted, log)) stored_ = wanted;
}

}  // namespace platform
