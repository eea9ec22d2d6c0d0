// The player's settings, kept in $XDG_CONFIG_HOME/marvolek/settings.ini (~/.config/marvolek/ when
// that is unset): one "key = value" a line, "#" starts a comment. Only the window's back end reads
// and writes it; the headless runner never touches it.
#pragma once

#include <cstdio>
#include <string>

namespace platform {

struct Settings {
  bool sound = true;
  bool operator==(const Settings&) const = default;
};

// Where the settings live; empty when neither XDG_CONFIG_HOME nor HOME is set.
std::string SettingsPath();
// Reads the settings. A missing or unreadable file gives the defaults; a line that cannot be
// understood is ignored, with one line about it on `log`.
Settings LoadSettings(const std::string& path, std::FILE* log);
// Writes the settings, making the folder when needed. On failure says why in one line on `log` and
// returns false; the game goes on.
bool SaveSettings(const std::string& path, const Settings& settings, std::FILE* log);

// The sound switch as the window keeps it: read from the settings file (--mute starts it off
// without touching the file), and written back only when the choice differs from what the file
// holds.
class SoundSwitch {
 public:
  void Load(const std::string& path, bool startSilent, std::FILE* log);
  bool On() const { return on_; }
  void Set(bool on, std::FILE* log);

 private:
  std::string path_;
  Settings stored_;  // what the file holds (the defaults when it holds nothing usable)
  bool on_ = true;
};

}  // namespace platform
