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

#include "audio/Wav.h"
#include "floor/Marvolek_Floor.h"
#include "images/Catalogue.h"
#include "platform/headless/Headless.h"
#include "shell/GameTrace.h"
#include "shell/Marvolek_Unit.h"
#include "tools/sim/Options.h"

namespace sim {
namespace {

namespace hl = platform::headless;

// Streams the mix into a WAV file; the header is written again with the length at the end.
class WavWriter {
 public:
  // Closes the file when Close never ran, for example on an early return, leaving the header's
  // length at zero.
  ~WavWriter() {
    if (file_) std::fclose(file_);
  }
  // A header for zero frames goes first so samples can follow it at once; Close rewrites it with
  // the real count.
  bool Open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) return false;
    const std::vector<uint8_t> header = audio::WavHeader(0, 2);
    ok_ = std::fwrite(header.data(), 1, header.size(), file_) == header.size();
    return ok_;
  }
  void Write(const int16_t* samples, int frames) {
    if (!file_) return;
    // Each frame is 4 bytes, two 16-bit samples, and fwrite counts whole frames. ok_ stays false
    // after the first failure, but frames_ keeps counting.
    ok_ = ok_ && std::fwrite(samples, 4, size_t(frames), file_) == size_t(frames);
    frames_ += size_t(frames);
  }
  // Seeks back to offset 0 and overwrites the header with the final frame count. fclose runs even
  // when an earlier step failed, and its result joins ok_.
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

class Runner {
 public:
  Runner(const Options& options, FILE* trace)
      : options_(options), trace_(trace), tracing_(trace != nullptr) {}

  // The screen size and seed are set after the reset and before the form is built, so the form
  // starts with them. Observers are installed before Start. Returns 2 when a click lies outside
  // the field, 1 when a save, the WAV or the headless side failed, otherwise 0.
  int Run() {
    RegisterImages();
    hl::Reset();
    hl::SetPrimaryScreenSize(options_.screenWidth, options_.screenHeight);
    hl::SetSeed(options_.seed);
    TMainForm form;
    trace_.Hook();
    gHooks.afterTick = [this] { AfterTick(); };
    hl::Observers observers;
    observers.beforeInput = [this](const hl::InputEvent& e) { trace_.Input(e); };
    observers.afterHandler = [this] { trace_.CheckTransition(platform::NowMs()); };
    observers.onMessageBox = [](const std::string& text) {
      std::fprintf(stderr, "%s\n", text.c_str());
    };
    // Sounds and pauses are only observed when a trace is written.
    if (tracing_) observers.onSound = [this](int id, int voice) { TraceSound(id, voice); };
    if (tracing_) observers.onPause = [this](bool paused) { trace_.Pause(paused, hl::Now()); };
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
    // Runs after Start, because the field size it checks against comes from the game's start-up.
    const bool clicksInField = ClicksInField();
    if (clicksInField) {
      NoteClampedScreen();
      Play();
    }
    // Cleared on every path out of Start, since the hooks and observers capture this and the
    // Runner dies after Run.
    gHooks = {};
    hl::SetObservers({});
    if (!clicksInField) return 2;
    return failed_ || hl::Failed() ? 1 : 0;
  }

  platform::InputScript script_;

 private:
  // The start line comes first, then the sounds buffered during start-up with their own times. All
  // script events are posted before any time passes.
  void Play() {
    trace_.Start(options_.screenWidth, options_.screenHeight, hl::MessageBoxes());
    for (const EarlySound& e : early_) trace_.Sound(e.id, e.voice, e.t);
    trace_.CheckTransition(platform::NowMs());
    for (const hl::InputEvent& e : script_.events) hl::Post(e);

    // The stable sort keeps shots with equal times in command-line order. Each shot is clamped to
    // the run's end: a shot at 90000 with --ms 60000 is taken at 60000.
    std::vector<Shot> shots = options_.shots;
    std::stable_sort(shots.begin(), shots.end(),
                     [](const Shot& a, const Shot& b) { return a.ms < b.ms; });
    for (const Shot& shot : shots) {
      hl::RunUntil(std::min(shot.ms, options_.ms));
      Save(shot.file);
    }
    hl::RunUntil(options_.ms);
    // Flushed before Close so the last mixed samples reach the WAV file.
    hl::FlushSound();
    if (!options_.wav.empty() && !wav_.Close()) {
      std::fprintf(stderr, "marvolek-sim: cannot write %s\n", options_.wav.c_str());
      failed_ = true;
    }
    Finish();
  }

  // Clicks are pixels of the screen image, whose size the game chose from the screen.
  bool ClicksInField() const {
    // The index pairs each event with its script line for the message; only the first offending
    // click is reported. With a 1200x800 field, a click at 1200 0 fails.
    for (size_t i = 0; i < script_.events.size(); ++i) {
      const hl::InputEvent& e = script_.events[i];
      if (e.kind != hl::InputEvent::Kind::kClick) continue;
      if (e.x < gScreenWidth && e.y < gScreenHeight) continue;
      const std::string why = "click " + std::to_string(e.x) + " " + std::to_string(e.y) +
                              " is outside the " + std::to_string(gScreenWidth) + "x" +
                              std::to_string(gScreenHeight) + " field";
      std::fprintf(stderr, "marvolek-sim: %s\n",
                   platform::ScriptError(options_.input, script_.lines[i], why).c_str());
      return false;
    }
    return true;
  }

