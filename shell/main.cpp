// The game's entry: register the pictures, then run the main window until it closes.
#include "images/Catalogue.h"
#include "platform/Platform.h"
#include "shell/Marvolek_Unit.h"

int main(int argc, char** argv) {
  RegisterImages();
  TMainForm form;
  return platform::RunApplication(form, argc, argv);
}
