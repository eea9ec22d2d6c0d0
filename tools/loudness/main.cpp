// marvolek-loudness: BS.1770 loudness of sounds and of mixes.
//
//   marvolek-loudness FILE.wav|DIR ...   one line per sound: length, loudest 400 ms (momentary)
//                                        and 50 ms, integrated, sample and true peak
//   marvolek-loudness --mix RUN.wav      a run's mix (marvolek-sim --wav): integrated, short-term
//                                        loudness range, peaks, time the limiter held the ceiling
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/Mixer.h"
#include "tools/loudness/Loudness.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: marvolek-loudness FILE.wav|DIR ...\n"
               "       marvolek-loudness --mix RUN.wav\n");
  return 2;
}

bool Load(const fs::path& path, std::vector<float>& samples, int& channels) {
  std::string error;
  if (loudness::ReadWav(path.string(), samples, channels, error)) return true;
  std::fprintf(stderr, "marvolek-loudness: %s: %s\n", path.c_str(), error.c_str());
  return false;
}

int Mix(const fs::path& path) {
  std::vector<float> samples;
  int channels = 0;
  if (!Load(path, samples, channels)) return 1;
  const loudness::Figures f = loudness::Measure(samples.data(), samples.size() / size_t(channels),
                                                channels, audio::Mixer::kLimiterCeiling);
  std::printf("%s: %.1f s\n", path.c_str(), f.seconds);
  std::printf("  integrated          %6.1f LUFS\n", f.integrated);
  std::printf("  loudness range      %6.1f LU (short-term)\n", f.range);
  std::printf("  loudest 400 ms      %6.1f LUFS\n", f.momentaryMax);
  std::printf("  true peak           %6.1f dBTP\n", f.truePeak);
  std::printf("  sample peak         %6.1f dBFS\n", f.samplePeak);
  std::printf("  limiter at ceiling  %6.2f s (%.2f %% of the run)\n", f.limitedSeconds,
              f.seconds > 0 ? 100 * f.limitedSeconds / f.seconds : 0.0);
  return 0;
}

int Sounds(const std::vector<fs::path>& args) {
  std::vector<fs::path> files;
  for (const fs::path& a : args) {
    if (fs::is_directory(a)) {
      std::vector<fs::path> in;
      for (const auto& e : fs::directory_iterator(a))
        if (e.path().extension() == ".wav") in.push_back(e.path());
      std::sort(in.begin(), in.end());
      files.insert(files.end(), in.begin(), in.end());
    } else {
      files.push_back(a);
    }
  }
  std::printf("%-18s %7s %8s %8s %8s %8s %8s\n", "sound", "s", "M max", "50ms max", "integr",
              "peak", "tpeak");
  int status = 0;
  for (const fs::path& file : files) {
    std::vector<float> samples;
    int channels = 0;
    if (!Load(file, samples, channels)) {
      status = 1;
      continue;
    }
    const loudness::Figures f =
        loudness::Measure(samples.data(), samples.size() / size_t(channels), channels);
    std::printf("%-18s %7.3f %8.1f %8.1f %8.1f %8.1f %8.1f\n", file.stem().c_str(), f.seconds,
                f.momentaryMax, f.shortMax, f.integrated, f.samplePeak, f.truePeak);
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<fs::path> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  if (args[0] == "--mix") return args.size() == 2 ? Mix(args[1]) : Usage();
  if (args[0].string().starts_with("-")) return Usage();
  return Sounds(args);
}
