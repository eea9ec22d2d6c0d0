// The game's entry: register the pictures, then run the main window until it closes.
// `marvolek --mute` starts with sound off (the M key turns it on); `--help` prints the usage; the
// window reads the other options (`--scale N`).
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "images/Catalogue.h"
#include "platform/Platform.h"
#include "shell/Marvolek_Unit.h"

namespace {

constexpr const char* kUsage =
    "usage: marvolek [--mute] [--scale N]\n"
    "  --mute       start with sound off (M turns it on and off)\n"
    "  --scale N    show the field N times its size (also MARVOLEK_SCALE=N)\n"
    "  -h, --help   print this and end\n";

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> windowArguments{argv, argv + (argc > 0 ? 1 : 0)};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--mute") == 0) {
      platform::StartSilent();
    } else {
      windowArguments.push_back(argv[i]);
    }
  }
  try {
    RegisterImages();
    TMainForm form;
    return platform::RunApplication(form, int(windowArguments.size()), windowArguments.data());
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "Marvolek: %s\n", platform::kOutOfMemoryText);
    return 1;
  } catch (const CatalogueError& e) {
    std::fprintf(stderr, "Marvolek: %s\n", e.what());
    return 1;
  }
}
