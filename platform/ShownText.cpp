/*
 * Copies the text byte by byte, with control bytes shown as '?', until the character count passes
 * the limit.
 */
#include "platform/ShownText.h"

namespace platform {

std::string ShownText(std::string_view text, size_t maxCharacters) {
  std::string shown;
  size_t characters = 0;
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    // A byte of the form 10xxxxxx continues a character and is not counted.
    const bool startsCharacter = (byte & 0xC0) != 0x80;
    if (startsCharacter && ++characters > maxCharacters) return shown + "...";
    shown += byte < 0x20 || byte == 0x7F ? '?' : ch;
  }
  return shown;
}

}  // namespace platform
