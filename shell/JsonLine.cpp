// JSON Lines output.
#include "shell/JsonLine.h"

#include <charconv>

namespace shell {

// first_ is true right after an opening bracket or a key, so only a value that follows another
// value gets a comma.
void JsonLine::Separate() {
  if (!first_) buffer_ += ',';
  first_ = false;
}

JsonLine& JsonLine::Begin(const char* ev, uint64_t t) {
  // clear() keeps the buffer's capacity, so a new record does not allocate; Begin("tick", 5)
  // leaves {"ev":"tick","t":5 open for more keys.
  buffer_.clear();
  first_ = true;
  Open('{');
  Key("ev").Str(ev);
  return Key("t").Int(static_cast<int64_t>(t));
}

JsonLine& JsonLine::Key(const char* name) {
  Separate();
  buffer_ += '"';
  buffer_ += name;
  buffer_ += "\":";
  // The value after a key must not get a comma.
  first_ = true;
  return *this;
}

JsonLine& JsonLine::Int(int64_t v) {
  Separate();
  char digits[24];
  // 24 chars hold any int64_t, which needs at most 20 with its sign.
  const auto result = std::to_chars(digits, digits + sizeof digits, v);
  buffer_.append(digits, result.ptr);
  return *this;
}

JsonLine& JsonLine::Bool(bool v) {
  Separate();
  buffer_ += v ? "true" : "false";
  return *this;
}

JsonLine& JsonLine::Str(std::string_view s) {
  Separate();
  buffer_ += '"';
  for (const char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      buffer_ += '\\';
      buffer_ += c;
    } else if (u < 0x20) {
      static const char kHex[] = "0123456789abcdef";
      buffer_ += "\\u00";
      buffer_ += kHex[u >> 4];
      buffer_ += kHex[u & 15];
    } else {
      buffer_ += c;  // UTF-8 passes through as it is
    }
  }
  buffer_ += '"';
  return *this;
}

JsonLine& JsonLine::Open(char bracket) {
  Separate();
  buffer_ += bracket;
  first_ = true;
  return *this;
}

JsonLine& JsonLine::Close(char bracket) {
  buffer_ += bracket;
  // A sibling that follows the closed container gets its comma.
  first_ = false;
  return *this;
}

void JsonLine::End(FILE* out) {
  Close('}');
  buffer_ += '\n';
  // With a null out the record is built and dropped.
  if (out) std::fwrite(buffer_.data(), 1, buffer_.size(), out);
}

}  // namespace shell