  // The game fits 10 to 12 columns and 7 or 8 rows of 100 pixels to the screen; says so when
  // the screen asked for gives another grid.
  void NoteClampedScreen() const {
    // Only an explicit --screen is worth a note; the default or a recorded screen stays silent.
    if (options_.quiet || !options_.screenGiven) return;
    // A 1920x1080 request expects 19x10 cells, more than the game's 12 columns and 8 rows, so the
    // note is printed.
    if (gColCount == options_.screenWidth / 100 && gRowCount == options_.screenHeight / 100) return;
    std::fprintf(stderr,
                 "marvolek-sim: a %dx%d screen gives the game %dx%d cells, a %dx%d field "
                 "(10 to 12 columns, 7 or 8 rows)\n",
                 options_.screenWidth, options_.screenHeight, gColCount, gRowCount, gScreenWidth,
                 gScreenHeight);
  }

  // The shown_ bitmap is reused for every picture. A failed write marks the run failed but does
  // not stop it.
  void Save(const std::string& path) {
    hl::ComposeScreen(shown_);
    if (!shown_.SavePng(path)) {
      std::fprintf(stderr, "marvolek-sim: cannot write %s\n", path.c_str());
      failed_ = true;
    }
  }

  void TraceSound(int id, int voice) {
    // Sounds before the start line are kept with their times and replayed by Play once the trace
    // has started.
    if (!trace_.Started()) {  // during start-up: after the start line
      early_.push_back({id, voice, platform::NowMs()});
      return;
    }
    trace_.Sound(id, voice, platform::NowMs());
  }
  void AfterTick() {
    trace_.Tick();
    if (!options_.frames.empty() && gSceneChanged) {
      char name[32];
      // Frames are named by tick count, zero-padded to six digits: tick 42 gives DIR/000042.png.
      // Only ticks that changed the scene are saved.
      std::snprintf(name, sizeof name, "/%06llu.png",
                    static_cast<unsigned long long>(trace_.Ticks()));
      framePath_.assign(options_.frames).append(name);
      Save(framePath_);
    }
  }

  void Finish() {
    trace_.Finish(platform::NowMs());
    if (options_.quiet) return;
    // The summary stays off standard output when the trace is written there.
    FILE* out = options_.trace == "-" ? stderr : stdout;
    std::fprintf(out, "t=%llu ticks=%llu floors=%d cleared=%d failed=%d kills=%u record=%u%s%s\n",
                 static_cast<unsigned long long>(hl::Now()),
                 static_cast<unsigned long long>(trace_.Ticks()), trace_.Floors(), trace_.Cleared(),
                 trace_.Failed(), unsigned{gTotalKill}, unsigned{gRecord},
                 gErrorText.empty() ? "" : " err=", gErrorText.c_str());
  }

  const Options& options_;
  shell::GameTrace trace_;
  const bool tracing_;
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

// A recorded game names its seed and screen: they hold unless the command line names others, and
// without --ms the run goes on to the script's last event (a recording ends where the player
// closed the window).
void TakeRecordedSettings(const platform::InputScript& script, Options& options) {
  // Each recorded setting applies only when the command line did not give it; a zero recorded
  // width means no recorded screen.
  if (script.hasSeed && !options.seedGiven) options.seed = script.seed;
  if (script.screenWidth != 0 && !options.screenGiven) {
    options.screenWidth = script.screenWidth;
    options.screenHeight = script.screenHeight;
  }
  // Taking the larger value means a short script keeps the 60000 ms default: a last event at 95000
  // gives 95000, one at 3000 leaves 60000.
  if (!options.msGiven && !script.events.empty())
    options.ms = std::max(options.ms, script.events.back().time);
}

}  // namespace

// Parses, answers --help, reads the script and takes its settings before opening any output. An
// unreadable script returns 2, like bad options.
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
  platform::InputScript script;
  if (!options.input.empty()) {
    if (!platform::ReadInputScript(options.input, script, error)) {
      std::fprintf(stderr, "marvolek-sim: %s\n", error.c_str());
      return 2;
    }
    TakeRecordedSettings(script, options);
  }
  try {
    // Owns only a trace file it opened, closing it on early returns and exceptions. Standard
    // output is never owned.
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
    // A failure here throws std::filesystem::error, caught below as a std::exception.
    if (!options.frames.empty()) std::filesystem::create_directories(options.frames);
    Runner runner(options, trace);
    runner.script_ = std::move(script);
    int status = runner.Run();
    if (trace) {
      const bool written = std::fflush(trace) == 0 && !std::ferror(trace);
      // errno is saved right after the flush so fclose cannot overwrite it. If the flush
      // succeeded, a failing fclose reports its own errno.
      const int writeError = errno;
      // release() hands the file to fclose so the unique_ptr does not close it a second time.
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
