// Placeholder bodies until the SDL back end is written.
#include "platform/Platform.h"

namespace platform {
static Bitmap gScreen;
uint64_t NowMs() { return 0; }
int PrimaryScreenWidth() { return 1920; }
int PrimaryScreenHeight() { return 1080; }
void SetClientSize(int, int) {}
Bitmap& ScreenImage() { return gScreen; }
void RegisterLabel(Label*) {}
void ShowMessageBox(const std::string&) {}
void RepaintNow() {}
void Terminate() {}
int RunApplication(FormHandlers&) { return 1; }
}  // namespace platform
