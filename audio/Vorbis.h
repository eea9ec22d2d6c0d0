// Ogg Vorbis, the form the sound archive stores every sound in, decoded by stb_vorbis: effects
// whole, once at load; tunes as they play, from a decoder that owns all the memory it will ever
// use, so that the mixer reads them block by block without allocating.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct stb_vorbis;

namespace audio {

// Decodes a whole Ogg Vorbis file (48 kHz, mono or stereo) into interleaved 16-bit samples.
// Returns false with `error` saying why when it is not one the game can play.
bool DecodeVorbis(const uint8_t* bytes, size_t size, std::vector<int16_t>& samples, int& channels,
                  std::string& error);

// A file decoded as it plays, over and over: after its last sample comes its first.
class VorbisStream {
 public:
  VorbisStream() = default;
  VorbisStream(const VorbisStream&) = delete;
  VorbisStream& operator=(const VorbisStream&) = delete;
  ~VorbisStream();

  // Opens the file (its bytes stay valid while the stream is used) and takes the decoder's memory.
  // Returns false with `error` saying why when it is not one the game can play.
  bool Open(const uint8_t* bytes, size_t size, std::string& error);
  bool IsOpen() const { return decoder_ != nullptr; }
  int Channels() const { return channels_; }
  uint32_t Frames() const { return frames_; }  // one time through

  // From the beginning again.
  void Rewind();
  // From frame `frame` of one time through.
  void Seek(uint32_t frame);
  // The next `frames` frames, interleaved, going round from the end to the start.
  void Read(int16_t* out, int frames);

 private:
  stb_vorbis* decoder_ = nullptr;
  std::vector<char> memory_;  // everything the decoder allocates comes from here
  int channels_ = 0;
  uint32_t frames_ = 0;
};

}  // namespace audio
