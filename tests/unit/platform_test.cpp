#include "platform/Platform.h"

#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Keys.h"
#include "platform/PictureImage.h"
#include "platform/headless/Headless.h"

namespace {

using platform::Bitmap;
using platform::Color;
using platform::Picture;
using platform::Rect;

constexpr Color kRed{255, 0, 0};
constexpr Color kBlue{0, 0, 255};
constexpr uint32_t kRedRgb = 0xFF0000;

// A picture of w x h ARGB pixels, placed at (offsetX, offsetY) inside a fullW x fullH picture.
Picture MakePicture(int w, int h, const std::vector<uint32_t>& argb, int fullW = 0, int fullH = 0,
                    int offsetX = 0, int offsetY = 0) {
  auto image = std::make_shared<Picture::Image>();
  image->width = fullW ? fullW : w;
  image->height = fullH ? fullH : h;
  image->offsetX = offsetX;
  image->offsetY = offsetY;
  image->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(image->surface->pixels) +
                                            y * image->surface->pitch);
    for (int x = 0; x < w; ++x) row[x] = argb[static_cast<size_t>(y * w + x)];
  }
  SDL_SetSurfaceBlendMode(image->surface, SDL_BLENDMODE_BLEND);
  Picture p;
  p.Assign(image);
  return p;
}

Picture SolidPicture(int w, int h, uint32_t argb) {
  return MakePicture(w, h, std::vector<uint32_t>(static_cast<size_t>(w * h), argb));
}

bool Inside(const Rect& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Every drawing operation, placing a 4 x 3 red source with its top-left at (x, y) on a tracked
// black 10 x 8 bitmap, must colour exactly the part inside and report exactly that as changed.
TEST(Bitmap, EveryOperationClipsAtEveryEdge) {
  Bitmap src;
  src.Create(4, 3);
  src.FillRect({0, 0, 4, 3}, kRed);
  const Picture picture = SolidPicture(4, 3, 0xFFFF0000);
  struct Op {
    const char* name;
    void (*draw)(Bitmap&, int, int, const Bitmap&, const Picture&);
  };
  const Op ops[] = {
      {"FillRect",
       [](Bitmap& d, int x, int y, const Bitmap&, const Picture&) {
         d.FillRect({x, y, x + 4, y + 3}, kRed);
       }},
      {"CopyRect",
       [](Bitmap& d, int x, int y, const Bitmap& s, const Picture&) {
         d.CopyRect({x, y, x + 4, y + 3}, s, {0, 0, 4, 3});
       }},
      {"Draw", [](Bitmap& d, int x, int y, const Bitmap& s, const Picture&) { d.Draw(x, y, s); }},
      {"DrawPicture",
       [](Bitmap& d, int x, int y, const Bitmap&, const Picture& p) { d.DrawPicture(x, y, p); }},
      {"StretchPicture",
       [](Bitmap& d, int x, int y, const Bitmap&, const Picture& p) {
         d.StretchPicture({x, y, x + 4, y + 3}, p, {0, 0, 4, 3});
       }},
  };
  const struct {
    int x, y;
  } places[] = {{3, 2},  {-2, 2}, {8, 2},  {3, -1}, {3, 6},    {-3, -2}, {8, 6},
                {-4, 2}, {10, 2}, {3, -3}, {3, 8},  {-100, 0}, {0, 0},   {6, 5}};
  for (const Op& op : ops) {
    for (const auto& place : places) {
      SCOPED_TRACE(std::string(op.name) + " at " + std::to_string(place.x) + "," +
                   std::to_string(place.y));
      Bitmap dst;
      dst.Create(10, 8);
      dst.SetDirtyTracking(true);
      op.draw(dst, place.x, place.y, src, picture);
      const Rect inside{std::max(place.x, 0), std::max(place.y, 0), std::min(place.x + 4, 10),
                        std::min(place.y + 3, 8)};
      const bool empty = inside.Width() <= 0 || inside.Height() <= 0;
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 10; ++x) {
          ASSERT_EQ(dst.Pixel(x, y), Inside(inside, x, y) ? kRedRgb : 0u) << x << "," << y;
        }
      }
      if (empty) {
        EXPECT_EQ(dst.DirtyCount(), 0);
      } else {
        ASSERT_EQ(dst.DirtyCount(), 1);
        EXPECT_EQ(dst.Dirty(0).left, inside.left);
        EXPECT_EQ(dst.Dirty(0).top, inside.top);
        EXPECT_EQ(dst.Dirty(0).right, inside.right);
        EXPECT_EQ(dst.Dirty(0).bottom, inside.bottom);
      }
    }
  }
}

