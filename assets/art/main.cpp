// marvolek-art: draws every picture of the catalogue manifest and writes it as a PNG file; also
// writes contact sheets and the application icons, and packs the pictures into the archive that
// the program embeds.
//
//   marvolek-art [--manifest FILE] [--out DIR] [--only REGEX] [--sheets DIR] [--icons DIR]
//                [--jobs N]
//   marvolek-art [--manifest FILE] --pack ARCHIVE --from DIR [--overrides DIR]
#include <cairo.h>
#include <png.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "assets/ToolFiles.h"
#include "assets/art/Archive.h"
#include "assets/art/Art.h"
#include "assets/art/Manifest.h"

namespace fs = std::filesystem;

namespace {

using tool_files::ReadFile;
using tool_files::WriteFile;

// An empty string leaves its mode off. jobs 0 means one thread per hardware thread, which main
// fills in.
struct Options {
  std::string manifest = MARVOLEK_MANIFEST;
  std::string out, only, sheets, icons;
  std::string pack, from, overrides;
  int jobs = 0;
};

// Usage exits with code 2, which keeps command-line errors apart from the code 1 that main returns
// for failures while drawing or packing.
[[noreturn]] void Usage(const std::string& why) {
  std::cerr << "marvolek-art: " << why << "\n"
            << "usage: marvolek-art [--manifest FILE] [--out DIR] [--only REGEX] [--sheets DIR]\n"
               "                    [--icons DIR] [--jobs N]\n"
               "       marvolek-art [--manifest FILE] --pack ARCHIVE --from DIR "
               "[--overrides DIR]\n";
  std::exit(2);
}

// ---- drawing and PNG encoding ----

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

SurfacePtr NewSurface(int width, int height) {
  return SurfacePtr(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height),
                    cairo_surface_destroy);
}

// The drawers are tried in order, and short-circuiting stops at the first one that claims the
// entry. The context's status is read before it is destroyed. Both failures throw only after
// cleanup, and the surface's unique_ptr frees it.
SurfacePtr Render(const ArtEntry& e) {
  SurfacePtr surface = NewSurface(e.width, e.height);  // starts fully transparent
  cairo_t* cr = cairo_create(surface.get());
  bool drawn = DrawTitle(e, cr) || DrawCharacter(e, cr) || DrawScenery(e, cr);
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface.get());
  if (!drawn) throw std::runtime_error(e.name + ": no drawing function claims this picture");
  if (status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(e.name + ": cairo: " + cairo_status_to_string(status));
  return surface;
}

// Cairo's premultiplied native-endian ARGB32 to straight RGBA bytes (or RGB: the picture as laid
// over black, which for an opaque picture is the picture itself).
std::vector<uint8_t> StraightPixels(cairo_surface_t* s, bool alpha) {
  // Each pixel is read as one native uint32 with alpha in the top byte, so the byte order of the
  // platform does not matter. Rows advance by the stride, which may be wider than w * 4.
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s);
  const uint8_t* data = cairo_image_surface_get_data(s);
  int channels = alpha ? 4 : 3;
  std::vector<uint8_t> out(size_t(w) * h * channels);
  uint8_t* o = out.data();
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < w; ++x) {
      uint32_t p = row[x];
      uint32_t a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      // Un-premultiplying rounds to the nearest value: a = 128 and r = 64 give (16320 + 64) / 128
      // = 128. The min caps results that rounding pushes above 255. Fully transparent pixels get
      // black colour. In RGB mode the premultiplied values are kept, which is the picture laid
      // over black.
      if (alpha && a != 255) {
        if (a == 0) {
          r = g = b = 0;
        } else {
          r = std::min(255u, (r * 255 + a / 2) / a);
          g = std::min(255u, (g * 255 + a / 2) / a);
          b = std::min(255u, (b * 255 + a / 2) / a);
        }
      }
      *o++ = uint8_t(r);
      *o++ = uint8_t(g);
      *o++ = uint8_t(b);
      if (alpha) *o++ = uint8_t(a);
    }
  }
  return out;
}

// libpng write callback: it appends each chunk to the vector passed as the io pointer. NoFlush
// does nothing, since the output stays in memory.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
void NoFlush(png_structp) {}

