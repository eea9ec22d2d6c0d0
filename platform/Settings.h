// The player's settings: one "key = value" a line, "#" starts a comment. The window keeps them in
// $XDG_CONFIG_HOME/marvolek/settings.ini (~/.config/marvolek/ when that is unset), the browser in
// the page's storage; the headless runner never touches them.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

struct Settings {
  bool sound = true;
  bool operator==(const Settings&) const = default;
};

// The settings in `text`; a line that cannot be understood is ignored, with one line about it on
// `log` naming `source` and the line's number.
Settings ParseSettings(std::string_view text, const std::string& source, std::FILE* log);
std::string SettingsText(const Settings& settings);

// Where the settings live (in the browser, the storage's name for them); empty when neither
// XDG_CONFIG_HOME nor HOME is set.
std::string SettingsPath();
// Reads the settings. Missing or unreadable ones give the defaults; see ParseSettings.
Settings LoadSettings(const std::string& path, std::FILE* log);
// Writes the settings, making the folder when needed. On failure says why in one line on `log` and
// returns false; the game goes on.
bool SaveSettings(const std::string& path, const Settings& settings, std::FILE* log);

// The sound switch as the window and the page keep it: read from the settings (--mute starts it
// off without touching them), and written back only when the choice differs from what they hold.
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
