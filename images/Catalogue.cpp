// The catalogue reads the index of the archive embedded at build time; the PNG data stays in the
// program's read-only data. The pictures start-up loads are decoded once and cached per distinct
// file, so entries holding the same bytes share one decoded image; the others (the titles) are
// decoded each time they are loaded and live only as long as the pictures holding them.
#include "images/Catalogue.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include "assets/KillScripts.h"
#include "assets/art/Archive.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

using ImagePtr = std::shared_ptr<const platform::Picture::Image>;

struct Catalogue {
  std::vector<CatalogueEntry> entries;                  // registration order
  const uint8_t* dataBegin = nullptr;                   // where the PNG files start
  const uint8_t* dataEnd = nullptr;                     // and where the archive ends
  std::unordered_map<std::string_view, size_t> byName;  // name -> index into entries
  std::vector<size_t> dataSlot;                         // entry -> index of its distinct file
  std::vector<bool> cached;  // per distinct file: start-up loads it, so it is decoded only once
  std::mutex mutex;          // guards decoded and decoding
  std::condition_variable decodedOne;  // a file's decoding ended (decoded, or failed)
  std::vector<ImagePtr> decoded;       // per distinct file; empty until decoded
  std::vector<bool> decoding;          // per distinct file: a thread is decoding it now
  std::vector<size_t> queue;           // entries (one per distinct file) to decode ahead
  std::atomic<size_t> queueNext{0};    // the next of them to take
  std::vector<std::thread> decoders;   // the background decoders of start-up

  ~Catalogue() { JoinDecoders(); }
  void JoinDecoders() {
    for (auto& t : decoders) t.join();
    decoders.clear();
  }
};

Catalogue& TheCatalogue() {
  static Catalogue catalogue;
  return catalogue;
}

void ReadArchive(Catalogue& c, const uint8_t* begin, const uint8_t* end) {
  std::string error;
  if (!archive::Read(begin, end, c.entries, error))
    throw CatalogueError("the embedded picture archive is damaged: " + error);
  c.dataBegin = begin + archive::ReadU32(begin + 12);
  c.dataEnd = end;
  c.byName.reserve(c.entries.size());
  c.dataSlot.reserve(c.entries.size());
  std::unordered_map<const uint8_t*, size_t> slotOf;  // archive dedups files: same offset = same
  for (size_t i = 0; i < c.entries.size(); ++i) {
    const CatalogueEntry& e = c.entries[i];
    if (!c.byName.emplace(e.name, i).second)
      throw CatalogueError("the embedded picture archive is damaged: \"" + std::string(e.name) +
                           "\" twice");
    c.dataSlot.push_back(slotOf.emplace(e.data, slotOf.size()).first->second);
  }
  c.decoded.resize(slotOf.size());
  c.decoding.resize(slotOf.size());
  c.cached.resize(slotOf.size());
  for (size_t i = 0; i < c.entries.size(); ++i)
    if (LoadedAtStartUp(c.entries[i].name)) c.cached[c.dataSlot[i]] = true;
}

Catalogue& Registered() {
  static std::once_flag once;
  std::call_once(once, [] {
    const CatalogueArchiveBytes archive = CatalogueArchive();
    ReadArchive(TheCatalogue(), archive.begin, archive.end);
  });
  return TheCatalogue();
}

bool ParseNumber(std::string_view s, int& n) {
  if (s.empty() || s.size() > 4) return false;
  n = 0;
  for (char ch : s) {
    if (ch < '0' || ch > '9') return false;
    n = n * 10 + (ch - '0');
  }
  return true;
}

std::string_view gDecoderType;
PictureDecoder gDecoder = nullptr;

ImagePtr Decode(const CatalogueEntry& e) {
  platform::Picture picture;
  std::string why;
  const bool decoded = gDecoder && e.type == gDecoderType
                           ? gDecoder(e, picture, &why)
                           : platform::DecodePng(e.data, e.size, picture, &why);
  if (!decoded)
    throw CatalogueError("picture \"" + std::string(e.name) + "\" cannot be decoded: " + why);
  return picture.Shared();
}

// The decoded image of a cached file: taken from the cache, waited for while another thread
// decodes it, or decoded here. Throws CatalogueError when the data cannot be decoded.
ImagePtr CachedImage(Catalogue& c, size_t index) {
  const size_t slot = c.dataSlot[index];
  std::unique_lock lock(c.mutex);
  c.decodedOne.wait(lock, [&] { return c.decoded[slot] || !c.decoding[slot]; });
  if (c.decoded[slot]) return c.decoded[slot];
  c.decoding[slot] = true;
  lock.unlock();
  ImagePtr image;
  try {
    image = Decode(c.entries[index]);
  } catch (...) {
    lock.lock();
    c.decoding[slot] = false;
    c.decodedOne.notify_all();
    throw;
  }
  lock.lock();
  c.decoding[slot] = false;
  c.decoded[slot] = std::move(image);
  c.decodedOne.notify_all();
  return c.decoded[slot];
}

