// The catalogue of named pictures carried inside the program: registered once at start-up, then
// looked up by name. The packed archive is embedded in the executable at build time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "assets/art/Archive.h"
#include "platform/Platform.h"

// An entry: its name, its type ("PNG", or the type of a decoder the program sets with
// SetPictureDecoder) and its bytes.
using CatalogueEntry = archive::Entry;

// A name the catalogue does not hold, or an entry whose type tag is neither "PNG" nor the
// decoder's.
class CatalogueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The packed archive the catalogue reads. The program links the one that supplies it: the bytes
// embedded at build time (marvolek_catalogue_data), or in the browser the archive file loaded
// beside the program before start-up.
struct CatalogueArchiveBytes {
  const uint8_t* begin = nullptr;
  const uint8_t* end = nullptr;
};
CatalogueArchiveBytes CatalogueArchive();

// Adds every entry of the embedded archive, in registration order. Runs once; later calls do
// nothing. The other functions register on first use too.
void RegisterImages();
size_t CatalogueCount();
const CatalogueEntry& CatalogueAt(size_t index);
const CatalogueEntry* FindImage(std::string_view name);  // nullptr when absent

// Entries of the type `type` are decoded by `decode` instead of as PNG files (the browser's page
// supplies its pictures in a form of its own). Set once, before the first picture is loaded.
using PictureDecoder = bool (*)(const CatalogueEntry& entry, platform::Picture& out,
                                std::string* error);
void SetPictureDecoder(std::string_view type, PictureDecoder decode);

// Fills `picture` from the entry `name`, decoding its PNG. A picture that start-up loads is decoded
// once and shared by every entry with the same bytes; the others (the titles) are decoded again at
// every load. Throws CatalogueError for a missing name, a wrong type tag or undecodable data, and
// std::bad_alloc when memory runs out.
void LoadImage(platform::Picture& picture, std::string_view name);

// Starts decoding, in the background, all the pictures that start-up will load (in registration
// order, on every core but one) and returns at once. LoadImage then takes a picture already
// decoded, waits for one being decoded, or decodes it itself, so each loading step waits only
// for its own pictures. A picture that fails to decode is left for LoadImage to report.
// Optional: LoadImage decodes on demand without it. Nothing happens while decoders still run.
void StartImageDecoding();
// Waits for the background decoders to end.
void FinishImageDecoding();
// Both: every picture that start-up loads is decoded when it returns.
void PrefetchImages();

// Whether start-up loads the entry: every picture except the titles (decoded when shown) and the
// entries that are registered but never loaded.
bool LoadedAtStartUp(std::string_view name);

// Whether every picture that start-up loads is decoded. For tests.
bool StartUpImagesDecoded();

// Forgets every cached decoded picture (pictures already filled keep theirs), so that the next
// loads decode again. For benchmarks and tests.
void ClearDecodedImages();
