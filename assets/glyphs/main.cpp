// marvolek-glyphs: renders the labels' glyph sheet (layout in platform/GlyphSheet.h).
//
//   marvolek-glyphs OUT.bin REGULAR.ttf BOLD.ttf SIZE...
//
// Every character of the sheet's set is laid out and drawn exactly as the labels always drew
// their text: FreeType loads the glyph hinted (FT_LOAD_TARGET_NORMAL) at 72 dots per inch, so the
// size is the em height in pixels, and renders it plain (FT_RENDER_MODE_MONO); HarfBuzz, on the
// same face with the same load flags, gives the advances and the kerning, measured here for every
// pair of characters of the set. The box the layout measures with is the one FreeType presets
// when it loads the glyph. Writing is deterministic: the same fonts and libraries give the same
// bytes.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/GlyphSheet.h"

namespace {

namespace glyphs = platform::glyphs;

// The characters of the sheet: Latin with Latin-1, digits, punctuation, the Cyrillic block,
// typographic dashes, quotes and marks, and the white space a caption may hold.
std::vector<uint32_t> CharacterSet() {
  std::vector<uint32_t> set = {'\t', '\n', '\r'};
  for (uint32_t c = 0x20; c <= 0x7E; ++c) set.push_back(c);
  for (uint32_t c = 0xA0; c <= 0xFF; ++c) set.push_back(c);
  for (uint32_t c = 0x400; c <= 0x45F; ++c) set.push_back(c);
  for (uint32_t c : {0x2010u, 0x2011u, 0x2012u, 0x2013u, 0x2014u, 0x2015u, 0x2018u, 0x2019u,
                     0x201Au, 0x201Cu, 0x201Du, 0x201Eu, 0x2020u, 0x2021u, 0x2022u, 0x2026u,
                     0x2030u, 0x2039u, 0x203Au, 0x20ACu, 0x20BDu, 0x2116u, 0x2122u, 0x2212u}) {
    set.push_back(c);
  }
  return set;
}

[[noreturn]] void Die(const std::string& why) {
  std::fprintf(stderr, "marvolek-glyphs: %s\n", why.c_str());
  std::exit(1);
}

void Put(std::vector<uint8_t>& out, uint32_t word) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(word >> (8 * i)));
}

struct Shaped {
  uint32_t glyph;
  int advance;  // with the kerning towards the next glyph
  bool plain;   // no offsets, no vertical advance
};

// Shapes `text` as the labels' layout always has: left to right, script left unset.
std::vector<Shaped> Shape(hb_font_t* font, hb_buffer_t* buffer, const uint32_t* text, int n) {
  hb_buffer_clear_contents(buffer);
  hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, HB_SCRIPT_UNKNOWN);
  hb_buffer_add_utf32(buffer, text, n, 0, n);
  hb_shape(font, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
  std::vector<Shaped> out;
  for (unsigned i = 0; i < count; ++i) {
    out.push_back({info[i].codepoint, pos[i].x_advance,
                   pos[i].x_offset == 0 && pos[i].y_offset == 0 && pos[i].y_advance == 0});
  }
  return out;
}

struct Record {
  uint32_t character;
  int advance;
  int boxLeft, boxTop, boxWidth, boxRows;
  int left, top, width, rows;
  std::vector<uint8_t> bits;
};

int Floor64(long v) { return int((v & -64) / 64); }
int Ceil64(long v) { return Floor64(v + 63); }

// Loads and renders one glyph the way the labels' text always was.
Record Render(FT_Face face, uint32_t character, uint32_t glyph, int advance) {
  if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) != 0) {
    Die("cannot load glyph " + std::to_string(glyph));
  }
  FT_GlyphSlot slot = face->glyph;
  Record r{character,
           advance,
           slot->bitmap_left,
           slot->bitmap_top,
           int(slot->bitmap.width),
           int(slot->bitmap.rows),
           0,
           0,
           0,
           0,
           {}};
  if (r.boxLeft == 0 && r.boxTop == 0 && r.boxWidth == 0 && r.boxRows == 0) {
    // Nothing preset: the box from the glyph's metrics.
    const FT_Glyph_Metrics& m = slot->metrics;
    const int minX = Floor64(m.horiBearingX), maxX = Ceil64(m.horiBearingX + m.width);
    const int maxY = Floor64(m.horiBearingY), minY = maxY - Ceil64(m.height);
    r.boxLeft = minX;
    r.boxTop = maxY;
    r.boxRows = maxY - minY;
    r.boxWidth = maxX - minX;
  }
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) {
    Die("cannot render glyph " + std::to_string(glyph));
  }
  const FT_Bitmap& b = slot->bitmap;
  if (b.pixel_mode != FT_PIXEL_MODE_MONO) Die("glyph not rendered one bit a pixel");
  r.left = slot->bitmap_left;
  r.top = slot->bitmap_top;
  r.width = int(b.width);
  r.rows = r.width == 0 ? 0 : int(b.rows);
  const int rowBytes = (r.width + 7) / 8;
  for (int y = 0; y < r.rows; ++y) {
    const uint8_t* row = b.buffer + y * b.pitch;
    for (int i = 0; i < rowBytes; ++i) {
      // Bits past the width are cleared, so the sheet's bytes depend on the glyph alone.
      const int extra = i == rowBytes - 1 ? rowBytes * 8 - r.width : 0;
      r.bits.push_back(uint8_t(row[i] & (0xFF << extra)));
    }
  }
  return r;
}

