// The headless back end: application services on a virtual clock.
#include "platform/headless/Headless.h"

#include <algorithm>
#include <memory>

#include "audio/Mixer.h"
#include "platform/Backend.h"
#include "platform/Commands.h"
#include "platform/EventLoop.h"

namespace platform::headless {
namespace {

// Everything the back end keeps, in one value, so that Reset restores every default by assigning a
// fresh State.
struct State {
  uint64_t now = 0;
  int screenWidth = 1920;
  int screenHeight = 1080;
  FormHandlers* form = nullptr;
  bool terminated = false;
  std::vector<InputEvent> queue;  // sorted by time, stable
  size_t next = 0;                // first undelivered entry of `queue`
  std::vector<std::string> messageBoxes;
  int repaints = 0;
  uint64_t runLimit = 60000;
  uint64_t seed = 1;
  Observers observers;
  // Offline sound: the mixer, how far it has mixed (in frames) and the sound switch.
  std::unique_ptr<audio::Mixer> mixer = std::make_unique<audio::Mixer>();
  // Frames handed out so far, silence included; MixUntilNow compares it with the clock.
  uint64_t mixedFrames = 0;
  bool soundOn = true;
  bool soundPaused = false;  // the mix stands still: silence is written meanwhile
};

State& S() {
  static State state;
  return state;
}

void AfterHandler() {
  if (S().observers.afterHandler) S().observers.afterHandler();
}

// Sound is mixed only while an observer would hear it; without one, the play and drop calls do
// nothing.
bool Listening() { return S().observers.onSound || S().observers.onSamples; }

// Mixes from where the mix stands up to the virtual clock's now.
void MixUntilNow() {
  State& s = S();
  // Clock milliseconds in frames: at 48 kHz that is 48 a millisecond, so a clock at 250 ms asks
  // for 12000 frames.
  const uint64_t until = s.now * (audio::kSampleRate / 1000);
  int16_t block[2 * 1024];
  while (s.mixedFrames < until) {
    // At most one block at a time: 12000 frames go as eleven blocks of 1024 and one of 736.
    const int n = static_cast<int>(std::min<uint64_t>(1024, until - s.mixedFrames));
    // While paused, the mixer is not rendered, so its voices wait; the frame count and the
    // listeners still advance.
    if (s.soundPaused) {
      std::fill_n(block, 2 * n, int16_t{0});
    } else {
      s.mixer->Render(block, n);
    }
    if (s.observers.onSamples) s.observers.onSamples(block, n);
    s.mixedFrames += uint64_t(n);
  }
}

int ApplySound(const audio::SoundEvent& e) {
  // Mixing first makes the event start at the current virtual time instead of at an earlier frame.
  MixUntilNow();
  return S().mixer->Apply(e);
}

void Deliver(const InputEvent& e) {
  State& s = S();
  if (s.observers.beforeInput) s.observers.beforeInput(e);
  // Kept so that an input that pauses or resumes the application is reported to onPause once,
  // after its handler.
  const bool paused = Paused();
  if (s.form) {
    switch (e.kind) {
      case InputEvent::Kind::kKey:
        DeliverKey(*s.form, e.code);
        break;
      case InputEvent::Kind::kClick:
        DeliverClick(*s.form, e.button, e.x, e.y);
        break;
      case InputEvent::Kind::kBlur:
        DeliverAttentionLost();
        break;
      case InputEvent::Kind::kClose:
        CallHandler([&] { s.form->FormClose(); });
        s.terminated = true;  // closing the main window ends the application
        break;
    }
  }
  if (Paused() != paused && s.observers.onPause) s.observers.onPause(Paused());
  AfterHandler();
}

}  // namespace

// The fresh State also brings a new mixer and no observers; the shared clock, the failure flag and
// the screen image are reset beside it.
void Reset() {
  S() = State{};
  ResetClock();
  ClearApplicationFailure();
  ResizeScreen(0, 0);
}

void FlushSound() {
  if (Listening()) MixUntilNow();
}

void SetPrimaryScreenSize(int width, int height) {
  S().screenWidth = width;
  S().screenHeight = height;
}

void SetSeed(uint64_t seed) { S().seed = seed; }

void SetObservers(Observers observers) { S().observers = std::move(observers); }

void Start(FormHandlers& form) {
  State& s = S();
  s.form = &form;
  s.now = 0;
  s.terminated = false;
  ResetClock();
  CallHandler([&] { form.FormCreate(); });
  AfterHandler();
  // A FormCreate that terminates the application skips FormActivate.
  if (s.terminated) return;
  CallHandler([&] { form.FormActivate(); });
  AfterHandler();
}

// Searches only the undelivered entries and inserts after every equal time, so equal times keep
// posting order; an earlier time lands at the front of what waits.
void Post(const InputEvent& event) {
  State& s = S();
  auto at =
      std::upper_bound(s.queue.begin() + static_cast<std::ptrdiff_t>(s.next), s.queue.end(),
                       event.time, [](uint64_t t, const InputEvent& e) { return t < e.time; });
  s.queue.insert(at, event);
}

bool RunUntil(uint64_t ms) {
  State& s = S();
  while (!s.terminated) {
    const bool waiting = s.next < s.queue.size();
    // An input in the past is due now, never before the clock.
    const uint64_t inputAt = waiting ? std::max(s.queue[s.next].time, s.now) : kNever;
    // Given the waiting input's application time, NextToRun answers a timer when that should run
    // first; otherwise the input is next.
    const NextHandler next = NextToRun(waiting ? AppTimeAt(double(inputAt)) : kNever);
    if (next.timer) {
      // Converted back to virtual time and held at now or later, so the clock never runs
      // backwards.
      const uint64_t at = std::max(static_cast<uint64_t>(BackendTimeAt(next.at)), s.now);
      if (at > ms) break;
      s.now = at;
      FireTimer(*next.timer);
      AfterHandler();
    } else {
      if (inputAt > ms) break;
      s.now = inputAt;
      const InputEvent event = s.queue[s.next++];
      Deliver(event);
    }
  }
  if (!s.terminated) s.now = std::max(s.now, ms);
  return !s.terminated;
}

bool Terminated() { return S().terminated; }
bool Failed() { return ApplicationFailed(); }
uint64_t Now() { return S().now; }
const std::vector<std::string>& MessageBoxes() { return S().messageBoxes; }
int RepaintCount() { return S().repaints; }
void ComposeScreen(Bitmap& out) { platform::ComposeScreen(out); }
void SetRunLimit(uint64_t ms) { S().runLimit = ms; }

}  // namespace platform::headless

