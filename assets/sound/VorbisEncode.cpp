/*
 * Turns interleaved 16-bit PCM into a complete Ogg Vorbis file held in a string. It sets up
 * variable-bit-rate encoding at the given quality, with an optional lowpass, then writes the three
 * header packets and flushes them onto pages of their own. The samples then go in as floats in
 * chunks of 4096 frames, and after each chunk the finished blocks are drained into packets and
 * pages. A final zero-length write marks the end, and a last flush emits any page still held.
 */
#include "assets/sound/VorbisEncode.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

#include "audio/Wav.h"

namespace sounds {

std::string EncodeVorbis(const int16_t* samples, size_t frames, int channels, float quality,
                         double lowpassKhz) {
  vorbis_info info;
  vorbis_info_init(&info);
  double lowpass = lowpassKhz;
  // The lowpass is set only when positive. On failure only the info exists yet, so it alone is
  // cleared before the throw.
  if (vorbis_encode_setup_vbr(&info, channels, audio::kSampleRate, quality) != 0 ||
      (lowpass > 0 && vorbis_encode_ctl(&info, OV_ECTL_LOWPASS_SET, &lowpass) != 0) ||
      vorbis_encode_setup_init(&info) != 0) {
    vorbis_info_clear(&info);
    throw std::runtime_error("the Vorbis encoder refuses its settings");
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 0x4d61726b);  // fixed, so that the bytes repeat from build to build

  std::string out;
  ogg_page page;
  auto take = [&](ogg_page& p) {
    out.append(reinterpret_cast<const char*>(p.header), size_t(p.header_len));
    out.append(reinterpret_cast<const char*>(p.body), size_t(p.body_len));
  };
  ogg_packet header, commentHeader, codeHeader;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  while (ogg_stream_flush(&stream, &page) != 0) take(page);  // audio starts on a page of its own

  constexpr size_t kChunk = 4096;
  size_t done = 0;
  for (;;) {
    // `done` grows by n up to `frames`, so this never underflows. For example, 10000 frames go in
    // as 4096, 4096 and 1808, then n is 0 for the end.
    const size_t n = std::min(kChunk, frames - done);
    if (n == 0) {
      vorbis_analysis_wrote(&dsp, 0);  // the end
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, int(n));
      for (size_t i = 0; i < n; ++i) {
        for (int c = 0; c < channels; ++c) {
          // Dividing by 32768 maps -32768..32767 onto -1 up to just under 1.
          buffer[c][i] = float(samples[(done + i) * size_t(channels) + size_t(c)]) / 32768.0f;
        }
      }
      vorbis_analysis_wrote(&dsp, int(n));
      done += n;
    }
    // This also runs after the end marker, so the encoder's last blocks are written out before the
    // loop breaks.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) take(page);
      }
    }
    if (n == 0) break;
  }
  while (ogg_stream_flush(&stream, &page) != 0) take(page);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

}  // namespace sounds
