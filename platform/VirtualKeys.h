// Keyboard keys as the game knows them: Windows virtual-key codes, one byte each. The back ends
// turn their own key events into these; the game and the commands read them by name.
#pragma once

namespace platform::key {

inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kClear = 12;  // the keypad's 5 with NumLock off
inline constexpr int kEnter = 13;
inline constexpr int kShift = 16;
inline constexpr int kControl = 17;
inline constexpr int kAlt = 18;
inline constexpr int kPause = 19;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kPageUp = 33;
inline constexpr int kPageDown = 34;
inline constexpr int kEnd = 35;
inline constexpr int kHome = 36;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kInsert = 45;
inline constexpr int kDelete = 46;
inline constexpr int kNumpad0 = 0x60;  // the keypad's digits with NumLock on: kNumpad0 + n
inline constexpr int kF1 = 0x70;       // the function keys: kF1 + n - 1
inline constexpr int kF11 = kF1 + 10;
inline constexpr int kF12 = kF1 + 11;
// A key the game has no code for.
inline constexpr int kUnknown = 0xFF;

// Letters and digits are their upper-case ASCII characters: Letter('M'), Digit(0).
constexpr int Letter(char upper) { return upper; }
constexpr int Digit(int n) { return '0' + n; }
constexpr int FunctionKey(int n) { return kF1 + n - 1; }

}  // namespace platform::key
