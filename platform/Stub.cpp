// Placeholder bodies until the platform layer is written.
#include "platform/Platform.h"

namespace platform {
// Every query here answers zero, false or nullptr, and every drawing call does nothing, so code
// using these bodies sees empty pictures, bitmaps and files.
int Picture::Width() const { return 0; }
int Picture::Height() const { return 0; }
uint32_t Picture::PixelArgb(int, int) const { return 0; }
Bitmap::Bitmap() = default;
Bitmap::~Bitmap() = default;
void Bitmap::Create(int, int) {}
int Bitmap::Width() const { return 0; }
int Bitmap::Height() const { return 0; }
void Bitmap::SetTransparentColor(Color) {}
void Bitmap::SetTransparent(bool) {}
void Bitmap::FillRect(const Rect&, Color) {}
void Bitmap::CopyRect(const Rect&, const Bitmap&, const Rect&) {}
void Bitmap::Draw(int, int, const Bitmap&) {}
void Bitmap::DrawPicture(int, int, const Picture&) {}
void Bitmap::StretchPicture(const Rect&, const Picture&, const Rect&) {}
uint32_t Bitmap::Pixel(int, int) const { return 0; }
bool Bitmap::SavePng(const std::string&) const { return false; }
// Only the setters keep their values: dirty tracking, a timer's enabled flag, and a label's
// position, size, caption and visibility.
void Bitmap::SetDirtyTracking(bool on) { tracking_ = on; }
void Bitmap::MarkDirty(Rect) {}
void SeedRandom(uint64_t) {}
void SeedRandomFromClock() {}
uint32_t Random(uint32_t) { return 0; }
// This Timer keeps its interval and handler as given and joins no registry; EarliestTimer answers
// nullptr, so a loop asking for the earliest timer finds none.
Timer::Timer(uint32_t i, std::function<void()> h) : interval_(i), handler_(std::move(h)) {}
Timer::~Timer() = default;
void Timer::SetEnabled(bool on) { enabled_ = on; }
void Timer::Fire(uint64_t) {}
Timer* EarliestTimer() { return nullptr; }
Label::Label(LabelStyle s) : style_(s) {}
Label::~Label() = default;
void Label::SetPosition(int l, int t) { left_ = l; top_ = t; }
void Label::SetSize(int w, int h) { width_ = w; height_ = h; }
void Label::SetCaption(const std::string& c) { caption_ = c; }
void Label::SetVisible(bool on) { visible_ = on; }
// Right and bottom are left plus width and top plus height: a label at (10, 20) sized 30 x 5 gives
// {10, 20, 40, 25}.
Rect Label::Bounds() const { return {left_, top_, left_ + width_, top_ + height_}; }
void Label::RenderOnto(Bitmap&) const {}
bool FileUsable(const std::string&) { return false; }
WordFile::~WordFile() = default;
bool WordFile::Open(const std::string&) { return false; }
bool WordFile::ReadWord(uint16_t&) { return false; }
bool WordFile::WriteWord(uint16_t) { return false; }
void WordFile::Close() {}
}  // namespace platform
