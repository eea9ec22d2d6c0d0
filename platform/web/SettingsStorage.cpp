// The settings in the browser: their text in the page's localStorage ("marvolek:settings.ini"),
// readable and editable in the browser's tools.
#include "platform/Settings.h"
#include "platform/web/Web.h"

namespace platform {

std::string SettingsPath() { return "settings.ini"; }

Settings LoadSettings(const std::string& path, std::FILE* log) {
  std::string text;
  if (!web::StorageGet(web::StorageKey(path), text)) return {};
  return ParseSettings(text, web::StorageKey(path), log);
}

bool SaveSettings(const std::string& path, const Settings& settings, std::FILE* log) {
  if (web::StorageSet(web::StorageKey(path), SettingsText(settings))) return true;
  if (log)
    std::fprintf(log, "Marvolek: cannot keep the settings: the browser refuses its storage\n");
  return false;
}

}  // namespace platform
