// The game's entry: register the pictures, then run the main window until it closes.
// `marvolek --mute` starts with sound off (the M key turns it on); the window reads the other
// options (`--scale N`).
#include <cstring>
#include <vector>

#include "images/Catalogue.h"
#include "platform/Platform.h"
#include "shell/Marvolek_Unit.h"

int main(int argc, char** argv) {
  std::vector<char*> windowArguments{argv, argv + (argc > 0 ? 1 : 0)};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--mute") == 0) {
      platform::StartSilent();
    } else {
      windowArguments.push_back(argv[i]);
    }
  }
  RegisterImages();
  TMainForm form;
  return platform::RunApplication(form, int(windowArguments.size()), windowArguments.data());
}
