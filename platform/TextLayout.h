// Laying out and drawing a caption from the glyph sheet, pixel for pixel as the labels have always
// shown their text: plain glyphs on a pen that advances in 1/64 pixels with pair kerning; the
// rendering as large as the glyphs' boxes reach (at least the face's height); wrapped text broken
// after the last space, tab or line break that fits, or inside a word that does not fit alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/GlyphSheet.h"

namespace platform {

// A rendered caption: `width` x `height` cells, 1 where the text colours the pixel.
struct TextMask {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> cells;
};

// Renders `utf8` (up to a NUL; malformed bytes read as U+FFFD) on one line, or, when `wrapWidth`
// is above 0, in lines broken to fit that many pixels, the rendering then that wide. False, with
// `out` emptied, when the text has no width (empty, or nothing but zero-width characters).
bool RenderText(const glyphs::Face& face, const std::string& utf8, int wrapWidth, TextMask& out);

}  // namespace platform
