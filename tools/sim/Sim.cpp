// The runner: starts the game's own form on the headless back end, feeds it the input script,
// and writes the trace, the screenshots and the summary.
#include "tools/sim/Sim.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>

#include "assets/SoundList.h"
#include "audio/Wav.h"
#include "bankers/Marvolek_Banker.h"
#include "characters/Marvolek_Hero.h"
#include "characters/Marvolek_Ruvo.h"
#include "floor/Marvolek_Floor.h"
#include "images/Catalogue.h"
#include "navigation/Marvolek_Arrow.h"
#include "navigation/Marvolek_Double.h"
#include "platform/headless/Headless.h"
#include "shell/Marvolek_Unit.h"
#include "tools/sim/Json.h"
#include "tools/sim/Options.h"

namespace sim {
namespace {

namespace hl = platform::headless;

// Streams the mix into a WAV file; the header is written again with the length at the end.
class WavWriter {
 public:
  ~WavWriter() {
    if (file_) std::fclose(file_);
  }
  bool Open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) return false;
    const std::vector<uint8_t> header = audio::WavHeader(0, 2);
    ok_ = std::fwrite(header.data(), 1, header.size(), file_) == header.size();
    return ok_;
  }
  void Write(const int16_t* samples, int frames) {
    if (!file_) return;
    ok_ = ok_ && std::fwrite(samples, 4, size_t(frames), file_) == size_t(frames);
    frames_ += size_t(frames);
  }
  bool Close() {
    if (!file_) return false;
    const std::vector<uint8_t> header = audio::WavHeader(frames_, 2);
    ok_ = ok_ && std::fseek(file_, 0, SEEK_SET) == 0 &&
          std::fwrite(header.data(), 1, header.size(), file_) == header.size();
    ok_ = std::fclose(file_) == 0 && ok_;
    file_ = nullptr;
    return ok_;
  }

 private:
  FILE* file_ = nullptr;
  size_t frames_ = 0;
  bool ok_ = false;
};

struct Figures {
  uint64_t ticks = 0;
  int floors = 0;
  int cleared = 0;
  int failed = 0;
};

class Runner {
 public:
  Runner(const Options& options, FILE* trace) : options_(options), trace_(trace) {}

  int Run() {
    RegisterImages();
    hl::Reset();
    hl::SetPrimaryScreenSize(options_.screenWidth, options_.screenHeight);
    hl::SetSeed(options_.seed);
    TMainForm form;
    gHooks.afterTick = [this] { AfterTick(); };
    gHooks.afterFloorBuilt = [this] { AfterFloorBuilt(); };
    gHooks.recordWritten = [this](uint16_t value) {
      line_.Begin("record_write", hl::Now()).Key("value").Int(value).End(trace_);
    };
    hl::Observers observers;
    observers.beforeInput = [this](const hl::InputEvent& e) { TraceInput(e); };
    observers.afterHandler = [this] { CheckTransition(); };
    observers.onMessageBox = [](const std::string& text) {
      std::fprintf(stderr, "%s\n", text.c_str());
    };
    if (trace_) observers.onSound = [this](int id, int voice) { TraceSound(id, voice); };
    observers.onPause = [this](bool paused) {
      line_.Begin("pause", hl::Now()).Key("paused").Bool(paused).End(trace_);
    };
    if (!options_.wav.empty()) {
      if (!wav_.Open(options_.wav)) {
        std::fprintf(stderr, "marvolek-sim: cannot write %s\n", options_.wav.c_str());
        return 1;
      }
      observers.onSamples = [this](const int16_t* samples, int frames) {
        wav_.Write(samples, frames);
      };
    }
    if (options_.mute) platform::StartSilent();
    hl::SetObservers(std::move(observers));

    hl::Start(form);
    const bool clicksInField = ClicksInField();
    if (clicksInField) {
      NoteClampedScreen();
      Play();
    }
    gHooks = {};
    hl::SetObservers({});
    if (!clicksInField) return 2;
    return failed_ || hl::Failed() ? 1 : 0;
  }

  std::vector<hl::InputEvent> script_;
  std::vector<int> scriptLines_;  // the script line of each event

