// Time from starting the program to its main window's first rendered frame (offscreen), against
// a bare Qt Quick window started the same way: on an empty planner, and on the sample planner,
// whose Today page is full. Each iteration starts both; the counters give both times and their
// ratio beside its goal.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The scene graph logs every frame it renders; the first such line marks the first frame.
constexpr const char* kFrameRule = "QT_LOGGING_RULES=qt.scenegraph.time.renderloop.debug=true";
constexpr std::string_view kFrameLine = "Frame rendered";
constexpr auto kLimit = std::chrono::seconds(30);
// The program may take at most twice as long as the bare window to show its first frame.
constexpr double kRatioGoal = 2.0;

// Starts `program` with `extra` added to the environment and returns the seconds until its first
// frame, or none when it exits or stays silent past the limit. The child is stopped afterwards.
std::optional<double> seconds_to_first_frame(const std::string& program,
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
  std::optional<double> result;
  if (spawned == 0) {
    std::string seen;
    char buffer[4096];
    while (Clock::now() - start < kLimit) {
      const ssize_t n = ::read(pipe_fds[0], buffer, sizeof buffer);
      if (n <= 0) break;
      seen.append(buffer, static_cast<std::size_t>(n));
      if (seen.find(kFrameLine) != std::string::npos) {
        result = std::chrono::duration<double>(Clock::now() - start).count();
        break;
      }
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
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
    const auto bare = seconds_to_first_frame(BARE_WINDOW_PROGRAM, {});
    const auto app = seconds_to_first_frame(
        QUILLMARK_PROGRAM,
        {"QUILLMARK_DB=" + (run_dir / "quillmark.sqlite").string(), "QUILLMARK_NO_NOTICES=1",
         "QUILLMARK_MEMORY_SECRETS=1", "HOME=" + run_dir.string()},
        args);
    if (!bare || !app) {
      state.SkipWithError("a program exited or showed no frame");
      break;
    }
    bare_total += *bare;
    app_total += *app;
    state.SetIterationTime(*app);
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

}  // namespace
