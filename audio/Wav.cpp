/*
 * Checks WAV bytes and writes WAV files. ParseWav walks the RIFF chunks in order. It needs a "fmt
 * " chunk with 16-bit PCM, one or two channels and kSampleRate before the first "data" chunk, and
 * it returns a view of that chunk's samples without copying them. WavHeader builds the fixed
 * 44-byte header for one plain PCM format chunk followed by one data chunk, and EncodeWav appends
 * the samples to it, low byte first.
 */
#include "audio/Wav.h"

#include <cstring>

namespace audio {
namespace {

// WAV fields are little-endian. These helpers assemble them byte by byte, so the result does not
// depend on the host's byte order.
uint32_t U32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

void Put32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(uint8_t(x >> (8 * i)));
}
void Put16(std::vector<uint8_t>& v, uint16_t x) {
  v.push_back(uint8_t(x));
  v.push_back(uint8_t(x >> 8));
}

}  // namespace

bool ParseWav(const uint8_t* bytes, size_t size, WavView& out, std::string& error) {
  if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
    error = "not a RIFF/WAVE file";
    return false;
  }
  bool haveFormat = false;
  int channels = 0;
  size_t pos = 12;
  // Each chunk begins with an 8-byte header: a 4-byte tag, then a 4-byte body length.
  while (pos + 8 <= size) {
    const uint8_t* chunk = bytes + pos;
    const size_t length = U32(chunk + 4);
    const size_t body = pos + 8;
    // Compares the length against the bytes that remain rather than adding it to pos, so a huge
    // length cannot wrap the sum.
    if (length > size - body) {
      error = "chunk runs past the end of the file";
      return false;
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (length < 16) {
        error = "format chunk too short";
        return false;
      }
      const uint8_t* f = bytes + body;
      uint16_t format = U16(f);
      // In an extensible format chunk, the sub-format begins at byte 24 of the body, and its first
      // two bytes carry the format code that is checked below.
      if (format == 0xFFFE && length >= 40) format = U16(f + 24);  // extensible: its sub-format
      channels = U16(f + 2);
      const uint32_t rate = U32(f + 4);
      const uint16_t bits = U16(f + 14);
      if (format != 1) {
        error = "not plain PCM (format " + std::to_string(format) + ")";
        return false;
      }
      if (bits != 16) {
        error = std::to_string(bits) + "-bit samples, 16-bit wanted";
        return false;
      }
      if (channels != 1 && channels != 2) {
        error = std::to_string(channels) + " channels, mono or stereo wanted";
        return false;
      }
      if (rate != kSampleRate) {
        error = "sample rate " + std::to_string(rate) + " Hz, 48000 Hz wanted";
        return false;
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) {
        error = "samples before the format chunk";
        return false;
      }
      out.channels = channels;
      out.data = bytes + body;
      // Trailing bytes that do not fill a whole frame are ignored. For example, 10 bytes of stereo
      // make 2 frames.
      out.frames = length / (2 * size_t(channels));
      if (out.frames == 0) {
        error = "no samples";
        return false;
      }
      // Stops at the first data chunk, so any chunks after it are never read.
      return true;
    }
    // An odd length is followed by one pad byte. For example, a 7-byte chunk body means the next
    // chunk starts 8 bytes later.
    pos = body + length + (length & 1);  // chunks are padded to an even length
  }
  error = haveFormat ? "no data chunk" : "no format chunk";
  return false;
}

std::vector<uint8_t> WavHeader(size_t frames, int channels) {
  const uint32_t dataBytes = uint32_t(frames * channels * 2);
  std::vector<uint8_t> v;
  v.reserve(44);
  v.insert(v.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size counts everything after its own 8 bytes: 36 bytes of header plus the samples.
  Put32(v, 36 + dataBytes);
  v.insert(v.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(v, 16);
  Put16(v, 1);
  Put16(v, uint16_t(channels));
  Put32(v, kSampleRate);
  // This is the byte rate. For stereo it is 48000 × 2 × 2 = 192000.
  Put32(v, uint32_t(kSampleRate * channels * 2));
  // This is the block align, the bytes per frame: 4 for stereo.
  Put16(v, uint16_t(channels * 2));
  Put16(v, 16);
  v.insert(v.end(), {'d', 'a', 't', 'a'});
  Put32(v, dataBytes);
  return v;
}

std::vector<uint8_t> EncodeWav(const int16_t* samples, size_t frames, int channels) {
  std::vector<uint8_t> v = WavHeader(frames, channels);
  v.reserve(44 + frames * channels * 2);
  // The cast to uint16_t keeps the two's-complement bits, so negative samples are written as their
  // low and high bytes.
  for (size_t i = 0; i < frames * size_t(channels); ++i) Put16(v, uint16_t(samples[i]));
  return v;
}

}  // namespace audio