TEST(Bitmap, CopyRectClipsTheSourceToo) {
  Bitmap src, dst;
  src.Create(4, 4);
  src.FillRect({0, 0, 4, 4}, kRed);
  dst.Create(6, 6);
  dst.CopyRect({0, 0, 4, 4}, src, {-2, -1, 2, 3});  // only the source's 2 x 3 corner exists
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) {
      EXPECT_EQ(dst.Pixel(x, y), (x >= 2 && x < 4 && y >= 1 && y < 4) ? kRedRgb : 0u) << x << y;
    }
  }
}

TEST(Bitmap, KeyColourIsSkippedOnlyWhenTransparencyIsOn) {
  // Green written both by a fill and by an opaque picture: both count as the key colour.
  Bitmap overlay;
  overlay.Create(3, 1);
  overlay.FillRect({0, 0, 3, 1}, platform::kPureGreen);
  overlay.DrawPicture(2, 0, SolidPicture(1, 1, 0xFF00FF00));
  overlay.FillRect({1, 0, 2, 1}, kRed);
  overlay.SetTransparentColor(platform::kPureGreen);

  Bitmap dst;
  dst.Create(3, 1);
  dst.FillRect({0, 0, 3, 1}, kBlue);
  overlay.SetTransparent(true);
  dst.Draw(0, 0, overlay);
  EXPECT_EQ(dst.Pixel(0, 0), 0x0000FFu);
  EXPECT_EQ(dst.Pixel(1, 0), kRedRgb);
  EXPECT_EQ(dst.Pixel(2, 0), 0x0000FFu);

  dst.CopyRect({0, 0, 3, 1}, overlay, {0, 0, 3, 1});  // a copy ignores the key
  EXPECT_EQ(dst.Pixel(0, 0), 0x00FF00u);

  dst.FillRect({0, 0, 3, 1}, kBlue);
  overlay.SetTransparent(false);
  dst.Draw(0, 0, overlay);
  EXPECT_EQ(dst.Pixel(0, 0), 0x00FF00u);
  EXPECT_EQ(dst.Pixel(2, 0), 0x00FF00u);
}

TEST(Bitmap, PictureBlendsByAlphaAndHonoursItsTrim) {
  Bitmap dst;
  dst.Create(12, 12);
  dst.FillRect({0, 0, 12, 12}, kBlue);
  // A 10 x 10 picture holding only a 2 x 2 block at (3, 4): half-transparent red, opaque red,
  // fully transparent, opaque green.
  const Picture p =
      MakePicture(2, 2, {0x80FF0000, 0xFFFF0000, 0x00FFFFFF, 0xFF00FF00}, 10, 10, 3, 4);
  EXPECT_EQ(p.Width(), 10);
  EXPECT_EQ(p.Height(), 10);
  EXPECT_EQ(p.PixelArgb(4, 4), 0xFFFF0000u);
  EXPECT_EQ(p.PixelArgb(0, 0), 0u);
  dst.DrawPicture(1, 1, p);
  const uint32_t half = dst.Pixel(4, 5);
  EXPECT_NEAR(static_cast<int>(half >> 16), 128, 2);
  EXPECT_EQ((half >> 8) & 0xFF, 0u);
  EXPECT_NEAR(static_cast<int>(half & 0xFF), 127, 2);
  EXPECT_EQ(dst.Pixel(5, 5), kRedRgb);
  EXPECT_EQ(dst.Pixel(4, 6), 0x0000FFu);
  EXPECT_EQ(dst.Pixel(5, 6), 0x00FF00u);
  EXPECT_EQ(dst.Pixel(3, 5), 0x0000FFu);  // the trimmed margin draws nothing
  EXPECT_EQ(dst.Pixel(1, 1), 0x0000FFu);

  Picture empty;
  dst.DrawPicture(0, 0, empty);
  EXPECT_EQ(empty.Width(), 0);
}

