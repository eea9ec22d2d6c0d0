// The window back end's own pieces: how the field is sized and scaled on the window, how window
// pixels map back to field pixels, the keypad and the game controllers.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/Gamepads.h"
#include "platform/sdl/Keys.h"
#include "platform/sdl/Scaling.h"
#include "platform/sdl/WindowSize.h"

namespace platform {
namespace {

// Each case checks the window size picked for a field in a display area. A forced value of 0 picks
// the largest whole multiple that fits: 3824 / 1200 is about 3.2 and 2104 / 800 about 2.6, so the
// factor is 2 and the window is 2400 x 1600. When no whole multiple fits, the field is shrunk with
// its proportions kept: 544 / 700 limits the 1000 x 700 field, giving 1000 · 544 / 700, which
// rounds down to 777 wide.
TEST(WindowScaling, WindowSizeFromTheDisplayArea) {
  const struct {
    int fieldW, fieldH, areaW, areaH, forced, w, h;
    // True when a note must be written, that is when a forced factor could not be used as asked (3
    // needs 2400 rows in a 2104 area, so it drops to 2).
    bool noted;
  } cases[] = {
      {1200, 800, 3824, 2104, 0, 2400, 1600, false},  // 3840 x 2160 less the frame: twice
      {1200, 800, 1904, 1024, 0, 1200, 800, false},   // 1920 x 1080: as drawn
      {1200, 800, 3824, 2104, 1, 1200, 800, false},   // --scale 1 gives the window as drawn
      {1200, 800, 3824, 2104, 3, 2400, 1600, true},   // too big: lowered to what fits
      {1000, 700, 7664, 4264, 0, 6000, 4200, false},  // 8K: six times
      {1000, 700, 784, 544, 0, 777, 544, false},      // 800 x 600: shrunk, proportions kept
      {1000, 700, 784, 544, 2, 777, 544, true},       // nothing whole fits: shrunk, noted
      {1000, 700, 1000, 700, 0, 1000, 700, false},    // exactly the field
  };
  for (const auto& c : cases) {
    std::string note;
    const WindowSize size = WindowSizeFor(c.fieldW, c.fieldH, c.areaW, c.areaH, c.forced, &note);
    EXPECT_EQ(size.width, c.w) << c.areaW << "x" << c.areaH << " forced " << c.forced;
    EXPECT_EQ(size.height, c.h) << c.areaW << "x" << c.areaH << " forced " << c.forced;
    // Only whether a note was written is checked, not its wording.
    EXPECT_EQ(!note.empty(), c.noted) << note;
  }
}

// The factor comes from either `--scale N` or `--scale=N` on the command line, else from the
// environment value. An empty, zero, negative, trailing-text, too-large or overflowing value is
// refused, with the option or variable named in the error.
TEST(WindowScaling, ScaleSettingFromCommandLineAndEnvironment) {
  // argv is built with a program name first, pointing into the lambda's own copy of args, so the
  // pointers stay valid for the whole call.
  auto read = [](std::vector<std::string> args, const char* env, int& forced, std::string& error) {
    std::vector<char*> argv;
    static char program[] = "marvolek";
    argv.push_back(program);
    for (std::string& a : args) argv.push_back(a.data());
    return ReadScaleSetting(int(argv.size()), argv.data(), env, forced, error);
  };
  // Starting at -1 shows that no setting at all writes 0, the automatic choice.
  int forced = -1;
  std::string error;
  EXPECT_TRUE(read({}, nullptr, forced, error));
  EXPECT_EQ(forced, 0);
  EXPECT_TRUE(read({"--scale", "2"}, nullptr, forced, error));
  EXPECT_EQ(forced, 2);
  EXPECT_TRUE(read({"--scale=3"}, "1", forced, error));  // the command line wins
  EXPECT_EQ(forced, 3);
  EXPECT_TRUE(read({}, "4", forced, error));
  EXPECT_EQ(forced, 4);
  for (const char* bad : {"0", "-1", "2x", "", "17", "99999999999"}) {
    // Cleared so that each find checks this case's message and not an earlier one.
    error.clear();
    EXPECT_FALSE(read({"--scale", bad}, nullptr, forced, error)) << bad;
    EXPECT_NE(error.find("--scale"), std::string::npos) << error;
  }
  EXPECT_FALSE(read({}, "big", forced, error));
  EXPECT_NE(error.find("MARVOLEK_SCALE"), std::string::npos) << error;
  // An argument the reader does not know is refused too.
  EXPECT_FALSE(read({"--fullscreen"}, nullptr, forced, error));
  EXPECT_FALSE(read({"--scale"}, nullptr, forced, error));  // the number is missing
  EXPECT_EQ(error,
            "--scale needs a value: a whole number from 1 to " + std::to_string(kMaxForcedFactor));
  // An argument is echoed cut and printable, however long.
  const std::string longArgument = "\x1b" + std::string(100000, 'x');
  // The long argument is tried both as a stray argument and as the value of `--scale`. The escape
  // byte shows as '?', and only 60 characters are echoed, then "...".
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{longArgument}, {"--scale", longArgument}}) {
    EXPECT_FALSE(read(args, nullptr, forced, error));
    EXPECT_NE(error.find("\"?" + std::string(59, 'x') + "...\""), std::string::npos) << error;
    EXPECT_LT(error.size(), 200u);
  }
}

