// The ring of handler times and its export to the page.
#include "platform/web/Timing.h"

#include <emscripten.h>

namespace platform::web {
namespace {

struct Sample {
  uint32_t interval;
  float ms;
};
constexpr int kCapacity = 8192;
Sample gSamples[kCapacity];
int gNext = 0;
bool gWrapped = false;

}  // namespace

void RecordHandlerTime(uint32_t interval, double ms) {
  gSamples[gNext] = {interval, static_cast<float>(ms)};
  if (++gNext == kCapacity) {
    gNext = 0;
    gWrapped = true;
  }
}

}  // namespace platform::web

// Copies the kept durations (ms) of the handlers of timers with `interval` (or kPresentTimes,
// kSoundMixTimes, kComposeTimes), oldest first, into `out`, at most `capacity` of them; returns how
// many.
extern "C" EMSCRIPTEN_KEEPALIVE int marvolek_handler_times(uint32_t interval, float* out,
                                                           int capacity) {
  using namespace platform::web;
  int count = 0;
  const int start = gWrapped ? gNext : 0;
  const int kept = gWrapped ? kCapacity : gNext;
  for (int i = 0; i < kept && count < capacity; ++i) {
    const Sample& s = gSamples[(start + i) % kCapacity];
    if (s.interval == interval) out[count++] = s.ms;
  }
  return count;
}
