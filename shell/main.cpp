// The game's entry: register the pictures, then run the main window until it closes.
// `marvolek --mute` starts with sound off (the M key turns it on); `--record FILE` writes the game
// as an input script of the runner, `--replay FILE` plays one; `--help` prints the usage; the
// window reads the other options (`--scale N`). MARVOLEK_TRACE=FILE writes the game's trace there.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "images/Catalogue.h"
#include "platform/Platform.h"
#include "platform/Session.h"
#include "shell/GameTrace.h"
#include "shell/Marvolek_Unit.h"

namespace {

constexpr const char* kUsage =
    "usage: marvolek [--mute] [--scale N] [--record FILE | --replay FILE]\n"
    "  --mute           start with sound off (M turns it on and off)\n"
    "  --scale N        show the field N times its size (also MARVOLEK_SCALE=N)\n"
    "  --record FILE    write the game to FILE as an input script of marvolek-sim\n"
    "  --replay FILE    play the input script FILE (keys and clicks are not taken meanwhile)\n"
    "  -h, --help       print this and end\n"
    "MARVOLEK_TRACE=FILE writes the game's trace to FILE (JSON Lines, as marvolek-sim --trace).\n";

// The trace file named by MARVOLEK_TRACE, written line by line so that it can be followed.
std::unique_ptr<FILE, int (*)(FILE*)> OpenTrace() {
  std::unique_ptr<FILE, int (*)(FILE*)> file(nullptr, std::fclose);
  const char* path = std::getenv("MARVOLEK_TRACE");
  if (!path || !*path) return file;
  file.reset(std::fopen(path, "w"));
  if (!file) {
    std::fprintf(stderr, "Marvolek: cannot write the trace %s: %s\n", path, std::strerror(errno));
  } else {
    std::setvbuf(file.get(), nullptr, _IOLBF, 1 << 16);
  }
  return file;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> windowArguments{argv, argv + (argc > 0 ? 1 : 0)};
  std::string record, replay;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    const bool recordOption = std::strcmp(argv[i], "--record") == 0;
    if (recordOption || std::strcmp(argv[i], "--replay") == 0) {
      if (i + 1 >= argc || !*argv[i + 1]) {
        std::fprintf(stderr, "Marvolek: %s needs a file\n%s", argv[i], kUsage);
        return 2;
      }
      (recordOption ? record : replay) = argv[++i];
    } else if (std::strcmp(argv[i], "--mute") == 0) {
      platform::StartSilent();
    } else {
      windowArguments.push_back(argv[i]);
    }
  }
  if (!record.empty() && !replay.empty()) {
    std::fprintf(stderr, "Marvolek: --record and --replay go one at a time\n");
    return 2;
  }
  try {
    platform::Session session;  // before the form: see Session()
    if (std::string error; (!record.empty() && !session.RecordTo(record, error)) ||
                           (!replay.empty() && !session.ReplayFrom(replay, error))) {
      std::fprintf(stderr, "Marvolek: %s\n", error.c_str());
      return 2;
    }
    const auto traceFile = OpenTrace();
    shell::GameTrace trace(traceFile.get());
    if (traceFile) trace.Follow(session);
    RegisterImages();
    TMainForm form;
    return platform::RunApplication(session.Around(form), int(windowArguments.size()),
                                    windowArguments.data());
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "Marvolek: %s\n", platform::kOutOfMemoryText);
    return 1;
  } catch (const CatalogueError& e) {
    std::fprintf(stderr, "Marvolek: %s\n", e.what());
    return 1;
  }
}
