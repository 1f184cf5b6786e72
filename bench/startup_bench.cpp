// Time from starting the program to its main window's first rendered frame (offscreen), against
// a bare Qt Quick window started the same way: on an empty planner, and on the sample planner,
// whose Today page is full. Each iteration starts both; the counters give both times and their
// ratio beside its goal. A third run opens a busy student's planner (10,000 tasks) on Today and
// sets its time and peak memory beside the sample planner's.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "busy_planner.hpp"

extern char** environ;

namespace startup_bench {
namespace {

using Clock = std::chrono::steady_clock;

// The scene graph logs every frame it renders; the first such line marks the first frame.
constexpr const char* kFrameRule = "QT_LOGGING_RULES=qt.scenegraph.time.renderloop.debug=true";
constexpr std::string_view kFrameLine = "Frame rendered";
constexpr auto kLimit = std::chrono::seconds(30);
// The program may take at most one and a half times as long as the bare window to show its first
// frame.
constexpr double kRatioGoal = 1.5;
// The busy planner's Today may take at most one and a half times the sample's time and memory.
constexpr double kBusyGoal = 1.5;

struct FirstFrame {
  double seconds = 0;
  double peak_mb = 0;  // the child's largest resident size up to its first frame
};

// Starts `program` with `extra` added to the environment and returns the seconds until its first
// frame, or none when it exits or stays silent past the limit. The child is stopped afterwards.
std::optional<FirstFrame> first_frame_of(const std::string& program,
                                         const std::vector<std::string>& extra,
                                         std::vector<std::string> args = {}) {
  std::vector<std::string> env_text;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry = *e;
    if (entry.starts_with("QUILLMARK_") || entry.starts_with("QT_LOGGING_RULES=") ||
        entry.starts_with("QT_QPA_PLATFORM=")) {
      continue;
    }
    env_text.emplace_back(entry);
  }
  env_text.emplace_back(kFrameRule);
  env_text.emplace_back("QT_QPA_PLATFORM=offscreen");
  env_text.insert(env_text.end(), extra.begin(), extra.end());
  std::vector<char*> envp;
  for (auto& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);

  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::string path = program;
  std::vector<char*> argv{path.data()};
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const auto start = Clock::now();
  const int spawned =
      ::posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[1]);
  std::optional<FirstFrame> result;
  if (spawned == 0) {
    std::string seen;
    char buffer[4096];
    while (Clock::now() - start < kLimit) {
      const ssize_t n = ::read(pipe_fds[0], buffer, sizeof buffer);
      if (n <= 0) break;
      seen.append(buffer, static_cast<std::size_t>(n));
      if (seen.find(kFrameLine) != std::string::npos) {
        result = FirstFrame{std::chrono::duration<double>(Clock::now() - start).count()};
        break;
      }
    }
    ::kill(pid, SIGKILL);
    struct rusage usage {};
    ::wait4(pid, nullptr, 0, &usage);
    if (result) result->peak_mb = static_cast<double>(usage.ru_maxrss) / 1024;
  }
  ::close(pipe_fds[0]);
  return result;
}

void first_frame(benchmark::State& state, const std::vector<std::string>& args) {
#if defined(QUILLMARK_PROGRAM) && defined(BARE_WINDOW_PROGRAM)
  const auto dir = std::filesystem::temp_directory_path() /
                   ("quillmark-startup-bench-" + std::to_string(::getpid()));
  double bare_total = 0;
  double app_total = 0;
  int round = 0;
  for (auto _ : state) {
    const auto run_dir = dir / std::to_string(round++);
    std::filesystem::create_directories(run_dir);
    const auto bare = first_frame_of(BARE_WINDOW_PROGRAM, {});
    const auto app = first_frame_of(
        QUILLMARK_PROGRAM,
        {"QUILLMARK_DB=" + (run_dir / "quillmark.sqlite").string(), "QUILLMARK_NO_NOTICES=1",
         "QUILLMARK_MEMORY_SECRETS=1", "HOME=" + run_dir.string()},
        args);
    if (!bare || !app) {
      state.SkipWithError("a program exited or showed no frame");
      break;
    }
    bare_total += bare->seconds;
    app_total += app->seconds;
    state.SetIterationTime(app->seconds);
  }
  std::filesystem::remove_all(dir);
  if (round > 0 && bare_total > 0) {
    state.counters["bare_ms"] = 1000 * bare_total / round;
    state.counters["quillmark_ms"] = 1000 * app_total / round;
    state.counters["ratio"] = app_total / bare_total;
    state.counters["ratio_goal"] = kRatioGoal;
  }
#else
  (void)args;
  state.SkipWithError("built without the application");
  for (auto _ : state) {
  }
#endif
}

