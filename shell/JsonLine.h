// One JSON Lines record at a time, built in a buffer that keeps its capacity between records, so
// that tracing a tick does not allocate.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace shell {

class JsonLine {
 public:
  JsonLine() { buffer_.reserve(1 << 16); }
  // Starts a record {"ev":ev,"t":t ...
  JsonLine& Begin(const char* ev, uint64_t t);
  JsonLine& Key(const char* name);
  JsonLine& Int(int64_t v);
  JsonLine& Bool(bool v);
  JsonLine& Str(std::string_view s);
  JsonLine& Open(char bracket);  // '[' or '{'
  JsonLine& Close(char bracket);
  // Ends the record and writes it with its newline.
  void End(FILE* out);

 private:
  void Separate();
  std::string buffer_;
  bool first_ = true;
};

}  // namespace shell
