// The thin toolkit layer the game is written against. Bitmaps, pictures and labels keep their
// pixels in memory of their own and need no SDL; the back ends (the SDL window and the headless
// runner with its virtual clock, and the browser page) implement the application services declared
// below.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace audio {
struct Sound;
}

namespace platform {

// A rectangle as the game gives them: left, top, right, bottom; right and bottom exclusive.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

struct Color {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
};

inline constexpr Color kPureGreen{0, 255, 0};

// The rows of a bitmap, for the back ends: `height` rows of `width` XRGB8888 pixels (the top byte
// is no colour: the back ends ignore it), each row `pitch` bytes after the one before.
struct PixelView {
  uint32_t* pixels = nullptr;
  int pitch = 0;
  int width = 0;
  int height = 0;
  uint32_t* Row(int y) const {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(pixels) + ptrdiff_t(y) * pitch);
  }
};

// A decoded picture with per-pixel alpha ("image object"). Created empty; an empty picture is
// 0 x 0 and draws nothing. Identical pictures may share one decoded image; copying a Picture
// shares it. Transparent margins may be trimmed internally: Width()/Height() always report the
// full picture size and drawing places the pixels where the full picture would put them.
class Picture {
 public:
  struct Image;  // the decoded pixels (platform/PictureImage.h)
  Picture() = default;
  int Width() const;
  int Height() const;
  bool Empty() const { return !image_; }
  void Clear() { image_.reset(); }
  // Reads one pixel as 0xAARRGGBB (0 outside the picture or where trimmed away); for tests and
  // tools.
  uint32_t PixelArgb(int x, int y) const;
  const std::shared_ptr<const Image>& Shared() const { return image_; }
  void Assign(std::shared_ptr<const Image> image) { image_ = std::move(image); }

 private:
  std::shared_ptr<const Image> image_;
};

// Decodes one PNG file (8-bit RGBA, RGBA Adam7 or RGB) into a picture. Returns false and leaves
// the picture untouched on malformed data; `error` then says why. Throws std::bad_alloc when
// memory runs out.
bool DecodePng(const uint8_t* data, size_t size, Picture& out, std::string* error = nullptr);

// An off-screen RGB bitmap. Every operation clips to this bitmap: a position partly or wholly
// outside draws the part inside and nothing else. Positions are signed.
class Bitmap {
 public:
  Bitmap();
  ~Bitmap();
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  void Create(int width, int height);  // contents black
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Key colour: when transparency is on, Draw() of this bitmap skips pixels of this colour. A
  // pixel where pictures with partial alpha were drawn over the key colour is drawn as that blend
  // over the destination, so a layer painted on the key colour keeps its pictures' transparency;
  // every other pixel is copied.
  void SetTransparentColor(Color c);
  void SetTransparent(bool on);

  void FillRect(const Rect& r, Color c);
  // Plain copy of `srcRect` of `src` into `dstRect` of this bitmap, scaled when the sizes differ;
  // ignores the source's key colour.
  void CopyRect(const Rect& dstRect, const Bitmap& src, const Rect& srcRect);
  // Draws the whole of `src` with its top-left at (x, y), skipping its key colour when its
  // transparency is on.
  void Draw(int x, int y, const Bitmap& src);
  // Draws a picture with its top-left at (x, y), blending by its alpha.
  void DrawPicture(int x, int y, const Picture& p);
  // Copies `srcRect` of a picture onto `dstRect`, blending by its alpha, scaled when the sizes
  // differ.
  void StretchPicture(const Rect& dstRect, const Picture& p, const Rect& srcRect);

  // 0xRRGGBB at (x, y); 0 outside. For tests and tools.
  uint32_t Pixel(int x, int y) const;
  // Writes the bitmap as an RGB PNG file.
  bool SavePng(const std::string& path) const;

  // Changed-rectangle tracking: when on, every operation that writes into this bitmap records its
  // clipped destination rectangle; a rectangle that overlaps a listed one closely is merged with
  // it into their bounding box. The list has a fixed capacity; on overflow it collapses into one
  // bounding rectangle, so nothing is allocated while tracking.
  static constexpr int kMaxDirty = 64;
  void SetDirtyTracking(bool on);
  int DirtyCount() const { return dirtyCount_; }
  const Rect& Dirty(int i) const { return dirty_[i]; }
  void ClearDirty() { dirtyCount_ = 0; }

