// The blinking message for several bankers struck at once.
#pragma once

#include <cstdint>

class MyClassDouble {
 public:
  MyClassDouble();

  uint8_t DoubleCount = 0;
  uint8_t DoubleBlink = 0;
  uint8_t DoubleBlinkLimit = 0;
  uint8_t DoubleDelay = 0;
  bool DoubleVisible = false;
  uint8_t DoubleLeft[8] = {};  // counts 2..7
  bool DoubleActive = false;
  uint8_t DoubleKills = 0;

  void StartDouble(int32_t aAction);
  void EraseDouble();
  void AdvanceDouble();
  void DrawDouble();
};
