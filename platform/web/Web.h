// The browser back end's own services, beside the application services of platform/Platform.h.
#pragma once

#include <string>
#include <string_view>

namespace platform::web {

// Files live in the page's localStorage under this prefix and their path ("marvolek:Marvolek.ini").
inline constexpr std::string_view kStoragePrefix = "marvolek:";

// Stores `bytes` as the file `path` when the browser holds no such file yet (a first visit gets
// a fresh file, as a new install does); never overwrites one.
void InstallFreshFile(const std::string& path, std::string_view bytes);

}  // namespace platform::web
