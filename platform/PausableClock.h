// The application's clock with a pause: it follows a real clock, stands still while paused and
// goes on from where it stopped when resumed, so that no timer falls due during a pause and none
// is behind after it (platform/EventLoop.h keeps the application's one). Times are milliseconds;
// the real clock may start anywhere.
#pragma once

namespace platform {

class PausableClock {
 public:
  // The application's time at the real time `real`: 0 at the first call.
  double Now(double real) {
    if (!started_) {
      started_ = true;
      behind_ = real;
    }
    return paused_ ? stoppedAt_ : real - behind_;
  }
  void Pause(double real) {
    if (paused_) return;
    stoppedAt_ = Now(real);
    paused_ = true;
  }
  void Resume(double real) {
    if (!paused_) return;
    paused_ = false;
    behind_ = real - stoppedAt_;
  }
  bool Paused() const { return paused_; }
  // The real time at which the application's time reaches `app`, while running.
  double RealAt(double app) const { return app + behind_; }

 private:
  bool started_ = false;
  bool paused_ = false;
  double behind_ = 0;     // how far the application's time is behind the real clock
  double stoppedAt_ = 0;  // the application's time when paused
};

}  // namespace platform