 private:
  void Play() {
    TraceStart();
    started_ = true;
    for (const EarlySound& e : early_) TraceSound(e.id, e.voice, e.t);
    CheckTransition();
    for (const hl::InputEvent& e : script_) hl::Post(e);

    std::vector<Shot> shots = options_.shots;
    std::stable_sort(shots.begin(), shots.end(),
                     [](const Shot& a, const Shot& b) { return a.ms < b.ms; });
    for (const Shot& shot : shots) {
      hl::RunUntil(std::min(shot.ms, options_.ms));
      Save(shot.file);
    }
    hl::RunUntil(options_.ms);
    hl::FlushSound();
    if (!options_.wav.empty() && !wav_.Close()) {
      std::fprintf(stderr, "marvolek-sim: cannot write %s\n", options_.wav.c_str());
      failed_ = true;
    }
    Finish();
  }

  // Clicks are pixels of the screen image, whose size the game chose from the screen.
  bool ClicksInField() const {
    for (size_t i = 0; i < script_.size(); ++i) {
      const hl::InputEvent& e = script_[i];
      if (e.kind != hl::InputEvent::Kind::kClick) continue;
      if (e.x < gScreenWidth && e.y < gScreenHeight) continue;
      const std::string why = "click " + std::to_string(e.x) + " " + std::to_string(e.y) +
                              " is outside the " + std::to_string(gScreenWidth) + "x" +
                              std::to_string(gScreenHeight) + " field";
      std::fprintf(stderr, "marvolek-sim: %s\n",
                   ScriptError(options_.input, scriptLines_[i], why).c_str());
      return false;
    }
    return true;
  }

  // The game fits 10 to 12 columns and 7 or 8 rows of 100 pixels to the screen; says so when
  // the screen asked for gives another grid.
  void NoteClampedScreen() const {
    if (options_.quiet || !options_.screenGiven) return;
    if (gColCount == options_.screenWidth / 100 && gRowCount == options_.screenHeight / 100) return;
    std::fprintf(stderr,
                 "marvolek-sim: a %dx%d screen gives the game %dx%d cells, a %dx%d field "
                 "(10 to 12 columns, 7 or 8 rows)\n",
                 options_.screenWidth, options_.screenHeight, gColCount, gRowCount, gScreenWidth,
                 gScreenHeight);
  }

  void Save(const std::string& path) {
    hl::ComposeScreen(shown_);
    if (!shown_.SavePng(path)) {
      std::fprintf(stderr, "marvolek-sim: cannot write %s\n", path.c_str());
      failed_ = true;
    }
  }

  void TraceInput(const hl::InputEvent& e) {
    line_.Begin("input", hl::Now());
    switch (e.kind) {
      case hl::InputEvent::Kind::kKey:
        line_.Key("kind").Str("key").Key("code").Int(e.code);
        break;
      case hl::InputEvent::Kind::kClick:
        line_.Key("kind").Str("click").Key("x").Int(e.x).Key("y").Int(e.y);
        line_.Key("button").Int(e.button);
        break;
      case hl::InputEvent::Kind::kClose:
        line_.Key("kind").Str("close");
        break;
      case hl::InputEvent::Kind::kBlur:
        line_.Key("kind").Str("blur");
        break;
    }
    line_.End(trace_);
  }

  void TraceSound(int id, int voice) {
    if (!started_) {  // during start-up: after the start line
      early_.push_back({id, voice, hl::Now()});
      return;
    }
    TraceSound(id, voice, hl::Now());
  }
  void TraceSound(int id, int voice, uint64_t t) {
    line_.Begin("sound", t);
    line_.Key("name").Str(id >= 0 && id < kSoundCount ? kSoundNames[id] : "?");
    if (voice >= 0) line_.Key("voice").Int(voice);
    line_.End(trace_);
  }

  void CheckTransition() {
    if (!started_ || gTransition == transition_) return;
    if (transition_ == clTransitionNone && gTransition == clTransitionTitleUp) ++figures_.cleared;
    if (transition_ == clTransitionNone && gTransition == clTransitionTitleDown) ++figures_.failed;
    line_.Begin("transition", hl::Now()).Key("from").Int(transition_).Key("to").Int(gTransition);
    line_.End(trace_);
    transition_ = gTransition;
  }

  void TraceStart() {
    line_.Begin("start", hl::Now());
    line_.Key("screen").Open('[').Int(options_.screenWidth).Int(options_.screenHeight).Close(']');
    line_.Key("cols").Int(gColCount).Key("rows").Int(gRowCount);
    line_.Key("w").Int(gScreenWidth).Key("h").Int(gScreenHeight).Key("record").Int(gRecord);
    line_.Key("load").Str(MainForm ? MainForm->LoadLabel.Caption() : "");
    line_.Key("msgbox").Open('[');
    for (const std::string& text : hl::MessageBoxes()) line_.Str(text);
    line_.Close(']').End(trace_);
  }

