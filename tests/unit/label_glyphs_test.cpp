// The labels draw from the glyph sheet exactly what SDL2_ttf (TTF_RenderUTF8_Solid and its
// wrapped form, from the same fonts at the same size) draws for the same captions: the captions
// the game shows, a wrapped diagnostic in Cyrillic, kerning pairs, line breaks and words too long
// for their line.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/GlyphSheet.h"
#include "platform/Platform.h"

namespace {

struct TtfFonts {
  // If TTF_Init fails, both fonts stay null, and the test's first assertion fails with
  // TTF_GetError.
  TtfFonts() {
    if (TTF_Init() != 0) return;
    regular = TTF_OpenFont(MARVOLEK_FONT_REGULAR, 20);
    bold = TTF_OpenFont(MARVOLEK_FONT_BOLD, 20);
  }
  ~TtfFonts() {
    if (regular) TTF_CloseFont(regular);
    if (bold) TTF_CloseFont(bold);
    TTF_Quit();
  }
  TTF_Font* regular = nullptr;
  TTF_Font* bold = nullptr;
};

// Both start with "; " like appended diagnostics. The long words of the second one are what breaks
// the 90-pixel wrap.
const std::string kDiagnostic =
    "; В SetFloorMatrix элемент gImageOnElement превышает размеры стены!";
const std::string kSecondDiagnostic = "; В UpdateRecordTable вызвана обработка aRecord > 999!";

TEST(LabelGlyphs, DrawExactlyWhatSdlTtfDraws) {
  TtfFonts ttf;
  ASSERT_NE(ttf.regular, nullptr) << TTF_GetError();
  ASSERT_NE(ttf.bold, nullptr) << TTF_GetError();
  const struct {
    const char* what;
    std::string caption;
    bool bold;
    // A positive value is the wrap width in pixels, and it is used for both the SDL reference and
    // the label.
    int wrap;  // 0: one line
  } cases[] = {
      {"load text", "1200x800   Load.", false, 0},
      {"load text, later", "1100x700   Load.................", false, 0},
      {"version", "Ver. 0.9", false, 0},
      {"web address", "marvolek.example.org", false, 0},
      {"one diagnostic", kDiagnostic, true, 1000},
      {"diagnostics piling up", kDiagnostic + kSecondDiagnostic + kDiagnostic + kSecondDiagnostic,
       true, 800},
      {"words longer than the line", kSecondDiagnostic, true, 90},
      {"kerning", "AVATAR LT Ty, F. P. Yo Уф «Ёлка» — №5… ‘quoted’", false, 0},
      {"kerning, bold", "AVATAR LT Ty, F. P. Yo Уф «Ёлка» — №5… ‘quoted’", true, 0},
      {"line breaks", "first line\nsecond\n\nfourth after an empty one", false, 300},
      {"Cyrillic", "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ абвгдеёжзийклмнопрстуфхцчшщъыьэюя", true, 0},
      {"ASCII",
       " !\"#$%&'()*+,-./"
       "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~",
       false, 0},
      {"outside the sheet", "snow ☃ and CJK 漢", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TTF_Font* font = c.bold ? ttf.bold : ttf.regular;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* want =
        c.wrap > 0 ? TTF_RenderUTF8_Solid_Wrapped(font, c.caption.c_str(), white, Uint32(c.wrap))
                   : TTF_RenderUTF8_Solid(font, c.caption.c_str(), white);
    ASSERT_NE(want, nullptr) << TTF_GetError();
    // The label gets a wrap width only through SetSize, and only when wrapping is on.
    platform::Label label({{255, 255, 255}, 20, c.bold, c.wrap > 0});
    label.SetCaption(c.caption);
    label.SetVisible(true);
    if (c.wrap > 0) label.SetSize(c.wrap, 0);
    // Heights must always agree. Widths are compared only for single lines.
    EXPECT_EQ(label.Bounds().Height(), want->h);
    if (c.wrap == 0) {
      EXPECT_EQ(label.Bounds().Width(), want->w);
    }
    platform::Bitmap drawn;
    // The target is three pixels larger in each direction, so ink drawn past the reference surface
    // counts as a difference.
    drawn.Create(std::max(want->w, c.wrap) + 3, want->h + 3);
    label.RenderOnto(drawn);
    int differing = 0;
    for (int y = 0; y < drawn.Height(); ++y) {
      for (int x = 0; x < drawn.Width(); ++x) {
        // The Solid renderers give an 8-bit palette surface in which a nonzero index is ink. Rows
        // are addressed by pitch because they may be padded.
        const bool ink = x < want->w && y < want->h &&
                         static_cast<const uint8_t*>(want->pixels)[y * want->pitch + x] != 0;
        if (drawn.Pixel(x, y) != (ink ? 0xFFFFFFu : 0u)) ++differing;
      }
    }
    EXPECT_EQ(differing, 0);
    SDL_FreeSurface(want);
  }
}

// The sheet holds the faces the game's labels use: Regular and Bold at 20 pixels.
TEST(LabelGlyphs, SheetHoldsTheLabelsFaces) {
  // Both weights at size 20 must carry the Cyrillic letters and kerning pairs. A character outside
  // the sheet resolves to the fallback glyph.
  for (bool bold : {false, true}) {
    const platform::glyphs::Face* face = platform::glyphs::EmbeddedFace(bold, 20);
    ASSERT_NE(face, nullptr) << bold;
    EXPECT_GT(face->glyphs.size(), 250u);
    EXPECT_FALSE(face->kernings.empty());
    EXPECT_NE(face->Find(U'Ж').character, platform::glyphs::kFallbackCharacter);
    EXPECT_EQ(face->Find(U'漢').character, platform::glyphs::kFallbackCharacter);
  }
  // No face at size 13 is held, so the lookup returns null.
  EXPECT_EQ(platform::glyphs::EmbeddedFace(false, 13), nullptr);
}

}  // namespace
