// Start-up as a student sees it: from exec to the first pixels on a real X server, and to the last
// change before the screen stays still for 0.8 s. Cold starts get an empty cache folder (Qt's
// compiled QML and Mesa's shaders are made anew, as on the first start after install), warm ones
// the folder an earlier start filled. The bare Qt Quick window, the program on an empty planner and
// on a sample planner already on disk (a returning student), the bare window again drawn by Qt
// Quick's software renderer (the one the program picks on this display), and the desktop's own
// planners where installed take turns, so a slow minute on the machine falls on all of them alike;
// the medians stand beside their goals. The benchmark starts its own Xvfb (with Mesa's GL) and its
// own session bus, and watches the screen with the DAMAGE extension rather than by taking pictures,
// which would itself slow the server.

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

extern char** environ;

namespace screen_startup_bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr auto kStill = std::chrono::milliseconds(800);
constexpr auto kLimit = std::chrono::seconds(20);
constexpr int kRounds = 5;
constexpr double kWarmGoal = 1.3;  // first pixels against the bare window's, warm
constexpr double kColdGoal = 2.0;  // the same, cold
// Warm first pixels against the faster of the two bare windows (OpenGL or software drawn).
constexpr double kFasterBareGoal = 1.5;

struct Contender {
  std::string name;
  std::vector<std::string> argv;
  enum class Planner { Absent, Empty, Sample } planner = Planner::Absent;
  std::vector<std::string> extra_env = {};
};

struct Start {
  double first_ms = 0;
  double still_ms = NAN;  // NAN when the screen never stayed still within the limit
};

