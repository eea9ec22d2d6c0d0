// The game's sounds on the headless back end: each kill's blows on the frame the kill and the
// defeat share (all ten variants, both facings), footsteps and the frame rule, the offline mix on
// the virtual clock, and the sound key.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "assets/KillScripts.h"
#include "assets/SoundLevels.h"
#include "audio/Mixer.h"
#include "bankers/Marvolek_Banker.h"
#include "characters/Marvolek_Hero.h"
#include "characters/Marvolek_Ruvo.h"
#include "game/Marvolek_Sound.h"
#include "images/Catalogue.h"
#include "images/Marvolek_Action.h"
#include "platform/VirtualKeys.h"
#include "platform/headless/Headless.h"
#include "shell/Marvolek_Unit.h"

namespace {

namespace fs = std::filesystem;
namespace headless = platform::headless;

// What was playing when a sound started.
struct Heard {
  SoundId sound;
  int voice;
  int32_t ruvoAction;
  int ruvoTact;
  int32_t bankerAction;
  int bankerTact;
  int ruvoTactBefore;  // Ruvo's frame in the tick before
};

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::current_path();
    dir_ = home_ / ("sound_test_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    fs::current_path(dir_);
    std::ofstream(clRecordFileName, std::ios::binary).write(std::string(62, '\0').data(), 62);
    headless::Reset();
    ResetGameState();
    RegisterImages();
    headless::SetPrimaryScreenSize(1200, 800);
  }
  void TearDown() override {
    form_.reset();
    headless::Reset();
    ResetGameState();
    fs::current_path(home_);
    fs::remove_all(dir_);
  }
  void Listen() {
    headless::Observers o;
    o.onSound = [this](int id, int voice) {
      const MyClassBanker* b = gBanker[1];
      heard_.push_back({SoundId(id), voice, gRuvo ? gRuvo->HeroAction : -1,
                        gRuvo ? gRuvo->HeroTact : -1, b ? b->HeroAction : -1, b ? b->HeroTact : -1,
                        ruvoTactBefore_});
    };
    headless::SetObservers(o);
  }
  // Starts the game and plays until the first floor is in play.
  void StartPlay() {
    form_ = std::make_unique<TMainForm>();
    headless::Start(*form_);
    while (!form_->GameControl.Enabled() && headless::Now() < 10000) {
      headless::RunUntil(headless::Now() + 15);
    }
    ASSERT_TRUE(form_->GameControl.Enabled());
  }
  // One game tick on the virtual clock; the floor check never ends the floor here.
  void Tick() {
    ruvoTactBefore_ = gRuvo->HeroTact;
    gFloorCheckTicks = 0;
    headless::RunUntil(headless::Now() + 45);
  }

  // Sounds `count` sounds from `first` on as one flat 10 ms burst (the rest silent), mixed
  // offline into mix_, without a game running.
  void MixBursts(SoundId first, int count) {
    sounds_.assign(kSoundCount, audio::Sound{});
    for (int i = 0; i < count; ++i)
      sounds_[size_t(int(first) + i)] = {burst_.data(), uint32_t(burst_.size()), 1};
    headless::Observers o;
    o.onSamples = [this](const int16_t* s, int frames) {
      mix_.insert(mix_.end(), s, s + 2 * frames);
    };
    o.onSound = [this](int id, int voice) {
      if (voice >= 0) heard_.push_back({SoundId(id), voice, 0, 0, 0, 0, 0});
    };
    headless::SetObservers(o);
    platform::SetSounds(sounds_.data(), kSoundCount);
    if (!gAction[0]) CreateActionTable();
    InitActionTable();  // which actions are walks
    ResetFrameSounds();
  }
  // The frame of the mix that a sound posted now starts on, undelayed.
  static size_t MixFrame() { return size_t(headless::Now()) * 48 + audio::Limiter::kDelay; }
  // The first burst in the mix within 300 ms from `from`: how late, how loud against `gain`
  // (the power of both channels, wherever it is panned) and how long; no frames when none.
  struct Burst {
    double lateMs = 0, levelDb = 0, frames = 0;
  };
  Burst FindBurst(size_t from, double gain) const {
    Burst b;
    size_t at = from;
    const size_t until = std::min(mix_.size() / 2, from + 300 * 48);
    while (at < until && std::abs(mix_[2 * at]) < 100) ++at;
    if (at >= until) return b;
    size_t end = at;
    while (end < mix_.size() / 2 && std::abs(mix_[2 * end]) >= 100) ++end;
    const double l = mix_[2 * (at + 50)], r = mix_[2 * (at + 50) + 1];
    b.lateMs = double(at - from) / 48;
    b.levelDb = 20 * std::log10(std::sqrt((l * l + r * r) / 2) / (8000 * gain));
    b.frames = double(end - at);
    return b;
  }

