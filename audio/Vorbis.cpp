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

uint32_t U32At(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The decoder trusts the counts and lengths of the comment header (the start of the second Ogg
// page): a count more than its memory holds makes it free a list it never made, a length near
// 2^31 makes it write outside its memory. So the comment header must lie whole in that page, as
// every encoder writes it.
bool CommentsFit(const uint8_t* bytes, size_t size) {
  size_t page = 0, body = 0, length = 0;
  for (int i = 0; i < 2; ++i) {  // the second page, after the identification header's
    page = body + length;
    if (size < page + 27 || std::memcmp(bytes + page, "OggS", 4) != 0) return false;
    body = page + 27 + bytes[page + 26];
    if (body > size) return false;
    length = 0;
    for (size_t k = page + 27; k < body; ++k) length += bytes[k];
    if (length > size - body) return false;
  }
  const uint8_t* p = bytes + body;
  const uint8_t* end = p + length;
  if (end - p < 7 || p[0] != 3 || std::memcmp(p + 1, "vorbis", 6) != 0) return false;
  p += 7;
  auto skipText = [&] {  // a 4-byte length and that many bytes
    if (end - p < 4 || U32At(p) > size_t(end - p - 4)) return false;
    p += 4 + U32At(p);
    return true;
  };
  if (!skipText() || end - p < 4) return false;  // the vendor
  const uint32_t count = U32At(p);
  p += 4;
  for (uint32_t i = 0; i < count; ++i)
    if (!skipText()) return false;
  return true;
}

// Opens a decoder whose memory all comes from `memory`, never from malloc: a file that fails
// half-way through its setup leaves nothing behind. The decoder says how much memory it needs only
// by succeeding: from 64 KB, doubling.
stb_vorbis* OpenDecoder(const uint8_t* bytes, size_t size, std::vector<char>& memory,
                        std::string& error) {
  if (!CommentsFit(bytes, size)) {
    error = "not an Ogg Vorbis file the game takes (its comment header)";
    return nullptr;
  }
  int code = VORBIS_outofmem;
  stb_vorbis* decoder = nullptr;
  for (size_t n = size_t(64) << 10; code == VORBIS_outofmem && n <= (size_t(16) << 20); n *= 2) {
    memory.assign(n, 0);
    const stb_vorbis_alloc alloc{memory.data(), int(n)};
    decoder = stb_vorbis_open_memory(bytes, int(size), &code, &alloc);
  }
  if (!decoder) {
    memory = {};
    error = Why(code);
  }
  return decoder;
}

}  // namespace

bool DecodeVorbis(const uint8_t* bytes, size_t size, std::vector<int16_t>& samples, int& channels,
                  std::string& error) {
  std::vector<char> memory;
  stb_vorbis* v = OpenDecoder(bytes, size, memory, error);
  if (!v) return false;
  uint32_t frames = 0;
  bool ok = Playable(v, channels, frames, error);
  if (ok) {
    // The length comes from the file's last page, which a damaged file may overstate: the samples
    // grow with what really decodes, a second at a time.
    samples.clear();
    size_t got = 0;
    while (got < frames) {
      const size_t want = std::min<size_t>(frames - got, size_t(kSampleRate));
      samples.resize((got + want) * size_t(channels));
      const int n = stb_vorbis_get_samples_short_interleaved(
          v, channels, samples.data() + got * size_t(channels), int(want) * channels);
      got += size_t(n);
      if (n == 0) break;
    }
    samples.resize(got * size_t(channels));
    if (got != frames) {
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
  decoder_ = OpenDecoder(bytes, size, memory_, error);
  if (!decoder_) return false;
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

void VorbisStream::Seek(uint32_t frame) {
  if (!decoder_) return;
  if (frame == 0 || frame >= frames_ || !stb_vorbis_seek(decoder_, frame)) Rewind();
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
