// Fuzzes PNG decoding: arbitrary bytes either decode into a picture that draws, or are rejected.
#include <cstdint>
#include <cstdlib>

#include "platform/Platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::Bitmap* target = [] {
    auto* b = new platform::Bitmap;
    b->Create(96, 96);
    return b;
  }();
  platform::Picture picture;
  if (!platform::DecodePng(data, size, picture)) return 0;
  if (picture.Width() <= 0 || picture.Height() <= 0) abort();
  target->DrawPicture(-3, 5, picture);
  target->StretchPicture({0, 0, 40, 30}, picture, {0, 0, picture.Width(), picture.Height()});
  (void)picture.PixelArgb(picture.Width() - 1, picture.Height() - 1);
  return 0;
}
