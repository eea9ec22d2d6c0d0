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

// The settings in `text`; a line that cannot be understood is ignored. The first few such lines
// are named on `log` (source, line number, the line cut and in printable characters), the rest
// only counted.
Settings ParseSettings(std::string_view text, const std::string& source, std::FILE* log);
std::string SettingsText(const Settings& settings);

// Where the settings live (in the browser, the storage's name for them); empty when neither
// XDG_CONFIG_HOME nor HOME is an absolute path (a relative one is ignored, as the XDG rules say).
std::string SettingsPath();
// A settings file larger than this is not read.
inline constexpr size_t kMaxSettingsBytes = 64 * 1024;
// Reads the settings; never waits, never throws. A missing file, or a folder or FIFO of that
// name, gives the defaults; so do a path that cannot be read (a link loop, too long, a folder
// the player may not enter) and a file larger than kMaxSettingsBytes, each with one line on
// `log`. See ParseSettings.
Settings LoadSettings(const std::string& path, std::FILE* log);
// Writes the settings, making the folder when needed: into a new file that replaces the old one
// once it is on the disk. Never opens anything but a regular file. On failure says why in one
// line on `log` and returns false; the game goes on.
bool SaveSettings(const std::string& path, const Settings& settings, std::FILE* log);

// The sound switch as the window and the page keep it: read from the settings (--mute starts it
// off without touching them), and written back only when the choice differs from what they hold.
// A failed write is reported the first time only.
class SoundSwitch {
 public:
  void Load(const std::string& path, bool startSilent, std::FILE* log);
  bool On() const { return on_; }
  void Set(bool on, std::FILE* log);

 private:
  std::string path_;
  Settings stored_;  // what the file holds (the defaults when it holds nothing usable)
  bool on_ = true;
  bool saveFailed_ = false;
};

}  // namespace platform
