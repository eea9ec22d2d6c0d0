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

// After a handler: the page's audio output mixes ahead now until past the game's next timer, due in
// `nextWakeMs` (negative: none is), so the sounds that timer's handler starts are mixed soon after,
// and the output needs no wake of its own while the game's timers run.
void FeedSoundOutput(double nextWakeMs);

}  // namespace platform::web
