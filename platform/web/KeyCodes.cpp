// KeyboardEvent.code and .key to virtual-key code, the same table as the desktop's scancodes.
#include "platform/web/KeyCodes.h"

#include <cmath>

#include "platform/VirtualKeys.h"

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
    {"ArrowLeft", key::kLeft},      {"ArrowUp", key::kUp},
    {"ArrowRight", key::kRight},    {"ArrowDown", key::kDown},
    {"Space", key::kSpace},         {"Enter", key::kEnter},
    {"NumpadEnter", key::kEnter},   {"Escape", key::kEscape},
    {"Backspace", key::kBackspace}, {"Tab", key::kTab},
    {"ShiftLeft", key::kShift},     {"ShiftRight", key::kShift},
    {"ControlLeft", key::kControl}, {"ControlRight", key::kControl},
    {"AltLeft", key::kAlt},         {"AltRight", key::kAlt},
    {"Pause", key::kPause},         {"PageUp", key::kPageUp},
    {"PageDown", key::kPageDown},   {"End", key::kEnd},
    {"Home", key::kHome},           {"Insert", key::kInsert},
    {"Delete", key::kDelete},
};

}  // namespace

int VirtualKeyFromKeyCode(std::string_view code) {
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
    return key::Letter(code[3]);
  }
  if (int n = NumberAfter(code, "Digit", 0, 9); n >= 0) return key::Digit(n);
  if (int n = NumberAfter(code, "F", 1, 12); n >= 0) return key::FunctionKey(n);
  if (int n = NumberAfter(code, "Numpad", 0, 9); n >= 0) return key::kNumpad0 + n;
  for (const Named& named : kNamed) {
    if (named.code == code) return named.key;
  }
  return key::kUnknown;
}

namespace {

bool Steers(int code) {
  return code == key::Letter('W') || code == key::Letter('A') || code == key::Letter('S') ||
         code == key::Letter('D');
}

bool IsArrow(int code) { return code >= key::kLeft && code <= key::kDown; }

// The code of a key by its label: Latin letters (either case) and digits; key::kUnknown for other
// single ASCII characters; -1 for a label in another script or a longer name.
int KeyFromLabel(std::string_view label) {
  if (label.size() != 1) return -1;
  const char c = label[0];
  if (c >= 'a' && c <= 'z') return key::Letter(char(c - 'a' + 'A'));
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
  if (c == ' ') return key::kSpace;
  return static_cast<unsigned char>(c) < 0x80 ? key::kUnknown : -1;
}

// KeyboardEvent.key names that are also code names ("ArrowLeft", "Enter", "Tab", ...).
int KeyFromName(std::string_view name) {
  if (name == "Shift" || name == "Control" || name == "Alt") {
    return name == "Shift" ? key::kShift : name == "Control" ? key::kControl : key::kAlt;
  }
  return VirtualKeyFromKeyCode(name);
}

}  // namespace

int VirtualKeyFromKeyEvent(std::string_view code, std::string_view label) {
  if (code.empty() || code == "Unidentified") {
    const int byLabel = KeyFromLabel(label);
    return byLabel >= 0 ? byLabel : KeyFromName(label);
  }
  const int byPlace = VirtualKeyFromKeyCode(code);
  if (Steers(byPlace) || IsArrow(byPlace)) return byPlace;
  const int byLabel = KeyFromLabel(label);
  const bool letter = byLabel >= key::Letter('A') && byLabel <= key::Letter('Z');
  if (letter && !Steers(byLabel)) return byLabel;  // a command, wherever the layout puts it
  const bool letterKey = code.size() == 4 && code.substr(0, 3) == "Key";
  // A letter key printing punctuation is that punctuation, not the letter of its place.
  if (letterKey && byLabel == key::kUnknown) return key::kUnknown;
  return byPlace;
}

int FieldPixelFromCss(double css, double cssSize, int fieldSize) {
  if (fieldSize <= 0) return 0;
  const double at = cssSize > 0 ? std::floor(css * fieldSize / cssSize) : 0;
  return at < 0 ? 0 : at >= fieldSize ? fieldSize - 1 : static_cast<int>(at);
}

}  // namespace platform::web
