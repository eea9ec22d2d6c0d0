// The scenery's materials, on top of the shared palette: every tone here is a palette colour or
// sits between palette colours, so furniture, walls and characters stay one family.
#pragma once

#include "assets/art/Palette.h"
#include "assets/art/scenery/Draw.h"

namespace scenery {

using namespace palette;

// Wall caps (cream plaster seen from above) and faces (walnut panelling).
inline constexpr Rgb kCapLight = Hex(0xfbf4e4);
inline constexpr Rgb kCapShade = Hex(0xd3c3a2);
inline constexpr Rgb kCapSeam = Hex(0x8c7c66);  // a softened outline where two caps meet
inline constexpr Rgb kSkirting = Hex(0x4b2e1b);
inline constexpr Tone kWalnut{kWallLight, kWallBase, kWallShade};
inline constexpr Tone kBrass{kBrassLight, kBrassBase, kBrassShade};
inline constexpr Tone kCoin{kCoinLight, kCoinBase, kCoinShade};
inline constexpr Tone kNote{kNoteLight, kNoteBase, kNoteShade};
inline constexpr Tone kBack{kBackLight, kBackBase, kBackShade};

// The counter plaques: a dark enamel window in a brass bezel, warm ivory digits.
inline constexpr Rgb kPanel = Hex(0x15211c);
inline constexpr Rgb kPanelEdge = Hex(0x0b120f);
inline constexpr Rgb kDigitLight = Hex(0xfff6d6);
inline constexpr Rgb kDigitBase = Hex(0xf7da8e);
inline constexpr Rgb kDigitShade = Hex(0xd9a94a);

// Office materials.
inline constexpr Tone kPaper{Hex(0xfdfbf4), Hex(0xf1ecdf), Hex(0xd6cfbd)};
inline constexpr Tone kSteel{Hex(0xd5dbe3), Hex(0xa9b2bf), Hex(0x76808e)};
inline constexpr Tone kDarkSteel{Hex(0x6f7886), Hex(0x4c5462), Hex(0x333a46)};
inline constexpr Tone kLeaf{Hex(0x8fd06f), Hex(0x58a64a), Hex(0x2f6f37)};
inline constexpr Tone kTerracotta{Hex(0xe08a5a), Hex(0xbf6438), Hex(0x8a4226)};
inline constexpr Tone kRed{kTieLight, kTieBase, Hex(0x7e1714)};
inline constexpr Tone kBlueLacquer{Hex(0x6f8fd0), Hex(0x4a68ad), Hex(0x2f4680)};
inline constexpr Tone kGreenLeather{Hex(0x4f8a64), Hex(0x356b4a), Hex(0x214a32)};
inline constexpr Tone kLeather{Hex(0x9b4a3a), Hex(0x7a3329), Hex(0x52211b)};
inline constexpr Tone kGlass{Hex(0xd8f0fb), Hex(0x9fd4ee), Hex(0x6aa9cc)};
inline constexpr Tone kScreen{Hex(0x3f5f86), Hex(0x2b4466), Hex(0x1b2c45)};
inline constexpr Tone kCoffee{Hex(0x9a6a45), Hex(0x6e4528), Hex(0x4a2d19)};
inline constexpr Rgb kInk = Hex(0x34405a);
inline constexpr Rgb kChartGreen = Hex(0x3fae5a);
inline constexpr Rgb kChartRed = Hex(0xd8483e);
inline constexpr Rgb kSky = Hex(0x9cc8e6);
inline constexpr Rgb kGlow = Hex(0xfff0b8);

}  // namespace scenery
