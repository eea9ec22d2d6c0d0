// WAV files as the game takes them: RIFF/WAVE, 16-bit PCM, mono or stereo, 48 kHz. The sound
// generator writes them and reads them back (overrides included) to encode the archive, and the
// headless runner writes its mix as one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace audio {

inline constexpr int kSampleRate = 48000;

// A parsed WAV file: a view of the samples inside the file's bytes (interleaved, little-endian).
struct WavView {
  int channels = 0;               // 1 or 2
  const uint8_t* data = nullptr;  // first sample, at an even offset of the file
  size_t frames = 0;              // samples per channel
};

// Parses `size` bytes of a WAV file. Returns false with `error` saying why when the file is not
// one the game accepts (damaged, compressed, not 16-bit, more than two channels, not 48 kHz,
// no samples).
bool ParseWav(const uint8_t* bytes, size_t size, WavView& out, std::string& error);

// Sample i (interleaved index) of a parsed file.
inline int16_t WavSample(const WavView& w, size_t i) {
  const uint8_t* p = w.data + 2 * i;
  return static_cast<int16_t>(uint16_t(p[0]) | uint16_t(p[1]) << 8);
}

// A complete 48 kHz 16-bit WAV file of interleaved samples.
std::vector<uint8_t> EncodeWav(const int16_t* samples, size_t frames, int channels);
// The 44-byte header of such a file holding `frames` frames (for writers that stream the samples).
std::vector<uint8_t> WavHeader(size_t frames, int channels);

}  // namespace audio
