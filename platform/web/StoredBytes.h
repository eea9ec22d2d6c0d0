// Files kept in the browser's storage, which holds text: a file's bytes as hexadecimal digits,
// two a byte, so the stored value can be read and written by hand in the browser's tools.
#pragma once

#include <string>
#include <string_view>

namespace platform::web {

std::string HexFromBytes(std::string_view bytes);
// The bytes of `hex`; a value that is not whole hex bytes reads as an empty file, so a damaged
// entry is simply written over by the next save.
std::string BytesFromHex(std::string_view hex);

}  // namespace platform::web
