// KeyboardEvent.code and .key to virtual-key code, the same table as the desktop's scancodes.
#include "platform/web/KeyCodes.h"

#include <cmath>

namespace platform::web {
namespace {

// "<prefix><n>" with n in first..last: n; else -1.
int NumberAfter(std::string_view code, std::string_view prefix, int first, int last) {
  if (code.size() <= prefix.size() || code.substr(0, prefix.size()) != prefix) return -1;
  int n = 0;
  for (char c : code.substr(prefix.size())) {
    if (c < '0' || c > '9' || n > 99) return -1;
    n = n * 10 + (c - '0');
  }
  if (code[prefix.size()] == '0' && code.size() > prefix.size() + 1) return -1;  // no "F01"
  return n >= first && n <= last ? n : -1;
}

struct Named {
  std::string_view code;
  int key;
};

constexpr Named kNamed[] = {
    {"ArrowLeft", 37},   {"ArrowUp", 38},      {"ArrowRight", 39},  {"ArrowDown", 40},
    {"Space", 32},       {"Enter", 13},        {"NumpadEnter", 13}, {"Escape", 27},
    {"Backspace", 8},    {"Tab", 9},           {"ShiftLeft", 16},   {"ShiftRight", 16},
    {"ControlLeft", 17}, {"ControlRight", 17}, {"AltLeft", 18},     {"AltRight", 18},
    {"Pause", 19},       {"PageUp", 33},       {"PageDown", 34},    {"End", 35},
    {"Home", 36},        {"Insert", 45},       {"Delete", 46},
};

}  // namespace

int VirtualKeyFromKeyCode(std::string_view code) {
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
    return code[3];
  }
  if (int n = NumberAfter(code, "Digit", 0, 9); n >= 0) return '0' + n;
  if (int n = NumberAfter(code, "F", 1, 12); n >= 0) return 0x70 + n - 1;
  if (int n = NumberAfter(code, "Numpad", 0, 9); n >= 0) return 0x60 + n;
  for (const Named& named : kNamed) {
    if (named.code == code) return named.key;
  }
  return kUnknownKey;
}

namespace {

bool Steers(int key) { return key == 'W' || key == 'A' || key == 'S' || key == 'D'; }

// The code of a key by its label: Latin letters (either case) and digits; kUnknownKey for other
// single ASCII characters; -1 for a label in another script or a longer name.
int KeyFromLabel(std::string_view key) {
  if (key.size() != 1) return -1;
  const char c = key[0];
  if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
  if (c == ' ') return 32;
  return static_cast<unsigned char>(c) < 0x80 ? kUnknownKey : -1;
}

// KeyboardEvent.key names that are also code names ("ArrowLeft", "Enter", "Tab", ...).
int KeyFromName(std::string_view key) {
  if (key == "Shift" || key == "Control" || key == "Alt") {
    return key == "Shift" ? 16 : key == "Control" ? 17 : 18;
  }
  return VirtualKeyFromKeyCode(key);
}

}  // namespace

int VirtualKeyFromKeyEvent(std::string_view code, std::string_view key) {
  if (code.empty() || code == "Unidentified") {
    const int byLabel = KeyFromLabel(key);
    return byLabel >= 0 ? byLabel : KeyFromName(key);
  }
  const int byPlace = VirtualKeyFromKeyCode(code);
  if (Steers(byPlace) || (byPlace >= 37 && byPlace <= 40)) return byPlace;
  const int byLabel = KeyFromLabel(key);
  const bool letter = byLabel >= 'A' && byLabel <= 'Z';
  if (letter && !Steers(byLabel)) return byLabel;  // a command, wherever the layout puts it
  const bool letterKey = code.size() == 4 && code.substr(0, 3) == "Key";
  // A letter key printing punctuation is that punctuation, not the letter of its place.
  if (letterKey && byLabel == kUnknownKey) return kUnknownKey;
  return byPlace;
}

int FieldPixelFromCss(double css, double cssSize, int fieldSize) {
  if (fieldSize <= 0) return 0;
  const double at = cssSize > 0 ? std::floor(css * fieldSize / cssSize) : 0;
  return at < 0 ? 0 : at >= fieldSize ? fieldSize - 1 : static_cast<int>(at);
}

}  // namespace platform::web
