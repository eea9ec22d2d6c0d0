// How a pause shows: the field dimmed to half its brightness, and "Paused" in the middle of it in
// the labels' bold face, drawn three times as large, white on a dark shadow.
#pragma once

#include "platform/Platform.h"

namespace platform {

inline constexpr const char* kPausedText = "Paused";
inline constexpr int kPausedTextScale = 3;

// Draws the pause over the whole of `target` (the field with its labels).
void DrawPauseOverlay(Bitmap& target);

}  // namespace platform