namespace platform {

double BackendClockMs() { return double(headless::S().now); }
// The seed comes from SetSeed, never the real clock, so every run repeats.
void SeedRandomFromClock() { SeedRandom(headless::S().seed); }
int PrimaryScreenWidth() { return headless::S().screenWidth; }
int PrimaryScreenHeight() { return headless::S().screenHeight; }
void SetClientSize(int width, int height) { ResizeScreen(width, height); }

void ShowMessageBox(const std::string& text) {
  auto& s = headless::S();
  s.messageBoxes.push_back(text);
  if (s.observers.onMessageBox) s.observers.onMessageBox(text);
}

// The mute goes straight to the mixer, mixing nothing first.
void StartSilent() {
  auto& s = headless::S();
  s.soundOn = false;
  s.mixer->Apply({audio::SoundEvent::Type::kMute});
}

void SetSounds(const audio::Sound* sounds, int count) {
  for (int i = 0; i < count; ++i) headless::S().mixer->SetSound(i, sounds[i]);
}

void PlaySound(int id, float gain, float pan, int priority, float rate, float delayMs,
               int onBeats) {
  auto& s = headless::S();
  if (!headless::Listening()) return;
  const int voice =
      headless::ApplySound(audio::PlayEvent(id, gain, pan, priority, rate, delayMs, onBeats));
  if (s.observers.onSound) s.observers.onSound(id, voice);
}

void DropWaitingSound(int id) {
  if (headless::Listening()) headless::ApplySound(audio::DropWaitingEvent(id));
}

void PlayTune(int id, int delayMs) {
  auto& s = headless::S();
  if (!headless::Listening()) return;
  const audio::SoundEvent e = audio::TuneEvent(id, delayMs);
  // Compared before the event is applied, so onSound hears a tune only when it replaces a
  // different one.
  const bool changes = s.mixer->CurrentTune() != e.id;
  headless::ApplySound(e);
  if (changes && id >= 0 && s.observers.onSound) s.observers.onSound(id, -1);
}

bool SoundOn() { return headless::S().soundOn; }

// Unlike the play calls, this reaches the mixer even with no listener.
void SetSoundOn(bool on) {
  auto& s = headless::S();
  s.soundOn = on;
  headless::ApplySound(audio::SwitchEvent(on));
}

void PauseSound(bool paused) {
  auto& s = headless::S();
  // What came before the pause is mixed with the old state; only later frames follow the new one.
  if (headless::Listening()) headless::MixUntilNow();
  s.soundPaused = paused;
}

// No full screen without a window.
void ToggleFullScreen() {}

// Nothing to present; the screen image already holds the picture.
void RepaintNow() { ++headless::S().repaints; }
void Terminate() { headless::S().terminated = true; }

// Exit code 1 when an error ended the application, otherwise 0.
int RunApplication(FormHandlers& form, int, char**) {
  headless::Start(form);
  headless::RunUntil(headless::S().runLimit);
  return ApplicationFailed() ? 1 : 0;
}

}  // namespace platform
