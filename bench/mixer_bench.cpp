// The mixer's cost: a second of 48 kHz stereo audio (47 blocks of 1024 frames, 1.003 s) with all
// sixteen voices busy and a tune playing, the voices as recorded (argument 100) or every one
// resampled a semitone up (106, as varied footsteps and blows are); and a second of the floor tune
// alone, decoded from the archive as it plays. Milliseconds per iteration / 10 = percent of a core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "assets/SoundList.h"
#include "audio/Mixer.h"
#include "audio/SoundArchive.h"
#include "audio/Vorbis.h"
#include "game/Marvolek_Sound.h"

namespace {

void BM_MixOneSecond16Voices(benchmark::State& state) {
  std::vector<int16_t> sound(48000 * 4), tune(48000 * 20);
  for (size_t i = 0; i < sound.size(); ++i) sound[i] = int16_t(8000 * std::sin(i * 0.05));
  for (size_t i = 0; i < tune.size(); ++i) tune[i] = int16_t(8000 * std::sin(i * 0.01));
  audio::Mixer mixer;
  mixer.SetSound(0, {sound.data(), uint32_t(sound.size()), 1});
  mixer.SetSound(1, {tune.data(), uint32_t(tune.size()), 1});
  audio::SoundEvent play;
  play.id = 0;
  play.priority = 1;
  play.gain = 0.5f;
  play.rate = float(state.range(0)) / 100;
  audio::SoundEvent music;
  music.type = audio::SoundEvent::Type::kTune;
  music.id = 1;
  mixer.Apply(music);
  std::vector<int16_t> out(2 * 1024);
  for (auto _ : state) {
    // A second of audio in the device's 1024-frame blocks, every voice restarted as it ends.
    for (int block = 0; block < 47; ++block) {
      while (mixer.ActiveVoices() < audio::Mixer::kVoices) mixer.Apply(play);
      mixer.Render(out.data(), 1024);
    }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_MixOneSecond16Voices)->Arg(100)->Arg(106)->Unit(benchmark::kMillisecond);

void BM_StreamTuneOneSecond(benchmark::State& state) {
  const SoundArchiveBytes archive = SoundArchive();
  std::vector<audio::ArchiveFile> files;
  std::string error;
  audio::VorbisStream stream;
  if (!audio::ReadSoundArchive(archive.begin, archive.end, files, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const audio::ArchiveFile& tune = files[size_t(SoundId::kTuneFloor)];
  if (!stream.Open(tune.data, tune.size, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  audio::Mixer mixer;
  mixer.SetSound(0, {nullptr, stream.Frames(), stream.Channels(), &stream});
  audio::SoundEvent music;
  music.type = audio::SoundEvent::Type::kTune;
  music.id = 0;
  mixer.Apply(music);
  std::vector<int16_t> out(2 * 1024);
  for (auto _ : state) {
    for (int block = 0; block < 47; ++block) mixer.Render(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_StreamTuneOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace
