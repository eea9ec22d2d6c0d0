// How long the handlers take in the browser, for the benchmark: the last few thousand timer
// handler runs, canvas presents and sound mixes, kept in a fixed ring (nothing is allocated while
// playing). The page reads them through marvolek_handler_times().
#pragma once

#include <cstdint>

namespace platform::web {

// What is timed: a timer's handler by its interval in milliseconds, or one of these.
inline constexpr uint32_t kPresentTimes = 0;   // the changed boxes put on the canvas
inline constexpr uint32_t kSoundMixTimes = 1;  // a block of sound mixed
inline constexpr uint32_t kComposeTimes = 2;   // a handler's changes composed and compared

void RecordHandlerTime(uint32_t interval, double ms);

}  // namespace platform::web
