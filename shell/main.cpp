// The game's entry: register the pictures, then run the main window until it closes.
// `marvolek --mute` starts with sound off (the M key turns it on).
#include <cstdio>
#include <cstring>

#include "images/Catalogue.h"
#include "platform/Platform.h"
#include "shell/Marvolek_Unit.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--mute") == 0) {
      platform::StartSilent();
    } else {
      std::fprintf(stderr, "usage: marvolek [--mute]\n");
      return 2;
    }
  }
  RegisterImages();
  TMainForm form;
  return platform::RunApplication(form);
}