void BM_FirstFrame(benchmark::State& state) { first_frame(state, {}); }
BENCHMARK(BM_FirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The sample planner opens on a full Today page: every card of it is in the first frame.
void BM_FirstFrameSamplePlanner(benchmark::State& state) { first_frame(state, {"--sample"}); }
BENCHMARK(BM_FirstFrameSamplePlanner)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// Today's first frame on a busy planner, as a snapshot is taken, against the sample planner's.
void BM_FirstFrameBusyPlanner(benchmark::State& state) {
#if defined(QUILLMARK_PROGRAM)
  const auto dir = std::filesystem::temp_directory_path() /
                   ("quillmark-busy-startup-bench-" + std::to_string(::getpid()));
  const auto& busy = quillmark::bench::planner();
  FirstFrame sample_total;
  FirstFrame busy_total;
  int round = 0;
  const auto run = [&](const std::filesystem::path& run_dir, const std::string& name,
                       std::vector<std::string> args) {
    const auto home = run_dir / name;
    std::filesystem::create_directories(home);
    return first_frame_of(QUILLMARK_PROGRAM,
                          {"QUILLMARK_DB=" + (home / "quillmark.sqlite").string(),
                           "QUILLMARK_SNAPSHOT=" + (home / "shot.bmp").string(),
                           "QUILLMARK_NO_NOTICES=1", "QUILLMARK_MEMORY_SECRETS=1",
                           "HOME=" + home.string()},
                          std::move(args));
  };
  for (auto _ : state) {
    const auto run_dir = dir / std::to_string(round++);
    std::filesystem::create_directories(run_dir / "busy");
    // A copy each time: the program may write to the planner it opens.
    std::filesystem::copy_file(busy.file, run_dir / "busy" / "quillmark.sqlite");
    const auto sample = run(run_dir, "sample", {"--sample"});
    const auto big = run(run_dir, "busy", {});
    if (!sample || !big) {
      state.SkipWithError("the program exited or showed no frame");
      break;
    }
    sample_total.seconds += sample->seconds;
    sample_total.peak_mb += sample->peak_mb;
    busy_total.seconds += big->seconds;
    busy_total.peak_mb += big->peak_mb;
    state.SetIterationTime(big->seconds);
  }
  std::filesystem::remove_all(dir);
  if (round > 0 && sample_total.seconds > 0 && sample_total.peak_mb > 0) {
    state.counters["sample_ms"] = 1000 * sample_total.seconds / round;
    state.counters["busy_ms"] = 1000 * busy_total.seconds / round;
    state.counters["time_ratio"] = busy_total.seconds / sample_total.seconds;
    state.counters["sample_peak_MB"] = sample_total.peak_mb / round;
    state.counters["busy_peak_MB"] = busy_total.peak_mb / round;
    state.counters["memory_ratio"] = busy_total.peak_mb / sample_total.peak_mb;
    state.counters["ratio_goal"] = kBusyGoal;
  }
#else
  state.SkipWithError("built without the application");
  for (auto _ : state) {
  }
#endif
}
BENCHMARK(BM_FirstFrameBusyPlanner)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace startup_bench
