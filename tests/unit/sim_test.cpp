#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "audio/Mixer.h"
#include "tools/loudness/Loudness.h"

namespace {

namespace fs = std::filesystem;

// Each test works in a folder of its own holding a copy of the shipped record file.
class SimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("marvolek_sim_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Runs the runner in `folder` (default: the test's folder); returns its exit status and keeps
  // its standard error.
  int Run(const std::string& args, const fs::path& folder = {}) {
    const fs::path where = folder.empty() ? dir_ : folder;
    const std::string command = "cd '" + where.string() + "' && '" MARVOLEK_SIM_PATH "' " + args +
                                " >'" + (dir_ / "out.txt").string() + "' 2>'" +
                                (dir_ / "err.txt").string() + "'";
    const int status = std::system(command.c_str());
    err_ = Read(dir_ / "err.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path dir_;
  std::string err_;
};

TEST_F(SimTest, BadOptionsExitWithTwo) {
  const struct {
    const char* args;
    const char* says;
  } cases[] = {
      {"--bogus", "unknown option --bogus"},
      {"--seed x", "bad value for --seed"},
      {"--seed -1", "bad value for --seed"},
      {"--screen 1920", "bad value for --screen"},
      {"--screen 0x600", "bad value for --screen"},
      {"--ms", "--ms needs a value"},
      {"--shot 100", "bad value for --shot"},
      {"--input missing.txt", "cannot read missing.txt"},
      {"--input .", ". is a folder, not an input script"},
      {"--ms 9007199254740992", "bad value for --ms: 9007199254740992 (milliseconds, at most"},
      {"--ms 18446744073709551615", "bad value for --ms"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.args), 2) << c.args;
    EXPECT_NE(err_.find(c.says), std::string::npos) << c.args << ": " << err_;
  }
}

TEST_F(SimTest, BadScriptLinesAreNamed) {
  const struct {
    const char* script;
    const char* says;
  } cases[] = {
      {"100 key 38\n# comment\n50 key 40\n", "in.txt:3: time 50 is before the line above"},
      {"100 jump\n", "in.txt:1: unknown event jump"},
      {"\n\n100 key\n", "in.txt:3: wrong number of words for key"},
      {"100 key 38 39\n", "in.txt:1: wrong number of words for key"},
      {"100 click 5\n", "in.txt:1: wrong number of words for click"},
      {"100 click 5 6 up\n", "in.txt:1: bad button up"},
      {"100 click a 6\n", "in.txt:1: bad click position a 6"},
      {"x close\n", "in.txt:1: bad time x"},
      {"100 close now\n", "in.txt:1: wrong number of words for close"},
      {"100 key -38\n", "in.txt:1: bad key code -38 (0 to 255)"},
      {"100 key 294\n", "in.txt:1: bad key code 294"},
      {"100 click -1 6\n", "in.txt:1: bad click position -1 6"},
      // Clicks must fall on the field the game chose for the screen: 1200 x 800 here.
      {"100 click 5 6\n200 click 25600 10\n",
       "in.txt:2: click 25600 10 is outside the 1200x800 field"},
      {"100 click 1199 800\n", "in.txt:1: click 1199 800 is outside the 1200x800 field"},
      // A recorded game's seed and screen.
      {"seed 5\n100 key 38\nseed 6\n", "in.txt:3: seed named twice"},
      {"seed -5\n", "in.txt:1: bad seed -5"},
      {"seed\n", "in.txt:1: wrong number of words for seed"},
      {"screen 1200 800\n", "in.txt:1: wrong number of words for screen"},
      {"screen 1200x\n", "in.txt:1: bad screen size 1200x (WxH)"},
  };
  for (const auto& c : cases) {
    Write("in.txt", c.script);
    EXPECT_EQ(Run("--input in.txt --ms 10"), 2) << c.script;
    EXPECT_NE(err_.find(c.says), std::string::npos) << c.script << " gave: " << err_;
  }
}

// A script too large or with a line too long (a device that never ends, a huge file mistaken for
// a script) is refused before it fills the memory, naming where it stopped.
TEST_F(SimTest, OversizedScriptsAreRefused) {
  Write("long.txt", "100 key 38\n# " + std::string(5000, 'c') + "\n200 key 40\n");
  Write("large.txt", std::string(size_t{17} << 20, '\n'));
  const struct {
    const char* input;
    const char* says;
  } cases[] = {
      {"/dev/zero", "/dev/zero:1: line longer than 4096 bytes"},
      {"long.txt", "long.txt:2: line longer than 4096 bytes"},
      {"large.txt", "large.txt:16777217: the script is larger than 16 MiB"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(std::string("--ms 10 --input ") + c.input), 2) << c.input;
    EXPECT_NE(err_.find(c.says), std::string::npos) << c.input << " gave: " << err_;
  }
}

// A token echoed in a message is cut to 60 characters.
TEST_F(SimTest, LongBadTokensAreCutInMessages) {
  const std::string token = std::string(59, 'x') + "\xc3\xa9" + std::string(500, 'y');  // é is one
  const std::string cut = std::string(59, 'x') + "\xc3\xa9...";
  Write("in.txt", "100 " + token + "\n");
  EXPECT_EQ(Run("--input in.txt"), 2);
  EXPECT_NE(err_.find("in.txt:1: unknown event " + cut + "\n"), std::string::npos) << err_;
  EXPECT_EQ(Run("--seed " + token), 2);
  EXPECT_NE(err_.find("bad value for --seed: " + cut + "\n"), std::string::npos) << err_;
}

// What the runner cannot do it says: a trace it cannot write, and a screen the game clamps.
TEST_F(SimTest, SaysWhatItCouldNotDoOrChanged) {
  EXPECT_EQ(Run("--ms 3000 --trace /dev/full"), 1);
  EXPECT_NE(err_.find("writing the trace to /dev/full failed: No space left on device"),
            std::string::npos)
      << err_;
  const struct {
    const char* screen;
    const char* says;
  } cases[] = {
      {"800x600", "a 800x600 screen gives the game 10x7 cells, a 1000x700 field"},
      {"1366x768", "a 1366x768 screen gives the game 12x7 cells, a 1200x700 field"},
      {"1150x790", ""},  // 11 x 7 cells, as the screen asks
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(std::string("--ms 10 --screen ") + c.screen), 0) << err_;
    EXPECT_EQ(err_.find("gives the game") != std::string::npos, *c.says != 0) << err_;
    EXPECT_NE(err_.find(c.says), std::string::npos) << err_;
  }
}

// The same seed and script give the same trace, byte for byte, in a fresh folder each time.
TEST_F(SimTest, ARunReplaysByteForByte) {
  const std::string script =
      "1200 key 38   # up\n"
      "3000 click 250 350\n"
      "3100 click 10 10 right\n"
      "4000 key 65\n"
      "7500 close\n";
  std::string traces[2];
  for (int i = 0; i < 2; ++i) {
    const fs::path folder = dir_ / ("run" + std::to_string(i));
    fs::create_directories(folder);
    fs::copy_file(MARVOLEK_SOURCE_DIR "/data/Marvolek.ini", folder / "Marvolek.ini");
    std::ofstream(folder / "in.txt") << script;
    ASSERT_EQ(Run("--seed 7 --ms 8000 --quiet --input in.txt --trace trace.jsonl "
                  "--shot 7000:shot.png",
                  folder),
              0)
        << err_;
    traces[i] = Read(folder / "trace.jsonl");
    EXPECT_TRUE(fs::exists(folder / "shot.png"));
  }
  EXPECT_EQ(traces[0], traces[1]);
  EXPECT_EQ(traces[0].rfind("{\"ev\":\"start\",\"t\":0,\"screen\":[1920,1080]", 0), 0u);
  for (const char* expected :
       {"{\"ev\":\"input\",\"t\":1200,\"kind\":\"key\",\"code\":38}",
        "{\"ev\":\"input\",\"t\":3100,\"kind\":\"click\",\"x\":10,\"y\":10,\"button\":1}",
        "{\"ev\":\"input\",\"t\":7500,\"kind\":\"close\"}", "{\"ev\":\"end\",\"t\":7500,"}) {
    EXPECT_NE(traces[0].find(expected), std::string::npos) << expected;
  }
}

// A pause (the window losing the focus at 6 s, a click on "Paused" at 10 s) holds the whole game:
// the game's clock stands still, so with the pause's lines left out the trace is that of a run
// without it, tick for tick, idle count and sounds included, at the same game times. With --wav,
// the pause is 4 s of silence between the same sound.
TEST_F(SimTest, APauseHoldsTheGameAndItsSound) {
  std::ofstream(dir_ / "pause.txt") << "6000 blur\n8000 blur\n10000 click 500 500\n";
  fs::copy_file(MARVOLEK_SOURCE_DIR "/data/Marvolek.ini", dir_ / "Marvolek.ini");
  ASSERT_EQ(Run("--seed 3 --ms 16000 --quiet --trace plain.jsonl --wav plain.wav"), 0) << err_;
  ASSERT_EQ(Run("--seed 3 --ms 20000 --quiet --input pause.txt --trace paused.jsonl "
                "--wav paused.wav"),
            0)
      << err_;
  std::istringstream paused(Read(dir_ / "paused.jsonl"));
  std::string held, pauses;
  for (std::string line; std::getline(paused, line);) {
    if (line.rfind("{\"ev\":\"pause\"", 0) == 0 || line.rfind("{\"ev\":\"input\"", 0) == 0) {
      pauses += line + "\n";
      continue;
    }
    held += line + "\n";
  }
  EXPECT_EQ(held, Read(dir_ / "plain.jsonl"));
  EXPECT_EQ(pauses,
            "{\"ev\":\"input\",\"t\":6000,\"kind\":\"blur\"}\n"
            "{\"ev\":\"pause\",\"t\":6000,\"paused\":true}\n"
            "{\"ev\":\"input\",\"t\":8000,\"kind\":\"blur\"}\n"
            "{\"ev\":\"input\",\"t\":10000,\"kind\":\"click\",\"x\":500,\"y\":500,\"button\":0}\n"
            "{\"ev\":\"pause\",\"t\":10000,\"paused\":false}\n");

  const std::string plain = Read(dir_ / "plain.wav"), held_wav = Read(dir_ / "paused.wav");
  constexpr size_t kHeader = 44, kFrameBytes = 4, kFramesPerMs = 48;
  const size_t pauseAt = kHeader + 6000 * kFramesPerMs * kFrameBytes;
  const size_t pauseBytes = 4000 * kFramesPerMs * kFrameBytes;
  ASSERT_EQ(held_wav.size(), plain.size() + pauseBytes);
  EXPECT_EQ(held_wav.compare(kHeader, pauseAt - kHeader, plain, kHeader, pauseAt - kHeader), 0);
  EXPECT_EQ(held_wav.substr(pauseAt, pauseBytes), std::string(pauseBytes, '\0'));
  EXPECT_EQ(held_wav.compare(pauseAt + pauseBytes, std::string::npos, plain, pauseAt), 0);
}

// A recorded game (marvolek --record) names its seed and screen: the runner plays with them unless
// the command line names others, and without --ms goes on to the script's last event (its close).
TEST_F(SimTest, ARecordedGamePlaysWithItsSeedAndScreen) {
  Write("game.txt", "seed 17\nscreen 1000x700\n3000 key 38\n65000 close\n");
  auto trace = [&](const std::string& options) {
    fs::copy_file(MARVOLEK_SOURCE_DIR "/data/Marvolek.ini", dir_ / "Marvolek.ini",
                  fs::copy_options::overwrite_existing);
    EXPECT_EQ(Run("--quiet --input game.txt --trace trace.jsonl " + options), 0) << err_;
    return Read(dir_ / "trace.jsonl");
  };
  const std::string recorded = trace("");
  EXPECT_EQ(recorded.rfind("{\"ev\":\"start\",\"t\":0,\"screen\":[1000,700],\"cols\":10,", 0), 0u);
  EXPECT_NE(recorded.find("{\"ev\":\"end\",\"t\":65000,"), std::string::npos);
  EXPECT_EQ(trace("--seed 17 --screen 1000x700 --ms 65000"), recorded);
  EXPECT_NE(trace("--seed 18"), recorded);
  EXPECT_EQ(trace("--screen 1920x1080").find("\"screen\":[1000,700]"), std::string::npos);
}

// --wav: the run's mix on the virtual clock. Two runs that differ only by a click at 6 s mix the
// same samples up to that moment and differ from its very sample on (the marker's click); with
// --mute the mix is silent until M turns sound on.
TEST_F(SimTest, WavIsTheRunHeardOnTheVirtualClock) {
  fs::copy_file(MARVOLEK_SOURCE_DIR "/data/Marvolek.ini", dir_ / "Marvolek.ini");
  Write("click.txt", "6000 click 550 350\n");
  Write("m.txt", "4000 key 77\n");
  const std::string common = "--seed 3 --ms 6300 --screen 1200x800 --quiet ";
  ASSERT_EQ(Run(common + "--input click.txt --wav a.wav --trace a.jsonl"), 0) << err_;
  ASSERT_EQ(Run(common + "--wav b.wav"), 0) << err_;
  ASSERT_EQ(Run(common + "--mute --input m.txt --wav c.wav --trace c.jsonl"), 0) << err_;
  auto samples = [&](const std::string& name) {
    const std::string bytes = Read(dir_ / name);
    std::vector<int16_t> s((bytes.size() - 44) / 2);
    std::memcpy(s.data(), bytes.data() + 44, s.size() * 2);
    return s;
  };
  const std::vector<int16_t> a = samples("a.wav"), b = samples("b.wav"), c = samples("c.wav");
  ASSERT_EQ(a.size(), 2u * 6300 * 48);
  ASSERT_EQ(b.size(), a.size());
  const size_t click = 2 * 6000 * 48;
  for (size_t i = 0; i < click; ++i) ASSERT_EQ(a[i], b[i]) << "frame " << i / 2;
  int difference = 0;
  for (size_t i = click; i < click + 2 * 480; ++i)
    difference = std::max(difference, std::abs(a[i] - b[i]));
  EXPECT_GT(difference, 2000);
  EXPECT_NE(Read(dir_ / "a.jsonl")
                .find("{\"ev\":\"sound\",\"t\":6000,\"name\":\"marker_click\",\"voice\":"),
            std::string::npos);

  const size_t unmuted = 2 * 4000 * 48;
  for (size_t i = 0; i < unmuted; ++i) ASSERT_EQ(c[i], 0) << "frame " << i / 2;
  int loud = 0;
  for (size_t i = unmuted + 2 * 480; i < c.size(); ++i) loud = std::max(loud, std::abs(int(c[i])));
  EXPECT_GT(loud, 1000) << "the tune, once sound is on";
  const std::string trace = Read(dir_ / "c.jsonl");
  EXPECT_NE(trace.find("{\"ev\":\"sound\",\"t\":950,\"name\":\"start_sting\"}"), std::string::npos)
      << "muted: the sting took no voice";
}

// The recorded fighting game, heard through the mixer: integrated loudness at -18 +- 2 LUFS, true
// peaks at -1 dBTP or under, the limiter rarely at work, and no silence anywhere (the music hands
// over from each floor's jingle to the next tune with no gap of 300 ms).
TEST_F(SimTest, AFightingGameIsMixedToItsLoudness) {
  fs::copy_file(MARVOLEK_SOURCE_DIR "/data/Marvolek.ini", dir_ / "Marvolek.ini");
  ASSERT_EQ(Run("--seed 7 --ms 240000 --screen 1200x800 --quiet --wav fight.wav --input '" +
                std::string(MARVOLEK_SOURCE_DIR) + "/tests/replay/fight.txt'"),
            0)
      << err_;
  std::vector<float> samples;
  int channels = 0;
  std::string error;
  ASSERT_TRUE(loudness::ReadWav((dir_ / "fight.wav").string(), samples, channels, error)) << error;
  const loudness::Figures f =
      loudness::Measure(samples.data(), samples.size() / 2, 2, audio::Mixer::kLimiterCeiling);
  EXPECT_NEAR(f.integrated, -18, 2);
  EXPECT_LE(f.truePeak, -1);
  EXPECT_LT(f.limitedSeconds, 0.01 * f.seconds);
  constexpr size_t kWindow = 48000 * 3 / 10;         // 300 ms
  const double kQuiet = std::pow(10.0, -40 / 20.0);  // the music ducked under a jingle is -30
  for (size_t at = 48000; at + kWindow <= samples.size() / 2; at += kWindow / 4) {
    double sum = 0;
    for (size_t i = 2 * at; i < 2 * (at + kWindow); ++i) sum += double(samples[i]) * samples[i];
    ASSERT_GT(std::sqrt(sum / double(2 * kWindow)), kQuiet)
        << "300 ms of silence from " << double(at) / 48000 << " s";
  }
}

}  // namespace