// Renders one face at one size into `out` (its record) and `bits` (its glyphs' bits).
void WriteFace(FT_Library library, const char* path, bool bold, int size, std::vector<uint8_t>& out,
               std::vector<uint8_t>& bits) {
  FT_Face face = nullptr;
  if (FT_New_Face(library, path, 0, &face) != 0) Die(std::string("cannot open ") + path);
  // The Unicode character map, full repertoire first.
  FT_CharMap chosen = nullptr;
  for (int i = 0; i < face->num_charmaps && !chosen; ++i) {
    if (face->charmaps[i]->platform_id == 3 && face->charmaps[i]->encoding_id == 10) {
      chosen = face->charmaps[i];
    }
  }
  for (int i = 0; i < face->num_charmaps && !chosen; ++i) {
    const FT_CharMap m = face->charmaps[i];
    if ((m->platform_id == 3 && (m->encoding_id == 1 || m->encoding_id == 0)) ||
        (m->platform_id == 2 && m->encoding_id == 1) || m->platform_id == 0) {
      chosen = m;
    }
  }
  if (chosen) FT_Set_Charmap(face, chosen);
  if (!FT_IS_SCALABLE(face) || FT_Set_Char_Size(face, 0, size * 64, 0, 0) != 0) {
    Die(std::string("cannot size ") + path);
  }
  hb_font_t* font = hb_ft_font_create(face, nullptr);
  hb_ft_font_set_load_flags(font, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL);
  hb_ft_font_changed(font);
  hb_buffer_t* buffer = hb_buffer_create();

  const FT_Fixed scale = face->size->metrics.y_scale;
  const int ascent = Ceil64(FT_MulFix(face->ascender, scale));
  const int height = Ceil64(FT_MulFix(face->ascender - face->descender, scale));
  const int lineSkip = Ceil64(FT_MulFix(face->height, scale));

  // Each character alone: its glyph and advance. Characters the shaping does not give one plain
  // glyph for stay out of the sheet.
  std::vector<Record> records;
  std::vector<uint32_t> set;
  {
    const uint32_t none = 0xFFFF;  // a non-character: shaped as the font's missing glyph
    const std::vector<Shaped> s = Shape(font, buffer, &none, 1);
    if (s.size() != 1) Die("no missing-character glyph");
    records.push_back(Render(face, glyphs::kFallbackCharacter, s[0].glyph, s[0].advance));
  }
  std::vector<Shaped> alone;
  for (uint32_t c : CharacterSet()) {
    const std::vector<Shaped> s = Shape(font, buffer, &c, 1);
    if (s.size() != 1 || !s[0].plain) continue;
    set.push_back(c);
    alone.push_back(s[0]);
    records.push_back(Render(face, c, s[0].glyph, s[0].advance));
  }

  // Every pair: the first glyph's advance changes by the kerning; nothing else may change, else
  // the layout could not be rebuilt from pairs.
  std::vector<glyphs::Kerning> kernings;
  int irregular = 0;
  for (size_t a = 0; a < set.size(); ++a) {
    for (size_t b = 0; b < set.size(); ++b) {
      const uint32_t pair[2] = {set[a], set[b]};
      const std::vector<Shaped> s = Shape(font, buffer, pair, 2);
      if (s.size() != 2 || s[0].glyph != alone[a].glyph || s[1].glyph != alone[b].glyph ||
          !s[0].plain || !s[1].plain || s[1].advance != alone[b].advance) {
        ++irregular;
        continue;
      }
      if (s[0].advance != alone[a].advance) {
        kernings.push_back({set[a], set[b], s[0].advance - alone[a].advance});
      }
    }
  }
  if (irregular > 0) {
    std::fprintf(stderr, "marvolek-glyphs: %s: %d pairs shape other than glyph by glyph\n", path,
                 irregular);
  }

  Put(out, bold ? 1 : 0);
  Put(out, uint32_t(size));
  Put(out, uint32_t(ascent));
  Put(out, uint32_t(height));
  Put(out, uint32_t(lineSkip));
  Put(out, uint32_t(records.size()));
  Put(out, uint32_t(kernings.size()));
  for (const Record& r : records) {
    for (int v : {int(r.character), r.advance, r.boxLeft, r.boxTop, r.boxWidth, r.boxRows, r.left,
                  r.top, r.width, r.rows, int(bits.size())}) {
      Put(out, uint32_t(v));
    }
    bits.insert(bits.end(), r.bits.begin(), r.bits.end());
  }
  for (const glyphs::Kerning& k : kernings) {
    Put(out, k.first);
    Put(out, k.second);
    Put(out, uint32_t(k.adjust));
  }
  hb_buffer_destroy(buffer);
  hb_font_destroy(font);
  FT_Done_Face(face);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: marvolek-glyphs OUT.bin REGULAR.ttf BOLD.ttf SIZE...\n");
    return 2;
  }
  std::vector<int> sizes;
  for (int i = 4; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 4 || size > 200) Die(std::string("bad size ") + argv[i]);
    sizes.push_back(size);
  }
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) Die("cannot start FreeType");
  std::vector<uint8_t> out, bits;
  Put(out, glyphs::kMagic);
  Put(out, glyphs::kVersion);
  Put(out, uint32_t(sizes.size() * 2));
  for (int size : sizes) {
    WriteFace(library, argv[2], false, size, out, bits);
    WriteFace(library, argv[3], true, size, out, bits);
  }
  FT_Done_FreeType(library);
  out.insert(out.end(), bits.begin(), bits.end());
  const std::string tmp = std::string(argv[1]) + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0 ||
      std::rename(tmp.c_str(), argv[1]) != 0) {
    Die(std::string("cannot write ") + argv[1]);
  }
  return 0;
}
