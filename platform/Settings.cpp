/*
 * Reads settings text line by line into Settings, where only a "sound = <switch>" line counts, and
 * writes settings back as text. SoundSwitch keeps the sound state for this run apart from the
 * settings last read or saved; Load must run before Set, which saves only when the wanted settings
 * differ from the stored ones.
 */
#include "platform/Settings.h"

#include <string_view>

#include "platform/ShownText.h"

namespace platform {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  // A '\r' is dropped only at the end, so lines ending in CRLF parse as well.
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

Settings ParseSettings(std::string_view text, const std::string& source, std::FILE* log) {
  constexpr int kNamedLines = 3;  // a file of junk says a few lines, not one per line
  Settings s;
  int number = 0, ignored = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    // With no newline left, the whole rest is taken, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (line.empty() || line.front() == '#') continue;
    const size_t eq = line.find('=');
    bool ok = false;
    if (eq != std::string_view::npos) {
      const std::string_view key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
      if (key == "sound") ok = ParseSwitch(value, s.sound);
    }
    // Only the first kNamedLines ignored lines are named; the rest are counted for one summary
    // line.
    if (!ok && ++ignored <= kNamedLines && log) {
      std::fprintf(log, "Marvolek: %s:%d: ignored \"%s\" (expected sound = on or off)\n",
                   ShownText(source, 200).c_str(), number, ShownText(line).c_str());
    }
  }
  if (ignored > kNamedLines && log) {
    std::fprintf(log, "Marvolek: %s: %d more lines ignored\n", ShownText(source, 200).c_str(),
                 ignored - kNamedLines);
  }
  return s;
}

std::string SettingsText(const Settings& settings) {
  return std::string("# Marvolek settings\nsound = ") + (settings.sound ? "on" : "off") + "\n";
}

void SoundSwitch::Load(const std::string& path, bool startSilent, std::FILE* log) {
  path_ = path;
  stored_ = LoadSettings(path, log);
  // startSilent mutes this run only; stored_ keeps the file's value.
  on_ = stored_.sound && !startSilent;
}

void SoundSwitch::Set(bool on, std::FILE* log) {
  on_ = on;
  Settings wanted = stored_;
  wanted.sound = on;
  // For example, stored sound on, started silent, Set(true) turns sound on without saving.
  if (wanted == stored_) return;
  // After one failed save, further failures are not logged again.
  if (SaveSettings(path_, wanted, saveFailed_ ? nullptr : log)) {
    stored_ = wanted;
  } else {
    saveFailed_ = true;
  }
}

}  // namespace platform
