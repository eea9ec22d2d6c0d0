// The application's failure state, shared by the back ends. A file of its own, so that programs
// that use only the bitmaps (the fuzzers) need no back end.
#include "platform/Backend.h"

namespace platform {
namespace {
bool gFailed = false;
}  // namespace

void FailApplication(const std::string& text) {
  if (!gFailed) {
    gFailed = true;
    ShowMessageBox(text);
  }
  Terminate();
}

bool ApplicationFailed() { return gFailed; }
void ClearApplicationFailure() { gFailed = false; }

}  // namespace platform
