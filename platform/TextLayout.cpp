// Caption layout and drawing from the glyph sheet. Pen positions are in 1/64 pixel; a glyph's
// advance includes its kerning towards the next character. A line's rendering spans every glyph's
// box and the pen's end, at least the face's height, and is moved right or down when a glyph
// would reach left of or above it.
#include "platform/TextLayout.h"

#include <algorithm>

namespace platform {
namespace {

using glyphs::Face;
using glyphs::Glyph;

constexpr uint32_t kReplacement = 0xFFFD;

int Floor64(int v) { return v >> 6; }

// One character of UTF-8 at `p` (`left` bytes remain); `used` gets the bytes it took. Sequences
// cut short, surrogates, non-characters U+FFFE/U+FFFF and values past U+10FFFF read as U+FFFD;
// over-long forms read as their value.
uint32_t NextCharacter(const uint8_t* p, size_t left, size_t& used) {
  uint32_t c = kReplacement;
  int follow = 0;
  if (p[0] < 0x80) {
    c = p[0];
  } else if ((p[0] & 0xE0) == 0xC0) {
    c = p[0] & 0x1F;
    follow = 1;
  } else if ((p[0] & 0xF0) == 0xE0) {
    c = p[0] & 0x0F;
    follow = 2;
  } else if ((p[0] & 0xF8) == 0xF0) {
    c = p[0] & 0x07;
    follow = 3;
  } else if ((p[0] & 0xFC) == 0xF8) {
    c = p[0] & 0x03;
    follow = 4;
  } else if ((p[0] & 0xFE) == 0xFC) {
    c = p[0] & 0x01;
    follow = 5;
  }
  size_t at = 1;
  for (; follow > 0 && at < left; --follow, ++at) {
    if ((p[at] & 0xC0) != 0x80) {
      c = kReplacement;
      follow = 0;
      break;
    }
    c = c << 6 | (p[at] & 0x3F);
  }
  used = at;
  if (follow > 0 || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF || c > 0x10FFFF) {
    return kReplacement;
  }
  return c;
}

// The characters of `utf8` up to its first NUL, byte-order marks left out.
std::vector<uint32_t> Decode(const std::string& utf8) {
  std::vector<uint32_t> out;
  const auto* p = reinterpret_cast<const uint8_t*>(utf8.c_str());
  size_t left = std::char_traits<char>::length(utf8.c_str());
  while (left > 0) {
    size_t used = 0;
    const uint32_t c = NextCharacter(p, left, used);
    p += used;
    left -= used;
    if (c != 0xFEFF) out.push_back(c);
  }
  return out;
}

struct Pen {
  const Glyph* glyph;
  int x;  // 1/64 pixel, on the line's own origin
};

struct Line {
  int width = 0, height = 0;
  int xStart = 0, yStart = 0;  // where the line's origin lies in its rendering
  int fitting = 0;             // with a width to fit: how many characters fit in it
};

// Lays out `n` characters on one line. With `fitWidth` above 0 it only counts the characters
// that fit, stopping at the first that reaches the width.
Line LayOut(const Face& face, const uint32_t* text, int n, std::vector<Pen>* pens,
            int fitWidth = 0) {
  if (pens) pens->clear();
  int x = 0;
  int minX = 0, maxX = 0, minY = 0, maxY = face.height;
  Line line;
  for (int i = 0; i < n; ++i) {
    const Glyph& g = face.Find(text[i]);
    const int penX = x;
    x += g.advance + (i + 1 < n ? face.Kern(text[i], text[i + 1]) : 0);
    if (pens) pens->push_back({&g, penX});
    const int left = Floor64(penX) + g.boxLeft;
    const int top = face.ascent - g.boxTop;
    minX = std::min(minX, left);
    maxX = std::max(maxX, left + g.boxWidth);
    minY = std::min(minY, top);
    maxY = std::max(maxY, top + g.boxRows);
    if (fitWidth > 0) {
      const int width = std::max(maxX, Floor64(x)) - minX;
      if (width <= fitWidth) ++line.fitting;
      if (width >= fitWidth) break;
    }
  }
  maxX = std::max(maxX, Floor64(x));
  line.width = maxX - minX;
  line.height = maxY - minY;
  line.xStart = minX < 0 ? -minX : 0;
  line.yStart = minY < 0 ? -minY : 0;
  return line;
}

void DrawLine(const Face& face, const std::vector<Pen>& pens, int xStart, int yStart,
              TextMask& out) {
  for (const Pen& pen : pens) {
    const Glyph& g = *pen.glyph;
    const int gx = xStart + Floor64(pen.x) + g.left;
    const int gy = yStart + face.ascent - g.top;
    for (int y = std::max(0, -gy); y < g.rows && gy + y < out.height; ++y) {
      uint8_t* row = out.cells.data() + size_t(gy + y) * size_t(out.width);
      for (int x = std::max(0, -gx); x < g.width && gx + x < out.width; ++x) {
        if (g.Bit(x, y)) row[gx + x] = 1;
      }
    }
  }
}

void Allocate(TextMask& out, int width, int height) {
  out.width = width;
  out.height = height;
  out.cells.assign(size_t(width) * size_t(height), 0);
}

bool IsBreak(uint32_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

bool RenderText(const Face& face, const std::string& utf8, int wrapWidth, TextMask& out) {
  out = {};
  // The text ends at a 0, which the line breaking also writes over each line break it takes.
  std::vector<uint32_t> text = Decode(utf8);
  const size_t length = text.size();
  text.push_back(0);
  const auto charactersFrom = [&](size_t at) {
    size_t end = at;
    while (text[end] != 0) ++end;
    return int(end - at);
  };
  std::vector<Pen> pens;
  const Line whole = LayOut(face, text.data(), charactersFrom(0), &pens);
  if (whole.width <= 0) return false;
  if (wrapWidth <= 0) {
    Allocate(out, whole.width, whole.height);
    DrawLine(face, pens, whole.xStart, whole.yStart, out);
    return true;
  }

  // Lines: as many characters as fit, then back to just after the last break among them (a line
  // break ends the line at once); a word too long for a line is cut where the width ends.
  std::vector<size_t> starts;
  size_t at = 0, left = length;
  do {
    starts.push_back(at);
    const int fitting =
        std::max(1, LayOut(face, text.data() + at, charactersFrom(at), nullptr, wrapWidth).fitting);
    int taken = 0;
    bool broke = false;
    size_t breakAt = 0, breakLeft = 0;
    while (left > 0) {
      const uint32_t c = text[at++];
      --left;
      ++taken;
      if (IsBreak(c)) {
        broke = true;
        breakAt = at;
        breakLeft = left;
        if (c == '\n' || c == '\r') {
          text[at - 1] = 0;
          break;
        }
      }
      if (taken == fitting) break;
    }
    if (broke && left > 0) {
      at = breakAt;
      left = breakLeft;
    }
  } while (left > 0);

  const int lines = int(starts.size());
  const int width = lines <= 1 ? std::min(wrapWidth, whole.width) : wrapWidth;
  const int height = std::max(whole.height, face.lineSkip) + face.lineSkip * (lines - 1);
  Allocate(out, width, height);
  for (int i = 0; i < lines; ++i) {
    const size_t end = i + 1 < lines ? starts[size_t(i) + 1] : length;
    const int n = std::min(charactersFrom(starts[size_t(i)]), int(end - starts[size_t(i)]));
    const Line line = LayOut(face, text.data() + starts[size_t(i)], n, &pens);
    DrawLine(face, pens, line.xStart, line.yStart + i * face.lineSkip, out);
  }
  return true;
}

}  // namespace platform