  fs::path home_, dir_;
  std::unique_ptr<TMainForm> form_;
  std::vector<Heard> heard_;
  std::vector<int16_t> burst_ = std::vector<int16_t>(480, 8000), mix_;
  std::vector<audio::Sound> sounds_;
  int ruvoTactBefore_ = -1;
};

// Every blow is heard in the tick that shows its frame, on Ruvo's kill and on the banker's defeat
// alike (they share the frame number), in the order and on the frames of the animation table;
// the swing comes before, and the banker's reaction and his ending's sounds each on its frame.
TEST_F(SoundTest, EveryKillLandsItsBlowsOnTheSharedFrames) {
  Listen();
  StartPlay();
  MyClassBanker& banker = *gBanker[1];
  for (int i = 2; i <= gBankerCount; ++i) gBanker[i]->BankerAlive = false;
  for (int32_t facing : {clDirectionUp, clDirectionLeft}) {
    for (int n = 1; n <= 10; ++n) {
      SCOPED_TRACE(testing::Message()
                   << "variant " << n << (facing == clDirectionUp ? " up" : " left"));
      // Ruvo stands in the bottom-right cell facing the way he strikes; the banker stands by.
      gRuvo->StackClear();
      gRuvo->HeroCol = gColCount;
      gRuvo->HeroRow = gRowCount;
      gRuvo->HeroShiftX = gRuvo->HeroShiftY = 0;
      gRuvo->UpdateX();
      gRuvo->UpdateY();
      gRuvo->SetAction(facing == clDirectionUp ? 2 : 5);
      banker.BankerAlive = true;
      banker.StackClear();
      banker.SetAction(0);
      Tick();
      // The strike, as the kill check makes it.
      banker.StackPutKill(facing, n);
      banker.BankerHurry = false;
      gRuvo->StackPutKill(facing, n);
      const int32_t kill = (facing == clDirectionUp ? 46 : 56) + n;
      const int32_t defeat = (facing == clDirectionUp ? 76 : 66) + n;
      ASSERT_EQ(gRuvo->HeroAction, kill);
      ASSERT_EQ(banker.HeroAction, defeat);
      heard_.clear();
      for (int t = 0; t < 200 && banker.BankerAlive; ++t) Tick();
      ASSERT_FALSE(banker.BankerAlive) << "the defeat ended";

      const kills::CueList kCues = kills::KillCues(n), dCues = kills::DefeatCues(n);
      auto isRole = [&](SoundId s, kills::CueRole role) {
        for (int i = 0; i < kCues.count; ++i)
          if (kCues.cue[i].sound == s && kCues.cue[i].role == role) return true;
        return false;
      };
      std::vector<std::pair<int, SoundId>> defeatScript, defeatHeard;
      for (int i = 0; i < dCues.count; ++i)
        defeatScript.push_back({dCues.cue[i].frame, dCues.cue[i].sound});
      auto inDefeat = [&](SoundId s) {
        return std::any_of(defeatScript.begin(), defeatScript.end(),
                           [&](const auto& c) { return c.second == s; });
      };
      std::vector<int> blowFrames;
      int windupFrame = 0;
      for (const Heard& h : heard_) {
        if (h.ruvoAction == kill && isRole(h.sound, kills::CueRole::kBlow)) {
          blowFrames.push_back(h.ruvoTact);  // once: a blow is never doubled
          EXPECT_EQ(h.bankerAction, defeat);
          EXPECT_EQ(h.bankerTact, h.ruvoTact) << "kill and defeat show the same frame";
          EXPECT_NE(h.ruvoTactBefore, h.ruvoTact) << "heard in the first tick of the frame";
          EXPECT_GE(h.voice, 0);
        }
        if (h.ruvoAction == kill && h.sound == kCues.cue[0].sound && !windupFrame) {
          windupFrame = h.ruvoTact;
        }
        if (h.bankerAction == defeat && inDefeat(h.sound)) {
          defeatHeard.push_back({h.bankerTact, h.sound});
        }
      }
      const std::vector<int> script(kills::kScripts[n].blows,
                                    kills::kScripts[n].blows + kills::BlowCount(n));
      EXPECT_EQ(blowFrames, script);
      EXPECT_EQ(windupFrame, kills::FirstBlow(n) - kills::KillOf(n).windupLead);
      EXPECT_EQ(defeatHeard, defeatScript) << "the reaction and the ending, each on its frame";
    }
  }
}