  void Hero(const MyClassHero& h) {
    line_.Key("col").Int(h.HeroCol).Key("row").Int(h.HeroRow).Key("x").Int(h.HeroX);
    line_.Key("y").Int(h.HeroY).Key("sx").Int(h.HeroShiftX).Key("sy").Int(h.HeroShiftY);
    line_.Key("act").Int(h.HeroAction).Key("tact").Int(h.HeroTact).Key("state").Int(h.HeroState);
    line_.Key("speed").Int(h.HeroSpeed);
  }

  void Characters() {
    line_.Key("ruvo");
    if (gRuvo) {
      line_.Open('{');
      Hero(*gRuvo);
      line_.Close('}');
    } else {
      line_.Open('{').Close('}');
    }
    line_.Key("bankers").Open('[');
    for (int i = 1; i <= gBankerCount && i <= clBankerMax; ++i) {
      const MyClassBanker* b = gBanker[i];
      line_.Open('{');
      if (b) {
        line_.Key("n").Int(b->BankerNumber).Key("alive").Bool(b->BankerAlive);
        Hero(*b);
        line_.Key("alarm").Int(b->BankerAlarm).Key("meet").Bool(b->BankerMeet);
        line_.Key("hurry").Bool(b->BankerHurry);
      }
      line_.Close('}');
    }
    line_.Close(']');
  }

  void AfterFloorBuilt() {
    ++figures_.floors;
    line_.Begin("floor", hl::Now()).Key("floor").Int(gFloorNumber);
    line_.Key("banker_count").Int(gBankerCount).Key("moves").Int(gMovesOnFloor);
    line_.Key("walls").Open('[');
    for (int c = 1; c <= gColCount && c <= clMaxCols; ++c) {
      line_.Open('[');
      for (int r = 1; r <= gRowCount && r <= clMaxRows; ++r) line_.Int(gCellWall[c][r]);
      line_.Close(']');
    }
    line_.Close(']');
    Characters();
    line_.End(trace_);
  }

  void AfterTick() {
    ++figures_.ticks;
    line_.Begin("tick", hl::Now()).Key("n").Int(static_cast<int64_t>(figures_.ticks));
    line_.Key("even").Bool(gEvenTick).Key("floor").Int(gFloorNumber);
    line_.Key("moves").Int(gMovesOnFloor).Key("kills_floor").Int(gKillsOnFloor);
    line_.Key("kills_prev").Int(gKillsOnPrevFloor).Key("total").Int(gTotalKill);
    line_.Key("record").Int(gRecord).Key("kbd").Int(gKeyboard).Key("mouse").Bool(gMouse);
    line_.Key("new_target").Bool(gNewTarget);
    line_.Key("target").Open('[').Int(gTargetCol).Int(gTargetRow).Close(']');
    line_.Key("auto").Bool(gAutoPlay).Key("idle").Int(gIdleChecks);
    Characters();
    line_.Key("order").Open('[');
    for (int i = 1; i <= gBankerCount && i <= clBankerMax; ++i) line_.Int(gBankerOrder[i]);
    line_.Close(']');
    line_.Key("arrow").Open('{');
    if (gArrow) {
      line_.Key("vis").Bool(gArrow->ArrowVisible).Key("tact").Int(gArrow->ArrowTact);
      line_.Key("x").Int(gArrow->ArrowX).Key("y").Int(gArrow->ArrowY);
    }
    line_.Close('}').Key("double").Open('{');
    if (gDouble) {
      line_.Key("active").Bool(gDouble->DoubleActive).Key("count").Int(gDouble->DoubleCount);
      line_.Key("blink").Int(gDouble->DoubleBlink).Key("delay").Int(gDouble->DoubleDelay);
      line_.Key("vis").Bool(gDouble->DoubleVisible).Key("kills").Int(gDouble->DoubleKills);
    }
    line_.Close('}').Key("path").Open('{').Key("index").Int(gPathIndex).Key("steps").Open('[');
    for (int i = std::max<int>(gPathIndex, 1); i < clPathEnd; ++i) line_.Int(gPath[i]);
    line_.Close(']').Close('}').Key("err").Str(gErrorText);
    line_.End(trace_);
    if (!options_.frames.empty() && gSceneChanged) {
      char name[32];
      std::snprintf(name, sizeof name, "/%06llu.png",
                    static_cast<unsigned long long>(figures_.ticks));
      framePath_.assign(options_.frames).append(name);
      Save(framePath_);
    }
  }

