// The game in the browser. The page loads the pictures' index beside the program and hands it
// over with marvolek_start (the pictures themselves come as atlases the page decodes:
// platform/web/PagePictures.h); a first visit gets a fresh record file, as a new install does; then
// the main window runs on the page until it is left. The sound archive follows whenever it has
// arrived (marvolek_load_sounds): the game does not wait for it.
#include <emscripten.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "characters/Marvolek_Hero.h"
#include "characters/Marvolek_Ruvo.h"
#include "game/Marvolek_Sound.h"
#include "game/Marvolek_State.h"
#include "images/Catalogue.h"
#include "navigation/Marvolek_Arrow.h"
#include "platform/Platform.h"
#include "platform/web/PagePictures.h"
#include "platform/web/PictureStandIn.h"
#include "platform/web/Web.h"
#include "shell/Marvolek_Unit.h"

// The bytes of data/Marvolek.ini, written into the build at configure time.
std::string_view FreshRecordFile();

namespace {

const uint8_t* gArchive = nullptr;
size_t gArchiveSize = 0;
SoundArchiveBytes gSoundArchive;

}  // namespace

CatalogueArchiveBytes CatalogueArchive() { return {gArchive, gArchive + gArchiveSize}; }
SoundArchiveBytes SoundArchive() { return gSoundArchive; }

// Starts the game with the pictures' index the page loaded (kept by the program from now on).
// Returns 0, or 1 when the index cannot be read (the page's dialog says why).
extern "C" EMSCRIPTEN_KEEPALIVE int marvolek_start(const uint8_t* archive, size_t size) {
  gArchive = archive;
  gArchiveSize = size;
  platform::web::InstallFreshFile(clRecordFileName, FreshRecordFile());
  SetPictureDecoder(platform::web::kPagePictureType,
                    [](const CatalogueEntry& e, platform::Picture& out, std::string* error) {
                      const CatalogueEntry* standIn = FindImage(platform::web::StandInFor(e.name));
                      return platform::web::DecodePagePicture(
                          e.data, e.size, standIn ? standIn->data : nullptr,
                          standIn ? standIn->size : 0, out, error);
                    });
  try {
    RegisterImages();
  } catch (const CatalogueError& e) {
    platform::ShowMessageBox(e.what());
    return 1;
  }
  static TMainForm form;  // the page's main window, for as long as the page lives
  return platform::RunApplication(form);
}

// Hands over the sound archive the page loaded (kept by the program from now on); the sounds play
// from then on. Only the first archive is taken.
extern "C" EMSCRIPTEN_KEEPALIVE void marvolek_load_sounds(const uint8_t* archive, size_t size) {
  if (gSoundArchive.begin != gSoundArchive.end) return;
  gSoundArchive = {archive, archive + size};
  LoadSounds();
}

// What the page's tests and benchmark read of the game, into `out` (17 numbers): transition, floor,
// game tick running, moves left, total kills, record, Ruvo's column, row, x and y, the marker
// shown, its x and y, whether a diagnostic is shown, whether sound is on, the idle count towards
// auto-play and the game's clock in milliseconds.
extern "C" EMSCRIPTEN_KEEPALIVE void marvolek_probe(int32_t* out) {
  const bool ready = MainForm && gRuvo && gArrow;
  out[0] = gTransition;
  out[1] = gFloorNumber;
  out[2] = ready && MainForm->GameControl.Enabled();
  out[3] = gMovesOnFloor;
  out[4] = gTotalKill;
  out[5] = gRecord;
  out[6] = ready ? gRuvo->HeroCol : 0;
  out[7] = ready ? gRuvo->HeroRow : 0;
  out[8] = ready ? gRuvo->HeroX : 0;
  out[9] = ready ? gRuvo->HeroY : 0;
  out[10] = ready && gArrow->ArrowVisible;
  out[11] = ready ? gArrow->ArrowX : 0;
  out[12] = ready ? gArrow->ArrowY : 0;
  out[13] = !gErrorText.empty();
  out[14] = platform::SoundOn();
  out[15] = gIdleChecks;
  out[16] = static_cast<int32_t>(platform::NowMs());
}

// A hash of the catalogue's picture `name` (its pixels, 0xAARRGGBB, row by row), for the page's
// tests: two pictures with different hashes show something different.
extern "C" EMSCRIPTEN_KEEPALIVE uint32_t marvolek_picture_digest(const char* name) {
  platform::Picture picture;
  LoadImage(picture, name);
  uint32_t digest = 0;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      digest = digest * 31u + picture.PixelArgb(x, y);
    }
  }
  return digest;
}