// A frame sounds once, in the tick that first shows it: footsteps on the frames where a foot
// lands, bankers' steps only near Ruvo, a yelp as a banker grabs his head.
TEST_F(SoundTest, FrameSoundsFollowTheFramesShown) {
  Listen();
  StartPlay();
  struct Case {
    int who;
    int32_t action;
    int tact;
    int x;          // Ruvo at (500, 500)
    SoundId sound;  // kCount: none
  } const cases[] = {
      {0, 6, 1, 500, SoundId::kStepRuvo},   {0, 6, 2, 500, SoundId::kCount},
      {0, 9, 5, 500, SoundId::kStepRuvo},   {0, 9, 8, 500, SoundId::kCount},
      {3, 7, 5, 700, SoundId::kStepBanker}, {4, 7, 5, 900, SoundId::kCount},
      {5, 45, 1, 900, SoundId::kYelp},      {5, 45, 2, 900, SoundId::kCount},
      {0, 2, 1, 500, SoundId::kCount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "who " << c.who << " action " << c.action << " frame " << c.tact);
    headless::RunUntil(headless::Now() + 1);  // a moment of its own
    heard_.clear();
    PostFrameSounds(c.who, c.action, c.tact, c.x, 500, 500, 500);
    PostFrameSounds(c.who, c.action, c.tact, c.x, 500, 500, 500);  // still the same frame
    if (c.sound == SoundId::kCount) {
      EXPECT_TRUE(heard_.empty());
    } else {
      ASSERT_EQ(heard_.size(), 1u);
      // A footstep is one of the character's variants.
      const int variant = int(heard_[0].sound) - int(c.sound);
      const bool step = c.sound == SoundId::kStepRuvo || c.sound == SoundId::kStepBanker;
      EXPECT_TRUE(variant >= 0 && variant < (step ? kStepVariants : 1))
          << SoundName(heard_[0].sound);
    }
  }
}

// No two steps of a walk alike: each is a variant other than the one before, and the mix plays
// it a little late (up to 20 ms), at its own level (within 2 dB) and pitch (within 1.2 semitones,
// seen here as its length).
TEST_F(SoundTest, EveryFootstepOfAWalkDiffers) {
  MixBursts(SoundId::kStepRuvo, kStepVariants);
  std::vector<size_t> postedAt;
  for (int step = 0; step < 16; ++step) {
    headless::RunUntil(headless::Now() + 360);
    postedAt.push_back(MixFrame());
    PostFrameSounds(clSoundRuvo, 6, step % 2 ? kills::kWalkFootDown[1] : kills::kWalkFootDown[0],
                    500, 500, 500, 500);
  }
  headless::RunUntil(headless::Now() + 360);
  headless::FlushSound();
  ASSERT_EQ(heard_.size(), postedAt.size());
  std::vector<double> late, level, length;
  for (size_t k = 0; k < postedAt.size(); ++k) {
    SCOPED_TRACE(testing::Message() << "step " << k);
    if (k > 0) {
      EXPECT_NE(heard_[k].sound, heard_[k - 1].sound);
    }
    const Burst b = FindBurst(postedAt[k], 0.45);
    EXPECT_LE(b.lateMs, 20.1);
    EXPECT_LE(std::abs(b.levelDb), 2.1);
    EXPECT_NEAR(b.frames, 480, 480 * 0.075) << "1.2 semitones either way";
    late.push_back(b.lateMs);
    level.push_back(b.levelDb);
    length.push_back(b.frames);
  }
  const auto spread = [](const std::vector<double>& x) {
    return *std::max_element(x.begin(), x.end()) - *std::min_element(x.begin(), x.end());
  };
  EXPECT_GT(spread(late), 3) << "ms";
  EXPECT_GT(spread(level), 1.5) << "dB";
  EXPECT_GT(spread(length), 25) << "frames";
}

