// Ogg Vorbis encoding for the sound archive (libvorbisenc, at build time only). The same samples
// always give the same bytes: the stream's serial number and the encoder's settings are fixed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace sounds {

// Interleaved 16-bit 48 kHz samples (mono or stereo) as an Ogg Vorbis file at a quality of
// -0.1 (smallest) .. 1 (best), as libvorbis's variable-bit-rate setting. `lowpassKhz`: where the
// encoder cuts the top (0: where it does at that quality, 13.9 kHz at the lowest).
std::string EncodeVorbis(const int16_t* samples, size_t frames, int channels, float quality,
                         double lowpassKhz = 0);

}  // namespace sounds