// Fixed settings and no time stamp, so the same pixels always give the same bytes.
bool EncodePngRows(png_bytepp rows, int width, int height, bool alpha, bool adam7,
                   std::vector<uint8_t>* out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // Any libpng error longjmps back to this setjmp, and the encoder is then freed and false is
  // returned. If info cannot be created, the same path runs.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, AppendBytes, NoFlush);
  // Compression level 6 and the adaptive filter set are fixed here. No tIME chunk is written,
  // which keeps the output bytes reproducible.
  png_set_compression_level(png, 6);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
               alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
               adam7 ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  png_write_image(png, rows);  // runs the seven passes itself when interlaced
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

std::vector<uint8_t> EncodePng(cairo_surface_t* s, ArtFormat format) {
  bool alpha = format != ArtFormat::kRgb;
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  std::vector<uint8_t> pixels = StraightPixels(s, alpha);
  std::vector<png_bytep> rows(h);
  // The row pointers point into pixels, which must stay alive until the encode returns. kRgb drops
  // alpha, and kRgbaAdam7 also turns on interlacing.
  for (int y = 0; y < h; ++y) rows[y] = pixels.data() + size_t(y) * w * (alpha ? 4 : 3);
  std::vector<uint8_t> out;
  if (!EncodePngRows(rows.data(), w, h, alpha, format == ArtFormat::kRgbaAdam7, &out))
    throw std::runtime_error("libpng failed to encode");
  return out;
}

// Runs `work(i)` for i in [0, count) on `jobs` threads; rethrows the first failure.
template <typename Work>
void ParallelFor(size_t count, int jobs, Work work) {
  // Workers take indices from the shared counter until it passes count, or until any item has
  // failed. Only the first message is kept, and it is rethrown as runtime_error, so the original
  // exception type is lost. The calling thread works as well, so jobs = 1 starts no threads.
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::string error;
  std::mutex errorMutex;
  auto worker = [&] {
    for (size_t i; !failed && (i = next++) < count;) {
      try {
        work(i);
      } catch (const std::exception& ex) {
        std::lock_guard lock(errorMutex);
        if (!failed.exchange(true)) error = ex.what();
      }
    }
  };
  std::vector<std::thread> threads;
  for (int t = 1; t < jobs; ++t) threads.emplace_back(worker);
  worker();
  for (auto& t : threads) t.join();
  if (failed) throw std::runtime_error(error);
}

// ---- contact sheets ----

// One sheet per family: its frames in order on a checkerboard, enlarged 2x (titles shrunk to a
// quarter), each labelled with its number or name.
void WriteSheet(const std::vector<const ArtEntry*>& frames,
                const std::vector<cairo_surface_t*>& surfaces, const fs::path& path) {
  // frames must not be empty. The largest frame sets the cell size, and pictures over 400 px on a
  // side are shrunk to a quarter instead of doubled. For 88 x 88 frames a cell is 184 x 200, 1800
  // / 184 gives 9 columns (clamped to the frame count), and 20 frames take 3 rows on a sheet 1664
  // px wide.
  const ArtEntry& first = *frames.front();
  int maxW = 0, maxH = 0;
  for (auto* e : frames) maxW = std::max(maxW, e->width), maxH = std::max(maxH, e->height);
  double scale = std::max(maxW, maxH) > 400 ? 0.25 : 2.0;
  const int pad = 8, label = 16, header = 24;
  int cellW = int(maxW * scale) + pad, cellH = int(maxH * scale) + label + pad;
  int cols = std::clamp(1800 / cellW, 1, int(frames.size()));
  int rows = int((frames.size() + cols - 1) / cols);
  int sheetW = std::max(cols * cellW + pad, 360), sheetH = header + rows * cellH + pad;

  SurfacePtr sheet = NewSurface(sheetW, sheetH);
  cairo_t* cr = cairo_create(sheet.get());
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.22);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 13);
  cairo_set_source_rgb(cr, 1, 1, 1);
  std::string title = first.family + "  " + std::to_string(frames.size()) + " pictures, " +
                      FormatName(first.format);
  cairo_move_to(cr, pad, 17);
  cairo_show_text(cr, title.c_str());

  for (size_t i = 0; i < frames.size(); ++i) {
    const ArtEntry& e = *frames[i];
    double x = pad + int(i % cols) * cellW, y = header + int(i / cols) * cellH;
    double w = e.width * scale, h = e.height * scale;
    const int square = 8;
    // 8 px checker squares; the last row and column are trimmed to the picture's edge.
    for (int cy = 0; cy * square < h; ++cy)
      for (int cx = 0; cx * square < w; ++cx) {
        double shade = (cx + cy) % 2 ? 0.8 : 1.0;
        cairo_set_source_rgb(cr, shade, shade, shade);
        cairo_rectangle(cr, x + cx * square, y + cy * square,
                        std::min<double>(square, w - cx * square),
                        std::min<double>(square, h - cy * square));
        cairo_fill(cr);
      }
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, surfaces[i], 0, 0);
    // Nearest filtering keeps enlarged pixels sharp. GOOD smooths pictures that are shrunk.
    cairo_pattern_set_filter(cairo_get_source(cr),
                             scale > 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    // A negative number marks an entry without a frame number, and those are labelled by name.
    std::string text = e.number < 0 ? e.name : std::to_string(e.number);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, x, y + h + label - 3);
    cairo_show_text(cr, text.c_str());
  }
  cairo_destroy(cr);
  if (cairo_surface_write_to_png(sheet.get(), path.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(path.string() + ": cannot write");
}

// ---- modes ----

void Generate(const Options& opt, const std::vector<ArtEntry>& all) {
  std::vector<const ArtEntry*> entries;
  // The regex is built even without --only, so "." stands in when it is empty, but then it is
  // never consulted. regex_search matches anywhere in the name.
  std::regex only(opt.only.empty() ? "." : opt.only);
  for (const ArtEntry& e : all)
    if (opt.only.empty() || std::regex_search(e.name, only)) entries.push_back(&e);
  if (entries.empty()) throw std::runtime_error("--only " + opt.only + " matches no picture");

  if (!opt.out.empty()) fs::create_directories(opt.out);
  bool keep = !opt.sheets.empty();
  // The vector is filled before the workers start and never resized, so each worker writes only
  // its own slot and needs no lock.
  std::vector<SurfacePtr> surfaces;
  for (size_t i = 0; i < entries.size(); ++i) surfaces.emplace_back(nullptr, cairo_surface_destroy);

  ParallelFor(entries.size(), opt.jobs, [&](size_t i) {
    const ArtEntry& e = *entries[i];
    SurfacePtr s = Render(e);
    if (!opt.out.empty()) {
      std::vector<uint8_t> png = EncodePng(s.get(), e.format);
      WriteFile(fs::path(opt.out) / (e.name + ".png"), png.data(), png.size());
    }
    // Surfaces are kept only for the sheets. Otherwise each one is freed as soon as its PNG is
    // written.
    if (keep) surfaces[i] = std::move(s);
  });

  if (keep) {
    fs::create_directories(opt.sheets);
    // The map groups indices by family. order records families in the order of their first
    // appearance, so that each sheet can be handed to a worker by index.
    std::map<std::string, std::vector<size_t>> byFamily;  // family -> indices into entries
    std::vector<std::string> order;
    for (size_t i = 0; i < entries.size(); ++i) {
      auto& list = byFamily[entries[i]->family];
      if (list.empty()) order.push_back(entries[i]->family);
      list.push_back(i);
    }
    ParallelFor(order.size(), opt.jobs, [&](size_t f) {
      std::vector<const ArtEntry*> frames;
      std::vector<cairo_surface_t*> pictures;
      for (size_t i : byFamily[order[f]]) {
        frames.push_back(entries[i]);
        pictures.push_back(surfaces[i].get());
      }
      std::string file = order[f];
      // One trailing underscore is dropped from the file name, so "ruvo_born_" becomes
      // ruvo_born.png. A family that is just "_" keeps its name.
      if (file.size() > 1 && file.back() == '_') file.pop_back();
      WriteSheet(frames, pictures, fs::path(opt.sheets) / (file + ".png"));
    });
  }
  std::cout << "marvolek-art: drew " << entries.size() << " pictures\n";
}

// Every size is written as SIZExSIZE/apps/marvolek.png under dir. Icons need no manifest entries.
void WriteIcons(const std::string& dir) {
  for (int size : {16, 32, 48, 64, 128, 256}) {
    SurfacePtr s = NewSurface(size, size);
    cairo_t* cr = cairo_create(s.get());
    DrawIcon(size, cr);
    cairo_destroy(cr);
    cairo_surface_flush(s.get());
    std::vector<uint8_t> png = EncodePng(s.get(), ArtFormat::kRgba);
    fs::path to = fs::path(dir) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    fs::create_directories(to);
    WriteFile(to / "marvolek.png", png.data(), png.size());
  }
}

// Writes the value least significant byte first: 0x01020304 becomes 04 03 02 01.
void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char(v >> (8 * i)));
}

