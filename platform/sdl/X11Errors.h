// A guard against one harmless X error that SDL 2.26 can leave behind at exit.
#pragma once

namespace platform {

// SDL wakes its own event wait by sending an event to the window over a second X connection.
// The X server may handle that send only after the window is destroyed on the first connection;
// the error it then returns is read when SDL closes that connection at exit, where Xlib's
// default handler would end the process with status 1. Installs, before SDL starts, an Xlib
// error handler that drops exactly that error (a send to a window that is gone) and hands every
// other error to the handler that was there before. Does nothing without X11.
void IgnoreLateWakeUpErrors();

}  // namespace platform
