// Command line and input script of marvolek-sim.
#include "tools/sim/Options.h"

#include <charconv>
#include <sstream>

#include "platform/ShownText.h"

namespace sim {
namespace {

template <class T>
bool ParseNumber(std::string_view s, T& out) {
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// A token as it is echoed in a message: at most 60 characters, so that a whole file mistaken
// for one value does not flood the terminal.
std::string Shown(std::string_view token) { return platform::ShownText(token, 60); }

bool ParseSize(std::string_view s, int& w, int& h) {
  const size_t x = s.find('x');
  return x != std::string_view::npos && ParseNumber(s.substr(0, x), w) &&
         ParseNumber(s.substr(x + 1), h) && w > 0 && h > 0;
}

}  // namespace

const char* const kUsage =
    "usage: marvolek-sim [--seed N] [--screen WxH] [--ms T] [--input FILE] [--trace FILE|-]\n"
    "                    [--shot MS:FILE.png]... [--frames DIR] [--quiet] [--wav FILE]\n"
    "                    [--mute]\n";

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
    if (option != "--seed" && option != "--screen" && option != "--ms" && option != "--input" &&
        option != "--trace" && option != "--shot" && option != "--frames" && option != "--wav") {
      error = "unknown option " + Shown(option);
      return false;
    }
    if (i + 1 >= argc) {
      error = std::string(option) + " needs a value";
      return false;
    }
    const std::string_view value = argv[++i];
    bool ok = true;
    if (option == "--seed") {
      ok = ParseNumber(value, out.seed);
    } else if (option == "--screen") {
      ok = ParseSize(value, out.screenWidth, out.screenHeight);
      out.screenGiven = true;
    } else if (option == "--ms") {
      ok = ParseNumber(value, out.ms) && out.ms <= kLongestRunMs;
    } else if (option == "--input") {
      out.input = value;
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
      if (option == "--ms")
        error += " (milliseconds, at most " + std::to_string(kLongestRunMs) + ")";
      return false;
    }
  }
  return true;
}

bool ParseScript(std::string_view text, const std::string& name,
                 std::vector<platform::headless::InputEvent>& out, std::string& error,
                 std::vector<int>* lines) {
  using Kind = platform::headless::InputEvent::Kind;
  uint64_t last = 0;
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const size_t end = text.find('\n');
    std::string line(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty()) continue;

    auto fail = [&](const std::string& why) {
      error = ScriptError(name, lineNumber, why);
      return false;
    };
    platform::headless::InputEvent e;
    if (!ParseNumber(std::string_view(words[0]), e.time))
      return fail("bad time " + Shown(words[0]));
    if (e.time < last) return fail("time " + words[0] + " is before the line above");
    last = e.time;
    const std::string kind = words.size() > 1 ? words[1] : "";
    size_t expected = 0;
    if (kind == "key") {
      e.kind = Kind::kKey;
      expected = 3;
      if (words.size() >= 3 && !(ParseNumber(std::string_view(words[2]), e.code) && e.code >= 0 &&
                                 e.code <= kMaxKeyCode)) {
        return fail("bad key code " + Shown(words[2]) + " (0 to 255)");
      }
    } else if (kind == "click") {
      e.kind = Kind::kClick;
      expected = words.size() == 5 ? 5 : 4;
      if (words.size() >= 4 &&
          !(ParseNumber(std::string_view(words[2]), e.x) &&
            ParseNumber(std::string_view(words[3]), e.y) && e.x >= 0 && e.y >= 0)) {
        return fail("bad click position " + Shown(words[2]) + " " + Shown(words[3]));
      }
      if (words.size() == 5) {
        if (words[4] == "left") {
          e.button = 0;
        } else if (words[4] == "right") {
          e.button = 1;
        } else if (words[4] == "middle") {
          e.button = 2;
        } else {
          return fail("bad button " + Shown(words[4]) + " (left, right or middle)");
        }
      }
    } else if (kind == "close") {
      e.kind = Kind::kClose;
      expected = 2;
    } else if (kind == "blur") {
      e.kind = Kind::kBlur;
      expected = 2;
    } else {
      return fail(kind.empty() ? "missing event" : "unknown event " + Shown(kind));
    }
    if (words.size() != expected) return fail("wrong number of words for " + kind);
    out.push_back(e);
    if (lines) lines->push_back(lineNumber);
  }
  return true;
}

std::string ScriptError(const std::string& name, int line, const std::string& why) {
  return name + ":" + std::to_string(line) + ": " + why;
}

}  // namespace sim