// A flurry is no machine: each blow of the slaps' combo (270 ms apart on the frames) starts up
// to 25 ms late, each by its own delay.
TEST_F(SoundTest, AFlurrysBlowsComeOffTheGrid) {
  MixBursts(SoundId::kSlap, 4);
  constexpr int kSlaps = 5;
  const int32_t kill = kills::ActionOf(kills::kRuvoUp, kSlaps);
  std::vector<size_t> postedAt;
  for (int frame = 1; frame <= kills::LastBlow(kSlaps); ++frame) {
    headless::RunUntil(headless::Now() + kills::kFrameMs);
    const int* blows = kills::kScripts[kSlaps].blows;
    if (std::count(blows, blows + kills::BlowCount(kSlaps), frame)) postedAt.push_back(MixFrame());
    PostFrameSounds(clSoundRuvo, kill, frame, 500, 500, 500, 500);
  }
  headless::RunUntil(headless::Now() + 400);
  headless::FlushSound();
  ASSERT_EQ(postedAt.size(), size_t(kills::BlowCount(kSlaps)));
  std::vector<double> late;
  for (size_t at : postedAt) {
    const Burst b = FindBurst(at, 1.0);
    ASSERT_GT(b.frames, 0);
    EXPECT_LE(b.lateMs, 25.1);
    late.push_back(b.lateMs);
  }
  EXPECT_GT(
      *std::max_element(late.begin(), late.end()) - *std::min_element(late.begin(), late.end()), 8)
      << "ms";
}

// Two bankers felled by one kill each fall with their own sounds: the second's a semitone and a
// half lower (longer), softer and 70-110 ms after the first's.
TEST_F(SoundTest, ADoubleKillFellsBothBankersAudibly) {
  MixBursts(SoundId::kFallThud, 1);
  constexpr int kOneTwo = 1;  // its defeat falls flat: a fall_thud after the last blow
  const int frame = kills::LastBlow(kOneTwo) + kills::KillOf(kOneTwo).reactionAfter;
  const int32_t defeat = kills::ActionOf(kills::kBankerDown, kOneTwo);
  headless::RunUntil(headless::Now() + 100);
  const size_t at = MixFrame();
  PostFrameSounds(1, defeat, frame, 400, 500, 500, 500);
  PostFrameSounds(2, defeat, frame, 600, 500, 500, 500);
  headless::RunUntil(headless::Now() + 400);
  headless::FlushSound();
  ASSERT_EQ(heard_.size(), 2u);
  const Burst first = FindBurst(at, 1.0);
  const double searchMs = first.lateMs + 15;  // past the first burst
  const Burst second = FindBurst(at + size_t(searchMs * 48), 0.85);
  EXPECT_LE(first.lateMs, 3.1);
  EXPECT_NEAR(first.frames, 480, 480 * 0.04) << "half a semitone either way";
  EXPECT_GE(searchMs + second.lateMs, 70);
  EXPECT_LE(searchMs + second.lateMs, 113.1);
  EXPECT_NEAR(second.frames, 480 * std::exp2(1.5 / 12), 480 * 0.04);
  EXPECT_NEAR(second.levelDb, 0, 0.8);
}

// A banker's steps come softer the further he is from Ruvo (2.5 dB a cell), each step still
// within its 2 dB of variety; out of Ruvo's reach they are not heard at all.
TEST_F(SoundTest, BankersStepsFadeWithTheirDistanceFromRuvo) {
  MixBursts(SoundId::kStepBanker, kStepVariants);
  const struct {
    int x, y;  // the banker's, Ruvo at (500, 500)
    double db;
  } cases[] = {{500, 500, 0}, {700, 500, -5}, {600, 700, -7.5}, {900, 500, 99}};
  int foot = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "banker at " << c.x << ", " << c.y);
    heard_.clear();
    headless::RunUntil(headless::Now() + 360);
    const size_t at = MixFrame();
    PostFrameSounds(3, 7, kills::kWalkFootDown[foot++ % 2], c.x, c.y, 500, 500);
    headless::RunUntil(headless::Now() + 200);
    headless::FlushSound();
    if (c.db > 0) {
      EXPECT_TRUE(heard_.empty());
      continue;
    }
    ASSERT_EQ(heard_.size(), 1u);
    EXPECT_NEAR(FindBurst(at, sound_levels::InGameGain(SoundId::kStepBanker)).levelDb, c.db, 2.1);
  }
}

