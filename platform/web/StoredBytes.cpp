// Hexadecimal text to bytes and back.
#include "platform/web/StoredBytes.h"

namespace platform::web {
namespace {

// The value of one hex digit in either case, or -1 for any other character, which makes
// BytesFromHex give up on the whole text.
int Nibble(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Each byte becomes two lowercase digits, high half first: byte 0x3A gives "3a", so the text is
// always twice as long as the bytes.
std::string HexFromBytes(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) {
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  return hex;
}

std::string BytesFromHex(std::string_view hex) {
  // An odd length cannot be whole bytes; like a bad digit below, it yields an empty result rather
  // than part of the file.
  if (hex.size() % 2 != 0) return {};
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = Nibble(hex[i]), low = Nibble(hex[i + 1]);
    if (high < 0 || low < 0) return {};
    bytes += static_cast<char>(high << 4 | low);
  }
  return bytes;
}

}  // namespace platform::web
