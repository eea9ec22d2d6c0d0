// The browser back end's parts that need no browser: canvas pixels, key codes, click positions,
// stand-in pictures, stored bytes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/Keys.h"
#include "platform/web/CanvasPixels.h"
#include "platform/web/KeyCodes.h"
#include "platform/web/PictureStandIn.h"
#include "platform/web/StoredBytes.h"

namespace {

using platform::key::kUnknown;
using platform::web::BytesFromHex;
using platform::web::CanvasPixel;
using platform::web::CopyChangedPixels;
using platform::web::FieldPixelFromCss;
using platform::web::HexFromBytes;
using platform::web::StandInFor;
using platform::web::VirtualKeyFromKeyCode;

// Every key either table knows, by its KeyboardEvent.code and its SDL scancode: the page and the
// desktop window give the game the same code.
TEST(WebKeys, SameCodesAsTheDesktop) {
  struct Pair {
    std::string code;
    int scancode;
  };
  std::vector<Pair> pairs = {
      {"ArrowLeft", SDL_SCANCODE_LEFT},
      {"ArrowUp", SDL_SCANCODE_UP},
      {"ArrowRight", SDL_SCANCODE_RIGHT},
      {"ArrowDown", SDL_SCANCODE_DOWN},
      {"Space", SDL_SCANCODE_SPACE},
      {"Enter", SDL_SCANCODE_RETURN},
      {"NumpadEnter", SDL_SCANCODE_KP_ENTER},
      {"Escape", SDL_SCANCODE_ESCAPE},
      {"Backspace", SDL_SCANCODE_BACKSPACE},
      {"Tab", SDL_SCANCODE_TAB},
      {"ShiftLeft", SDL_SCANCODE_LSHIFT},
      {"ShiftRight", SDL_SCANCODE_RSHIFT},
      {"ControlLeft", SDL_SCANCODE_LCTRL},
      {"ControlRight", SDL_SCANCODE_RCTRL},
      {"AltLeft", SDL_SCANCODE_LALT},
      {"AltRight", SDL_SCANCODE_RALT},
      {"Pause", SDL_SCANCODE_PAUSE},
      {"PageUp", SDL_SCANCODE_PAGEUP},
      {"PageDown", SDL_SCANCODE_PAGEDOWN},
      {"End", SDL_SCANCODE_END},
      {"Home", SDL_SCANCODE_HOME},
      {"Insert", SDL_SCANCODE_INSERT},
      {"Delete", SDL_SCANCODE_DELETE},
      {"Digit0", SDL_SCANCODE_0},
      {"Numpad0", SDL_SCANCODE_KP_0},
      {"CapsLock", SDL_SCANCODE_CAPSLOCK},
      {"IntlBackslash", SDL_SCANCODE_NONUSBACKSLASH},
  };
  for (int i = 0; i < 26; ++i)
    pairs.push_back({"Key" + std::string(1, char('A' + i)), SDL_SCANCODE_A + i});
  for (int i = 1; i <= 9; ++i) {
    pairs.push_back({"Digit" + std::to_string(i), SDL_SCANCODE_1 + i - 1});
    pairs.push_back({"Numpad" + std::to_string(i), SDL_SCANCODE_KP_1 + i - 1});
  }
  for (int i = 1; i <= 12; ++i) pairs.push_back({"F" + std::to_string(i), SDL_SCANCODE_F1 + i - 1});
  for (const Pair& p : pairs) {
    EXPECT_EQ(VirtualKeyFromKeyCode(p.code), platform::VirtualKeyFromScancode(p.scancode))
        << p.code;
  }
  // The steering keys by place, whatever the layout prints on them.
  EXPECT_EQ(VirtualKeyFromKeyCode("KeyW"), 87);
  EXPECT_EQ(VirtualKeyFromKeyCode("ArrowUp"), 38);
}

TEST(WebKeys, MalformedCodesAreUnknown) {
  for (const char* code : {"", "Key", "Keya", "KeyAB", "F0", "F13", "F01", "Digit", "Digit10",
                           "Numpad10", "arrowup", "Unidentified"}) {
    EXPECT_EQ(VirtualKeyFromKeyCode(code), kUnknown) << code;
  }
}

// Steering by place, commands by label: what each layout's key event gives the game.
TEST(WebKeys, SteeringByPlaceCommandsByLabel) {
  const struct {
    const char* code;
    const char* key;
    int expected;
  } cases[] = {
      {"KeyM", "m", 'M'},
      {"KeyM", "M", 'M'},  // QWERTY, with Shift too
      {"Semicolon", "m", 'M'},
      {"KeyM", ",", kUnknown},  // AZERTY's M and its ","
      {"KeyM", "\xd1\x8c", 'M'},
      {"KeyW", "z", 'W'},  // Cyrillic label; AZERTY's Z
      {"KeyQ", "a", 'Q'},
      {"KeyZ", "w", 'Z'},  // AZERTY's A and W: not steering
      {"ArrowLeft", "ArrowLeft", 37},
      {"Digit1", "&", '1'},  // not letters: by place
      {"Tab", "Tab", 9},
      {"", "m", 'M'},  // no code: by the key
      {"", "ArrowUp", 38},
      {"Unidentified", " ", 32},  // named and typed keys
      {"", "Shift", 16},
      {"", "\xd1\x8c", kUnknown},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::web::VirtualKeyFromKeyEvent(c.code, c.key), c.expected)
        << c.code << " / " << c.key;
  }
}