// A banker grabbing his head yelps 4.4 dB under his own voice's level: a start, not a payoff.
TEST_F(SoundTest, AHeadGrabsYelpIsHeardSofter) {
  MixBursts(SoundId::kYelp, 1);
  const float gain = sound_levels::InGameGain(SoundId::kYelp);
  Burst cry[2];
  for (int grab = 0; grab < 2; ++grab) {
    headless::RunUntil(headless::Now() + 100);
    const size_t at = MixFrame();
    if (grab) {
      PostFrameSounds(5, 45, 1, 500, 500, 500, 500);
    } else {
      PlayBankerVoice(SoundId::kYelp, 5, 500);
    }
    headless::RunUntil(headless::Now() + 100);
    headless::FlushSound();
    cry[grab] = FindBurst(at, gain);
    ASSERT_GT(cry[grab].frames, 0);
  }
  EXPECT_NEAR(cry[1].levelDb - cry[0].levelDb, 20 * std::log10(0.6), 0.3);
}

// Every banker cries out in a voice of his own: the same pitch and level each time he does (within
// the 0.3 semitone a cry may differ), other bankers' voices up to 3.5 semitones higher or lower
// and 2 dB louder or softer.
TEST_F(SoundTest, EachBankerHasAVoiceOfHisOwn) {
  MixBursts(SoundId::kGasp, 1);
  const float gain = sound_levels::InGameGain(SoundId::kGasp);
  std::vector<double> semitones, levels;
  for (int banker = 1; banker <= 8; ++banker) {
    SCOPED_TRACE(testing::Message() << "banker " << banker);
    Burst cry[2];
    for (Burst& b : cry) {
      headless::RunUntil(headless::Now() + 100);
      const size_t at = MixFrame();
      PlayBankerVoice(SoundId::kGasp, banker, 500);
      headless::RunUntil(headless::Now() + 100);
      headless::FlushSound();
      b = FindBurst(at, gain);
      ASSERT_GT(b.frames, 0);
    }
    const double pitch = 12 * std::log2(480 / cry[0].frames);
    EXPECT_NEAR(12 * std::log2(480 / cry[1].frames), pitch, 0.7);
    EXPECT_NEAR(cry[1].levelDb, cry[0].levelDb, 0.1);
    EXPECT_LE(std::abs(pitch), 3.9);
    EXPECT_LE(std::abs(cry[0].levelDb), 2.1);
    semitones.push_back(pitch);
    levels.push_back(cry[0].levelDb);
  }
  const auto spread = [](const std::vector<double>& x) {
    return *std::max_element(x.begin(), x.end()) - *std::min_element(x.begin(), x.end());
  };
  EXPECT_GT(spread(semitones), 3);
  EXPECT_GT(spread(levels), 1.5);
}

