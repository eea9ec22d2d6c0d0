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

struct Options {
  uint64_t seed = 1;
  int screenWidth = 1920;
  int screenHeight = 1080;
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
bool ParseScript(std::string_view text, const std::string& name,
                 std::vector<platform::headless::InputEvent>& out, std::string& error);

}  // namespace sim