// Packs the pictures in registration order; an override replaces the generated picture after its
// size and format are checked against the manifest.
void Pack(const Options& opt, const std::vector<ArtEntry>& entries) {
  std::vector<std::string> errors;
  std::unordered_map<std::string, const ArtEntry*> byName;
  for (const ArtEntry& e : entries) byName[e.name] = &e;
  // An override whose stem names no catalogue picture is an error. Every problem is collected
  // first and reported together at the end.
  if (!opt.overrides.empty() && fs::is_directory(opt.overrides))
    for (const auto& f : fs::directory_iterator(opt.overrides))
      if (f.path().extension() == ".png" && !byName.count(f.path().stem().string()))
        errors.push_back(f.path().string() + ": the catalogue has no picture named " +
                         f.path().stem().string());

  std::string index, data;
  std::unordered_map<std::string, uint32_t> stored;  // file bytes -> offset in the data area
  std::vector<std::pair<uint32_t, uint32_t>> where;  // per entry: data-area offset, size
  int overridden = 0;
  for (const ArtEntry& e : entries) {
    fs::path path = fs::path(opt.from) / (e.name + ".png");
    if (!opt.overrides.empty()) {
      fs::path over = fs::path(opt.overrides) / (e.name + ".png");
      if (fs::exists(over)) path = over, ++overridden;
    }
    std::string bytes = ReadFile(path);
    PngHeader header;
    if (!ReadPngHeader(bytes, header)) {
      errors.push_back(path.string() + ": not a PNG file");
      continue;
    }
    if (std::string why = CheckPngHeader(header, e); !why.empty()) {
      errors.push_back(path.string() + " " + why);
      continue;
    }
    // Identical file bytes are stored once. A later duplicate reuses the first copy's offset, and
    // the final count of distinct pictures comes from stored.size().
    auto [it, added] = stored.try_emplace(std::move(bytes), uint32_t(data.size()));
    if (added) data += it->first;
    where.emplace_back(it->second, uint32_t(it->first.size()));
  }
  if (!errors.empty()) {
    std::string all;
    for (const auto& e : errors) all += "\n  " + e;
    throw std::runtime_error("cannot pack the catalogue:" + all);
  }
  size_t indexSize = 0;
  // Each index record holds one length byte, the name, one more length byte, "PNG", and two 32-bit
  // values for offset and size.
  for (const ArtEntry& e : entries) indexSize += 1 + e.name.size() + 1 + 3 + 8;
  // The data area starts at the next multiple of 16: a header plus index of 1000 bytes puts it at
  // 1008. Offsets are stored in 32 bits, hence the size limit.
  size_t dataStart = (archive::kHeaderSize + indexSize + 15) & ~size_t(15);
  if (dataStart + data.size() > 0xffffffffu) throw std::runtime_error("archive too large");
  for (size_t i = 0; i < entries.size(); ++i) {
    index.push_back(char(entries[i].name.size()));
    index += entries[i].name;
    index.push_back(3);
    index += "PNG";
    PutU32(index, uint32_t(dataStart + where[i].first));
    PutU32(index, where[i].second);
  }
  std::string out(archive::kMagic, sizeof archive::kMagic);
  PutU32(out, uint32_t(entries.size()));
  PutU32(out, uint32_t(dataStart));
  out += index;
  // Zero bytes fill the gap between the end of the index and the aligned data start.
  out.resize(dataStart, '\0');
  out += data;
  WriteFile(opt.pack, out.data(), out.size());
  std::cout << "marvolek-art: packed " << entries.size() << " pictures (" << stored.size()
            << " distinct, " << overridden << " overridden), " << out.size() << " bytes\n";
}

}  // namespace