// The moves tick counts the moves, heard in the middle: full on each move, a semitone higher (here:
// shorter) for every move fewer, a second knock 160 ms after it in the last three moves, once only
// at none left. While the player waits on a count it knocks three times more, each softer, on the
// lines of the last moves' tune (every half bar from ten moves left, every beat from five), the
// first at least half a line after the move, each posted only shortly before it is due; then it
// is silent until the next move, which drops the knock still to come.
TEST_F(SoundTest, TheMovesTickCountsMovesAndKnocksOnTheBeatWhileWaiting) {
  MixBursts(SoundId::kMovesTick, 1);
  const uint32_t beat = 4 * uint32_t(TuneStepFrames(SoundId::kTuneTension));
  const std::vector<int16_t> silence(8 * beat, 0);  // two bars
  sounds_[size_t(SoundId::kTuneTension)] = {
      silence.data(), uint32_t(silence.size()), 1, nullptr, beat, audio::TuneEntry::kOnTheHalfBar};
  platform::SetSounds(sounds_.data(), kSoundCount);
  struct Expected {
    size_t at;
    double gain, rate;
    bool waiting;
  };
  std::vector<Expected> expected;
  constexpr int kTickMs = 45;
  size_t tuneStart = 0;
  for (int left = 11; left >= 0; --left) {
    // A quick move, or a long wait on the count.
    const int holdMs = left % 2 == 1 ? 315 : 2970;
    const size_t move = MixFrame();
    if (left == 10) tuneStart = move;  // the last moves' tune starts with the first tick
    const size_t next = move + size_t(holdMs) * 48;
    const double rate = std::exp2((10 - left) / 12.0);
    const size_t postedBefore = heard_.size(), expectedBefore = expected.size();
    if (left <= 10) {
      expected.push_back({move, 1, rate, false});
      if (left >= 1 && left <= 3) expected.push_back({move + 160 * 48, 0.6, rate, false});
      const size_t line = size_t(MovesTickBeats(left)) * beat;
      double gain = kMovesTickAgainGain;
      for (int k = 1; k <= 3 && left > 0; ++k, gain *= kMovesTickFading) {
        const size_t earliest = move + size_t((k - 0.5) * double(line));
        const size_t at = tuneStart + (earliest - tuneStart + line - 1) / line * line;
        if (at < next) expected.push_back({at, gain, rate, true});
      }
    }
    for (int ms = 0; ms < holdMs; ms += kTickMs) {  // the game asks on every tick
      PlayMovesTick(left);
      // Knocks are posted as they come due: besides the one sounding, at most the doubled knock
      // and the next knock for waiting hold a voice before they start.
      const size_t started =
          size_t(std::count_if(expected.begin() + ptrdiff_t(expectedBefore), expected.end(),
                               [](const Expected& e) { return e.at <= MixFrame(); }));
      const size_t posted =
          size_t(std::count_if(heard_.begin() + ptrdiff_t(postedBefore), heard_.end(),
                               [](const Heard& h) { return h.sound == SoundId::kMovesTick; }));
      EXPECT_LE(posted, started + 2) << left << " left, " << ms << " ms";
      headless::RunUntil(headless::Now() + kTickMs);
    }
  }
  headless::RunUntil(headless::Now() + 3000);
  headless::FlushSound();
  size_t waits = 0;
  for (const Expected& e : expected) {
    SCOPED_TRACE(testing::Message() << "at " << e.at / 48 << " ms, gain " << e.gain);
    const Burst b = FindBurst(e.at, e.gain);
    EXPECT_LT(b.lateMs, 0.1);
    EXPECT_NEAR(b.frames, 480 / e.rate, 2);
    EXPECT_NEAR(b.levelDb, 0, 0.2);
    const size_t mid = e.at + size_t(b.lateMs * 48) + 50;
    EXPECT_EQ(mix_[2 * mid], mix_[2 * mid + 1]) << "in the middle";
    waits += e.waiting ? 1 : 0;
  }
  EXPECT_GE(waits, 15u) << "the long waits knock on the beat";
  size_t onsets = 0;
  for (size_t i = 1; i < mix_.size() / 2; ++i)
    onsets += std::abs(mix_[2 * i]) >= 100 && std::abs(mix_[2 * i - 2]) < 100 ? 1 : 0;
  EXPECT_EQ(onsets, expected.size()) << "no knock but those";
}

// The offline mix runs on the virtual clock: silence until the moment a sound starts, the sound
// from that very sample on (after the limiter's fixed delay).
TEST_F(SoundTest, OfflineMixStartsASoundOnItsSample) {
  std::vector<int16_t> samples;
  headless::Observers o;
  o.onSamples = [&](const int16_t* s, int frames) {
    samples.insert(samples.end(), s, s + 2 * frames);
  };
  headless::SetObservers(o);
  std::vector<int16_t> tone(960, 9000);
  const audio::Sound sound{tone.data(), uint32_t(tone.size()), 1};
  platform::SetSounds(&sound, 1);
  headless::RunUntil(500);
  platform::PlaySound(0, 1, 0, 1);
  headless::RunUntil(600);
  headless::FlushSound();
  ASSERT_EQ(samples.size(), 2u * 600 * 48);
  const size_t start = 2 * (500 * 48 + audio::Limiter::kDelay);  // the limiter's delay
  for (size_t i = 0; i < start; ++i) ASSERT_EQ(samples[i], 0) << i;
  for (size_t i = start; i < start + 2 * 960; ++i) ASSERT_GT(samples[i], 4000) << i;
}

