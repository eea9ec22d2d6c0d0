// Rules the tunes keep, measured on what the game plays (the archive, decoded): no tune drops out
// (its momentary loudness, BS.1770, never falls more than 10 LU under its median, the loop's seam
// included), and a tune's end joins its start without a step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "assets/SoundList.h"
#include "audio/SoundArchive.h"
#include "audio/Vorbis.h"
#include "game/Marvolek_Sound.h"

namespace {

struct Decoded {
  std::string name;
  std::vector<int16_t> samples;
  int channels = 0;
  size_t Frames() const { return samples.size() / size_t(channels); }
};

std::vector<Decoded> DecodeAll() {
  const SoundArchiveBytes a = SoundArchive();
  std::vector<audio::ArchiveFile> files;
  std::string error;
  EXPECT_TRUE(audio::ReadSoundArchive(a.begin, a.end, files, error)) << error;
  std::vector<Decoded> out;
  for (const audio::ArchiveFile& f : files) {
    Decoded d{std::string(f.name), {}, 0};
    EXPECT_TRUE(audio::DecodeVorbis(f.data, f.size, d.samples, d.channels, error)) << error;
    out.push_back(std::move(d));
  }
  return out;
}

// BS.1770 K-weighting at 48 kHz: a high shelf, then a high pass.
struct Biquad {
  double b0, b1, b2, a1, a2, z1 = 0, z2 = 0;
  double operator()(double x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// Momentary loudness (400 ms windows every 100 ms) of `frames` frames going round the sound from
// its start, in LUFS.
std::vector<double> Momentary(const Decoded& d, size_t frames) {
  std::vector<Biquad> shelf(2, {1.53512485958697, -2.69169618940638, 1.19839281085285,
                                -1.69065929318241, 0.73248077421585});
  std::vector<Biquad> pass(2, {1, -2, 1, -1.99004745483398, 0.99007225036621});
  std::vector<double> power(frames / 4800 + 1, 0.0);  // per 100 ms
  for (size_t i = 0; i < frames; ++i) {
    const size_t f = i % d.Frames();
    for (int c = 0; c < d.channels; ++c) {
      const double x = d.samples[f * size_t(d.channels) + size_t(c)] / 32768.0;
      const double y = pass[size_t(c)](shelf[size_t(c)](x));
      power[i / 4800] += y * y;
    }
  }
  std::vector<double> out;
  for (size_t k = 3; k < frames / 4800; ++k) {
    const double mean = (power[k] + power[k - 1] + power[k - 2] + power[k - 3]) / 19200.0;
    out.push_back(-0.691 + 10 * std::log10(mean + 1e-12));
  }
  return out;
}

TEST(PackedSounds, NoTuneDropsMoreThan10LuUnderItsMedian) {
  for (const Decoded& d : DecodeAll()) {
    if (!IsTune(SoundId(FindSound(d.name)))) continue;
    // Twice round the loop: the seam is measured too; the first second (the filters settling) not.
    std::vector<double> m = Momentary(d, 2 * d.Frames());
    m.erase(m.begin(), m.begin() + 10);
    std::vector<double> sorted = m;
    std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(sorted.size() / 2),
                     sorted.end());
    const double median = sorted[sorted.size() / 2];
    const auto lowest = std::min_element(m.begin(), m.end());
    EXPECT_GE(*lowest, median - 10)
        << d.name << ": at " << double(lowest - m.begin() + 13) / 10 << " s of its loop played "
        << "twice, " << median - *lowest << " LU under its median " << median << " LUFS";
  }
}

// A tune's end joins its start: its last samples run on into its first as smoothly as its
// samples run on anywhere else. The measure is how far each sample lies from the straight line
// through the two before it; at the seam it stays within twice the 99.9th percentile of that
// elsewhere (a click, one sample jumping, lies far beyond).
TEST(PackedSounds, EveryTuneLoopsWithoutAStep) {
  for (const Decoded& d : DecodeAll()) {
    if (!IsTune(SoundId(FindSound(d.name)))) continue;
    const size_t frames = d.Frames(), ch = size_t(d.channels);
    for (size_t c = 0; c < ch; ++c) {
      auto at = [&](size_t f) { return int(d.samples[(f % frames) * ch + c]); };
      auto bend = [&](size_t f) {
        return std::abs(at(f) - 2 * at(f + frames - 1) + at(f + frames - 2));
      };
      std::vector<int> bends;
      for (size_t f = 2; f < frames; ++f) bends.push_back(bend(f));
      std::nth_element(bends.begin(), bends.begin() + std::ptrdiff_t(bends.size() * 999 / 1000),
                       bends.end());
      const int ordinary = bends[bends.size() * 999 / 1000];
      EXPECT_LE(std::max(bend(0), bend(1)), 2 * ordinary) << d.name << ", channel " << c;
    }
  }
}

}  // namespace
