#include "audio/Vorbis.h"

#include <algorithm>
#include <cstring>

#include "audio/Wav.h"

// stb_vorbis itself, compiled here once: memory only (no files), the pulling interface only.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>

namespace audio {
namespace {

std::string Why(int error) {
  switch (error) {
    case VORBIS_outofmem:
      return "too big to decode";
    case VORBIS_feature_not_supported:
      return "an old kind of Vorbis (floor 0) the decoder does not take";
    case VORBIS_too_many_channels:
      return "too many channels";
    case VORBIS_unexpected_eof:
      return "cut short";
    case VORBIS_missing_capture_pattern:
    case VORBIS_invalid_first_page:
    case VORBIS_bad_packet_type:
      return "not an Ogg Vorbis file";
    default:
      return "damaged Ogg Vorbis data (decoder error " + std::to_string(error) + ")";
  }
}

// The checks every sound passes: 48 kHz, one or two channels, some samples.
bool Playable(stb_vorbis* v, int& channels, uint32_t& frames, std::string& error) {
  const stb_vorbis_info info = stb_vorbis_get_info(v);
  channels = info.channels;
  frames = stb_vorbis_stream_length_in_samples(v);
  if (info.sample_rate != unsigned(kSampleRate)) {
    error = std::to_string(info.sample_rate) + " Hz, the game plays only 48000 Hz";
  } else if (channels < 1 || channels > 2) {
    error = std::to_string(channels) + " channels, the game plays mono or stereo";
  } else if (frames == 0) {
    error = "no samples";
  } else {
    return true;
  }
  return false;
}

}  // namespace

bool DecodeVorbis(const uint8_t* bytes, size_t size, std::vector<int16_t>& samples, int& channels,
                  std::string& error) {
  int code = 0;
  stb_vorbis* v = stb_vorbis_open_memory(bytes, int(size), &code, nullptr);
  if (!v) {
    error = Why(code);
    return false;
  }
  uint32_t frames = 0;
  bool ok = Playable(v, channels, frames, error);
  if (ok) {
    samples.assign(size_t(frames) * size_t(channels), 0);
    const int got =
        stb_vorbis_get_samples_short_interleaved(v, channels, samples.data(), int(samples.size()));
    if (uint32_t(got) != frames) {
      error = "cut short: " + std::to_string(got) + " of " + std::to_string(frames) + " samples";
      ok = false;
    }
  }
  stb_vorbis_close(v);
  return ok;
}

VorbisStream::~VorbisStream() {
  if (decoder_) stb_vorbis_close(decoder_);
}

bool VorbisStream::Open(const uint8_t* bytes, size_t size, std::string& error) {
  if (decoder_) stb_vorbis_close(decoder_);
  decoder_ = nullptr;
  // The decoder says how much memory it needs only by succeeding: from 64 KB, doubling.
  int code = VORBIS_outofmem;
  for (size_t n = size_t(64) << 10; code == VORBIS_outofmem && n <= (size_t(16) << 20); n *= 2) {
    memory_.assign(n, 0);
    const stb_vorbis_alloc alloc{memory_.data(), int(n)};
    decoder_ = stb_vorbis_open_memory(bytes, int(size), &code, &alloc);
  }
  if (!decoder_) {
    memory_ = {};
    error = Why(code);
    return false;
  }
  if (!Playable(decoder_, channels_, frames_, error)) {
    stb_vorbis_close(decoder_);
    decoder_ = nullptr;
    return false;
  }
  return true;
}

void VorbisStream::Rewind() {
  if (decoder_) stb_vorbis_seek_start(decoder_);
}

void VorbisStream::Read(int16_t* out, int frames) {
  bool rewound = false;  // a file that yields nothing even from its start fills with silence
  while (frames > 0 && decoder_) {
    const int got =
        stb_vorbis_get_samples_short_interleaved(decoder_, channels_, out, frames * channels_);
    if (got == 0 && rewound) break;
    if (got == 0) {
      Rewind();
      rewound = true;
      continue;
    }
    rewound = false;
    out += size_t(got) * size_t(channels_);
    frames -= got;
  }
  if (frames > 0) std::fill(out, out + size_t(frames) * size_t(std::max(channels_, 1)), int16_t(0));
}

}  // namespace audio