// M turns sound off and on, and still reaches the game as any other key: it stops a walk.
TEST_F(SoundTest, SoundKeyTogglesAndStillCountsAsAKey) {
  Listen();
  StartPlay();
  EXPECT_TRUE(platform::SoundOn());
  gKeyboard = clDirectionUp;
  gIdleChecks = 50;
  headless::Post({headless::Now(), headless::InputEvent::Kind::kKey, platform::key::Letter('M')});
  headless::RunUntil(headless::Now() + 1);
  EXPECT_FALSE(platform::SoundOn());
  EXPECT_EQ(gKeyboard, clDirectionNone);
  EXPECT_EQ(gIdleChecks, 0);
  heard_.clear();
  PlaySound(SoundId::kPop);
  ASSERT_EQ(heard_.size(), 1u);
  EXPECT_EQ(heard_[0].voice, -1) << "muted: no voice";
  headless::Post({headless::Now(), headless::InputEvent::Kind::kKey, platform::key::Letter('M')});
  headless::RunUntil(headless::Now() + 1);
  EXPECT_TRUE(platform::SoundOn());
  heard_.clear();
  PlaySound(SoundId::kPop);
  ASSERT_EQ(heard_.size(), 1u);
  EXPECT_GE(heard_[0].voice, 0);
}

// The floors' tunes take turns floor by floor; at ten moves or fewer the tune is the last moves'
// one.
TEST_F(SoundTest, FloorTunesTakeTurnsAndTheLastMovesHaveTheirOwn) {
  Listen();
  StartPlay();
  EXPECT_EQ(gFloorNumber, 1);
  EXPECT_TRUE(std::any_of(heard_.begin(), heard_.end(), [](const Heard& h) {
    return h.sound == SoundId::kTuneFloor;
  })) << "the first floor's tune";
  std::vector<SoundId> tunes;
  for (uint8_t floor : {2, 3, 4, 5}) {
    gFloorNumber = floor;
    heard_.clear();
    PlayFloorTune();
    ASSERT_EQ(heard_.size(), 1u) << int(floor);
    tunes.push_back(heard_[0].sound);
  }
  EXPECT_EQ(tunes, (std::vector<SoundId>{SoundId::kTuneFloor2, SoundId::kTuneFloor3,
                                         SoundId::kTuneFloor, SoundId::kTuneFloor2}));
  heard_.clear();
  for (int left = 10; left >= 0; --left) PlayMovesTick(left);
  const int tension = int(std::count_if(heard_.begin(), heard_.end(), [](const Heard& h) {
    return h.sound == SoundId::kTuneTension;
  }));
  EXPECT_EQ(tension, 1) << "the last moves' tune starts with the first tick and goes on";
}

// An archive entry the game does not know, and a sound the archive lacks, are each named; the
// archive the build makes has neither.
TEST(SoundArchiveGaps, NamesUnknownEntriesAndMissingSounds) {
  std::vector<audio::ArchiveFile> files;
  for (std::string_view name : kSoundNames) files.push_back({name, "OGG", nullptr, 0});
  EXPECT_TRUE(SoundArchiveGaps(files).empty());

  files.erase(files.begin() + int(SoundId::kTwinkle));
  files.push_back({"puff_old", "OGG", nullptr, 0});
  EXPECT_EQ(SoundArchiveGaps(files),
            (std::vector<std::string>{
                "the sound archive holds \"puff_old\", which is no sound of the game; it is left "
                "out",
                "the sound archive has no sound \"twinkle\"; it stays silent"}));

  std::vector<audio::ArchiveFile> built;
  std::string error;
  const SoundArchiveBytes archive = SoundArchive();
  ASSERT_TRUE(audio::ReadSoundArchive(archive.begin, archive.end, built, error)) << error;
  EXPECT_EQ(SoundArchiveGaps(built), std::vector<std::string>{});
}

}  // namespace