// FitField centres the scaled field. For 3840 x 2160 at factor 2 the field covers 2400 x 1600, so
// the offsets are (3840 − 2400) / 2 = 720 and (2160 − 1600) / 2 = 280. A factor of 0 marks a
// shrunk, non-whole fit.
TEST(WindowScaling, ClicksMapBackToFieldPixels) {
  const FieldView doubled = FitField(1200, 800, 2400, 1600);
  const FieldView full = FitField(1200, 800, 3840, 2160);  // twice, centred at (720, 280)
  const FieldView shrunk = FitField(1000, 700, 777, 544);
  ASSERT_EQ(doubled.factor, 2);
  ASSERT_EQ(full.factor, 2);
  EXPECT_EQ(full.shown.left, 720);
  EXPECT_EQ(full.shown.top, 280);
  ASSERT_EQ(shrunk.factor, 0);
  // For the shrunk view 777 · 700 / 1000 gives 543 shown rows. The expected 998 and 698 agree with
  // flooring 776 · 1000 / 777 and 542 · 700 / 543.
  const struct {
    const FieldView* view;
    int x, y;
    bool inside;
    int fx, fy;
  } cases[] = {
      {&doubled, 0, 0, true, 0, 0},
      {&doubled, 1, 1, true, 0, 0},
      {&doubled, 2399, 1599, true, 1199, 799},
      {&doubled, 398, 501, true, 199, 250},  // cell (2, 3), as a click at (199, 250)
      {&doubled, 2400, 10, false, 0, 0},
      {&full, 719, 500, false, 0, 0},
      {&full, 720, 280, true, 0, 0},
      {&full, 3119, 1879, true, 1199, 799},
      {&full, 3120, 1000, false, 0, 0},
      {&full, 1000, 279, false, 0, 0},
      {&full, 1000, 1880, false, 0, 0},
      {&shrunk, 0, 0, true, 0, 0},
      {&shrunk, 776, 542, true, 998, 698},
      {&shrunk, 5, 543, false, 0, 0},  // 777 x 543 shown: the last row is black,
      {&shrunk, 777, 0, false, 0, 0},
      {&shrunk, -1, 5, false, 0, 0},
  };
  for (const auto& c : cases) {
    int fx = -1, fy = -1;
    // fx and fy are only compared when the point is inside; outside points are checked only for
    // the false return.
    ASSERT_EQ(WindowToField(*c.view, c.x, c.y, fx, fy), c.inside) << c.x << "," << c.y;
    if (!c.inside) continue;
    EXPECT_EQ(fx, c.fx) << c.x << "," << c.y;
    EXPECT_EQ(fy, c.fy) << c.x << "," << c.y;
  }
}

// Pixels are 32-bit values stored row by row. Rows() hands the scaler a byte pointer and a stride
// of w · 4 bytes.
struct Pixels {
  int w, h;
  std::vector<uint32_t> data;
  Pixels(int width, int height, uint32_t fill = 0)
      : w(width), h(height), data(size_t(w * h), fill) {}
  PixelRows Rows() { return {reinterpret_cast<uint8_t*>(data.data()), ptrdiff_t(w * 4)}; }
  uint32_t& At(int x, int y) { return data[size_t(y * w + x)]; }
};

