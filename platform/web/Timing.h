// How long the handlers take in the browser, for the benchmark: the last few thousand timer
// handler runs and canvas presents, kept in a fixed ring (nothing is allocated while playing).
// The page reads them through marvolek_handler_times().
#pragma once

#include <cstdint>

namespace platform::web {

// `interval` is the timer's interval in milliseconds, 0 for a present of the canvas.
void RecordHandlerTime(uint32_t interval, double ms);

}  // namespace platform::web