std::optional<std::string> find_program(std::string_view name) {
  if (name.find('/') != std::string_view::npos) {
    return ::access(std::string(name).c_str(), X_OK) == 0 ? std::optional(std::string(name))
                                                           : std::nullopt;
  }
  const char* path = std::getenv("PATH");
  std::string_view rest = path != nullptr ? path : "/usr/bin:/bin";
  while (!rest.empty()) {
    const auto colon = rest.find(':');
    const auto dir = rest.substr(0, colon);
    const std::string candidate = std::string(dir) + "/" + std::string(name);
    if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return std::nullopt;
}

// Spawns argv with the environment given whole; its standard output goes to `out_fd` when set,
// everything else to /dev/null.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            int out_fd = -1) {
  std::vector<std::string> args = argv;
  std::vector<char*> a;
  for (auto& s : args) a.push_back(s.data());
  a.push_back(nullptr);
  std::vector<std::string> env_copy = env;
  std::vector<char*> e;
  for (auto& s : env_copy) e.push_back(s.data());
  e.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (out_fd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, out_fd, STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // A group of its own, so that stopping it stops whatever it started too.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attr, 0);
  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, a[0], &actions, &attr, a.data(), e.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  return rc == 0 ? pid : -1;
}

void stop(pid_t pid) {
  if (pid <= 0) return;
  ::kill(-pid, SIGTERM);
  const auto until = Clock::now() + std::chrono::seconds(5);
  while (Clock::now() < until) {
    if (::waitpid(pid, nullptr, WNOHANG) == pid) {
      ::kill(-pid, SIGKILL);
      return;
    }
    ::usleep(10'000);
  }
  ::kill(-pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

// Reads one line a child writes on `fd` (a display number, a bus address), waiting at most 10 s.
std::optional<std::string> read_line(int fd) {
  std::string line;
  const auto until = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < until) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    char c = 0;
    const ssize_t n = ::read(fd, &c, 1);
    if (n <= 0) break;
    if (c == '\n') return line;
    line.push_back(c);
  }
  return line.empty() ? std::nullopt : std::optional(line);
}

// An X authority file of one fresh cookie, owner-only. The entry names no host and no display
// number, so it serves whichever display the server picks.
bool write_cookie(const fs::path& path) {
  unsigned char secret[16];
  if (::getrandom(secret, sizeof secret, 0) != static_cast<ssize_t>(sizeof secret)) return false;
  std::string entry;
  const auto field = [&](std::string_view data) {
    entry.push_back(static_cast<char>(data.size() >> 8));
    entry.push_back(static_cast<char>(data.size() & 0xFF));
    entry.append(data);
  };
  entry.append("\xFF\xFF");  // FamilyWild
  field("");
  field("");
  field("MIT-MAGIC-COOKIE-1");
  field(std::string_view(reinterpret_cast<const char*>(secret), sizeof secret));
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool written = ::write(fd, entry.data(), entry.size()) == static_cast<ssize_t>(entry.size());
  return ::close(fd) == 0 && written;
}

// The environment every contender shares: this one's, less what would send the window elsewhere
// or change what the program shows.
std::vector<std::string> base_environment() {
  constexpr std::string_view kDropped[] = {
      "QUILLMARK_", "QT_QPA_PLATFORM=", "QT_LOGGING_RULES=", "DISPLAY=", "WAYLAND_DISPLAY=",
      "DBUS_SESSION_BUS_ADDRESS=", "XDG_", "HOME="};
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry = *e;
    if (std::ranges::none_of(kDropped, [&](std::string_view d) { return entry.starts_with(d); })) {
      env.emplace_back(entry);
    }
  }
  return env;
}

class ScreenWatch {
 public:
  bool open(const fs::path& dir) {
    const auto xvfb = find_program("Xvfb");
    if (!xvfb) return fail("Xvfb is not installed");
    // Without a cookie any local user could reach the display. Every process of the run finds
    // it through XAUTHORITY, this one's Xlib included.
    const auto cookie = dir / "Xauthority";
    if (!write_cookie(cookie)) return fail("could not write " + cookie.string());
    ::setenv("XAUTHORITY", cookie.c_str(), 1);
    int fds[2];
    if (::pipe(fds) != 0) return fail("no pipe");
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    const auto env = base_environment();
    xvfb_ = spawn({*xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", "1600x1000x24",
                   "-nolisten", "tcp", "-noreset", "-auth", cookie.string()},
                  env);
    ::close(fds[1]);
    const auto number = read_line(fds[0]);
    ::close(fds[0]);
    if (xvfb_ < 0 || !number) return fail("Xvfb did not start");
    display_ = ":" + *number;
    dpy_ = XOpenDisplay(display_.c_str());
    if (dpy_ == nullptr) return fail("cannot reach Xvfb");
    int error_base = 0;
    if (!XDamageQueryExtension(dpy_, &damage_event_, &error_base)) {
      return fail("Xvfb has no DAMAGE extension");
    }
    damage_ = XDamageCreate(dpy_, DefaultRootWindow(dpy_), XDamageReportNonEmpty);
    XSync(dpy_, False);

    if (const auto daemon = find_program("dbus-daemon")) {
      int bus[2];
      if (::pipe(bus) == 0) {
        ::fcntl(bus[0], F_SETFD, FD_CLOEXEC);
        const auto socket = dir / "bus";
        dbus_ = spawn({*daemon, "--session", "--nofork", "--nopidfile",
                       "--address=unix:path=" + socket.string(),
                       "--print-address=" + std::to_string(bus[1])},
                      env);
        ::close(bus[1]);
        if (const auto address = read_line(bus[0])) bus_ = *address;
        ::close(bus[0]);
      }
    }
    settle();
    return true;
  }

  ~ScreenWatch() {
    if (dpy_ != nullptr) XCloseDisplay(dpy_);
    stop(dbus_);
    stop(xvfb_);
  }

  const std::string& display() const { return display_; }
  const std::string& bus() const { return bus_; }
  const std::string& error() const { return error_; }

  // Starts the contender and watches the screen until it has stayed still for kStill after its
  // first change, or the limit passes. The contender is stopped afterwards and the screen left to
  // settle, so its window's going is not counted in the next start.
  std::optional<Start> measure(const std::vector<std::string>& argv,
                               const std::vector<std::string>& env) {
    settle();
    const auto start = Clock::now();
    const pid_t pid = spawn(argv, env);
    if (pid < 0) return std::nullopt;
    std::optional<Clock::time_point> first;
    Clock::time_point last{};
    bool exited = false;
    while (true) {
      const auto now = Clock::now();
      if (now - start > kLimit) break;
      if (first && now - last >= kStill) break;
      if (::waitpid(pid, nullptr, WNOHANG) == pid) {
        exited = true;
        break;
      }
      const auto wait = first ? last + kStill - now : std::chrono::milliseconds(50);
      const int ms = static_cast<int>(
          std::clamp<long>(std::chrono::duration_cast<std::chrono::milliseconds>(wait).count() + 1,
                           1, 50));
      if (drain(ms)) {
        last = Clock::now();
        if (!first) first = last;
      }
    }
    if (!exited) stop(pid);
    if (!first) return std::nullopt;
    Start s;
    s.first_ms = 1000 * Seconds(*first - start).count();
    if (Clock::now() - last >= kStill) s.still_ms = 1000 * Seconds(last - start).count();
    return s;
  }

 private:
  bool fail(std::string why) {
    error_ = std::move(why);
    return false;
  }

  // Waits up to `ms` for the screen to change; true when it did. Each report is answered by
  // clearing the damage, so the next change reports again.
  bool drain(int ms) {
    pollfd p{ConnectionNumber(dpy_), POLLIN, 0};
    if (XPending(dpy_) == 0 && ::poll(&p, 1, ms) <= 0) return false;
    bool changed = false;
    while (XPending(dpy_) > 0) {
      XEvent event;
      XNextEvent(dpy_, &event);
      if (event.type == damage_event_ + XDamageNotify) changed = true;
    }
    if (changed) {
      XDamageSubtract(dpy_, damage_, None, None);
      XFlush(dpy_);
    }
    return changed;
  }

  void settle() {
    auto quiet_since = Clock::now();
    const auto until = quiet_since + std::chrono::seconds(5);
    while (Clock::now() < until && Clock::now() - quiet_since < std::chrono::milliseconds(300)) {
      if (drain(20)) quiet_since = Clock::now();
    }
  }

  pid_t xvfb_ = -1;
  pid_t dbus_ = -1;
  Display* dpy_ = nullptr;
  Damage damage_ = 0;
  int damage_event_ = 0;
  std::string display_;
  std::string bus_;
  std::string error_;
};

double median(std::vector<double> v) {
  std::erase_if(v, [](double x) { return std::isnan(x); });
  if (v.empty()) return NAN;
  std::sort(v.begin(), v.end());
  const auto n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Figures {
  std::vector<double> first;
  std::vector<double> still;
  int failed = 0;
};

void BM_ScreenStartup(benchmark::State& state) {
#if defined(QUILLMARK_PROGRAM) && defined(BARE_WINDOW_PROGRAM)
  const fs::path dir =
      fs::temp_directory_path() / ("quillmark-screen-startup-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace);
  for (auto _ : state) {
    ScreenWatch screen;
    if (!screen.open(dir)) {
      state.SkipWithError(screen.error().c_str());
      break;
    }
    // The sample planner, seeded once, as a returning student's planner is already on disk.
    const auto sample = dir / "sample.sqlite";
    {
      auto env = base_environment();
      for (const auto& [k, v] : std::vector<std::pair<std::string, fs::path>>{
               {"QUILLMARK_DB", sample},
               {"QUILLMARK_SNAPSHOT", dir / "seed.bmp"},
               {"HOME", dir / "seed-home"}}) {
        env.push_back(k + "=" + v.string());
      }
      env.emplace_back("QT_QPA_PLATFORM=offscreen");
      env.emplace_back("QUILLMARK_NO_NOTICES=1");
      env.emplace_back("QUILLMARK_MEMORY_SECRETS=1");
      const pid_t seed = spawn({QUILLMARK_PROGRAM, "--sample"}, env);
      int status = 0;
      if (seed < 0 || ::waitpid(seed, &status, 0) != seed || !fs::exists(sample)) {
        state.SkipWithError("the sample planner could not be made");
        break;
      }
    }

    std::vector<Contender> contenders{
        {"bare Qt Quick window", {BARE_WINDOW_PROGRAM}, Contender::Planner::Absent},
        {"QuillMark, empty planner", {QUILLMARK_PROGRAM}, Contender::Planner::Empty},
        {"QuillMark, sample planner", {QUILLMARK_PROGRAM}, Contender::Planner::Sample},
        // The program draws with Qt Quick's software renderer on this display (OpenGL here is
        // Mesa's software rasteriser): the same window drawn that way shows what is the
        // program's own share of its start.
        {"bare window, software renderer", {BARE_WINDOW_PROGRAM}, Contender::Planner::Absent,
         {"QT_QUICK_BACKEND=software"}},
    };
    std::vector<std::string> missing;
    for (const auto& [name, program] : std::vector<std::pair<std::string, std::string>>{
             {"GNOME To Do (endeavour)", "endeavour"},
             {"GNOME Calendar (gnome-calendar)", "gnome-calendar"}}) {
      if (const auto path = find_program(program)) {
        contenders.push_back({name, {*path}, Contender::Planner::Absent});
      } else {
        missing.push_back(program);
      }
    }

    int run_number = 0;
    const auto environment_for = [&](const Contender& c, std::size_t index, bool cold) {
      const auto home = dir / ("home-" + std::to_string(index));
      const auto run_dir = dir / ("run-" + std::to_string(run_number++));
      const auto runtime = run_dir / "runtime";
      fs::create_directories(home);
      fs::create_directories(runtime);
      fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
      const auto cache =
          cold ? run_dir / "cache" : dir / ("warm-cache-" + std::to_string(index));
      fs::create_directories(cache);
      auto env = base_environment();
      env.push_back("DISPLAY=" + screen.display());
      if (!screen.bus().empty()) env.push_back("DBUS_SESSION_BUS_ADDRESS=" + screen.bus());
      env.push_back("HOME=" + home.string());
      env.push_back("XDG_CACHE_HOME=" + cache.string());
      env.push_back("XDG_CONFIG_HOME=" + (home / ".config").string());
      env.push_back("XDG_DATA_HOME=" + (home / ".local/share").string());
      env.push_back("XDG_RUNTIME_DIR=" + runtime.string());
      env.emplace_back("QT_QPA_PLATFORM=xcb");
      env.emplace_back("QUILLMARK_NO_NOTICES=1");
      env.emplace_back("QUILLMARK_MEMORY_SECRETS=1");
      env.emplace_back("GSETTINGS_BACKEND=memory");
      env.insert(env.end(), c.extra_env.begin(), c.extra_env.end());
      if (c.planner != Contender::Planner::Absent) {
        // A fresh copy each run: the program writes to the planner it opens.
        const auto planner = run_dir / "quillmark.sqlite";
        if (c.planner == Contender::Planner::Sample) fs::copy_file(sample, planner);
        env.push_back("QUILLMARK_DB=" + planner.string());
      }
      return env;
    };

    // Each kept cache is filled by one start that is not counted.
    for (std::size_t i = 0; i < contenders.size(); ++i) {
      (void)screen.measure(contenders[i].argv, environment_for(contenders[i], i, false));
    }
    std::vector<Figures> warm(contenders.size());
    std::vector<Figures> cold(contenders.size());
    for (int round = 0; round < kRounds; ++round) {
      for (std::size_t i = 0; i < contenders.size(); ++i) {
        for (const bool is_cold : {round % 2 == 0, round % 2 != 0}) {
          auto& into = is_cold ? cold[i] : warm[i];
          if (const auto s = screen.measure(contenders[i].argv,
                                            environment_for(contenders[i], i, is_cold))) {
            into.first.push_back(s->first_ms);
            into.still.push_back(s->still_ms);
          } else {
            ++into.failed;
          }
        }
      }
    }

    const auto ms = [](double v) {
      if (std::isnan(v)) return std::string("never still");
      char text[32];
      std::snprintf(text, sizeof text, "%.0f ms", v);
      return std::string(text);
    };
    std::printf("\nStart-up on Xvfb 1600x1000 with Mesa's GL, medians of %d alternating runs\n",
                kRounds);
    std::printf("%-34s %14s %14s %14s %14s\n", "", "warm: first", "warm: still", "cold: first",
                "cold: still");
    for (std::size_t i = 0; i < contenders.size(); ++i) {
      std::printf("%-34s %14s %14s %14s %14s", contenders[i].name.c_str(),
                  ms(median(warm[i].first)).c_str(), ms(median(warm[i].still)).c_str(),
                  ms(median(cold[i].first)).c_str(), ms(median(cold[i].still)).c_str());
      if (warm[i].failed + cold[i].failed > 0) {
        std::printf("  (%d starts showed nothing)", warm[i].failed + cold[i].failed);
      }
      std::printf("\n");
    }
    for (const auto& m : missing) std::printf("%s is not installed: not compared\n", m.c_str());

    const double bare_warm = median(warm[0].first);
    const double bare_cold = median(cold[0].first);
    constexpr std::size_t kSoftwareBare = 3;
    constexpr std::size_t kFirstPeer = 4;
    for (std::size_t i = 1; i <= 2; ++i) {
      const std::string key = i == 1 ? "empty" : "sample";
      const double w = median(warm[i].first) / bare_warm;
      const double c = median(cold[i].first) / bare_cold;
      state.counters[key + "_warm_ms"] = median(warm[i].first);
      state.counters[key + "_cold_ms"] = median(cold[i].first);
      state.counters[key + "_warm_ratio"] = w;
      state.counters[key + "_cold_ratio"] = c;
      std::printf("%s: warm first pixels %.2fx the bare window's (goal %.1fx, %s), cold %.2fx "
                  "(goal %.1fx, %s)\n",
                  contenders[i].name.c_str(), w, kWarmGoal, w <= kWarmGoal ? "met" : "missed", c,
                  kColdGoal, c <= kColdGoal ? "met" : "missed");
      const double faster_warm = std::min(bare_warm, median(warm[kSoftwareBare].first));
      const double f = median(warm[i].first) / faster_warm;
      state.counters[key + "_faster_bare_ratio"] = f;
      std::printf("  against the faster bare window (%.0f ms): warm %.2fx (goal %.1fx, %s); "
                  "against the bare window drawn in software: cold %.2fx (no goal)\n",
                  faster_warm, f, kFasterBareGoal, f <= kFasterBareGoal ? "met" : "missed",
                  median(cold[i].first) / median(cold[kSoftwareBare].first));
      for (std::size_t p = kFirstPeer; p < contenders.size(); ++p) {
        for (const bool is_cold : {false, true}) {
          const auto& ours = is_cold ? cold[i] : warm[i];
          const auto& theirs = is_cold ? cold[p] : warm[p];
          const bool first_ahead = median(ours.first) < median(theirs.first);
          const bool still_ahead = median(ours.still) < median(theirs.still);
          std::printf("  %s against %s: first pixels %s, still screen %s\n",
                      is_cold ? "cold" : "warm", contenders[p].name.c_str(),
                      first_ahead ? "ahead" : "behind", still_ahead ? "ahead" : "behind");
        }
      }
    }
    state.counters["bare_warm_ms"] = bare_warm;
    state.counters["bare_cold_ms"] = bare_cold;
    state.counters["warm_goal"] = kWarmGoal;
    state.counters["cold_goal"] = kColdGoal;
    state.counters["faster_bare_goal"] = kFasterBareGoal;
  }
  std::error_code ignored;
  fs::remove_all(dir, ignored);
#else
  state.SkipWithError("built without the application");
  for (auto _ : state) {
  }
#endif
}
BENCHMARK(BM_ScreenStartup)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace screen_startup_bench
