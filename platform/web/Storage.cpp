// The page's localStorage as the back end's file store.
#include <emscripten.h>

#include <cstdlib>

#include "platform/web/Web.h"

// clang-format off
// The stored text of `key` (malloc'ed, the caller frees it), or null when there is none or the
// storage cannot be used (disabled, blocked by the browser's privacy settings).
EM_JS(char*, marvolek_storage_get, (const char* key), {
  try {
    const value = window.localStorage.getItem(UTF8ToString(key));
    if (value == null) return 0;
    const size = lengthBytesUTF8(value) + 1;
    const out = _malloc(size);
    stringToUTF8(value, out, size);
    return out;
  } catch (e) {
    return 0;
  }
});

// Stores `value` under `key`; false when the storage refuses it.
EM_JS(int, marvolek_storage_set, (const char* key, const char* value), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on

namespace platform::web {

std::string StorageKey(std::string_view path) {
  return std::string(kStoragePrefix) + std::string(path);
}

bool StorageGet(const std::string& key, std::string& text) {
  char* stored = marvolek_storage_get(key.c_str());
  if (!stored) return false;
  text = stored;
  std::free(stored);
  return true;
}

bool StorageSet(const std::string& key, const std::string& text) {
  return marvolek_storage_set(key.c_str(), text.c_str()) != 0;
}

}  // namespace platform::web