TEST(WebClicks, CssPixelsToFieldPixels) {
  const struct {
    double css, cssSize;
    int field, expected;
  } cases[] = {
      {0, 1200, 1200, 0},       {1199.9, 1200, 1200, 1199},  // one to one
      {399.5, 2400, 1200, 199}, {400, 2400, 1200, 200},      // doubled
      {450, 900, 1200, 600},                                 // shrunk to fit
      {-3, 1200, 1200, 0},      {1200, 1200, 1200, 1199},    // on the border: kept inside
      {50, 0, 1200, 0},         {50, 100, 0, 0},             // nothing shown yet
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FieldPixelFromCss(c.css, c.cssSize, c.field), c.expected)
        << c.css << " of " << c.cssSize << " over " << c.field;
  }
}

TEST(WebStorage, BytesRoundTripAsHex) {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += char(i);
  const std::string hex = HexFromBytes(bytes);
  EXPECT_EQ(hex.size(), 512u);
  EXPECT_EQ(hex.substr(0, 8), "00010203");
  EXPECT_EQ(hex.substr(508), "feff");
  EXPECT_EQ(BytesFromHex(hex), bytes);
  EXPECT_EQ(BytesFromHex("FEff"), std::string("\xfe\xff"));
  // A damaged value reads as an empty file.
  for (const char* damaged : {"0", "abc", "zz", "12 4", "0x12"}) {
    EXPECT_EQ(BytesFromHex(damaged), "") << damaged;
  }
}

// A composed rectangle reaches the canvas's bytes (R, G, B, 255), and only the box around the
// pixels that differ from what the canvas held is reported: none when it drew the same again.
TEST(WebCanvas, OnlyChangedPixelsAreHandedOn) {
  constexpr int kW = 8, kH = 6;
  std::vector<uint32_t> field(kW * kH, 0x00102030u);
  const platform::PixelView view{field.data(), kW * 4, kW, kH};
  std::vector<uint32_t> canvas(kW * kH, CanvasPixel(0x00102030u));
  EXPECT_EQ(CanvasPixel(0x00A1B2C3u), 0xFFC3B2A1u);  // bytes A1 B2 C3 FF in memory

  const platform::Rect all{0, 0, kW, kH};
  EXPECT_EQ(CopyChangedPixels(view, canvas.data(), kW, all).Width(), 0);

  field[2 * kW + 5] = 0x00FFFFFFu;  // two pixels: (5, 2) and (3, 4)
  field[4 * kW + 3] = 0x00FF0000u;
  const platform::Rect box = CopyChangedPixels(view, canvas.data(), kW, all);
  EXPECT_EQ(box.left, 3);
  EXPECT_EQ(box.top, 2);
  EXPECT_EQ(box.right, 6);
  EXPECT_EQ(box.bottom, 5);
  EXPECT_EQ(canvas[2 * kW + 5], 0xFFFFFFFFu);
  EXPECT_EQ(canvas[4 * kW + 3], 0xFF0000FFu);
  EXPECT_EQ(CopyChangedPixels(view, canvas.data(), kW, all).Width(), 0);  // now the same

  // Only the rectangle asked for is looked at and written.
  field[0] = 0x00000001u;
  field[5 * kW + 7] = 0x00000002u;
  const platform::Rect part = CopyChangedPixels(view, canvas.data(), kW, {4, 3, kW, kH});
  EXPECT_EQ(part.left, 7);
  EXPECT_EQ(part.top, 5);
  EXPECT_EQ(part.Width(), 1);
  EXPECT_EQ(part.Height(), 1);
  EXPECT_EQ(canvas[0], CanvasPixel(0x00102030u));
}

// A kill's frame stands in as the same character standing the same way; any other name, or a
// name that only looks like a kill, has no stand-in.
TEST(WebPictures, KillFramesStandInAsStandingPoses) {
  const std::pair<const char*, const char*> cases[] = {
      {"ruvo_kill3_up_12", "ruvo_stay_up"},
      {"ruvo_kill10_left_0", "ruvo_stay_left"},
      {"banker_die7_down_65", "bankir_stay_down"},
      {"banker_die1_right_3", "bankir_stay_right"},
      {"ruvo_walk_up_3", ""},
      {"ruvo_kill_up_3", ""},
      {"ruvo_kill3_up", ""},
      {"ruvo_kill3_sideways_1", ""},
      {"banker_idle7_3", ""},
      {"", ""},
  };
  for (const auto& [name, standIn] : cases) EXPECT_EQ(StandInFor(name), standIn) << name;
}

}  // namespace
