// The golden form of a runner trace, and the comparison of a trace with its golden form, event by
// event. Ticks and sounds, the bulk of a trace, are kept as their time and the CRC-32 of their
// line; every other event (start, input, floor, transition, record_write, end) as its whole line.
// That keeps a recorded game of thousands of ticks to a few kilobytes, and still finds the first
// event that differs.
//
// usage: golden_trace TRACE            prints the golden form of TRACE
//        golden_trace TRACE GOLDEN     compares; prints the first difference and exits 1
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/Crc32.h"

namespace {

// "tick 5535 1a2b3c4d" for a tick or a sound, else the line itself.
std::string GoldenLine(const std::string& line) {
  for (const char* kind : {"tick", "sound"}) {
    const std::string head = std::string("{\"ev\":\"") + kind + "\",\"t\":";
    if (line.compare(0, head.size(), head) != 0) continue;
    const size_t end = line.find_first_not_of("0123456789", head.size());
    char crc[16];
    std::snprintf(crc, sizeof crc, " %08x",
                  platform::Crc32(reinterpret_cast<const uint8_t*>(line.data()), line.size()));
    return kind + (" " + line.substr(head.size(), end - head.size())) + crc;
  }
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: golden_trace TRACE [GOLDEN]\n");
    return 2;
  }
  std::ifstream trace(argv[1]);
  if (!trace) {
    std::fprintf(stderr, "golden_trace: cannot read %s\n", argv[1]);
    return 2;
  }
  std::string line;
  if (argc == 2) {
    while (std::getline(trace, line)) std::cout << GoldenLine(line) << '\n';
    return std::cout ? 0 : 1;
  }
  std::ifstream golden(argv[2]);
  if (!golden) {
    std::fprintf(stderr, "golden_trace: cannot read %s\n", argv[2]);
    return 2;
  }
  std::string expected;
  for (long index = 1;; ++index) {
    const bool haveGot = static_cast<bool>(std::getline(trace, line));
    const bool haveExpected = static_cast<bool>(std::getline(golden, expected));
    if (!haveGot && !haveExpected) return 0;
    if (haveGot && haveExpected && GoldenLine(line) == expected) continue;
    std::printf("event %ld differs\n  expected: %s\n  got:      %s\n", index,
                haveExpected ? expected.c_str() : "(the trace should have ended)",
                haveGot ? line.c_str() : "(the trace ended)");
    return 1;
  }
}