  // The bitmap's rows (empty before Create); for platform code and the back ends.
  PixelView View() const { return {pixels_, stride_ * int(sizeof(uint32_t)), width_, height_}; }
  // Records `r` (already clipped to this bitmap) as changed; for platform code that writes into
  // the rows directly.
  void MarkDirty(Rect r);

 private:
  uint32_t* Row(int y) const { return pixels_ + ptrdiff_t(y) * stride_; }
  uint32_t* pixels_ = nullptr;  // rows of `stride_` pixels, each starting on a cache line
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  Color key_ = kPureGreen;
  bool keyOn_ = false;
  bool tracking_ = false;
  int dirtyCount_ = 0;
  Rect dirty_[kMaxDirty];
};

// The one random generator of the program (PCG32).
void SeedRandom(uint64_t seed);
// Seeds from the back end's clock: the real clock in the window, the runner's fixed seed on the
// headless back end's virtual clock.
void SeedRandomFromClock();
// A uniform integer 0..n-1 (unbiased); Random(0) is 0.
uint32_t Random(uint32_t n);

// A timer of the main window. Deadlines are drift-free (next due = last due + interval), but a
// timer more than one interval late fires once and re-bases on now. Enabling a running timer
// changes nothing; disabling and enabling again restarts its interval.
class Timer {
 public:
  Timer(uint32_t intervalMs, std::function<void()> handler);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  void SetEnabled(bool on);
  bool Enabled() const { return enabled_; }
  uint32_t Interval() const { return interval_; }
  // The interval from the next enabling or firing on.
  void SetInterval(uint32_t ms) { interval_ = std::max<uint32_t>(ms, 1); }
  uint64_t Due() const { return due_; }
  // Called by the back end's loop when the timer is due at `now`.
  void Fire(uint64_t now);

 private:
  uint32_t interval_;
  std::function<void()> handler_;
  bool enabled_ = false;
  uint64_t due_ = 0;
};
// The enabled timer due first, or nullptr.
Timer* EarliestTimer();
// Whether a timer's handler (or the timer observer before it) is running.
bool TimerFiring();
// Called just before every timer handler runs, with the timer and the time it was due (NowMs
// clock), for timing measurements.
void SetTimerObserver(std::function<void(const Timer&, uint64_t due)> observer);

// A text label over the screen image.
struct LabelStyle {
  Color color{255, 255, 255};
  int pixelSize = 20;
  bool bold = false;
  bool wordWrap = false;
};

class Label {
 public:
  explicit Label(LabelStyle style);
  ~Label();
  Label(const Label&) = delete;
  Label& operator=(const Label&) = delete;
  void SetPosition(int left, int top);
  void SetSize(int width, int height);  // fixed size; 0 x 0 means "as large as the text"
  void SetCaption(const std::string& utf8);
  void SetVisible(bool on);
  const std::string& Caption() const { return caption_; }
  bool Visible() const { return visible_; }
  Rect Bounds() const;  // where the label shows on the window
  // Renders the label onto `target` at its bounds (plain glyphs, no antialiasing).
  void RenderOnto(Bitmap& target) const;
  // Grows whenever what the label shows may have changed (caption, visibility, place, size).
  uint32_t Revision() const { return revision_; }
  struct Rendering;  // the caption as drawn, kept between draws (platform code)

 private:
  friend struct LabelAccess;  // platform code draws the cached rendering onto window surfaces
  void Changed() { ++revision_; }
  LabelStyle style_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  std::string caption_;
  bool visible_ = false;
  uint32_t revision_ = 0;
  // The caption rendered once and kept until the caption or the size changes.
  mutable std::unique_ptr<Rendering> rendered_;
  mutable bool stale_ = true;
};

// Milliseconds on the application's clock: the back end's clock (the virtual clock in the
// headless back end), standing still while paused (platform/EventLoop.h).
uint64_t NowMs();