TEST(Bitmap, ScaledCopiesEnlargeEachPixel) {
  Bitmap src, dst;
  src.Create(2, 2);
  const Color colours[4] = {kRed, {0, 255, 0}, kBlue, {255, 255, 255}};
  for (int i = 0; i < 4; ++i) src.FillRect({i % 2, i / 2, i % 2 + 1, i / 2 + 1}, colours[i]);
  dst.Create(4, 4);
  dst.CopyRect({0, 0, 4, 4}, src, {0, 0, 2, 2});
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.Pixel(x, y), src.Pixel(x / 2, y / 2)) << x << y;
  }
  dst.CopyRect({0, 0, 2, 2}, dst, {0, 0, 2, 2});  // same size: a plain copy
  EXPECT_EQ(dst.Pixel(1, 1), kRedRgb);
}

TEST(Bitmap, StretchedPictureBlendsAndKeepsTheTrimInPlace) {
  // A 4 x 4 picture whose only pixels are an opaque red 2 x 2 block in its bottom-right corner
  // with one transparent pixel, stretched to 8 x 8.
  const Picture p = MakePicture(2, 2, {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0x00000000}, 4, 4, 2, 2);
  Bitmap dst;
  dst.Create(8, 8);
  dst.FillRect({0, 0, 8, 8}, kBlue);
  dst.StretchPicture({0, 0, 8, 8}, p, {0, 0, 4, 4});
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool red = x >= 4 && y >= 4 && !(x >= 6 && y >= 6);
      EXPECT_EQ(dst.Pixel(x, y), red ? kRedRgb : 0x0000FFu) << x << "," << y;
    }
  }
}

// Replaying only the changed rectangles onto the earlier picture must give the whole new picture.
TEST(Bitmap, ChangedRectanglesCoverEveryChange) {
  Bitmap before, after, replay;
  for (Bitmap* b : {&before, &after, &replay}) b->Create(40, 30);
  const Picture p = SolidPicture(5, 5, 0x80FFFFFF);
  after.FillRect({0, 0, 40, 30}, {10, 20, 30});
  before.CopyRect({0, 0, 40, 30}, after, {0, 0, 40, 30});
  after.SetDirtyTracking(true);
  platform::SeedRandom(7);
  for (int i = 0; i < 40; ++i) {
    const int x = static_cast<int>(platform::Random(50)) - 10;
    const int y = static_cast<int>(platform::Random(40)) - 10;
    switch (i % 3) {
      case 0:
        after.FillRect({x, y, x + 3, y + 2}, {uint8_t(i * 5), 0, 0});
        break;
      case 1:
        after.DrawPicture(x, y, p);
        break;
      case 2:
        after.CopyRect({x, y, x + 6, y + 4}, before, {0, 0, 3, 2});
        break;
    }
  }
  ASSERT_GT(after.DirtyCount(), 0);
  replay.CopyRect({0, 0, 40, 30}, before, {0, 0, 40, 30});
  for (int i = 0; i < after.DirtyCount(); ++i)
    replay.CopyRect(after.Dirty(i), after, after.Dirty(i));
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) ASSERT_EQ(replay.Pixel(x, y), after.Pixel(x, y)) << x << y;
  }
}

TEST(Bitmap, TooManyChangesCollapseIntoTheirBoundingBox) {
  Bitmap b;
  b.Create(200, 200);
  b.SetDirtyTracking(true);
  for (int i = 0; i < Bitmap::kMaxDirty + 5; ++i)
    b.FillRect({i * 2, 10 + i, i * 2 + 1, 11 + i}, kRed);
  // The first overflow folds the list into one box; later changes are listed after it again.
  ASSERT_EQ(b.DirtyCount(), 5);
  const Rect& r = b.Dirty(0);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 10);
  EXPECT_EQ(r.right, Bitmap::kMaxDirty * 2 + 1);
  EXPECT_EQ(r.bottom, 11 + Bitmap::kMaxDirty);
  b.ClearDirty();
  b.FillRect({5, 5, 6, 6}, kRed);
  EXPECT_EQ(b.DirtyCount(), 1);
}

