// How the field of W x H pixels shows on a window of another size: at the largest whole factor
// that fits (each field pixel an s x s block), centred, black around it; or, on a window smaller
// than the field, scaled down smoothly to fit. Also the way back, from a window pixel to a field
// pixel, and the pixel loops that scale changed rectangles. No SDL here: pixels are rows of
// XRGB8888 given as a pointer and a pitch in bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace platform {

struct FieldView {
  int fieldWidth = 0, fieldHeight = 0;
  int windowWidth = 0, windowHeight = 0;
  int factor = 1;  // the whole factor; 0 when the field is scaled down smoothly
  Rect shown;      // where the field lands on the window
};

// The largest whole s with s*width x s*height within area; 0 when not even 1 fits.
int LargestWholeFactor(int width, int height, int areaWidth, int areaHeight);

// The field on a window of the given size: the largest whole factor that fits, centred; scaled
// down smoothly (keeping its proportions) when the window is smaller than the field.
FieldView FitField(int fieldWidth, int fieldHeight, int windowWidth, int windowHeight);

// The window size for the field on a display area: the field at the largest whole factor that
// fits, or at `forced` when that fits too (0: none forced); scaled down to fit when the field
// is larger than the area. `note` receives one line when a forced factor had to be lowered.
struct WindowSize {
  int width = 0, height = 0;
};
WindowSize WindowSizeFor(int fieldWidth, int fieldHeight, int areaWidth, int areaHeight, int forced,
                         std::string* note);

// A scale factor as given on the command line or in the environment: a whole number from 1 to
// kMaxForcedFactor. Returns 0 for anything else.
inline constexpr int kMaxForcedFactor = 16;
int ParseScaleFactor(const char* text);

// The field pixel under a window pixel; false when the window pixel lies outside the field.
bool WindowToField(const FieldView& view, int x, int y, int& fieldX, int& fieldY);
// The window rectangle that shows a field rectangle (every window pixel whose colour depends on
// it), clipped to the part of the window that shows the field.
Rect FieldToWindow(const FieldView& view, const Rect& fieldRect);

struct PixelRows {
  uint8_t* pixels = nullptr;
  ptrdiff_t pitch = 0;  // bytes from one row to the next
  uint32_t* Row(int y) const { return reinterpret_cast<uint32_t*>(pixels + y * pitch); }
};

// Puts the field rectangle `fieldRect` of `field` on `window` as the view shows it, writing
// FieldToWindow(view, fieldRect): whole factors as s x s blocks, the smooth case by bilinear
// sampling of the whole field (so neighbouring rectangles meet without seams).
class FieldScaler {
 public:
  // Precomputes the sampling tables of the smooth case (allocated here, not per rectangle).
  void SetView(const FieldView& view);
  const FieldView& View() const { return view_; }
  void Scale(const PixelRows& field, const Rect& fieldRect, const PixelRows& window) const;

 private:
  struct Tap {
    int first = 0;        // the first of the two source pixels
    uint32_t weight = 0;  // weight of the second, 0..256
  };
  FieldView view_;
  std::vector<Tap> columns_, rows_;  // per window column / row of the shown field
};

}  // namespace platform
