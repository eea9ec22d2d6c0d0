// Decoding the pictures that start-up loads: our decoder on one core and through PrefetchImages
// on every core, the two candidate libraries on their own, and the floor no PNG decoder can go
// under: zlib inflating the same pictures' compressed data on one core.
#include <benchmark/benchmark.h>
#include <spng.h>
#include <zlib.h>

#include <chrono>
#include <cstring>
#include <set>
#include <stdexcept>
#include <vector>

// Built as the decoder builds it (platform/PngDecode.cpp).
#pragma GCC optimize("O3")
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "images/Catalogue.h"

namespace {

// Every distinct file that start-up decodes (identical entries are decoded once).
const std::vector<const CatalogueEntry*>& LoadedFiles() {
  static const std::vector<const CatalogueEntry*> files = [] {
    RegisterImages();
    std::vector<const CatalogueEntry*> v;
    std::set<const uint8_t*> seen;
    for (size_t i = 0; i < CatalogueCount(); ++i) {
      const CatalogueEntry& e = CatalogueAt(i);
      if (LoadedAtStartUp(e.name) && seen.insert(e.data).second) v.push_back(&e);
    }
    return v;
  }();
  return files;
}

uint32_t BigEndian32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// One picture's zlib stream (its IDAT chunks joined) and the size it inflates to.
struct Compressed {
  std::vector<uint8_t> stream;
  size_t inflatedSize = 0;
};

std::vector<Compressed> CompressedStreams() {
  std::vector<Compressed> out;
  for (const CatalogueEntry* e : LoadedFiles()) {
    Compressed c;
    for (size_t at = 8; at + 12 <= e->size;) {
      const size_t length = BigEndian32(e->data + at);
      if (length > e->size - at - 12) break;
      if (std::memcmp(e->data + at + 4, "IDAT", 4) == 0)
        c.stream.insert(c.stream.end(), e->data + at + 8, e->data + at + 8 + length);
      at += 12 + length;
    }
    const size_t w = BigEndian32(e->data + 16), h = BigEndian32(e->data + 20);
    std::vector<uint8_t> raw(h * (1 + w * 4) * 2 + 64);
    uLongf size = raw.size();
    if (uncompress(raw.data(), &size, c.stream.data(), c.stream.size()) != Z_OK)
      throw std::runtime_error("cannot inflate " + std::string(e->name));
    c.inflatedSize = size;
    out.push_back(std::move(c));
  }
  return out;
}

// Inflates every stream once with one reused zlib state; returns the bytes produced.
size_t InflateAll(const std::vector<Compressed>& streams, std::vector<uint8_t>& buffer) {
  z_stream z{};
  inflateInit(&z);
  size_t total = 0;
  for (const Compressed& c : streams) {
    inflateReset(&z);
    z.next_in = const_cast<Bytef*>(c.stream.data());
    z.avail_in = uInt(c.stream.size());
    z.next_out = buffer.data();
    z.avail_out = uInt(buffer.size());
    inflate(&z, Z_FINISH);
    total += z.total_out;
  }
  inflateEnd(&z);
  return total;
}

void SetCounters(benchmark::State& state) {
  size_t bytes = 0;
  for (const CatalogueEntry* e : LoadedFiles()) bytes += e->size;
  state.counters["pictures"] = double(LoadedFiles().size());
  state.counters["png_MB"] = double(bytes) / 1e6;
  state.SetItemsProcessed(int64_t(state.iterations() * LoadedFiles().size()));
}

void BM_InflateFloor(benchmark::State& state) {
  const std::vector<Compressed> streams = CompressedStreams();
  size_t largest = 0, total = 0;
  for (const Compressed& c : streams)
    largest = std::max(largest, c.inflatedSize), total += c.inflatedSize;
  std::vector<uint8_t> buffer(largest);
  for (auto _ : state) {
    size_t produced = InflateAll(streams, buffer);
    if (produced != total) state.SkipWithError("inflate produced the wrong size");
  }
  state.counters["raw_MB"] = double(total) / 1e6;
  SetCounters(state);
}
BENCHMARK(BM_InflateFloor)->Unit(benchmark::kMillisecond);

// Our decoder, one core: decoding, trimming and the held pixels of every picture.
void BM_DecodePng(benchmark::State& state) {
  for (auto _ : state) {
    for (const CatalogueEntry* e : LoadedFiles()) {
      platform::Picture picture;
      if (!platform::DecodePng(e->data, e->size, picture)) state.SkipWithError("decode failed");
    }
  }
  SetCounters(state);
}
BENCHMARK(BM_DecodePng)->Unit(benchmark::kMillisecond);

// What start-up does: every picture decoded on every core into the catalogue's cache.
void BM_PrefetchImages(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    ClearDecodedImages();
    state.ResumeTiming();
    PrefetchImages();
  }
  ClearDecodedImages();
  SetCounters(state);
}
BENCHMARK(BM_PrefetchImages)->Unit(benchmark::kMillisecond)->UseRealTime();

// A title, decoded again each time a floor transition shows one.
void BM_LoadTitle(benchmark::State& state) {
  for (auto _ : state) {
    platform::Picture title;
    LoadImage(title, "title_floor_0");
    benchmark::DoNotOptimize(title.Width());
  }
}
BENCHMARK(BM_LoadTitle)->Unit(benchmark::kMillisecond);

// The two libraries alone, decoding to RGBA8 (no trimming, no held pixels).
void BM_LibSpng(benchmark::State& state) {
  const bool checks = state.range(0);  // CRC and Adler-32 checked
  std::vector<uint8_t> out;
  for (auto _ : state) {
    for (const CatalogueEntry* e : LoadedFiles()) {
      spng_ctx* ctx = spng_ctx_new(checks ? 0 : SPNG_CTX_IGNORE_ADLER32);
      if (!checks) spng_set_crc_action(ctx, SPNG_CRC_USE, SPNG_CRC_USE);
      spng_set_png_buffer(ctx, e->data, e->size);
      size_t size = 0;
      spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size);
      out.resize(size);
      if (spng_decode_image(ctx, out.data(), size, SPNG_FMT_RGBA8, 0))
        state.SkipWithError("spng failed");
      spng_ctx_free(ctx);
    }
  }
  SetCounters(state);
}
BENCHMARK(BM_LibSpng)->Unit(benchmark::kMillisecond)->ArgName("checks")->Arg(1)->Arg(0);

void BM_StbImage(benchmark::State& state) {
  for (auto _ : state) {
    for (const CatalogueEntry* e : LoadedFiles()) {
      int w, h, channels;
      stbi_uc* pixels = stbi_load_from_memory(e->data, int(e->size), &w, &h, &channels, 4);
      if (!pixels) state.SkipWithError("stb_image failed");
      stbi_image_free(pixels);
    }
  }
  SetCounters(state);
}
BENCHMARK(BM_StbImage)->Unit(benchmark::kMillisecond);

}  // namespace

// One core's time to inflate every picture start-up loads (best of five), for the start-up
// benchmark's comparison.
double InflateFloorSeconds() {
  static const double seconds = [] {
    const std::vector<Compressed> streams = CompressedStreams();
    size_t largest = 0;
    for (const Compressed& c : streams) largest = std::max(largest, c.inflatedSize);
    std::vector<uint8_t> buffer(largest);
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
      auto start = std::chrono::steady_clock::now();
      InflateAll(streams, buffer);
      best = std::min(
          best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
  }();
  return seconds;
}