// Every field pixel holds a colour made from its own position, so a block copied from the wrong
// place shows up. The 90 x 60 window is exactly three times the field; the 100 x 70 one adds a
// 5-pixel border all round.
TEST(WindowScaling, WholeFactorWritesBlocksOfTheChangedRectangleOnly) {
  Pixels field(30, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) field.At(x, y) = 0xFF000000u | uint32_t(y * 256 + x);
  const uint32_t untouched = 0xFF123456u;
  for (const auto& [winW, winH] : {std::pair{90, 60}, std::pair{100, 70}}) {  // 3x, 3x centred
    Pixels window(winW, winH, untouched);
    FieldScaler scaler;
    scaler.SetView(FitField(30, 20, winW, winH));
    ASSERT_EQ(scaler.View().factor, 3);
    // The changed rectangle is 5 x 2 field pixels, so at factor 3 it should cover 15 x 6 window
    // pixels and nothing else.
    const Rect changed{4, 5, 9, 7};
    scaler.Scale(field.Rows(), changed, window.Rows());
    const Rect written = FieldToWindow(scaler.View(), changed);
    const Rect& s = scaler.View().shown;
    EXPECT_EQ(written.Width(), 15);
    EXPECT_EQ(written.Height(), 6);
    for (int y = 0; y < winH; ++y) {
      for (int x = 0; x < winW; ++x) {
        const bool in =
            x >= written.left && x < written.right && y >= written.top && y < written.bottom;
        // A window pixel maps back by subtracting the shown origin and dividing by the factor.
        // Anything outside the written block, border included, must still hold the fill.
        const uint32_t expected = in ? field.At((x - s.left) / 3, (y - s.top) / 3) : untouched;
        ASSERT_EQ(window.At(x, y), expected) << x << "," << y << " window " << winW;
      }
    }
  }
}

// A factor of 0 means smoothing, where each window pixel mixes several field pixels. Equal buffers
// show that the pixels near each strip's edge come out as if the field had been scaled whole.
TEST(WindowScaling, SmoothShrinkHasNoSeamsBetweenRectangles) {
  // Scaling the field in pieces gives the same window as scaling it whole.
  Pixels field(100, 70);
  for (int y = 0; y < 70; ++y)
    for (int x = 0; x < 100; ++x)
      field.At(x, y) = 0xFF000000u | uint32_t((x * 2) << 16 | (y * 3) << 8 | ((x + y) & 255));
  FieldScaler scaler;
  scaler.SetView(FitField(100, 70, 77, 54));
  ASSERT_EQ(scaler.View().factor, 0);
  Pixels whole(77, 54), pieces(77, 54);
  scaler.Scale(field.Rows(), {0, 0, 100, 70}, whole.Rows());
  for (int x = 0; x < 100; x += 13) scaler.Scale(field.Rows(), {x, 0, x + 13, 70}, pieces.Rows());
  EXPECT_EQ(whole.data, pieces.data);
  // A flat field stays flat: every sample of one colour gives that colour.
  Pixels flat(100, 70, 0xFF808040u), out(77, 54);
  scaler.Scale(flat.Rows(), {0, 0, 100, 70}, out.Rows());
  const Rect& shown = scaler.View().shown;
  for (int y = shown.top; y < shown.bottom; ++y)
    for (int x = shown.left; x < shown.right; ++x)
      ASSERT_EQ(out.At(x, y), 0xFF808040u) << x << "," << y;
}

// With Num Lock off the keypad gives navigation codes: 38 up, 40 down, 37 left, 39 right, 36 on 7,
// 34 on 3, 45 on 0, 12 on 5. With it on, it gives 0x60 plus the digit. Keys off the keypad give
// the same code either way.
TEST(Keys, KeypadSteersWithNumLockOffAndGivesDigitsWithItOn) {
  const struct {
    int scancode, numLockOff, numLockOn;
  } cases[] = {
      {SDL_SCANCODE_KP_8, 38, 0x68}, {SDL_SCANCODE_KP_2, 40, 0x62},   {SDL_SCANCODE_KP_4, 37, 0x64},
      {SDL_SCANCODE_KP_6, 39, 0x66}, {SDL_SCANCODE_KP_7, 36, 0x67},   {SDL_SCANCODE_KP_3, 34, 0x63},
      {SDL_SCANCODE_KP_0, 45, 0x60}, {SDL_SCANCODE_KP_5, 12, 0x65},   {SDL_SCANCODE_UP, 38, 38},
      {SDL_SCANCODE_W, 87, 87},      {SDL_SCANCODE_KP_ENTER, 13, 13},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VirtualKeyFromScancode(c.scancode, false), c.numLockOff) << c.scancode;
    EXPECT_EQ(VirtualKeyFromScancode(c.scancode, true), c.numLockOn) << c.scancode;
  }
}

