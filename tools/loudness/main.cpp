// marvolek-loudness: BS.1770 loudness of sounds and of mixes.
//
//   marvolek-loudness FILE.wav|DIR ...   one line per sound: length, loudest 400 ms (momentary)
//                                        and 50 ms, integrated, sample and true peak
//   marvolek-loudness --mix RUN.wav      a run's mix (marvolek-sim --wav): integrated, short-term
//                                        loudness range, peaks, time the limiter held the ceiling
//   marvolek-loudness --rise RUN.wav TRACE  per sound of the run (marvolek-sim --wav and --trace):
//                                        how far its plays rise over the mix before them (the
//                                        300 ms from each over the 550 ms before, K-weighted:
//                                        median and 10th percentile), and its loudest 50 ms in
//                                        play over the run's integrated loudness
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "audio/Mixer.h"
#include "tools/loudness/Loudness.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: marvolek-loudness FILE.wav|DIR ...\n"
               "       marvolek-loudness --mix RUN.wav\n"
               "       marvolek-loudness --rise RUN.wav TRACE\n");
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

// The value after `"key":` in a trace line (JSON Lines as the runner writes them), unquoted.
std::string Field(const std::string& line, const std::string& key) {
  const std::string tag = "\"" + key + "\":";
  size_t at = line.find(tag);
  if (at == std::string::npos) return "";
  at += tag.size();
  if (line[at] == '"') {
    const size_t end = line.find('"', at + 1);
    return end == std::string::npos ? "" : line.substr(at + 1, end - at - 1);
  }
  return line.substr(at, line.find_first_of(",}", at) - at);
}

int RiseInPlay(const fs::path& wav, const fs::path& trace) {
  std::vector<float> samples;
  int channels = 0;
  if (!Load(wav, samples, channels)) return 1;
  std::ifstream in(trace);
  if (!in) {
    std::fprintf(stderr, "marvolek-loudness: %s: cannot read the trace\n", trace.c_str());
    return 1;
  }
  std::map<std::string, std::vector<size_t>> plays;  // sound name -> frames where it starts
  for (std::string line; std::getline(in, line);) {
    if (Field(line, "ev") != "sound") continue;
    const std::string name = Field(line, "name"), t = Field(line, "t");
    if (name.empty() || t.empty()) continue;
    plays[name].push_back(size_t(std::stoull(t)) * size_t(audio::kSampleRate / 1000));
  }
  const size_t frames = samples.size() / size_t(channels);
  const loudness::Windows mix(samples.data(), frames, channels);
  const loudness::Figures f = loudness::Measure(samples.data(), frames, channels);
  std::printf("%s: %.1f s, %.1f LUFS integrated, loudest 50 ms %.1f LUFS (%+.1f LU)\n", wav.c_str(),
              f.seconds, f.integrated, f.shortMax, f.shortMax - f.integrated);
  std::printf("%-18s %6s %8s %8s %12s\n", "sound", "plays", "median", "10th %", "50ms over I");
  for (const auto& [name, at] : plays) {
    const loudness::Rise r = loudness::RiseOf(mix, at);
    if (r.plays == 0) continue;
    std::printf("%-18s %6zu %+8.1f %+8.1f %+12.1f\n", name.c_str(), r.plays, r.median, r.low,
                r.loudest50ms - f.integrated);
  }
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
  if (args[0] == "--rise") return args.size() == 3 ? RiseInPlay(args[1], args[2]) : Usage();
  if (args[0].string().starts_with("-")) return Usage();
  return Sounds(args);
}
