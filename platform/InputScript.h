// A game's input as a script: one event a line ("1200 key 38", "5000 click 250 350",
// "5100 click 10 10 right", "6000 blur", "90000 close"), times in milliseconds of the game's clock,
// `#` starting a comment. A recorded game also names what it was played with: "seed N" (the random
// generator's seed) and "screen WxH" (the primary screen, which decides the grid). The headless
// runner plays scripts, the window records and replays them (marvolek --record FILE, --replay
// FILE).
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct InputEvent {
  // kBlur: the window loses the keyboard focus (the player turns to another window).
  enum class Kind { kKey, kClick, kClose, kBlur };
  uint64_t time = 0;  // milliseconds of the game's clock
  Kind kind = Kind::kKey;
  int code = 0;  // kKey: virtual-key code
  int x = 0;     // kClick: pixel of the screen image
  int y = 0;
  int button = 0;  // kClick: 0 left, 1 right, 2 middle
};

struct InputScript {
  std::vector<InputEvent> events;  // times not decreasing
  std::vector<int> lines;          // the script line of each event
  bool hasSeed = false;
  uint64_t seed = 0;
  int screenWidth = 0;  // 0: not named
  int screenHeight = 0;
};

// The script's limits: far above any script written by hand or recorded, far below what would let
// a wrong file (a device, a huge log) fill the memory.
inline constexpr size_t kMaxScriptBytes = size_t{16} << 20;
inline constexpr size_t kMaxScriptLine = 4096;
// Virtual-key codes are one byte.
inline constexpr int kMaxKeyCode = 255;

// Parses a script; `name` prefixes the messages, which name the line ("in.txt:3: ...").
bool ParseInputScript(std::string_view text, const std::string& name, InputScript& out,
                      std::string& error);
// Reads and parses the script file `path`; a folder, an unreadable file, a script larger than
// kMaxScriptBytes or a line longer than kMaxScriptLine (/dev/zero, say) is an error that says so.
bool ReadInputScript(const std::string& path, InputScript& out, std::string& error);
// "1200x800": width and height, both above 0.
bool ParseScreenSize(std::string_view s, int& w, int& h);
// A message about line `line` of the script `name`.
// A whole token as a number: false for an empty token, trailing characters or overflow.
template <class T>
bool ParseNumber(std::string_view s, T& out) {
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

std::string ScriptError(const std::string& name, int line, const std::string& why);
// The script line of an event, without its newline.
std::string ScriptLine(const InputEvent& e);

}  // namespace platform
