// The X error handler behind IgnoreLateWakeUpErrors.
#include "platform/sdl/X11Errors.h"

#if defined(MARVOLEK_HAVE_X11)
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#endif

namespace platform {

#if defined(MARVOLEK_HAVE_X11)
namespace {

XErrorHandler gPreviousHandler = nullptr;

int DropLateWakeUp(Display* display, XErrorEvent* error) {
  if (error->request_code == X_SendEvent && error->error_code == BadWindow) return 0;
  return gPreviousHandler ? gPreviousHandler(display, error) : 0;
}

}  // namespace

void IgnoreLateWakeUpErrors() {
  // SDL keeps the handler it finds at start and puts it back before it closes its connections.
  if (gPreviousHandler == nullptr) gPreviousHandler = XSetErrorHandler(DropLateWakeUp);
}
#else
void IgnoreLateWakeUpErrors() {}
#endif

}  // namespace platform