TEST(Bitmap, SavesAPng) {
  Bitmap b;
  b.Create(3, 2);
  b.FillRect({1, 0, 2, 2}, kRed);
  const std::string path = "platform_test_save.png";
  ASSERT_TRUE(b.SavePng(path));
  std::ifstream in(path, std::ios::binary);
  char magic[8] = {};
  in.read(magic, 8);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  std::remove(path.c_str());
  EXPECT_FALSE(b.SavePng("no/such/folder/x.png"));
}

TEST(Random, StaysInRangeAndReplaysPerSeed) {
  EXPECT_EQ(platform::Random(0), 0u);
  // PCG32's published first output for seed 42, sequence 54: the generator is the same everywhere.
  platform::SeedRandom(42);
  EXPECT_EQ(platform::Random(0xFFFFFFFFu), 0xa15c02b7u);
  for (uint32_t n : {1u, 2u, 3u, 7u, 999u, 0x80000001u}) {
    for (int i = 0; i < 2000; ++i) ASSERT_LT(platform::Random(n), n);
  }
  auto draw = [](uint64_t seed) {
    platform::SeedRandom(seed);
    std::vector<uint32_t> v;
    for (int i = 0; i < 50; ++i) v.push_back(platform::Random(1000));
    return v;
  };
  EXPECT_EQ(draw(5), draw(5));
  EXPECT_NE(draw(5), draw(6));
  platform::SeedRandom(1);
  int counts[3] = {};
  for (int i = 0; i < 30000; ++i) ++counts[platform::Random(3)];
  for (int c : counts) EXPECT_NEAR(c, 10000, 400);
}

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::headless::Reset(); }
  void TearDown() override { platform::headless::Reset(); }
};

TEST_F(TimerTest, DeadlinesFollowTheRules) {
  using platform::headless::Now;
  using platform::headless::RunUntil;
  std::vector<uint64_t> fired;
  platform::Timer t(45, [&] { fired.push_back(Now()); });
  EXPECT_EQ(platform::EarliestTimer(), nullptr);
  t.SetEnabled(true);
  RunUntil(20);
  t.SetEnabled(true);  // already running: nothing changes
  RunUntil(140);
  EXPECT_EQ(fired, (std::vector<uint64_t>{45, 90, 135}));
  RunUntil(150);
  t.SetEnabled(false);
  t.SetEnabled(true);  // restarts the interval from now
  EXPECT_EQ(t.Due(), 195u);
  RunUntil(195);
  EXPECT_EQ(fired.back(), 195u);

  // Fired late: within one interval the deadline stays on its grid; beyond, it re-bases on now.
  fired.clear();
  t.Fire(260);  // due 240, 20 late
  EXPECT_EQ(t.Due(), 285u);
  t.Fire(400);  // due 285, 115 late: fires once
  EXPECT_EQ(t.Due(), 445u);
  EXPECT_EQ(fired.size(), 2u);
  t.Fire(440);  // not yet due
  EXPECT_EQ(fired.size(), 2u);
  t.SetEnabled(false);
  t.Fire(500);
  EXPECT_EQ(fired.size(), 2u);
}

TEST_F(TimerTest, EarliestTimerIgnoresDisabledOnes) {
  platform::Timer slow(950, [] {}), fast(15, [] {}), off(1, [] {});
  slow.SetEnabled(true);
  EXPECT_EQ(platform::EarliestTimer(), &slow);
  fast.SetEnabled(true);
  EXPECT_EQ(platform::EarliestTimer(), &fast);
  fast.SetEnabled(false);
  EXPECT_EQ(platform::EarliestTimer(), &slow);
}

// A form that writes down what happens to it.
struct RecordingForm : platform::FormHandlers {
  std::vector<std::string> log;
  platform::Timer tick{45, [this] { log.push_back("tick@" + std::to_string(platform::NowMs())); }};
  bool throwOnCreate = false;
  void FormCreate() override {
    log.push_back("create");
    if (throwOnCreate) throw std::runtime_error("no picture named title_start_0");
  }
  void FormActivate() override {
    log.push_back("activate");
    tick.SetEnabled(true);
  }
  void FormKeyDown(int key) override {
    log.push_back("key" + std::to_string(key) + "@" + std::to_string(platform::NowMs()));
  }
  void FrontScreenMouseDown(int b, int x, int y) override {
    log.push_back("click" + std::to_string(b) + "," + std::to_string(x) + "," + std::to_string(y));
  }
  void FormClose() override {
    log.push_back("close");
    tick.SetEnabled(false);
    platform::Terminate();
  }
};

