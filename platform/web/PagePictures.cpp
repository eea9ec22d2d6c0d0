// The page's pictures in the game: each picture the catalogue asks for is made at its size at once
// and its pixels copied from the atlas the page decoded; a picture whose atlas is still on its way
// shows its stand-in meanwhile (or stays transparent when it has none) and gets its own pixels
// when the page says the atlas arrived.
#include "platform/web/PagePictures.h"

#include <emscripten.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/PictureImage.h"

// clang-format off
// Copies the w x h pixels at (x, y) of the page's atlas number `atlas` to `rgba` as RGBA bytes;
// false while the page does not hold that atlas.
EM_JS(int, marvolek_atlas_copy, (int atlas, int x, int y, int w, int h, void* rgba), {
  return Module["copyAtlasPixels"] ? Module["copyAtlasPixels"](atlas, x, y, w, h, rgba) : 0;
});
// clang-format on

namespace platform::web {
namespace {

struct Waiting {
  std::weak_ptr<Picture::Image> image;
  PageRecord record;
};
std::vector<Waiting> gWaiting;

// Fills `image` from its atlas; false when the atlas has not arrived.
bool Fill(Picture::Image& image, const PageRecord& r) {
  uint32_t* pixels = image.pixels.get();
  if (!marvolek_atlas_copy(int(r.atlas), r.x, r.y, r.heldWidth, r.heldHeight, pixels)) return false;
  // RGBA bytes to the pictures' straight-alpha 0xAARRGGBB words.
  const size_t count = size_t(r.heldWidth) * r.heldHeight;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t p = pixels[i];  // bytes R, G, B, A read little-endian
    pixels[i] = (p & 0xFF00FF00u) | (p & 0xFFu) << 16 | (p >> 16 & 0xFFu);
  }
  return true;
}

// Makes room in `image` for the pixels `r` holds, where `r` places them.
void Lay(Picture::Image& image, const PageRecord& r) {
  image.offsetX = r.offsetX;
  image.offsetY = r.offsetY;
  image.Hold(r.heldWidth, r.heldHeight);
}

bool ReadRecord(const uint8_t* data, size_t size, PageRecord& r) {
  if (size != sizeof r) return false;
  std::memcpy(&r, data, sizeof r);
  return true;
}

}  // namespace

bool DecodePagePicture(const uint8_t* data, size_t size, const uint8_t* standIn, size_t standInSize,
                       Picture& out, std::string* error) {
  PageRecord r;
  if (!ReadRecord(data, size, r)) {
    if (error) *error = "not a picture of the page";
    return false;
  }
  auto image = std::make_shared<Picture::Image>();
  image->width = r.width;
  image->height = r.height;
  image->offsetX = r.offsetX;
  image->offsetY = r.offsetY;
  if (r.heldWidth > 0 && r.heldHeight > 0) {
    Lay(*image, r);
    if (!Fill(*image, r)) {
      PageRecord s;
      bool shown = false;
      if (standIn && ReadRecord(standIn, standInSize, s) && s.width == r.width &&
          s.height == r.height && s.heldWidth > 0 && s.heldHeight > 0) {
        Lay(*image, s);
        shown = Fill(*image, s);
      }
      if (!shown) {
        Lay(*image, r);
        std::memset(image->pixels.get(), 0, size_t(r.heldWidth) * r.heldHeight * 4);
      }
      gWaiting.push_back({image, r});
    }
  }
  out.Assign(std::move(image));
  return true;
}

}  // namespace platform::web

// The page has decoded atlas number `atlas`: the pictures waiting for it get their pixels (in
// their own place, where a stand-in held others).
extern "C" EMSCRIPTEN_KEEPALIVE void marvolek_atlas_arrived(int atlas) {
  using namespace platform::web;
  std::erase_if(gWaiting, [&](const Waiting& w) {
    if (int(w.record.atlas) != atlas) return w.image.expired();
    auto image = w.image.lock();
    if (!image) return true;
    const PageRecord& r = w.record;
    if (image->heldWidth != r.heldWidth || image->heldHeight != r.heldHeight ||
        image->offsetX != r.offsetX || image->offsetY != r.offsetY) {
      Lay(*image, r);
    }
    return Fill(*image, r);
  });
}
