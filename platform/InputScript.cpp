// Input scripts: parsing, reading with limits, and writing a line.
#include "platform/InputScript.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>

#include "platform/ShownText.h"

namespace platform {
namespace {

// A token as it is echoed in a message: at most 60 characters, so that a whole file mistaken
// for one value does not flood the terminal.
std::string Shown(std::string_view token) { return ShownText(token, 60); }

}  // namespace

// Splits at the first 'x' and needs both sides to be whole numbers above 0: "1200x800" gives 1200
// and 800, while "1200x", "x800" and "0x800" are rejected.
bool ParseScreenSize(std::string_view s, int& w, int& h) {
  const size_t x = s.find('x');
  return x != std::string_view::npos && ParseNumber(s.substr(0, x), w) &&
         ParseNumber(s.substr(x + 1), h) && w > 0 && h > 0;
}

bool ParseInputScript(std::string_view text, const std::string& name, InputScript& out,
                      std::string& error) {
  using Kind = InputEvent::Kind;
  // Time of the previous event; an event may share it but not go below it, so "1200 key 38" then
  // "1200 key 40" is accepted.
  uint64_t last = 0;
  int lineNumber = 0;
  while (!text.empty()) {
    // Counted for every line, blank and comment lines too, so that messages name the line as it
    // stands in the file.
    ++lineNumber;
    const size_t end = text.find('\n');
    std::string line(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // A '#' anywhere ends the line's content, so "1200 key 38 # up" yields three words.
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream in(line);
    std::vector<std::string> words;
    // Words are split on any whitespace, so tabs, repeated spaces and a carriage return before the
    // newline are not words.
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty()) continue;

    auto fail = [&](const std::string& why) {
      error = ScriptError(name, lineNumber, why);
      return false;
    };
    if (words[0] == "seed" || words[0] == "screen") {
      const bool seed = words[0] == "seed";
      // The seed is tracked by a flag because 0 is a valid seed; a named screen always has a width
      // above 0, so width 0 means none yet.
      if (seed ? out.hasSeed : out.screenWidth != 0) return fail(words[0] + " named twice");
      if (words.size() != 2) return fail("wrong number of words for " + words[0]);
      if (seed && !ParseNumber(std::string_view(words[1]), out.seed))
        return fail("bad seed " + Shown(words[1]));
      if (!seed && !ParseScreenSize(words[1], out.screenWidth, out.screenHeight))
        return fail("bad screen size " + Shown(words[1]) + " (WxH)");
      out.hasSeed = out.hasSeed || seed;
      continue;
    }
    InputEvent e;
    if (!ParseNumber(std::string_view(words[0]), e.time))
      return fail("bad time " + Shown(words[0]));
    if (e.time < last) return fail("time " + words[0] + " is before the line above");
    last = e.time;
    const std::string kind = words.size() > 1 ? words[1] : "";
    size_t expected = 0;
    if (kind == "key") {
      e.kind = Kind::kKey;
      expected = 3;
      // The code is checked only when the word is there, so "100 key" is reported as a wrong word
      // count below rather than a bad code.
      if (words.size() >= 3 && !(ParseNumber(std::string_view(words[2]), e.code) && e.code >= 0 &&
                                 e.code <= kMaxKeyCode)) {
        return fail("bad key code " + Shown(words[2]) + " (0 to 255)");
      }
    } else if (kind == "click") {
      e.kind = Kind::kClick;
      // Four words is a left click and a fifth names the button ("5100 click 10 10 right" sets
      // button 1); six or more words fail the count check.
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
    out.events.push_back(e);
    out.lines.push_back(lineNumber);
  }
  return true;
}

bool ReadInputScript(const std::string& path, InputScript& out, std::string& error) {
  std::error_code ec;
  // Checked before opening so that a folder gets its own message; if the check itself fails, the
  // open or read below reports the error.
  if (std::filesystem::is_directory(path, ec)) {
    error = path + " is a folder, not an input script";
    return false;
  }
  std::unique_ptr<FILE, int (*)(FILE*)> in(std::fopen(path.c_str(), "rb"), std::fclose);
  std::string text;
  int line = 1;
  size_t lineStart = 0;
  if (in) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in.get())) > 0;) {
      for (size_t i = 0; i < n; ++i) {
        // text.size() + i is the offset of buffer[i] in the file; a byte at offset kMaxScriptBytes
        // exists only past the limit, so exactly 16 MiB passes.
        if (text.size() + i == kMaxScriptBytes) {
          error = ScriptError(
              path, line,
              "the script is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB");
          return false;
        }
        if (buffer[i] == '\n') {
          ++line;
          lineStart = text.size() + i + 1;
        } else if (text.size() + i - lineStart >= kMaxScriptLine) {
          error = ScriptError(path, line,
                              "line longer than " + std::to_string(kMaxScriptLine) + " bytes");
          return false;
        }
      }
      text.append(buffer, n);
    }
  }
  // fread returns 0 both at end of file and on error, so ferror tells them apart; a failed fopen
  // also lands here, with its errno.
  if (!in || std::ferror(in.get())) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  return ParseInputScript(text, path, out, error);
}

std::string ScriptError(const std::string& name, int line, const std::string& why) {
  return name + ":" + std::to_string(line) + ": " + why;
}

// Writes what ParseInputScript reads back; a left button, or one outside 0 to 2, adds no word, as
// in "5000 click 250 350".
std::string ScriptLine(const InputEvent& e) {
  std::string line = std::to_string(e.time);
  switch (e.kind) {
    case InputEvent::Kind::kKey:
      return line + " key " + std::to_string(e.code);
    case InputEvent::Kind::kClick: {
      static const char* const kButtons[] = {"", " right", " middle"};
      line += " click " + std::to_string(e.x) + " " + std::to_string(e.y);
      return line + (e.button >= 0 && e.button <= 2 ? kButtons[e.button] : "");
    }
    case InputEvent::Kind::kClose:
      return line + " close";
    case InputEvent::Kind::kBlur:
      return line + " blur";
  }
  return line;
}

}  // namespace platform