  void Finish() {
    const uint64_t t = hl::Now();
    line_.Begin("end", t).Key("ticks").Int(static_cast<int64_t>(figures_.ticks));
    line_.Key("floors").Int(figures_.floors).Key("cleared").Int(figures_.cleared);
    line_.Key("failed").Int(figures_.failed).Key("total").Int(gTotalKill);
    line_.Key("record").Int(gRecord).Key("err").Str(gErrorText).End(trace_);
    if (options_.quiet) return;
    // The summary stays off standard output when the trace is written there.
    FILE* out = options_.trace == "-" ? stderr : stdout;
    std::fprintf(out, "t=%llu ticks=%llu floors=%d cleared=%d failed=%d kills=%u record=%u%s%s\n",
                 static_cast<unsigned long long>(t),
                 static_cast<unsigned long long>(figures_.ticks), figures_.floors, figures_.cleared,
                 figures_.failed, unsigned{gTotalKill}, unsigned{gRecord},
                 gErrorText.empty() ? "" : " err=", gErrorText.c_str());
  }

  const Options& options_;
  FILE* trace_;
  JsonLine line_;
  Figures figures_;
  TransitionState transition_ = clTransitionNone;
  bool started_ = false;
  bool failed_ = false;
  platform::Bitmap shown_;
  WavWriter wav_;
  struct EarlySound {
    int id, voice;
    uint64_t t;
  };
  std::vector<EarlySound> early_;
  std::string framePath_;
};

// Reads the whole input script; a folder, an unreadable file, a script larger than
// kMaxScriptBytes or a line longer than kMaxScriptLine (/dev/zero, say) is an error that says so.
bool ReadScript(const std::string& path, std::string& text, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = path + " is a folder, not an input script";
    return false;
  }
  std::unique_ptr<FILE, int (*)(FILE*)> in(std::fopen(path.c_str(), "rb"), std::fclose);
  int line = 1;
  size_t lineStart = 0;
  if (in) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in.get())) > 0;) {
      for (size_t i = 0; i < n; ++i) {
        if (text.size() + i == kMaxScriptBytes) {
          error = ScriptError(
              path, line,
              "the script is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB");
          return false;
        }
        if (buffer[i] == '\n') {
          ++line;
          lineStart = text.size() + i + 1;
        } else if (text.size() + i - lineStart >= kMaxScriptLine) {
          error = ScriptError(path, line,
                              "line longer than " + std::to_string(kMaxScriptLine) + " bytes");
          return false;
        }
      }
      text.append(buffer, n);
    }
  }
  if (!in || std::ferror(in.get())) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

int RunSim(int argc, const char* const* argv) {
  Options options;
  std::string error;
  if (!ParseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "marvolek-sim: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  if (options.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  std::vector<hl::InputEvent> script;
  std::vector<int> scriptLines;
  if (!options.input.empty()) {
    std::string text;
    if (!ReadScript(options.input, text, error) ||
        !ParseScript(text, options.input, script, error, &scriptLines)) {
      std::fprintf(stderr, "marvolek-sim: %s\n", error.c_str());
      return 2;
    }
  }
  try {
    std::unique_ptr<FILE, int (*)(FILE*)> file(nullptr, std::fclose);
    FILE* trace = nullptr;
    if (options.trace == "-") {
      trace = stdout;
    } else if (!options.trace.empty()) {
      file.reset(std::fopen(options.trace.c_str(), "wb"));
      if (!file) {
        std::fprintf(stderr, "marvolek-sim: cannot write %s\n", options.trace.c_str());
        return 1;
      }
      trace = file.get();
    }
    if (!options.frames.empty()) std::filesystem::create_directories(options.frames);
    Runner runner(options, trace);
    runner.script_ = std::move(script);
    runner.scriptLines_ = std::move(scriptLines);
    int status = runner.Run();
    if (trace) {
      const bool written = std::fflush(trace) == 0 && !std::ferror(trace);
      const int writeError = errno;
      if ((file && std::fclose(file.release()) != 0) || !written) {
        std::fprintf(stderr, "marvolek-sim: writing the trace to %s failed: %s\n",
                     options.trace == "-" ? "standard output" : options.trace.c_str(),
                     std::strerror(written ? errno : writeError));
        status = 1;
      }
    }
    return status;
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "marvolek-sim: %s\n", platform::kOutOfMemoryText);
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "marvolek-sim: %s\n", e.what());
    return 1;
  }
}

}  // namespace sim
