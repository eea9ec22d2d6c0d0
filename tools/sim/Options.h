// The runner's command line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

struct Shot {
  uint64_t ms = 0;
  std::string file;
};

// The longest run: the largest time a trace can carry exactly (its numbers are JSON's doubles),
// far below where the virtual clock's deadlines would overflow.
inline constexpr uint64_t kLongestRunMs = (uint64_t{1} << 53) - 1;

struct Options {
  uint64_t seed = 1;
  int screenWidth = 1920;
  int screenHeight = 1080;
  bool screenGiven = false;  // --screen was on the command line
  bool seedGiven = false;    // --seed was on the command line
  uint64_t ms = 60000;
  bool msGiven = false;  // --ms was on the command line
  std::string input;     // input script, empty for none
  std::string trace;     // trace file, "-" for standard output, empty for none
  std::string frames;    // folder for a picture per shown frame, empty for none
  std::string wav;       // the run's mixed sound, empty for none
  std::vector<Shot> shots;
  bool quiet = false;
  bool mute = false;  // start with sound off (the M key turns it on)
  bool help = false;
};

// Returns false with `error` set on a bad command line.
bool ParseOptions(int argc, const char* const* argv, Options& out, std::string& error);
extern const char* const kUsage;

}  // namespace sim
