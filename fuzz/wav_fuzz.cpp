// Fuzzes the WAV reader (sound overrides and the generator's own files): arbitrary bytes are
// either refused with a reason, or give a mono or stereo view of samples inside the file, at an
// even offset, that written again as a WAV file reads back the same.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "audio/Wav.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  audio::WavView wav;
  std::string error;
  if (!audio::ParseWav(data, size, wav, error)) {
    if (error.empty()) abort();
    return 0;
  }
  if (wav.channels != 1 && wav.channels != 2) abort();
  if (wav.frames == 0 || wav.data < data || (wav.data - data) % 2 != 0) abort();
  const size_t count = wav.frames * size_t(wav.channels);
  if (2 * count > size_t(data + size - wav.data)) abort();

  std::vector<int16_t> samples(count);
  for (size_t i = 0; i < count; ++i) samples[i] = audio::WavSample(wav, i);
  const std::vector<uint8_t> written = audio::EncodeWav(samples.data(), wav.frames, wav.channels);
  audio::WavView again;
  if (!audio::ParseWav(written.data(), written.size(), again, error)) abort();
  if (again.channels != wav.channels || again.frames != wav.frames ||
      std::memcmp(again.data, wav.data, 2 * count) != 0)
    abort();
  return 0;
}
