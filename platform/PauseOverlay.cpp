// The pause's picture over the composed field.
#include "platform/PauseOverlay.h"

#include <algorithm>

#include "platform/GlyphSheet.h"
#include "platform/TextLayout.h"

namespace platform {
namespace {

// "Paused" rendered once, on first use.
const TextMask& PausedText() {
  // Built on the first call only; without a bold face of the labels' size the mask stays 0 x 0 and
  // nothing is drawn.
  static const TextMask text = [] {
    TextMask mask;
    if (const glyphs::Face* face = glyphs::EmbeddedFace(true, LabelStyle{}.pixelSize)) {
      RenderText(*face, kPausedText, 0, mask);
    }
    return mask;
  }();
  return text;
}

// The text's cells as blocks of kPausedTextScale pixels, with its top-left at (left, top).
void DrawText(const PixelView& view, const TextMask& text, int left, int top, uint32_t colour) {
  constexpr int s = kPausedTextScale;
  const int top0 = std::max(top, 0), bottom = std::min(top + text.height * s, view.height);
  const int left0 = std::max(left, 0), right = std::min(left + text.width * s, view.width);
  for (int y = top0; y < bottom; ++y) {
    // Each cell fills a block of s x s pixels: with s 3 and top 10, rows 10, 11 and 12 all read
    // cell row 0.
    const uint8_t* cells = text.cells.data() + size_t((y - top) / s) * size_t(text.width);
    uint32_t* row = view.Row(y);
    for (int x = left0; x < right; ++x) {
      if (cells[(x - left) / s]) row[x] = colour;
    }
  }
}

}  // namespace

void DrawPauseOverlay(Bitmap& target) {
  const PixelView view = target.View();
  if (!view.pixels) return;
  for (int y = 0; y < view.height; ++y) {
    uint32_t* row = view.Row(y);
    // Halves each channel: after the shift, the mask clears the bit each channel took from the one
    // above, so 0xFF8040 becomes 0x7F4020.
    for (int x = 0; x < view.width; ++x) row[x] = (row[x] >> 1) & 0x7F7F7F;
  }
  const TextMask& text = PausedText();
  const int left = (view.width - text.width * kPausedTextScale) / 2;
  const int top = (view.height - text.height * kPausedTextScale) / 2;
  // The black shadow goes first, one block down and right, so the white text drawn next covers all
  // of it but its lower-right edge.
  DrawText(view, text, left + kPausedTextScale, top + kPausedTextScale, 0x000000);
  DrawText(view, text, left, top, 0xFFFFFF);
  target.MarkDirty({0, 0, view.width, view.height});
}

}  // namespace platform