// value() consumes the following argument and stops with usage when there is none. --jobs with a
// non-number becomes 0 through atoi and falls back to the automatic count.
int main(int argc, char** argv) {
  Options opt;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Usage(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--manifest")
      opt.manifest = value();
    else if (arg == "--out")
      opt.out = value();
    else if (arg == "--only")
      opt.only = value();
    else if (arg == "--sheets")
      opt.sheets = value();
    else if (arg == "--icons")
      opt.icons = value();
    else if (arg == "--pack")
      opt.pack = value();
    else if (arg == "--from")
      opt.from = value();
    else if (arg == "--overrides")
      opt.overrides = value();
    else if (arg == "--jobs")
      opt.jobs = std::atoi(value().c_str());
    else if (arg == "--help" || arg == "-h")
      Usage("draws the picture catalogue");
    else
      Usage("unknown option " + arg);
  }
  // hardware_concurrency may report 0, so at least one job is used.
  if (opt.jobs <= 0) opt.jobs = int(std::max(1u, std::thread::hardware_concurrency()));
  try {
    std::vector<ArtEntry> entries = ReadManifest(opt.manifest);
    // --pack takes precedence and returns before any drawing, even when --out, --sheets or --icons
    // are given too.
    if (!opt.pack.empty()) {
      if (opt.from.empty()) Usage("--pack needs --from DIR");
      Pack(opt, entries);
      return 0;
    }
    if (opt.out.empty() && opt.sheets.empty() && opt.icons.empty())
      Usage("nothing to do: give --out, --sheets, --icons or --pack");
    // A single Generate call both writes the PNGs and builds the sheets, so every picture is drawn
    // only once.
    if (!opt.out.empty() || !opt.sheets.empty()) Generate(opt, entries);
    if (!opt.icons.empty()) WriteIcons(opt.icons);
  } catch (const std::exception& ex) {
    std::cerr << "marvolek-art: " << ex.what() << "\n";
    return 1;
  }
  return 0;
}