// A controller made of SDL's virtual joystick, and the keys its events give.
class VirtualController : public ::testing::Test {
 protected:
  // The virtual device is attached with every controller axis and button. The first Keys() pumps
  // its arrival so Gamepads opens it; the test then opens its own joystick handle to set buttons
  // and axes.
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device_, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(device_));
    Keys();  // plugging in: the controller opens
    ASSERT_EQ(pads_.OpenCount(), 1);
    joystick_ = SDL_JoystickOpen(device_);
    ASSERT_NE(joystick_, nullptr);
  }
  // This undoes SetUp in reverse order, skipping the handle and the device if a test already
  // released them.
  void TearDown() override {
    if (joystick_) SDL_JoystickClose(joystick_);
    pads_.CloseAll();
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  // The keys of the events since the last call.
  std::vector<int> Keys() {
    // Pushes the virtual joystick's new state into events before they are pumped and read.
    SDL_JoystickUpdate();
    SDL_PumpEvents();
    std::vector<int> keys;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      // A result of 0 means the event gives the game no key, so it is left out.
      if (const int key = pads_.KeyFor(e)) keys.push_back(key);
    }
    return keys;
  }
  // The button is pressed, the keys are collected, then it is released and the release's events
  // are drained, so they never reach the next call's list.
  std::vector<int> Button(SDL_GameControllerButton b) {
    SDL_JoystickSetVirtualButton(joystick_, b, 1);
    std::vector<int> keys = Keys();
    SDL_JoystickSetVirtualButton(joystick_, b, 0);
    Keys();
    return keys;
  }
  // The axis is not reset afterwards, so each call moves on from where the last one left the
  // stick.
  std::vector<int> Stick(SDL_GameControllerAxis axis, int value) {
    SDL_JoystickSetVirtualAxis(joystick_, axis, Sint16(value));
    return Keys();
  }

  Gamepads pads_;
  // -1 means no virtual device is attached, so TearDown does not detach one.
  int device_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

using KeyList = std::vector<int>;

// The D-pad gives the arrow codes and Start gives pause. Any other button still gives one key,
// kUnknown, rather than nothing.
TEST_F(VirtualController, DpadGivesArrowsStartPausesAndOtherButtonsAnyOtherKey) {
  EXPECT_EQ(Button(SDL_CONTROLLER_BUTTON_DPAD_UP), KeyList{38});
  EXPECT_EQ(Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), KeyList{39});
  EXPECT_EQ(Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN), KeyList{40});
  EXPECT_EQ(Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT), KeyList{37});
  EXPECT_EQ(Button(SDL_CONTROLLER_BUTTON_START), KeyList{platform::key::kPause});
  for (auto b :
       {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_LEFTSHOULDER}) {
    EXPECT_EQ(Button(b), KeyList{platform::key::kUnknown}) << b;
  }
}

// The stick pushes past a line between 12000 and 20000 but only lets go below a lower one (15000
// still counts as pushed, 3000 does not). An arrow is given once per push, not again while held.
TEST_F(VirtualController, LeftStickPushedHalfWayGivesOneArrowWithoutChatter) {
  const auto x = SDL_CONTROLLER_AXIS_LEFTX, y = SDL_CONTROLLER_AXIS_LEFTY;
  EXPECT_EQ(Stick(x, 12000), KeyList{});  // not yet half way
  EXPECT_EQ(Stick(x, 20000), KeyList{39});
  EXPECT_EQ(Stick(x, 15000), KeyList{});  // wobbling near the line: still pushed
  EXPECT_EQ(Stick(x, 20000), KeyList{});
  EXPECT_EQ(Stick(x, 32767), KeyList{});
  EXPECT_EQ(Stick(x, 3000), KeyList{});  // back
  EXPECT_EQ(Stick(x, 20000), KeyList{39});
  // Going straight from right to left gives the left arrow at once, with no release in between.
  EXPECT_EQ(Stick(x, -32768), KeyList{37});  // straight across
  EXPECT_EQ(Stick(x, 0), KeyList{});
  EXPECT_EQ(Stick(y, -25000), KeyList{38});
  EXPECT_EQ(Stick(y, 25000), KeyList{40});
  EXPECT_EQ(Stick(SDL_CONTROLLER_AXIS_RIGHTX, 32767), KeyList{});  // the right stick does not steer
}

// The test's handle is closed and the device detached here, and both are marked gone so TearDown
// does not do it again. Keys() then pumps the removal so Gamepads closes its controller.
TEST_F(VirtualController, UnpluggedControllerCloses) {
  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  ASSERT_EQ(SDL_JoystickDetachVirtual(device_), 0);
  device_ = -1;
  Keys();
  EXPECT_EQ(pads_.OpenCount(), 0);
}

}  // namespace
}  // namespace platform
