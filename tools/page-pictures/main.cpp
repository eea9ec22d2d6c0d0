// marvolek-page-pictures: packs the picture catalogue for the page. The desktop archive keeps one
// PNG a picture; the page gets far fewer bytes: the frames of each family (a name without its
// trailing frame number) trimmed of their transparent margins and stacked into one WebP atlas,
// which the browser decodes itself, and an index archive saying where each picture lies.
//
//   marvolek-page-pictures CATALOGUE.pak OUT_DIR
//
// OUT_DIR receives one <family>.webp a family and pictures.json:
//   {"index": "pictures.pak", "atlases": [{"file": "ruvo_walk_up.webp", "stage": 1}, ...]}
// ("keep": true marks the atlases whose pictures the game asks for again: the titles). Each title
// has an atlas of its own (title_floor_3.webp), so the browser decodes only the titles shown.
// The index is an archive of the catalogue's layout (assets/art/Archive.h) holding every entry in
// registration order with the type "PAGE" and, as its data, where the picture lies (PageRecord in
// platform/web/PagePictures.h); entries with the same picture share one record. The stage orders
// the downloads: 0 the start picture, 1 what the first floor shows, 2 the other titles, 3 the kill
// animations.
//
// Sprites are coded lossless after WebP's near-lossless preprocessing (each colour moved by a few
// levels where it does not show); the full-screen titles, opaque, are coded lossy at high quality.
#include <webp/encode.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "assets/ToolFiles.h"
#include "assets/art/Archive.h"
#include "images/Catalogue.h"
#include "platform/PictureImage.h"
#include "platform/web/PagePictures.h"

namespace {

std::string gCatalogue;

// One atlas: its family's distinct pictures, stacked top to bottom, each trimmed.
struct Atlas {
  std::string family;
  int stage = 1;
  bool keep = false;          // the game may ask for its pictures again later (the titles)
  std::vector<size_t> slots;  // distinct pictures, in stacking order
  int width = 0, height = 0;
  std::string webp;
};

std::string FamilyOf(std::string_view name) {
  size_t end = name.size();
  while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9') --end;
  if (end == name.size() || end == 0) return std::string(name);
  if (name[end - 1] == '_') --end;
  return std::string(name.substr(0, end));
}

bool IsTitle(std::string_view name) { return name.substr(0, 6) == "title_"; }

int StageOf(std::string_view family) {
  auto starts = [&](std::string_view prefix) { return family.substr(0, prefix.size()) == prefix; };
  if (starts("title_start")) return 0;
  if (starts("title_")) return 2;
  if (starts("ruvo_kill") || starts("banker_die")) return 3;
  return 1;
}

// WebP's largest side.
constexpr int kMaxSide = 16383;

std::string Encode(const Atlas& atlas, const std::vector<uint8_t>& rgba) {
  WebPConfig config;
  if (!WebPConfigInit(&config)) throw std::runtime_error("libwebp: bad version");
  const bool title = IsTitle(atlas.family);
  if (title) {
    config.lossless = 0;
    config.quality = 88;
    config.method = 6;
    config.use_sharp_yuv = 1;
  } else {
    config.lossless = 1;
    config.quality = 100;
    config.method = 5;
    config.near_lossless = 20;
  }
  WebPPicture picture;
  if (!WebPPictureInit(&picture)) throw std::runtime_error("libwebp: bad version");
  picture.use_argb = 1;
  picture.width = atlas.width;
  picture.height = atlas.height;
  if (!WebPPictureImportRGBA(&picture, rgba.data(), atlas.width * 4))
    throw std::runtime_error(atlas.family + ": out of memory");
  WebPMemoryWriter writer;
  WebPMemoryWriterInit(&writer);
  picture.writer = WebPMemoryWrite;
  picture.custom_ptr = &writer;
  const bool ok = WebPEncode(&config, &picture);
  std::string out(reinterpret_cast<const char*>(writer.mem), writer.size);
  WebPMemoryWriterClear(&writer);
  WebPPictureFree(&picture);
  if (!ok) throw std::runtime_error(atlas.family + ": WebP encoding failed");
  return out;
}

void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
}

}  // namespace

