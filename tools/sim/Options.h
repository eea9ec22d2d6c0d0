// The runner's command line and its input script.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/Headless.h"

namespace sim {

struct Shot {
  uint64_t ms = 0;
  std::string file;
};

// The longest run: the largest time a trace can carry exactly (its numbers are JSON's doubles),
// far below where the virtual clock's deadlines would overflow.
inline constexpr uint64_t kLongestRunMs = (uint64_t{1} << 53) - 1;
// The input script's limits: far above any script written by hand or recorded, far below what
// would let a wrong file (a device, a huge log) fill the memory.
inline constexpr size_t kMaxScriptBytes = size_t{16} << 20;
inline constexpr size_t kMaxScriptLine = 4096;
// Virtual-key codes are one byte.
inline constexpr int kMaxKeyCode = 255;

struct Options {
  uint64_t seed = 1;
  int screenWidth = 1920;
  int screenHeight = 1080;
  bool screenGiven = false;  // --screen was on the command line
  uint64_t ms = 60000;
  std::string input;   // input script, empty for none
  std::string trace;   // trace file, "-" for standard output, empty for none
  std::string frames;  // folder for a picture per shown frame, empty for none
  std::string wav;     // the run's mixed sound, empty for none
  std::vector<Shot> shots;
  bool quiet = false;
  bool mute = false;  // start with sound off (the M key turns it on)
  bool help = false;
};

// Returns false with `error` set on a bad command line.
bool ParseOptions(int argc, const char* const* argv, Options& out, std::string& error);
extern const char* const kUsage;

// Parses an input script; `name` prefixes the messages, which name the line ("in.txt:3: ...").
// `lines`, when given, receives the line number of each event.
bool ParseScript(std::string_view text, const std::string& name,
                 std::vector<platform::headless::InputEvent>& out, std::string& error,
                 std::vector<int>* lines = nullptr);
// A message about line `line` of the script `name`.
std::string ScriptError(const std::string& name, int line, const std::string& why);

}  // namespace sim