TEST_F(TimerTest, HeadlessRunDeliversInputBeforeTimersDueAtTheSameTime) {
  namespace hl = platform::headless;
  RecordingForm form;
  form.throwOnCreate = true;
  int handlers = 0;
  hl::SetObservers({nullptr, [&] { ++handlers; }, nullptr});
  hl::Start(form);
  // An error in a handler ends that handler only and is reported; start-up goes on.
  EXPECT_EQ(hl::MessageBoxes(), (std::vector<std::string>{"no picture named title_start_0"}));
  hl::Post({90, hl::InputEvent::Kind::kKey, 38});
  hl::Post({50, hl::InputEvent::Kind::kClick, 0, 10, 20, 1});
  hl::Post({100, hl::InputEvent::Kind::kClose});
  EXPECT_FALSE(hl::RunUntil(1000));
  EXPECT_TRUE(hl::Terminated());
  EXPECT_EQ(hl::Now(), 100u);
  EXPECT_EQ(form.log, (std::vector<std::string>{"create", "activate", "tick@45", "click1,10,20",
                                                "key38@90", "tick@90", "close"}));
  EXPECT_EQ(handlers, 7);
}

TEST(Labels, RenderPlainCyrillicGlyphs) {
  platform::Label label({{255, 0, 0}, 20, true, false});
  label.SetPosition(2, 3);
  auto render = [&](const std::string& caption) {
    label.SetCaption(caption);
    Bitmap b;
    b.Create(300, 40);
    label.RenderOnto(b);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 300; ++x) pixels.push_back(b.Pixel(x, y));
    }
    return pixels;
  };
  const auto zhe = render("Ж");
  const auto sha = render("Ш");
  EXPECT_NE(zhe, sha);  // real glyphs, not one replacement box
  const auto text = render("В UpdateKillTable вызвана");
  std::set<uint32_t> colours(text.begin(), text.end());
  EXPECT_EQ(colours, (std::set<uint32_t>{0u, kRedRgb}));  // no antialiasing
  const Rect r = label.Bounds();
  EXPECT_EQ(r.left, 2);
  EXPECT_GT(r.Width(), 150);
  EXPECT_GE(r.Height(), 20);
  EXPECT_LT(r.Height(), 30);
}

TEST(Labels, WrapInsideTheirFixedSize) {
  platform::Label label({{255, 255, 255}, 20, false, true});
  label.SetPosition(0, 0);
  label.SetSize(200, 300);
  label.SetCaption("; В UpdateKillTable вызвана обработка gTotalKill >= 1000! ; second message");
  Bitmap b;
  b.Create(400, 400);
  label.RenderOnto(b);
  int right = 0, bottom = 0;
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 400; ++x) {
      if (b.Pixel(x, y)) {
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
    }
  }
  EXPECT_LT(right, 200);
  EXPECT_GT(bottom, 60);  // several lines
  EXPECT_LT(bottom, 300);
}

TEST(Labels, ChangeCountsOnlyRealChanges) {
  platform::Label label({});
  const uint32_t start = label.Revision();
  label.SetCaption("Ver. 0.9");
  label.SetCaption("Ver. 0.9");
  label.SetVisible(false);
  EXPECT_EQ(label.Revision(), start + 1);
  label.SetVisible(true);
  label.SetPosition(5, 5);
  EXPECT_EQ(label.Revision(), start + 3);
}

