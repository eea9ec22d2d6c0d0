// The settings file: where it lives, reading it whatever it holds, and the sound switch that is
// written back only when the choice changes.
#include "platform/Settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("marvolek_settings_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "marvolek" / "settings.ini").string();
    log_ = std::tmpfile();
  }
  void TearDown() override {
    std::fclose(log_);
    fs::remove_all(dir_);
  }
  void Write(const std::string& text) {
    fs::create_directories(fs::path(path_).parent_path());
    std::ofstream(path_) << text;
  }
  std::string Read() {
    std::ifstream in(path_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string LogText() {
    std::fflush(log_);
    std::rewind(log_);
    std::string text;
    for (int c; (c = std::fgetc(log_)) != EOF;) text += char(c);
    return text;
  }
  int LogLines() {
    const std::string text = LogText();
    return int(std::count(text.begin(), text.end(), '\n'));
  }

  fs::path dir_;
  std::string path_;
  std::FILE* log_ = nullptr;
};

// XDG_CONFIG_HOME, else HOME; a relative one of either is ignored, as the XDG rules say.
TEST_F(SettingsTest, PathFollowsAbsoluteXdgConfigHomeThenHome) {
  const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
  const char* oldHome = std::getenv("HOME");
  const std::string keepXdg = oldXdg ? oldXdg : "", keepHome = oldHome ? oldHome : "";
  struct Case {
    const char *xdg, *home, *path;
  } const cases[] = {
      {"/tmp/cfg", "/home/someone", "/tmp/cfg/marvolek/settings.ini"},
      {"", "/home/someone", "/home/someone/.config/marvolek/settings.ini"},
      {"cfg", "/home/someone", "/home/someone/.config/marvolek/settings.ini"},
      {"./cfg", "home", ""},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + ", " + (c.home ? c.home : "(unset)"));
    c.xdg ? setenv("XDG_CONFIG_HOME", c.xdg, 1) : unsetenv("XDG_CONFIG_HOME");
    c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
    EXPECT_EQ(platform::SettingsPath(), c.path);
  }
  if (oldXdg)
    setenv("XDG_CONFIG_HOME", keepXdg.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
  if (oldHome)
    setenv("HOME", keepHome.c_str(), 1);
  else
    unsetenv("HOME");
}

// Missing, a folder of that name, garbage: the defaults, and one line per line not understood.
TEST_F(SettingsTest, UnusableFilesGiveTheDefaultsAndBadLinesAreIgnored) {
  EXPECT_TRUE(platform::LoadSettings(path_, log_).sound);  // missing
  fs::create_directories(path_);                           // a folder of that name
  EXPECT_TRUE(platform::LoadSettings(path_, log_).sound);
  EXPECT_EQ(LogLines(), 0);
  fs::remove_all(path_);

  Write("# mine\n\nvolume = 11\nsound = off\n\x01\x02 garbage\nsound = maybe\n");
  EXPECT_FALSE(platform::LoadSettings(path_, log_).sound);
  EXPECT_EQ(LogLines(), 3);
  Write("sound=ON\n");  // not one of the words: the default stays
  EXPECT_TRUE(platform::LoadSettings(path_, log_).sound);
  Write("  sound = no  \r\n");
  EXPECT_FALSE(platform::LoadSettings(path_, log_).sound);
}

// A path that cannot be looked at, or a file far too large: the defaults and one short line,
// never an exception.
TEST_F(SettingsTest, PathsThatCannotBeReadGiveTheDefaultsAndOneLine) {
  const std::string longPath = "/" + std::string(5000, 'x') + "/marvolek/settings.ini";
  struct Case {
    const char* what;
    std::function<std::string()> make;  // returns the path to read
  } const cases[] = {
      {"a link to itself",
       [&] {
         fs::create_directories(fs::path(path_).parent_path());
         fs::create_symlink("settings.ini", path_);
         return path_;
       }},
      {"a path longer than the system takes", [&] { return longPath; }},
      {"a file larger than the cap",
       [&] {
         Write("sound = off\n# " + std::string(platform::kMaxSettingsBytes, '#') + "\n");
         return path_;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_ / "marvolek");
    std::rewind(log_);
    ASSERT_EQ(ftruncate(fileno(log_), 0), 0);
    EXPECT_TRUE(platform::LoadSettings(c.make(), log_).sound);
    EXPECT_EQ(LogLines(), 1);
    EXPECT_LT(LogText().size(), 400u);
  }
}

// However many lines are not understood, the log names the first few, each cut and printable,
// and counts the rest.
TEST_F(SettingsTest, ALargeFileOfJunkGivesAFewPrintableLines) {
  std::string junk;
  for (int i = 0; i < 400; ++i) junk += "\x1b[31m\x07 junk " + std::string(100, 'j') + "\n";
  Write(junk + "sound = off\n");
  EXPECT_FALSE(platform::LoadSettings(path_, log_).sound);
  EXPECT_EQ(LogLines(), 4);
  const std::string text = LogText();
  EXPECT_NE(text.find("397 more lines ignored"), std::string::npos) << text;
  for (const char ch : text)
    EXPECT_TRUE(ch == '\n' || std::isprint(static_cast<unsigned char>(ch)));
  EXPECT_LT(text.size(), 1000u);
}

// The switch is written when it differs from what the file holds, and only then.
TEST_F(SettingsTest, SwitchWritesOnlyWhenTheChoiceChanges) {
  platform::SoundSwitch s;
  s.Load(path_, false, log_);
  EXPECT_TRUE(s.On());
  s.Set(true, log_);  // same as the defaults the missing file stands for
  EXPECT_FALSE(fs::exists(path_));
  s.Set(false, log_);
  EXPECT_FALSE(s.On());
  EXPECT_EQ(platform::LoadSettings(path_, log_).sound, false);

  Write("# kept as it is\nsound = off\n");
  platform::SoundSwitch again;
  again.Load(path_, false, log_);
  EXPECT_FALSE(again.On());
  again.Set(false, log_);
  EXPECT_EQ(Read(), "# kept as it is\nsound = off\n");
  again.Set(true, log_);
  EXPECT_TRUE(platform::LoadSettings(path_, log_).sound);
  EXPECT_EQ(LogLines(), 0);
}

// --mute starts silent without writing; turning sound on again matches the file: no write.
TEST_F(SettingsTest, StartingSilentLeavesTheFileAlone) {
  platform::SoundSwitch s;
  s.Load(path_, true, log_);
  EXPECT_FALSE(s.On());
  s.Set(true, log_);
  EXPECT_TRUE(s.On());
  EXPECT_FALSE(fs::exists(path_));
}

// A folder or a FIFO where the file should be: the switch still works, nothing waits for a
// reader, and the failure is said once, however often the choice changes.
TEST_F(SettingsTest, UnwritableFileIsReportedOnceAndPlayGoesOn) {
  struct Case {
    const char* what;
    std::function<void()> make;
    fs::file_type type;
  } const cases[] = {
      {"a folder", [&] { fs::create_directories(path_); }, fs::file_type::directory},
      {"a FIFO",
       [&] {
         fs::create_directories(fs::path(path_).parent_path());
         ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
       },
       fs::file_type::fifo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_ / "marvolek");
    std::rewind(log_);
    ASSERT_EQ(ftruncate(fileno(log_), 0), 0);
    c.make();
    platform::SoundSwitch s;
    s.Load(path_, false, log_);
    s.Set(false, log_);
    EXPECT_FALSE(s.On());
    s.Set(true, log_);
    s.Set(false, log_);
    EXPECT_FALSE(s.On());
    EXPECT_EQ(LogLines(), 1);
    EXPECT_EQ(fs::symlink_status(path_).type(), c.type);
  }
}

// The new settings replace the old file whole: what was there is never cut short in place (an
// open of the old file still reads it all), nothing is left beside it, and a link to the file
// stays a link to the file it led to.
TEST_F(SettingsTest, AWriteReplacesTheFileWholeAndKeepsALink) {
  Write("# mine\nsound = on\n");
  std::ifstream old(path_);
  ASSERT_TRUE(platform::SaveSettings(path_, platform::Settings{false}, log_));
  std::stringstream before;
  before << old.rdbuf();
  EXPECT_EQ(before.str(), "# mine\nsound = on\n");
  EXPECT_FALSE(platform::LoadSettings(path_, log_).sound);
  EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(path_).parent_path()),
                          fs::directory_iterator()),
            1);

  const fs::path real = dir_ / "dotfiles" / "marvolek.ini";
  fs::create_directories(real.parent_path());
  fs::rename(path_, real);
  fs::create_symlink(real, path_);
  ASSERT_TRUE(platform::SaveSettings(path_, platform::Settings{true}, log_));
  EXPECT_TRUE(fs::is_symlink(path_));
  EXPECT_TRUE(platform::LoadSettings(real.string(), log_).sound);
  EXPECT_EQ(LogLines(), 0);
}

}  // namespace
