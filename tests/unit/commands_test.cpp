// The commands layer: which keys are commands on every back end, what the pause holds back and
// what ends it, and how a pause shows.
#include "platform/Commands.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/FrameComposer.h"
#include "platform/InputScript.h"
#include "platform/PauseOverlay.h"
#include "platform/Session.h"
#include "platform/VirtualKeys.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/Keys.h"
#include "platform/web/KeyCodes.h"

namespace {

namespace hl = platform::headless;
using platform::Command;
using platform::CommandForKey;

// Each key as the window and the page read it, and the command it gives there.
TEST(Commands, KeysGiveTheSameCommandsInTheWindowAndThePage) {
  const struct {
    SDL_Scancode scancode;
    const char* code;   // KeyboardEvent.code
    const char* label;  // KeyboardEvent.key
    bool alt;
    Command command;
  } cases[] = {
      {SDL_SCANCODE_M, "KeyM", "m", false, Command::kSoundSwitch},
      {SDL_SCANCODE_F11, "F11", "F11", false, Command::kFullScreen},
      {SDL_SCANCODE_F11, "F11", "F11", true, Command::kFullScreen},
      {SDL_SCANCODE_RETURN, "Enter", "Enter", true, Command::kFullScreen},
      {SDL_SCANCODE_KP_ENTER, "NumpadEnter", "Enter", true, Command::kFullScreen},
      {SDL_SCANCODE_RETURN, "Enter", "Enter", false, Command::kNone},
      {SDL_SCANCODE_P, "KeyP", "p", false, Command::kPause},
      {SDL_SCANCODE_PAUSE, "Pause", "Pause", false, Command::kPause},
      {SDL_SCANCODE_ESCAPE, "Escape", "Escape", false, Command::kPause},
      {SDL_SCANCODE_UP, "ArrowUp", "ArrowUp", false, Command::kNone},
      {SDL_SCANCODE_W, "KeyW", "w", false, Command::kNone},
      {SDL_SCANCODE_SPACE, "Space", " ", false, Command::kNone},
      {SDL_SCANCODE_F10, "F10", "F10", false, Command::kNone},
      {SDL_SCANCODE_LALT, "AltLeft", "Alt", true, Command::kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const int desktop = platform::VirtualKeyFromScancode(c.scancode);
    const int page = platform::web::VirtualKeyFromKeyEvent(c.code, c.label);
    EXPECT_EQ(desktop, page);
    EXPECT_EQ(CommandForKey(page, c.alt), c.command);
  }
}

// A form that writes down its handlers, with a 45 ms tick.
struct LoggingForm : platform::FormHandlers {
  std::vector<std::string> log;
  platform::Timer tick{45, [this] { log.push_back("tick@" + std::to_string(platform::NowMs())); }};
  void FormCreate() override {}
  void FormActivate() override { tick.SetEnabled(true); }
  void FormKeyDown(int key) override { log.push_back("key" + std::to_string(key)); }
  void FrontScreenMouseDown(int, int x, int y) override {
    log.push_back("click" + std::to_string(x) + "," + std::to_string(y));
  }
  void FormClose() override {}
};

class Pause : public ::testing::Test {
 protected:
  void SetUp() override {
    hl::Reset();
    hl::Start(form_);
  }
  void TearDown() override {
    form_.tick.SetEnabled(false);
    hl::Reset();
  }
  void Key(uint64_t t, int key) { hl::Post({t, hl::InputEvent::Kind::kKey, key}); }
  void Click(uint64_t t, int x, int y) { hl::Post({t, hl::InputEvent::Kind::kClick, 0, x, y}); }
  void Blur(uint64_t t) { hl::Post({t, hl::InputEvent::Kind::kBlur}); }
  LoggingForm form_;
};

// No timer fires while paused and the application's clock stands still, so the tick after a
// pause comes as long after the resume as it was due after the pause began. The pause key
// reaches the game both ways; M switches the sound and leaves the pause; a click ends the pause
// and goes no further; any other key ends it and reaches the game; F11 never reaches it.
TEST_F(Pause, HoldsTheTimersAndTheClockUntilAKeyOrAClick) {
  using platform::key::Letter;
  Key(50, Letter('P'));              // paused at 50; the tick was due at 90
  Key(400, Letter('M'));             // sound off, still paused
  Key(500, platform::key::kF11);     // full screen: not for the game
  Key(600, platform::key::kPause);   // resumed at 600: the tick comes at 640
  Key(700, platform::key::kEscape);  // paused at 700, the clock at 150; due at 180
  Click(800, 10, 20);                // resumed at 800
  Blur(900);                         // paused at 900, the clock at 250; due at 270
  Key(950, platform::key::kUp);      // resumed at 950
  hl::RunUntil(1000);
  EXPECT_FALSE(platform::Paused());
  EXPECT_FALSE(platform::SoundOn());
  EXPECT_EQ(platform::NowMs(), 1000u - 550 - 100 - 50);
  EXPECT_EQ(form_.log,
            (std::vector<std::string>{"tick@45", "key80", "key77", "key19", "tick@90", "tick@135",
                                      "key27", "tick@180", "tick@225", "key38", "tick@270"}));
}

// Held down, the pause key repeats without switching the pause back and forth.
TEST_F(Pause, ARepeatedPauseKeyKeepsThePause) {
  const int p = platform::key::Letter('P');
  platform::DeliverKey(form_, p);
  platform::DeliverKey(form_, p, /*repeat=*/true);
  EXPECT_TRUE(platform::Paused());
  platform::DeliverKey(form_, p);
  EXPECT_FALSE(platform::Paused());
}

// A page shown again ends the pause its hiding began, never one the player chose.
TEST_F(Pause, APageShownAgainResumesOnlyThePauseItsHidingBegan) {
  platform::DeliverAttentionLost();
  platform::DeliverPageShown();
  EXPECT_FALSE(platform::Paused());
  platform::DeliverKey(form_, platform::key::Letter('P'));
  platform::DeliverAttentionLost();
  platform::DeliverPageShown();
  EXPECT_TRUE(platform::Paused());
  platform::DeliverKey(form_, platform::key::Letter('P'));
  platform::DeliverAttentionLost();
  platform::DeliverKey(form_, platform::key::Letter('P'));  // resumed by hand while hidden
  platform::DeliverKey(form_, platform::key::Letter('P'));  // and paused by hand again
  platform::DeliverPageShown();
  EXPECT_TRUE(platform::Paused());
}

// The click that ends a pause and the window losing the focus never reach the game, yet they
// resume and pause it: the session records them (the lines it writes are those its observer
// sees), so the runner plays the game back as it went.
TEST(Session, ARecordingKeepsWhatPausesAndResumesTheGame) {
  using Kind = hl::InputEvent::Kind;
  LoggingForm recorded;
  std::vector<hl::InputEvent> script;
  {
    hl::Reset();
    platform::Session session;
    session.onInput = [&](const hl::InputEvent& e) { script.push_back(e); };
    hl::Start(session.Around(recorded));
    hl::Post({50, Kind::kKey, platform::key::Letter('P')});  // paused at 50
    hl::Post({300, Kind::kClick, 0, 10, 20});                // resumed, the clock at 50
    hl::Post({400, Kind::kBlur});                            // paused, the clock at 150
    hl::Post({600, Kind::kClick, 0, 30, 40});                // resumed, the clock at 150
    hl::Post({700, Kind::kClose});                           // the clock at 250
    hl::RunUntil(1000);
    recorded.tick.SetEnabled(false);
  }
  EXPECT_EQ(recorded.log, (std::vector<std::string>{"tick@45", "key80", "tick@90", "tick@135",
                                                    "tick@180", "tick@225"}));
  std::vector<std::string> lines;
  for (const hl::InputEvent& e : script) lines.push_back(platform::ScriptLine(e));
  EXPECT_EQ(lines, (std::vector<std::string>{"50 key 80", "50 click 10 20", "150 blur",
                                             "150 click 30 40", "250 close"}));

  hl::Reset();
  LoggingForm replayed;
  hl::Start(replayed);
  for (const hl::InputEvent& e : script) hl::Post(e);
  hl::RunUntil(1000);
  replayed.tick.SetEnabled(false);
  EXPECT_FALSE(platform::Paused());
  EXPECT_EQ(replayed.log, recorded.log);
  hl::Reset();
}

// Paused, the window shows the field at half its brightness and "Paused" in white across its
// middle; the composer draws all of it again when the pause comes and when it goes.
TEST(PauseOverlay, DimsTheFieldAndShowsPausedInItsMiddle) {
  hl::Reset();
  platform::SetClientSize(1200, 800);
  platform::Bitmap& screen = platform::ScreenImage();
  screen.FillRect({0, 0, 1200, 800}, {200, 100, 50});
  platform::FrameComposer composer;
  composer.Compose();
  EXPECT_FALSE(composer.Pending());

  platform::SetPaused(true);
  ASSERT_TRUE(composer.Pending());
  EXPECT_EQ(composer.Compose(), 1);
  EXPECT_TRUE(composer.Whole());
  const platform::Bitmap& shown = composer.Composed();
  EXPECT_EQ(shown.Pixel(0, 0), 0x643219u);
  EXPECT_EQ(shown.Pixel(1199, 799), 0x643219u);
  // White text within a band around the middle, none outside it.
  int white = 0, whiteOutside = 0;
  for (int y = 0; y < 800; ++y) {
    for (int x = 0; x < 1200; ++x) {
      if (shown.Pixel(x, y) != 0xFFFFFF) continue;
      ++white;
      if (std::abs(x - 600) > 200 || std::abs(y - 400) > 50) ++whiteOutside;
    }
  }
  EXPECT_GT(white, 1000);
  EXPECT_EQ(whiteOutside, 0);
  // The runner's screenshots show the pause as the window does.
  platform::Bitmap composed;
  hl::ComposeScreen(composed);
  EXPECT_EQ(composed.Pixel(0, 0), 0x643219u);
  EXPECT_EQ(composed.Pixel(600, 400), shown.Pixel(600, 400));

  platform::SetPaused(false);
  ASSERT_TRUE(composer.Pending());
  composer.Compose();
  EXPECT_TRUE(composer.Whole());
  EXPECT_EQ(composer.Composed().Pixel(600, 400), 0xC86432u);
  hl::Reset();
}

}  // namespace
