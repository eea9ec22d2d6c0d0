// marvolek-sound: synthesises every sound of the catalogue as a 48 kHz 16-bit WAV file, and packs
// them (with the overrides applied) into the archive the program embeds, each encoded as Ogg
// Vorbis, with a page that lists every sound, its length and its size in the archive.
//
//   marvolek-sound --out DIR --soundfont FILE.sf2
//   marvolek-sound --pack ARCHIVE --from DIR [--overrides DIR] [--list FILE.html]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/SoundList.h"
#include "assets/ToolFiles.h"
#include "assets/sound/Sounds.h"
#include "assets/sound/VorbisEncode.h"
#include "audio/SoundArchive.h"
#include "audio/Wav.h"

namespace fs = std::filesystem;

namespace {

using tool_files::ReadFile;
using tool_files::WriteFile;

struct Options {
  std::string out, pack, from, overrides, list, soundFont;
};

[[noreturn]] void Usage(const std::string& why) {
  std::cerr << "marvolek-sound: " << why << "\n"
            << "usage: marvolek-sound --out DIR --soundfont FILE.sf2\n"
               "       marvolek-sound --pack ARCHIVE --from DIR [--overrides DIR] [--list FILE]\n";
  std::exit(2);
}

std::vector<uint8_t> Encode(const synth::Signal& s, int channels) {
  std::vector<int16_t> pcm(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    pcm[i] = int16_t(std::lrint(std::clamp(s[i], -1.0, 1.0) * 32767.0));
  }
  return audio::EncodeWav(pcm.data(), pcm.size() / size_t(channels), channels);
}

// Vorbis qualities (-0.1 .. 1): effects are short, and their attacks keep their crack; the tunes
// are most of the archive and are stored at the lowest, the musical cues between. At these
// qualities the encoder would cut the music's top at 14-16 kHz; it keeps its air to 18 kHz
// (cymbals, the room). Sizes against qualities: the README's sound section.
constexpr float kEffectQuality = 0.3f;
constexpr float kCueQuality = 0.1f;
constexpr float kTuneQuality = -0.1f;
constexpr double kMusicTopKhz = 18;

std::string Compress(const audio::WavView& view, SoundId id) {
  std::vector<int16_t> pcm(view.frames * size_t(view.channels));
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = audio::WavSample(view, i);
  const bool music = IsTune(id) || sounds::IsCue(id);
  const float quality = IsTune(id) ? kTuneQuality : music ? kCueQuality : kEffectQuality;
  return sounds::EncodeVorbis(pcm.data(), view.frames, view.channels, quality,
                              music ? kMusicTopKhz : 0);
}

void Generate(const fs::path& out) {
  fs::create_directories(out);
  for (int i = 0; i < kSoundCount; ++i) {
    const auto id = SoundId(i);
    // Tunes and musical cues in real instruments, the rest synthesised. Tunes, jingles, fanfares
    // and the sting keep their stage's width; the moves tick and the effects are mono, placed by
    // the mixer where they happen.
    synth::Signal s;
    int channels = 1;
    if (IsTune(id)) {
      s = sounds::MakeTune(id).samples;
      channels = 2;
    } else if (id == SoundId::kMovesTick) {
      s = instruments::Mono(sounds::MakeCue(id));
    } else if (sounds::IsCue(id)) {
      s = sounds::MakeCue(id).samples;
      channels = 2;
    } else {
      s = sounds::MakeEffect(id);
    }
    if (const double shortfall = sounds::Master(id, s, channels); shortfall > 1) {
      std::cerr << "marvolek-sound: " << SoundName(id) << " is " << shortfall
                << " LU under its loudness: its peak is at full scale\n";
    }
    const std::vector<uint8_t> wav = Encode(s, channels);
    WriteFile(out / (std::string(SoundName(id)) + ".wav"), wav.data(), wav.size());
  }
}

std::string Escape(const std::string& s) {
  std::string r;
  for (char c : s)
    r += c == '<' ? "&lt;" : c == '&' ? "&amp;" : c == '"' ? "&quot;" : std::string(1, c);
  return r;
}

void Pack(const Options& opt) {
  std::vector<std::string> errors;
  // Overrides: each must name a sound of the catalogue and be a WAV file the game accepts.
  std::vector<fs::path> overrideOf(kSoundCount);
  if (!opt.overrides.empty() && fs::is_directory(opt.overrides)) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(opt.overrides)) {
      if (e.path().extension() == ".wav") files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
      const int id = FindSound(f.stem().string());
      if (id < 0) {
        errors.push_back(f.string() + ": no sound of that name in the catalogue");
        continue;
      }
      const std::string bytes = ReadFile(f);
      audio::WavView view;
      std::string why;
      if (!audio::ParseWav(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), view,
                           why)) {
        errors.push_back(f.string() + ": " + why);
        continue;
      }
      overrideOf[size_t(id)] = f;
    }
  }
  if (!errors.empty()) {
    for (const std::string& e : errors) std::cerr << "marvolek-sound: " << e << "\n";
    std::exit(1);
  }
  std::vector<std::pair<std::string, std::string>> files;
  std::string rows;
  for (int i = 0; i < kSoundCount; ++i) {
    const std::string name(SoundName(SoundId(i)));
    const bool over = !overrideOf[size_t(i)].empty();
    const fs::path path = over ? overrideOf[size_t(i)] : fs::path(opt.from) / (name + ".wav");
    std::string bytes = ReadFile(path);
    audio::WavView view;
    std::string why;
    if (!audio::ParseWav(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), view, why)) {
      throw std::runtime_error(path.string() + ": " + why);
    }
    std::string stored = Compress(view, SoundId(i));
    char length[64];
    std::snprintf(length, sizeof length, "%.3f s</td><td>%.1f KB",
                  double(view.frames) / audio::kSampleRate, double(stored.size()) / 1024);
    rows += "<tr><td>" + Escape(name) + "</td><td>" + length + "</td><td>" +
            (view.channels == 2 ? "stereo" : "mono") + "</td><td>" +
            sounds::LoudnessInPlay(SoundId(i), view) + "</td><td>" +
            (over                 ? "override"
             : IsTune(SoundId(i)) ? "tune, loops"
                                  : "generated") +
            "</td><td><audio controls preload=\"none\" src=\"file://" +
            Escape(fs::absolute(path).string()) + "\"></audio></td></tr>\n";
    files.emplace_back(name, std::move(stored));
  }
  const std::string archive = audio::WriteSoundArchive(files);
  WriteFile(opt.pack, archive.data(), archive.size());
  if (!opt.list.empty()) {
    fs::create_directories(fs::path(opt.list).parent_path());
    const std::string page =
        "<!doctype html>\n<meta charset=\"utf-8\">\n<title>Marvolek sounds</title>\n"
        "<style>body{font-family:sans-serif}td{padding:2px 10px}</style>\n"
        "<h1>Marvolek sounds</h1>\n<p>" +
        std::to_string(kSoundCount) +
        " sounds, 48 kHz, stored as Ogg Vorbis, in the order of the archive. Loudness after "
        "BS.1770, as heard in play: an effect's loudest 400 ms at the gain the game plays it "
        "at, against its group's target; a tune's integrated loudness at the music's gain.</p>\n"
        "<table>\n<tr><th>name</th><th>length</th><th>stored</th><th>channels</th>"
        "<th>loudness in play</th><th>source</th>"
        "<th>listen</th></tr>\n" +
        rows + "</table>\n";
    WriteFile(opt.list, page.data(), page.size());
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Usage(a + " needs a value");
      return argv[++i];
    };
    if (a == "--out")
      opt.out = value();
    else if (a == "--pack")
      opt.pack = value();
    else if (a == "--from")
      opt.from = value();
    else if (a == "--overrides")
      opt.overrides = value();
    else if (a == "--list")
      opt.list = value();
    else if (a == "--soundfont")
      opt.soundFont = value();
    else
      Usage("unknown option " + a);
  }
  try {
    if (!opt.pack.empty()) {
      if (opt.from.empty()) Usage("--pack needs --from");
      Pack(opt);
    } else if (!opt.out.empty()) {
      if (opt.soundFont.empty()) Usage("--out needs --soundfont");
      instruments::UseSoundFont(opt.soundFont);
      Generate(opt.out);
    } else {
      Usage("nothing to do");
    }
  } catch (const std::exception& e) {
    std::cerr << "marvolek-sound: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
