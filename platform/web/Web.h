// The browser back end's own services, beside the application services of platform/Platform.h.
#pragma once

#include <string>
#include <string_view>

namespace platform::web {

// Files live in the page's localStorage under this prefix and their path ("marvolek:Marvolek.ini").
inline constexpr std::string_view kStoragePrefix = "marvolek:";
std::string StorageKey(std::string_view path);
// The text stored under `key`; false when there is none or the browser refuses its storage.
bool StorageGet(const std::string& key, std::string& text);
// Stores `text` under `key`; false when the browser refuses it (full, or storage blocked).
bool StorageSet(const std::string& key, const std::string& text);

// Stores `bytes` as the file `path` when the browser holds no such file yet (a first visit gets
// a fresh file, as a new install does); never overwrites one.
void InstallFreshFile(const std::string& path, std::string_view bytes);

}  // namespace platform::web
