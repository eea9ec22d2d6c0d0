// Start-up as the player waits for it: registering the catalogue and the whole of FormActivate
// (every picture decoded, every object created) on the headless back end, and the peak memory
// once it is done. Each run is a fresh process (this binary started again), so that the time and
// the peak resident memory are those of a real start, not of a process that has already decoded
// everything.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "images/Catalogue.h"
#include "platform/headless/Headless.h"
#include "shell/Marvolek_Unit.h"

extern char** environ;
double InflateFloorSeconds();  // decode_bench.cpp

namespace {

constexpr const char* kChildVariable = "MARVOLEK_STARTUP_CHILD";  // the result pipe's fd

struct StartUpResult {
  double registerMs = 0, createMs = 0, activateMs = 0, peakRssMb = 0;
};

// The child's whole run: one start-up, measured, written to the pipe; then it leaves at once.
void StartUpChild(benchmark::State& state) {
  for (auto _ : state) {
  }
  using Clock = std::chrono::steady_clock;
  auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  platform::headless::Reset();
  platform::headless::SetPrimaryScreenSize(1920, 1080);
  std::vector<Clock::time_point> handled;  // after FormCreate, after FormActivate
  platform::headless::Observers observers;
  observers.afterHandler = [&] { handled.push_back(Clock::now()); };
  platform::headless::SetObservers(observers);
  const auto t0 = Clock::now();
  RegisterImages();
  const auto t1 = Clock::now();
  TMainForm form;
  platform::headless::Start(form);
  if (handled.size() != 2) _exit(4);
  const auto t2 = handled[0], t3 = handled[1];
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  char line[128];
  int n = std::snprintf(line, sizeof line, "%.4f %.4f %.4f %.3f\n", ms(t1 - t0), ms(t2 - t1),
                        ms(t3 - t2), double(usage.ru_maxrss) / 1024.0);
  const int fd = std::atoi(std::getenv(kChildVariable));
  if (write(fd, line, size_t(n)) != n) _exit(3);
  _exit(0);
}

// Registered only in the child, so that a normal run lists just the parent's benchmark.
const bool kChildRegistered = [] {
  if (std::getenv(kChildVariable)) benchmark::RegisterBenchmark("StartUpChild", StartUpChild);
  return true;
}();

bool RunChild(StartUpResult& result, std::string& error) {
  int fds[2];
  if (pipe(fds) != 0) return error = "pipe failed", false;
  std::string variable = std::string(kChildVariable) + "=" + std::to_string(fds[1]);
  std::vector<char*> env;
  for (char** e = environ; *e; ++e) env.push_back(*e);
  env.push_back(variable.data());
  env.push_back(nullptr);
  std::string self = "/proc/self/exe", filter = "--benchmark_filter=^StartUpChild$";
  char* argv[] = {self.data(), filter.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, env.data());
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string text;
  char buffer[256];
  for (ssize_t got; spawned == 0 && (got = read(fds[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, size_t(got));
  close(fds[0]);
  if (spawned != 0) return error = "cannot start the child", false;
  int status = 0;
  waitpid(pid, &status, 0);
  if (std::sscanf(text.c_str(), "%lf %lf %lf %lf", &result.registerMs, &result.createMs,
                  &result.activateMs, &result.peakRssMb) != 4)
    return error = "the start-up child failed (status " + std::to_string(status) + ")", false;
  return true;
}

// Time: RegisterImages plus FormActivate. Counters: each phase, FormCreate (the start title and
// the bitmaps), the peak resident memory after start-up, and the start-up against one core's
// zlib inflate of the same pictures.
void BM_StartUp(benchmark::State& state) {
  StartUpResult sum;
  for (auto _ : state) {
    StartUpResult r;
    std::string error;
    if (!RunChild(r, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.SetIterationTime((r.registerMs + r.activateMs) / 1000.0);
    sum.registerMs += r.registerMs;
    sum.createMs += r.createMs;
    sum.activateMs += r.activateMs;
    sum.peakRssMb = std::max(sum.peakRssMb, r.peakRssMb);
  }
  const double runs = double(state.iterations());
  const double floorMs = InflateFloorSeconds() * 1000.0;
  state.counters["register_ms"] = sum.registerMs / runs;
  state.counters["form_create_ms"] = sum.createMs / runs;
  state.counters["form_activate_ms"] = sum.activateMs / runs;
  state.counters["peak_rss_MB"] = sum.peakRssMb;
  state.counters["inflate_floor_ms"] = floorMs;
  state.counters["x_floor"] = (sum.registerMs + sum.activateMs) / runs / floorMs;
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

}  // namespace
