// The page's pictures: the page downloads the catalogue as WebP atlases (marvolek-page-pictures
// packs them from the desktop archive), lets the browser decode them and copies each picture's
// pixels into the game when the catalogue asks for it. The index the game registers is an archive
// of the catalogue's layout whose entries have the type "PAGE" and a PageRecord as their data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace platform::web {

// Where a picture lies: its trimmed pixels (heldWidth x heldHeight, the pixels with alpha > 0 and
// what lies between them) at (x, y) of atlas number `atlas`, placed at (offsetX, offsetY) of the
// full width x height picture. Little-endian, as the page's machine and the build machine are.
struct PageRecord {
  uint32_t atlas;
  uint16_t x, y, heldWidth, heldHeight, width, height, offsetX, offsetY;
};
static_assert(sizeof(PageRecord) == 20);

inline constexpr std::string_view kPagePictureType = "PAGE";

// Makes the picture of a "PAGE" entry's data (browser only). A picture whose atlas has not arrived
// yet shows its stand-in (`standIn`: the data of another "PAGE" entry of the same size, or null)
// when the stand-in's atlas is there, else it is transparent, until its own atlas arrives.
bool DecodePagePicture(const uint8_t* data, size_t size, const uint8_t* standIn, size_t standInSize,
                       Picture& out, std::string* error);

}  // namespace platform::web