TEST_F(TimerTest, ComposedScreenShowsOnlyVisibleLabels) {
  platform::SetClientSize(200, 100);
  platform::Label shown({}), hidden({});
  for (platform::Label* l : {&shown, &hidden}) {
    l->SetCaption("Load.");
    platform::RegisterLabel(l);
  }
  shown.SetPosition(0, 0);
  hidden.SetPosition(100, 50);
  shown.SetVisible(true);
  Bitmap out;
  platform::headless::ComposeScreen(out);
  ASSERT_EQ(out.Width(), 200);
  auto lit = [&](int x0, int y0) {
    for (int y = y0; y < y0 + 30; ++y) {
      for (int x = x0; x < x0 + 60; ++x) {
        if (out.Pixel(x, y)) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(lit(0, 0));
  EXPECT_FALSE(lit(100, 50));
  EXPECT_EQ(platform::ScreenImage().Pixel(5, 10), 0u);  // the screen image itself stays clean
}

TEST(Keys, MapToVirtualKeyCodes) {
  const struct {
    int scancode, vk;
  } cases[] = {{SDL_SCANCODE_LEFT, 37},   {SDL_SCANCODE_UP, 38},
               {SDL_SCANCODE_RIGHT, 39},  {SDL_SCANCODE_DOWN, 40},
               {SDL_SCANCODE_W, 87},      {SDL_SCANCODE_A, 65},
               {SDL_SCANCODE_S, 83},      {SDL_SCANCODE_D, 68},
               {SDL_SCANCODE_Z, 90},      {SDL_SCANCODE_0, 48},
               {SDL_SCANCODE_9, 57},      {SDL_SCANCODE_SPACE, 32},
               {SDL_SCANCODE_RETURN, 13}, {SDL_SCANCODE_ESCAPE, 27},
               {SDL_SCANCODE_F1, 112},    {SDL_SCANCODE_CAPSLOCK, platform::kVirtualKeyUnknown}};
  for (const auto& c : cases)
    EXPECT_EQ(platform::VirtualKeyFromScancode(c.scancode), c.vk) << c.scancode;
}

class RecordFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("marvolek_platform_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  std::filesystem::path dir_;
};

TEST_F(RecordFileTest, WritesWordsInPlaceAndKeepsTheRest) {
  const std::string path = Path("Marvolek.ini");
  {
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < 100; ++i) out.put(static_cast<char>(i));
  }
  EXPECT_TRUE(platform::FileUsable(path));
  platform::WordFile f;
  ASSERT_TRUE(f.Open(path));
  ASSERT_TRUE(f.WriteWord(537));
  ASSERT_TRUE(f.WriteWord(0xABCD));
  f.Close();
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 100u);
  EXPECT_EQ(bytes[0], 0x19);
  EXPECT_EQ(bytes[1], 0x02);
  EXPECT_EQ(bytes[2], 0xCD);
  EXPECT_EQ(bytes[3], 0xAB);
  for (int i = 4; i < 100; ++i) ASSERT_EQ(bytes[static_cast<size_t>(i)], i);

  ASSERT_TRUE(f.Open(path));
  uint16_t w = 0;
  ASSERT_TRUE(f.ReadWord(w));
  EXPECT_EQ(w, 537);
}

TEST_F(RecordFileTest, ReadingStopsAtTheEnd) {
  const std::string path = Path("short.ini");
  std::ofstream(path, std::ios::binary).write("\x78\x00\x01", 3);
  platform::WordFile f;
  ASSERT_TRUE(f.Open(path));
  uint16_t w = 0;
  EXPECT_TRUE(f.ReadWord(w));
  EXPECT_EQ(w, 120);
  EXPECT_FALSE(f.ReadWord(w));  // a lone byte is no word
}

TEST_F(RecordFileTest, UnusableFilesAreRefusedAndNeverCreated) {
  const std::string missing = Path("Marvolek.ini");
  EXPECT_FALSE(platform::FileUsable(missing));
  platform::WordFile f;
  EXPECT_FALSE(f.Open(missing));
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_FALSE(f.WriteWord(1));

  EXPECT_FALSE(platform::FileUsable(dir_.string()));  // a folder
  EXPECT_FALSE(f.Open(dir_.string()));

  const std::string readOnly = Path("readonly.ini");
  std::ofstream(readOnly) << "xx";
  ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
  EXPECT_FALSE(platform::FileUsable(readOnly));

  const std::string dangling = Path("dangling.ini");
  std::filesystem::create_symlink(Path("nowhere"), dangling);
  EXPECT_FALSE(platform::FileUsable(dangling));
  EXPECT_FALSE(f.Open(dangling));
  EXPECT_FALSE(std::filesystem::exists(Path("nowhere")));
}

}  // namespace
