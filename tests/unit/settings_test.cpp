// The settings file: where it lives, reading it whatever it holds, and the sound switch that is
// written back only when the choice changes.
#include "platform/Settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
  int LogLines() {
    std::fflush(log_);
    std::rewind(log_);
    int lines = 0;
    for (int c; (c = std::fgetc(log_)) != EOF;) lines += c == '\n';
    return lines;
  }

  fs::path dir_;
  std::string path_;
  std::FILE* log_ = nullptr;
};

TEST_F(SettingsTest, PathFollowsXdgConfigHomeThenHome) {
  const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
  const char* oldHome = std::getenv("HOME");
  const std::string keepXdg = oldXdg ? oldXdg : "", keepHome = oldHome ? oldHome : "";
  setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
  EXPECT_EQ(platform::SettingsPath(), "/tmp/cfg/marvolek/settings.ini");
  setenv("XDG_CONFIG_HOME", "", 1);
  setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(platform::SettingsPath(), "/home/someone/.config/marvolek/settings.ini");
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

// A folder where the file should be: the switch still works, and says once per write that it
// could not keep the choice.
TEST_F(SettingsTest, UnwritableFileIsReportedAndPlayGoesOn) {
  fs::create_directories(path_);
  platform::SoundSwitch s;
  s.Load(path_, false, log_);
  s.Set(false, log_);
  EXPECT_FALSE(s.On());
  EXPECT_EQ(LogLines(), 1);
  EXPECT_TRUE(fs::is_directory(path_));
}

}  // namespace
