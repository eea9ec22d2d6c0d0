// One palette for the whole game, so floors, walls, furniture and characters belong together.
// Light comes from the top-left; every material has a light, a base and a shade tone, and every
// outline uses kOutline.
#pragma once

#include <cairo.h>

struct Rgb {
  double r, g, b;
};

inline constexpr Rgb Hex(unsigned v) {
  return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

namespace palette {
inline constexpr Rgb kOutline = Hex(0x1b1a22);

// Floor: warm grey-blue office carpet and stone.
inline constexpr Rgb kFloorLight = Hex(0x8f97a6);
inline constexpr Rgb kFloorBase = Hex(0x7a8291);
inline constexpr Rgb kFloorShade = Hex(0x646b79);

// Walls: cream plaster tops, walnut wood panelling faces.
inline constexpr Rgb kWallTop = Hex(0xe9dcc0);
inline constexpr Rgb kWallLight = Hex(0xa8744a);
inline constexpr Rgb kWallBase = Hex(0x8a5a36);
inline constexpr Rgb kWallShade = Hex(0x6a4227);

// Back wall: deep bank green with brass trim.
inline constexpr Rgb kBackLight = Hex(0x3f6b5a);
inline constexpr Rgb kBackBase = Hex(0x2f5546);
inline constexpr Rgb kBackShade = Hex(0x213f34);
inline constexpr Rgb kBrassLight = Hex(0xf2d27a);
inline constexpr Rgb kBrassBase = Hex(0xd4a73f);
inline constexpr Rgb kBrassShade = Hex(0x9c7427);

// Money.
inline constexpr Rgb kCoinLight = Hex(0xffe27a);
inline constexpr Rgb kCoinBase = Hex(0xf0b429);
inline constexpr Rgb kCoinShade = Hex(0xb07a12);
inline constexpr Rgb kNoteLight = Hex(0x9fd89a);
inline constexpr Rgb kNoteBase = Hex(0x5fae5a);
inline constexpr Rgb kNoteShade = Hex(0x3c7d3a);

// Bankers: dark navy suits, white shirts, red ties.
inline constexpr Rgb kSuitLight = Hex(0x3b4a72);
inline constexpr Rgb kSuitBase = Hex(0x2a3657);
inline constexpr Rgb kSuitShade = Hex(0x1c2440);
inline constexpr Rgb kShirt = Hex(0xf4f4f0);
inline constexpr Rgb kShirtShade = Hex(0xc9cbd3);
inline constexpr Rgb kTieLight = Hex(0xe0413a);
inline constexpr Rgb kTieBase = Hex(0xb8231f);
inline constexpr Rgb kShoe = Hex(0x2a1e18);

// Skin and hair, shared by everyone.
inline constexpr Rgb kSkinLight = Hex(0xf8d2b0);
inline constexpr Rgb kSkinBase = Hex(0xe8b48c);
inline constexpr Rgb kSkinShade = Hex(0xc98d66);
inline constexpr Rgb kHairDark = Hex(0x2b2224);

// Ruvo: the hero in a bright orange jacket, teal trousers and a red scarf; no suit, no tie.
inline constexpr Rgb kHeroLight = Hex(0xffa845);
inline constexpr Rgb kHeroBase = Hex(0xf07f1c);
inline constexpr Rgb kHeroShade = Hex(0xb85a0e);
inline constexpr Rgb kHeroPantsLight = Hex(0x3aa6a0);
inline constexpr Rgb kHeroPantsBase = Hex(0x23807b);
inline constexpr Rgb kHeroPantsShade = Hex(0x175955);
inline constexpr Rgb kHeroScarf = Hex(0xd8323c);
inline constexpr Rgb kHeroHair = Hex(0xc2571b);

// Effects.
inline constexpr Rgb kSmoke = Hex(0xe6e8ee);
inline constexpr Rgb kSpark = Hex(0xfff3b0);
inline constexpr Rgb kShadow = Hex(0x101018);
}  // namespace palette

inline void SetSource(cairo_t* cr, Rgb c, double alpha = 1.0) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Character details (added with the character rigs).
namespace palette {
inline constexpr Rgb kHairDarkLight = Hex(0x54474a);
inline constexpr Rgb kHairDarkShade = Hex(0x17111a);
inline constexpr Rgb kTieShade = Hex(0x7d1714);
inline constexpr Rgb kShoeLight = Hex(0x4a3a30);
inline constexpr Rgb kShoeShade = Hex(0x160f0c);
inline constexpr Rgb kHeroHairLight = Hex(0xeb8a3a);
inline constexpr Rgb kHeroHairShade = Hex(0x8c3a10);
inline constexpr Rgb kHeroScarfLight = Hex(0xf05a5f);
inline constexpr Rgb kHeroScarfShade = Hex(0x94202a);
inline constexpr Rgb kHeroBootLight = Hex(0x9a6a44);
inline constexpr Rgb kHeroBootBase = Hex(0x6e4526);
inline constexpr Rgb kHeroBootShade = Hex(0x472b17);
inline constexpr Rgb kEye = Hex(0x22181c);
inline constexpr Rgb kEyeWhite = Hex(0xfdfcf7);
inline constexpr Rgb kMouth = Hex(0x6a1c22);
inline constexpr Rgb kTongue = Hex(0xe06a6e);
inline constexpr Rgb kBlush = Hex(0xf29a8a);
inline constexpr Rgb kPaperLight = Hex(0xfbf8ee);
inline constexpr Rgb kPaperBase = Hex(0xe4ddc8);
inline constexpr Rgb kPaperShade = Hex(0xb9b09a);
inline constexpr Rgb kInk = Hex(0x59606e);
inline constexpr Rgb kDeviceLight = Hex(0x5a5f6e);
inline constexpr Rgb kDeviceBase = Hex(0x3a3e4a);
inline constexpr Rgb kDeviceShade = Hex(0x24262e);
inline constexpr Rgb kScreen = Hex(0x9fd6e8);
inline constexpr Rgb kLeatherLight = Hex(0xa86a3c);
inline constexpr Rgb kLeatherBase = Hex(0x7c4a26);
inline constexpr Rgb kLeatherShade = Hex(0x54301a);
inline constexpr Rgb kPigLight = Hex(0xffc4d0);
inline constexpr Rgb kPigBase = Hex(0xf59ab0);
inline constexpr Rgb kPigShade = Hex(0xc86a86);
inline constexpr Rgb kWoodLight = Hex(0xd9a066);
inline constexpr Rgb kWoodBase = Hex(0xb07a44);
inline constexpr Rgb kWoodShade = Hex(0x7e5228);
inline constexpr Rgb kCream = Hex(0xfff6e0);
inline constexpr Rgb kCoffee = Hex(0x5a3420);
inline constexpr Rgb kSweat = Hex(0x9fd3ff);
inline constexpr Rgb kTeleportLight = Hex(0xb8fff4);
inline constexpr Rgb kTeleportBase = Hex(0x45d6c8);
inline constexpr Rgb kSwoosh = Hex(0xffffff);
}  // namespace palette