CatalogueArchiveBytes CatalogueArchive() {
  auto* bytes = reinterpret_cast<const uint8_t*>(gCatalogue.data());
  return {bytes, bytes + gCatalogue.size()};
}

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: marvolek-page-pictures CATALOGUE.pak OUT_DIR\n");
    return 2;
  }
  try {
    namespace fs = std::filesystem;
    gCatalogue = tool_files::ReadFile(argv[1]);
    const fs::path out = argv[2];
    fs::create_directories(out);

    // The distinct pictures (entries sharing bytes share one), decoded and trimmed.
    const size_t count = CatalogueCount();
    std::vector<size_t> slotOf(count);
    std::vector<platform::Picture> pictures;
    std::map<const uint8_t*, size_t> slotByData;
    std::vector<Atlas> atlases;
    std::map<std::string, size_t> atlasByFamily;
    std::vector<size_t> atlasOf, rowOf;  // per slot
    for (size_t i = 0; i < count; ++i) {
      const CatalogueEntry& e = CatalogueAt(i);
      auto [it, fresh] = slotByData.emplace(e.data, pictures.size());
      slotOf[i] = it->second;
      if (!fresh) continue;
      platform::Picture& picture = pictures.emplace_back();
      std::string why;
      if (!platform::DecodePng(e.data, e.size, picture, &why))
        throw std::runtime_error(std::string(e.name) + ": " + why);
      const platform::Picture::Image& image = *picture.Shared();
      const std::string family = IsTitle(e.name) ? std::string(e.name) : FamilyOf(e.name);
      auto found = atlasByFamily.find(family);
      if (found == atlasByFamily.end() ||
          atlases[found->second].height + image.heldHeight > kMaxSide) {
        Atlas& atlas = atlases.emplace_back();
        atlas.family =
            atlasByFamily.count(family) ? family + "." + std::to_string(atlases.size()) : family;
        atlas.stage = StageOf(family);
        found = atlasByFamily.insert_or_assign(family, atlases.size() - 1).first;
      }
      Atlas& atlas = atlases[found->second];
      atlasOf.push_back(found->second);
      rowOf.push_back(atlas.height);
      atlas.slots.push_back(pictures.size() - 1);
      // Kill animations register frames they never play: those are never asked for.
      atlas.keep |= atlas.stage != 3 && !LoadedAtStartUp(e.name);
      atlas.width = std::max(atlas.width, image.heldWidth);
      atlas.height += image.heldHeight;
    }

    // The atlases, coded on every core.
    std::atomic<size_t> next{0};
    std::vector<std::string> errors(atlases.size());
    auto work = [&] {
      for (size_t a; (a = next++) < atlases.size();) {
        Atlas& atlas = atlases[a];
        const int width = std::max(atlas.width, 1), height = std::max(atlas.height, 1);
        std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4, 0);
        int top = 0;
        for (size_t slot : atlas.slots) {
          const platform::Picture::Image& image = *pictures[slot].Shared();
          for (int y = 0; y < image.heldHeight; ++y) {
            uint8_t* to = rgba.data() + (size_t(top + y) * size_t(width)) * 4;
            const uint32_t* from = image.Row(y);
            for (int x = 0; x < image.heldWidth; ++x, to += 4) {
              const uint32_t p = from[x];
              to[0] = p >> 16 & 0xFF;
              to[1] = p >> 8 & 0xFF;
              to[2] = p & 0xFF;
              to[3] = p >> 24;
            }
          }
          top += image.heldHeight;
        }
        atlas.width = width;
        atlas.height = height;
        try {
          atlas.webp = Encode(atlas, rgba);
        } catch (const std::exception& e) {
          errors[a] = e.what();
        }
      }
    };
    std::vector<std::thread> threads(std::max(1u, std::thread::hardware_concurrency()));
    for (auto& t : threads) t = std::thread(work);
    for (auto& t : threads) t.join();
    for (const std::string& error : errors)
      if (!error.empty()) throw std::runtime_error(error);

    // The index: the catalogue's layout with one PageRecord a distinct picture.
    std::string names;
    for (size_t i = 0; i < count; ++i) {
      const CatalogueEntry& e = CatalogueAt(i);
      names += static_cast<char>(e.name.size());
      names += e.name;
      names += static_cast<char>(4);
      names += "PAGE";
      names += std::string(8, '\0');  // offset and size, filled below
    }
    const uint32_t dataStart = uint32_t(archive::kHeaderSize + names.size());
    std::string index(archive::kMagic, 8);
    PutU32(index, uint32_t(count));
    PutU32(index, dataStart);
    index += names;
    size_t at = archive::kHeaderSize;
    for (size_t i = 0; i < count; ++i) {
      at += 1 + CatalogueAt(i).name.size() + 1 + 4;
      const uint32_t offset = dataStart + uint32_t(slotOf[i] * sizeof(platform::web::PageRecord));
      for (int b = 0; b < 4; ++b) {
        index[at + b] = static_cast<char>(offset >> (8 * b) & 0xFF);
        index[at + 4 + b] = static_cast<char>(sizeof(platform::web::PageRecord) >> (8 * b) & 0xFF);
      }
      at += 8;
    }
    for (size_t slot = 0; slot < pictures.size(); ++slot) {
      const platform::Picture::Image& image = *pictures[slot].Shared();
      const platform::web::PageRecord record{uint32_t(atlasOf[slot]),    0,
                                             uint16_t(rowOf[slot]),      uint16_t(image.heldWidth),
                                             uint16_t(image.heldHeight), uint16_t(image.width),
                                             uint16_t(image.height),     uint16_t(image.offsetX),
                                             uint16_t(image.offsetY)};
      index.append(reinterpret_cast<const char*>(&record), sizeof record);
    }
    tool_files::WriteFile(out / "pictures.pak", index.data(), index.size());

    std::string json = "{\"index\": \"pictures.pak\", \"atlases\": [";
    size_t total = index.size();
    for (size_t a = 0; a < atlases.size(); ++a) {
      const Atlas& atlas = atlases[a];
      tool_files::WriteFile(out / (atlas.family + ".webp"), atlas.webp.data(), atlas.webp.size());
      json += std::string(a ? ",\n  " : "\n  ") + "{\"file\": \"" + atlas.family +
              ".webp\", \"stage\": " + std::to_string(atlas.stage) +
              (atlas.keep ? ", \"keep\": true}" : "}");
      total += atlas.webp.size();
    }
    json += "\n]}\n";
    tool_files::WriteFile(out / "pictures.json", json.data(), json.size());
    std::printf("marvolek-page-pictures: %zu pictures (%zu distinct) in %zu atlases, %zu bytes\n",
                count, pictures.size(), atlases.size(), total);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "marvolek-page-pictures: %s\n", e.what());
    return 1;
  }
}
