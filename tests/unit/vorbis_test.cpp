// The sounds as the game stores them: every entry of the embedded archive decodes to its generated
// WAV file (same length, same loudness over time), a tune streamed block by block and round its
// loop equals its decode, the mixer plays a streamed tune as decoded, and damaged files are named.
#include "audio/Vorbis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "assets/SoundList.h"
#include "audio/Mixer.h"
#include "audio/SoundArchive.h"
#include "audio/Wav.h"
#include "game/Marvolek_Sound.h"

namespace {

namespace fs = std::filesystem;

std::vector<audio::ArchiveFile> ArchiveFiles() {
  const SoundArchiveBytes a = SoundArchive();
  std::vector<audio::ArchiveFile> files;
  std::string error;
  EXPECT_TRUE(audio::ReadSoundArchive(a.begin, a.end, files, error)) << error;
  return files;
}

audio::ArchiveFile Entry(SoundId id) {
  for (const audio::ArchiveFile& f : ArchiveFiles()) {
    if (f.name == SoundName(id)) return f;
  }
  ADD_FAILURE() << SoundName(id) << " is not in the archive";
  return {};
}

// Root mean square of samples [from, to), in dB of full scale.
double RmsDb(const std::vector<int16_t>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return 10 *
         std::log10(sum / double(std::max<size_t>(to - from, 1)) / (32768.0 * 32768.0) + 1e-20);
}

// Every sound of the catalogue is in the archive and decodes to what was generated: the same
// channels and length to the sample, and in every 50 ms that is not near silence (above -40 dBFS,
// where the coder's own noise can match a faint tail of noise) the same level
// within 2 dB (3 dB where quiet: the tunes are stored at a low quality that dulls their highest
// partials a little, but nothing goes missing or comes in its place).
TEST(VorbisStorage, EveryArchivedSoundDecodesToItsGeneratedFile) {
  const std::vector<audio::ArchiveFile> files = ArchiveFiles();
  ASSERT_EQ(int(files.size()), kSoundCount);
  for (int i = 0; i < kSoundCount; ++i) {
    const std::string name(SoundName(SoundId(i)));
    SCOPED_TRACE(name);
    ASSERT_EQ(files[size_t(i)].name, name);
    std::vector<int16_t> decoded;
    int channels = 0;
    std::string error;
    ASSERT_TRUE(
        audio::DecodeVorbis(files[size_t(i)].data, files[size_t(i)].size, decoded, channels, error))
        << error;

    fs::path wavPath = fs::path(MARVOLEK_SOURCE_DIR) / "assets/overrides" / (name + ".wav");
    if (!fs::exists(wavPath)) wavPath = fs::path(MARVOLEK_SOUNDS_DIR) / (name + ".wav");
    std::ifstream in(wavPath, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    audio::WavView wav;
    ASSERT_TRUE(
        audio::ParseWav(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), wav, error))
        << wavPath << ": " << error;
    ASSERT_EQ(channels, wav.channels);
    ASSERT_EQ(decoded.size(), wav.frames * size_t(wav.channels));
    std::vector<int16_t> original(decoded.size());
    for (size_t k = 0; k < original.size(); ++k) original[k] = audio::WavSample(wav, k);

    const size_t window = 2400 * size_t(channels);
    for (size_t at = 0; at + window <= original.size(); at += window) {
      const double want = RmsDb(original, at, at + window);
      if (want < -40) continue;
      EXPECT_NEAR(RmsDb(decoded, at, at + window), want, want > -20 ? 2.0 : 3.0)
          << "at " << at / window * 50 << " ms";
    }
  }
}

// A tune read in blocks of every size, round its loop twice, is its whole decode over and over,
// sample for sample.
TEST(VorbisStorage, AStreamedTuneLoopsAsItsDecodeRepeated) {
  const audio::ArchiveFile f = Entry(SoundId::kTuneTitle);
  std::vector<int16_t> whole;
  int channels = 0;
  std::string error;
  ASSERT_TRUE(audio::DecodeVorbis(f.data, f.size, whole, channels, error)) << error;
  audio::VorbisStream stream;
  ASSERT_TRUE(stream.Open(f.data, f.size, error)) << error;
  ASSERT_EQ(stream.Channels(), channels);
  ASSERT_EQ(size_t(stream.Frames()) * size_t(channels), whole.size());

  const size_t total = whole.size() * 2 + 12345 * size_t(channels);
  std::vector<int16_t> read(total);
  const int sizes[] = {1, 256, 7, 1024, 4096, 333};
  for (size_t at = 0, k = 0; at < total; ++k) {
    const int frames = int(std::min(size_t(sizes[k % 6]), (total - at) / size_t(channels)));
    stream.Read(read.data() + at, frames);
    at += size_t(frames) * size_t(channels);
  }
  for (size_t i = 0; i < total; ++i) {
    ASSERT_EQ(read[i], whole[i % whole.size()]) << "sample " << i;
  }
  // From the start again, as a tune does when it is asked for anew.
  stream.Rewind();
  std::vector<int16_t> again(4096);
  stream.Read(again.data(), int(again.size()) / channels);
  EXPECT_TRUE(std::equal(again.begin(), again.end(), whole.begin()));
  // From a bar line in the middle, as the titles' tune goes on where it was left, and from one
  // past the end: from the start.
  for (const uint32_t bar : {stream.Frames() / 3 + 17, stream.Frames() + 5}) {
    stream.Seek(bar);
    stream.Read(again.data(), int(again.size()) / channels);
    const size_t from = bar < stream.Frames() ? size_t(bar) * size_t(channels) : 0;
    EXPECT_TRUE(std::equal(again.begin(), again.end(), whole.begin() + std::ptrdiff_t(from)))
        << "frame " << bar;
  }
}

// The mixer plays a streamed tune as its decode at the music's gain once the fade-in is over (the
// master stage may delay the sound; the comparison finds by how much).
TEST(VorbisStorage, TheMixerPlaysAStreamedTuneAsDecoded) {
  const audio::ArchiveFile f = Entry(SoundId::kTuneFloor);
  std::vector<int16_t> whole;
  int channels = 0;
  std::string error;
  ASSERT_TRUE(audio::DecodeVorbis(f.data, f.size, whole, channels, error)) << error;
  audio::VorbisStream stream;
  ASSERT_TRUE(stream.Open(f.data, f.size, error)) << error;
  audio::Mixer mixer;
  mixer.SetSound(0, {nullptr, stream.Frames(), stream.Channels(), &stream});
  audio::SoundEvent tune;
  tune.type = audio::SoundEvent::Type::kTune;
  tune.id = 0;
  mixer.Apply(tune);
  ASSERT_EQ(mixer.CurrentTune(), 0);
  const size_t frames = 48000 * 3;
  std::vector<int16_t> out(frames * 2);
  for (size_t at = 0; at < frames; at += 1000) mixer.Render(out.data() + 2 * at, 1000);

  auto expected = [&](size_t frame, int side) {
    const size_t i = (frame % (whole.size() / size_t(channels))) * size_t(channels);
    return double(whole[i + size_t(channels == 2 ? side : 0)]) * audio::Mixer::kMusicGain;
  };
  const size_t from = 48000 / 2, to = frames - 4800;
  int bestLag = -1;
  double bestError = 1e300;
  for (int lag = 0; lag <= 4800; ++lag) {
    double e = 0;
    for (size_t k = from; k < from + 2400; ++k) {
      e += std::fabs(out[2 * k] - expected(k - size_t(lag), 0));
    }
    if (e < bestError) bestError = e, bestLag = lag;
  }
  double worst = 0;
  for (size_t k = from; k < to; ++k) {
    for (int side = 0; side < 2; ++side) {
      worst = std::max(worst,
                       std::fabs(out[2 * k + size_t(side)] - expected(k - size_t(bestLag), side)));
    }
  }
  EXPECT_LE(worst, 2.0) << "delayed by " << bestLag << " frames";
}

// A damaged file is refused with the reason, and so is a damaged archive entry, by name.
TEST(VorbisStorage, DamageIsRefusedAndNamed) {
  const audio::ArchiveFile f = Entry(SoundId::kPop);
  const std::string good(reinterpret_cast<const char*>(f.data), f.size);
  struct Case {
    std::string bytes;
    const char* says;
  };
  std::string flipped = good;
  flipped[0] = 'X';
  const Case cases[] = {
      {"not a sound at all, just some words", "not an Ogg Vorbis file"},
      {flipped, "not an Ogg Vorbis file"},
      {good.substr(0, good.size() * 2 / 3), ""},  // any reason, but refused
      {good.substr(0, 60), ""},
  };
  for (const Case& c : cases) {
    std::vector<int16_t> samples;
    int channels = 0;
    std::string error;
    const auto* p = reinterpret_cast<const uint8_t*>(c.bytes.data());
    EXPECT_FALSE(audio::DecodeVorbis(p, c.bytes.size(), samples, channels, error)) << c.says;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  audio::VorbisStream stream;
  std::string why;
  EXPECT_FALSE(stream.Open(reinterpret_cast<const uint8_t*>(flipped.data()), flipped.size(), why));
  EXPECT_NE(why.find("not an Ogg Vorbis file"), std::string::npos) << why;
  EXPECT_FALSE(stream.IsOpen());

  const std::string packed = audio::WriteSoundArchive({{"pop", good}, {"bonk", good}});
  std::vector<audio::ArchiveFile> files;
  std::string error;
  const auto* begin = reinterpret_cast<const uint8_t*>(packed.data());
  ASSERT_TRUE(audio::ReadSoundArchive(begin, begin + packed.size(), files, error)) << error;
  EXPECT_FALSE(audio::ReadSoundArchive(begin, begin + packed.size() - 100, files, error));
  EXPECT_NE(error.find("entry 2 of 2 (bonk)"), std::string::npos) << error;
  std::string retyped = packed;
  retyped.replace(retyped.find("OGG"), 3, "WAV");
  begin = reinterpret_cast<const uint8_t*>(retyped.data());
  EXPECT_FALSE(audio::ReadSoundArchive(begin, begin + retyped.size(), files, error));
  EXPECT_NE(error.find("entry 1 of 2 (pop): type \"WAV\""), std::string::npos) << error;
}

// The comment header's counts and lengths are checked before the decoder, which trusts them, reads
// them: a file claiming more comment bytes than it holds is refused, whole and as a stream, and
// nothing is read or written outside the decoder's memory (the sanitizer build tells).
TEST(VorbisStorage, ACommentHeaderLargerThanTheFileIsRefused) {
  const audio::ArchiveFile f = Entry(SoundId::kPop);
  const std::string good(reinterpret_cast<const char*>(f.data), f.size);
  const size_t header = good.find("\x03vorbis");  // the comment header, the second packet
  ASSERT_NE(header, std::string::npos);
  auto u32 = [&](size_t at) {
    return uint32_t(uint8_t(good[at])) | uint32_t(uint8_t(good[at + 1])) << 8 |
           uint32_t(uint8_t(good[at + 2])) << 16 | uint32_t(uint8_t(good[at + 3])) << 24;
  };
  const size_t vendor = header + 7, count = vendor + 4 + u32(vendor);
  struct Case {
    const char* what;
    size_t at;
    uint32_t value;
  };
  const Case cases[] = {
      {"vendor text of 2^31 - 8 bytes", vendor, 0x7FFFFFF8u},
      {"2^31 - 1 comments", count, 0x7FFFFFFFu},
      {"a million comments", count, 1000000u},
      {"one comment of 2^31 - 8 bytes, then its bytes", count, 1u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bad = good;
    for (int k = 0; k < 4; ++k) bad[c.at + size_t(k)] = char(c.value >> (8 * k));
    if (c.value == 1u) {
      const uint32_t length = 0x7FFFFFF8u;
      bad.insert(c.at + 4,
                 {char(length), char(length >> 8), char(length >> 16), char(length >> 24)});
    }
    const auto* p = reinterpret_cast<const uint8_t*>(bad.data());
    std::vector<int16_t> samples;
    int channels = 0;
    std::string error;
    EXPECT_FALSE(audio::DecodeVorbis(p, bad.size(), samples, channels, error));
    EXPECT_FALSE(error.empty());
    audio::VorbisStream stream;
    EXPECT_FALSE(stream.Open(p, bad.size(), error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