// Takes queued files one after the other and decodes those nobody has started yet.
void DecodeQueued(Catalogue& c) {
  for (size_t k; (k = c.queueNext++) < c.queue.size();) {
    const size_t i = c.queue[k];
    {
      std::lock_guard lock(c.mutex);
      if (c.decoded[c.dataSlot[i]] || c.decoding[c.dataSlot[i]]) continue;
    }
    try {
      CachedImage(c, i);
    } catch (const CatalogueError&) {
      // LoadImage reports it when the picture is asked for.
    } catch (const std::bad_alloc&) {
      // Out of memory: this thread stops decoding. The pictures it leaves are decoded by the
      // loading thread when asked for, which reports the failure if memory is still short.
      return;
    }
  }
}

}  // namespace

void RegisterImages() { Registered(); }

void SetPictureDecoder(std::string_view type, PictureDecoder decode) {
  gDecoderType = type;
  gDecoder = decode;
}

size_t CatalogueCount() { return Registered().entries.size(); }

const CatalogueEntry& CatalogueAt(size_t index) { return Registered().entries.at(index); }

const CatalogueEntry* FindImage(std::string_view name) {
  Catalogue& c = Registered();
  auto it = c.byName.find(name);
  return it == c.byName.end() ? nullptr : &c.entries[it->second];
}

void LoadImage(platform::Picture& picture, std::string_view name) {
  Catalogue& c = Registered();
  auto it = c.byName.find(name);
  if (it == c.byName.end())
    throw CatalogueError("the catalogue has no picture \"" + std::string(name) + "\"");
  const CatalogueEntry& e = c.entries[it->second];
  if (e.type != "PNG" && (!gDecoder || e.type != gDecoderType))
    throw CatalogueError("picture \"" + std::string(name) + "\" has type \"" + std::string(e.type) +
                         "\", not \"PNG\"");
  const size_t slot = c.dataSlot[it->second];
  picture.Assign(c.cached[slot] ? CachedImage(c, it->second) : Decode(e));
}

bool LoadedAtStartUp(std::string_view name) {
  auto starts = [&](std::string_view prefix) { return name.substr(0, prefix.size()) == prefix; };
  if (starts("title_") || starts("arrow_down_")) return false;
  if (name == "font_total" || name == "font_turns" || name == "shadow_wall_right_angle1")
    return false;
  if ((starts("ruvo_turn_") || starts("bankir_turn_")) && name.ends_with("_5")) return false;
  if (starts("ruvo_kill")) {  // ruvo_kill<k>_up_<n>, ruvo_kill<k>_left_<n>
    std::string_view rest = name.substr(9);
    size_t sep = rest.find('_');
    size_t last = rest.rfind('_');
    int kill = 0, frame = 0;
    if (sep == std::string_view::npos || !ParseNumber(rest.substr(0, sep), kill) ||
        !ParseNumber(rest.substr(last + 1), frame) || kill < 1 || kill > kills::kCount)
      return true;
    // Ruvo's kill families register more frames than some kills play.
    std::string_view direction = rest.substr(sep + 1, last - sep - 1);
    if (direction == "up") return frame <= kills::FramesPlayed(kills::kRuvoUp, kill);
    if (direction == "left") return frame <= kills::FramesPlayed(kills::kRuvoLeft, kill);
  }
  return true;
}

bool StartUpImagesDecoded() {
  Catalogue& c = Registered();
  std::lock_guard lock(c.mutex);
  for (size_t slot = 0; slot < c.decoded.size(); ++slot)
    if (c.cached[slot] && !c.decoded[slot]) return false;
  return true;
}

void ClearDecodedImages() {
  Catalogue& c = Registered();
  FinishImageDecoding();
  std::vector<ImagePtr> old(c.decoded.size());
  {
    std::lock_guard lock(c.mutex);
    old.swap(c.decoded);
  }  // the images are freed here, outside the lock
}

void StartImageDecoding() {
  Catalogue& c = Registered();
  if (!c.decoders.empty()) return;
  c.queue.clear();
  c.queueNext = 0;
  {
    std::vector<bool> queued(c.decoded.size());
    std::lock_guard lock(c.mutex);
    for (size_t i = 0; i < c.entries.size(); ++i) {
      const size_t slot = c.dataSlot[i];
      if (c.cached[slot] && !queued[slot] && !c.decoded[slot] && c.entries[i].type == "PNG") {
        queued[slot] = true;
        c.queue.push_back(i);
      }
    }
  }
  if (c.queue.empty()) return;
  // The thread that loads decodes what it asks for itself when no decoder has reached it yet, so
  // one core is left to it.
  const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  for (unsigned t = 0; t < std::max(cores - 1, 1u); ++t) {
    try {
      c.decoders.emplace_back([&c] { DecodeQueued(c); });
    } catch (const std::system_error&) {
      break;  // no threads to be had (the browser's page): the loading thread decodes alone
    }
  }
}

void FinishImageDecoding() {
  Catalogue& c = Registered();
  [[maybe_unused]] const bool decoded = !c.decoders.empty();  // read where pages go back
  c.JoinDecoders();
#if defined(__linux__)
  // Every picture start-up loads is decoded now: the pages of their compressed bytes in the
  // program image go back to the system (about 12 MB). They are read-only and backed by the
  // program file, so anything read later (a title when it shows) is paged in again from there.
  if (decoded && c.dataBegin) {
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t from = (uintptr_t(c.dataBegin) + page - 1) & ~(page - 1);
    const uintptr_t to = uintptr_t(c.dataEnd) & ~(page - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
  }
#endif
}

void PrefetchImages() {
  StartImageDecoding();
  DecodeQueued(Registered());  // this thread decodes too
  FinishImageDecoding();
}
