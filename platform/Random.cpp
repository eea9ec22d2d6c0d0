// The program's one random generator: PCG32 (O'Neill's pcg32_random_r) with an unbiased bounded
// draw, so that a seed gives the same numbers on every machine. Each back end seeds it "from the
// clock" its own way: the window from the real clock, the headless runner from its fixed seed.
#include <cstdint>

#include "platform/Platform.h"

namespace platform {
namespace {

struct Pcg32 {
  uint64_t state = 0x853c49e6748fea9bULL;
  uint64_t inc = 0xda3e39cb94b95bdbULL;

  uint32_t Next() {
    const uint64_t old = state;
    state = old * 6364136223846793005ULL + inc;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((0u - rot) & 31u));
  }

  void Seed(uint64_t initState, uint64_t sequence) {
    state = 0;
    inc = (sequence << 1u) | 1u;
    Next();
    state += initState;
    Next();
  }
};

Pcg32 gGenerator;

}  // namespace

void SeedRandom(uint64_t seed) { gGenerator.Seed(seed, 54u); }

uint32_t Random(uint32_t n) {
  if (n == 0) return 0;
  // Reject the few low draws that would make some results more likely than others.
  const uint32_t threshold = (0u - n) % n;
  for (;;) {
    const uint32_t r = gGenerator.Next();
    if (r >= threshold) return r % n;
  }
}

}  // namespace platform
