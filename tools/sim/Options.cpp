// The command line of marvolek-sim.
#include "tools/sim/Options.h"

#include <charconv>

#include "platform/InputScript.h"
#include "platform/ShownText.h"

namespace sim {

using platform::ParseNumber;
namespace {

// A token as it is echoed in a message: at most 60 characters, so that a whole file mistaken
// for one value does not flood the terminal.
std::string Shown(std::string_view token) { return platform::ShownText(token, 60); }

}  // namespace

// Printed after every command-line error and, alone, for --help; each bracketed group is one
// option, and --shot may be repeated.
const char* const kUsage =
    "usage: marvolek-sim [--seed N] [--screen WxH] [--ms T] [--input FILE] [--trace FILE|-]\n"
    "                    [--shot MS:FILE.png]... [--frames DIR] [--quiet] [--wav FILE]\n"
    "                    [--mute]\n";

// Walks argv from index 1, past the program name. Flags set their bool; the eight value options
// take the next argument. Repeating an option keeps the last value, except --shot, which adds one
// shot per use. It stops at the first problem, so `out` may be partly filled when it returns
// false.
bool ParseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--quiet") {
      out.quiet = true;
      continue;
    }
    if (option == "--mute") {
      out.mute = true;
      continue;
    }
    if (option == "--help" || option == "-h") {
      out.help = true;
      continue;
    }
    // Checked before the value is looked for, so a misspelt option at the end is reported as
    // unknown rather than as needing a value.
    if (option != "--seed" && option != "--screen" && option != "--ms" && option != "--input" &&
        option != "--trace" && option != "--shot" && option != "--frames" && option != "--wav") {
      error = "unknown option " + Shown(option);
      return false;
    }
    if (i + 1 >= argc) {
      error = std::string(option) + " needs a value";
      return false;
    }
    // Advancing i here makes the loop skip the value. A value that itself starts with "--" is
    // still taken as the value.
    const std::string_view value = argv[++i];
    bool ok = true;
    if (option == "--seed") {
      ok = ParseNumber(value, out.seed);
      out.seedGiven = true;
    } else if (option == "--screen") {
      ok = platform::ParseScreenSize(value, out.screenWidth, out.screenHeight);
      out.screenGiven = true;
    } else if (option == "--ms") {
      // The range check shares the parse result: 9007199254740992 reads as a number but is one
      // past kLongestRunMs, so it is rejected.
      ok = ParseNumber(value, out.ms) && out.ms <= kLongestRunMs;
      out.msGiven = true;
    } else if (option == "--input") {
      out.input = value;
      // An explicitly empty argument such as --input "" is refused rather than read as "none".
      ok = !value.empty();
    } else if (option == "--trace") {
      out.trace = value;
      ok = !value.empty();
    } else if (option == "--frames") {
      out.frames = value;
      ok = !value.empty();
    } else if (option == "--wav") {
      out.wav = value;
      ok = !value.empty();
    } else {  // --shot MS:FILE.png
      // The first colon splits the value, so "1500:a:b.png" gives 1500 ms and file "a:b.png".
      // "1500:" fails because nothing follows the colon.
      const size_t colon = value.find(':');
      Shot shot;
      ok = colon != std::string_view::npos && ParseNumber(value.substr(0, colon), shot.ms) &&
           colon + 1 < value.size();
      if (ok) {
        shot.file = value.substr(colon + 1);
        out.shots.push_back(shot);
      }
    }
    if (!ok) {
      error = "bad value for " + std::string(option) + ": " + Shown(value);
      // For --ms the failure may be the range rather than the digits, so the limit is named.
      if (option == "--ms")
        error += " (milliseconds, at most " + std::to_string(kLongestRunMs) + ")";
      return false;
    }
  }
  return true;
}

}  // namespace sim