// The main window's handlers, implemented by the game's form.
class FormHandlers {
 public:
  virtual ~FormHandlers() = default;
  virtual void FormCreate() = 0;
  virtual void FormActivate() = 0;
  virtual void FormKeyDown(int virtualKey) = 0;
  // button: 0 left, 1 right, 2 middle; x, y in pixels of the screen image.
  virtual void FrontScreenMouseDown(int button, int x, int y) = 0;
  virtual void FormClose() = 0;
};

// Application services. The screen image and the label list are shared; the rest has one
// implementation per back end.
int PrimaryScreenWidth();
int PrimaryScreenHeight();
void SetClientSize(int width, int height);  // the window's client area; the screen image follows
Bitmap& ScreenImage();                      // the picture of the image control FrontScreen
void RegisterLabel(Label* label);           // labels drawn over the screen image, in order
void ShowMessageBox(const std::string& text);
void RepaintNow();  // presents the window synchronously
void Terminate();   // ends the message loop after the current handler
// How running out of memory is named to the player, once, before the program ends with status 1.
inline constexpr const char* kOutOfMemoryText = "out of memory: the game cannot go on";
// Runs the windowed application: creates the form's window, FormCreate, shows it, FormActivate on
// first activation, then the message loop until the window closes. Returns the exit status. The
// window back end reads its own options from the command line (`--scale N`, see the README).
int RunApplication(FormHandlers& form, int argc = 0, char** argv = nullptr);

// Sound. The game posts sounds and forgets them: the window's back end mixes them on its audio
// thread, the page for the browser's audio output, the headless one offline on the virtual clock,
// and without a device they are dropped. Sounds are numbered by the game's sound catalogue.
// Hands the back end the samples of every sound (they stay valid for the whole run) and opens the
// audio device; without one the game plays silent, and says so once on standard error.
void SetSounds(const audio::Sound* sounds, int count);
// Starts an effect: gain 0..1, pan -1 (left) .. 1 (right); a higher priority wins a voice when
// every voice is busy. `rate` plays it faster and higher (or slower and lower), `delayMs` starts
// it that much later; with `onBeats` > 0, on the music's first line of every `onBeats` beats
// at least `delayMs` from now.
void PlaySound(int id, float gain, float pan, int priority, float rate = 1, float delayMs = 0,
               int onBeats = 0);
// Drops the plays of a sound still waiting to start.
void DropWaitingSound(int id);
// Changes the looping tune (-1: none); the old one fades out, and the new one starts after
// `delayMs` (the end of a jingle, say).
void PlayTune(int id, int delayMs = 0);
// Sound on or off (off: effects are not started and the mix is silent, the tune runs on unheard).
bool SoundOn();
void SetSoundOn(bool on);
// The sound key (M, platform/Commands.h) toggles it; the window and the page keep the choice in
// the settings.
// Before RunApplication: start with sound off whatever the settings say (--mute); the settings
// file is not changed by it.
void StartSilent();

// Record-file access: raw 16-bit little-endian words in an existing file.
inline constexpr int kRecordFileBytes = 62;  // the 31 words the game writes
// Exists, is a regular file, not read-only, is not reached through a link that someone other than
// the player or the owner of its folder made, and has room for the record's words on the disk.
bool FileUsable(const std::string& path);
class WordFile {
 public:
  enum Mode { kReadWrite, kReadOnly };
  WordFile() = default;
  ~WordFile();
  WordFile(const WordFile&) = delete;
  WordFile& operator=(const WordFile&) = delete;
  // Opens an existing regular file; never creates or truncates it, never waits (a FIFO fails).
  // For writing, a link is followed only under the rule of FileUsable.
  bool Open(const std::string& path, Mode mode = kReadWrite);
  // Holds an advisory lock on the file until Close, so that two running copies of the game never
  // read or write it halfway through each other: shared for reading, exclusive for writing.
  // Waits up to `waitMs` for another holder to let go; false if it does not.
  bool Lock(bool exclusive, int waitMs = 2000);
  bool ReadWord(uint16_t& out);  // false at end of file or on error
  bool WriteWord(uint16_t w);
  bool Rewind();  // back to the first word
  bool Sync();    // what was written reaches the disk
  void Close();

 private:
  int fd_ = -1;
};

}  // namespace platform

using platform::Random;
