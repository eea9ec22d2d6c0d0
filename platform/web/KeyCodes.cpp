// KeyboardEvent.code to virtual-key code, the same table as the desktop's scancodes.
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

int FieldPixelFromCss(double css, double cssSize, int fieldSize) {
  if (fieldSize <= 0) return 0;
  const double at = cssSize > 0 ? std::floor(css * fieldSize / cssSize) : 0;
  return at < 0 ? 0 : at >= fieldSize ? fieldSize - 1 : static_cast<int>(at);
}

}  // namespace platform::web
