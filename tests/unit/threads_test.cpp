// What the game's threads share: the mixer, fed by the game thread while the audio thread mixes,
// and start-up's loading beside the background picture decoders. scripts/test.sh runs these under
// ThreadSanitizer too (with the mixer's and the catalogue's own tests).
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "audio/Mixer.h"
#include "images/Catalogue.h"

namespace {

// The game thread posts effects and tunes as fast as the queue takes them while the audio thread
// mixes; once the audio thread stops, the last tune posted is the one playing.
TEST(Threads, TheAudioThreadMixesWhatTheGameThreadPosts) {
  std::vector<int16_t> tone(4800);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = int16_t(i % 64 < 32 ? 3000 : -3000);
  audio::Mixer mixer;
  for (int id = 0; id < 3; ++id) mixer.SetSound(id, {tone.data(), uint32_t(tone.size()), 1});

  std::atomic<bool> stop{false};
  std::thread audioThread([&] {
    int16_t block[2 * 1024];
    while (!stop.load()) mixer.Render(block, 1024);
  });
  auto post = [&](const audio::SoundEvent& e) {
    while (!mixer.Post(e)) std::this_thread::yield();  // full: the audio thread takes some
  };
  for (int i = 0; i < 3000; ++i) {
    post(audio::PlayEvent(i % 3, 0.5f, 0.0f, i % 5));
    if (i % 250 == 0) post(audio::TuneEvent(i % 2));
    if (i % 700 == 0) post(audio::SwitchEvent(i % 1400 == 0));
  }
  post(audio::SwitchEvent(true));
  post(audio::TuneEvent(2));
  stop = true;
  audioThread.join();

  int16_t block[2 * 256];
  mixer.Render(block, 256);  // what the audio thread left in the queue
  EXPECT_EQ(mixer.CurrentTune(), 2);
  EXPECT_FALSE(mixer.Muted());
}

// Start-up's loading takes every picture in registration order while the decoders run, each one
// decoded by a decoder or by the loading itself, whichever comes first.
TEST(Threads, LoadingTakesPicturesFromTheDecodersWhileTheyRun) {
  RegisterImages();
  ClearDecodedImages();
  StartImageDecoding();
  std::vector<platform::Picture> pictures;
  for (size_t i = 0; i < CatalogueCount(); ++i) {
    const std::string name(CatalogueAt(i).name);
    if (!LoadedAtStartUp(name)) continue;
    pictures.emplace_back();
    LoadImage(pictures.back(), name);
    ASSERT_FALSE(pictures.back().Empty()) << name;
  }
  FinishImageDecoding();
  EXPECT_TRUE(StartUpImagesDecoded());
  EXPECT_EQ(pictures.size(), 3098u);
}

}  // namespace
