// The built program itself, started as a user or a script would start it.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>
#include <QProcess>

#include "app/app_fixture.hpp"
#include "app/pdf_samples.hpp"
#include "storage/database.hpp"

namespace quillmark::app {
namespace program_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct Run {
  int status = -1;
  std::string out;
  std::string err;
};

QProcessEnvironment quiet_environment(const fs::path& dir) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const QString& key : env.keys()) {
    if (key.startsWith(u"QUILLMARK_")) env.remove(key);
  }
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("HOME", QString::fromStdString(dir.string()));
  env.insert("QUILLMARK_NO_NOTICES", "1");
  env.insert("QUILLMARK_MEMORY_SECRETS", "1");
  return env;
}

// The same, on the planner "p.sqlite" in `dir`.
QProcessEnvironment planner_environment(const fs::path& dir) {
  QProcessEnvironment env = quiet_environment(dir);
  env.insert("QUILLMARK_DB", QString::fromStdString((dir / "p.sqlite").string()));
  return env;
}

Run run(const QStringList& args, const QProcessEnvironment& env) {
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(QStringLiteral(QUILLMARK_PROGRAM), args);
  EXPECT_TRUE(process.waitForFinished(300'000));
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          process.readAllStandardOutput().toStdString(),
          process.readAllStandardError().toStdString()};
}

fs::path fresh_dir(const char* name) {
  const auto dir = testing::fresh_database_path().parent_path() / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::vector<std::uint8_t> read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::int32_t i32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[at]) |
                                   (static_cast<std::uint32_t>(b[at + 1]) << 8) |
                                   (static_cast<std::uint32_t>(b[at + 2]) << 16) |
                                   (static_cast<std::uint32_t>(b[at + 3]) << 24));
}

TEST(Program, SnapshotModeWritesTheWindowAndExits) {
  const auto dir = fresh_dir("snapshot");
  auto env = planner_environment(dir);
  env.insert("QUILLMARK_SNAPSHOT", QString::fromStdString((dir / "w.bmp").string()));
  env.insert("QUILLMARK_SIZE", "1000x700");
  env.insert("QUILLMARK_SCREEN", "tasks");
  const auto result = run({"--sample"}, env);
  EXPECT_EQ(result.status, 0) << result.err;
  const auto bmp = read_bytes(dir / "w.bmp");
  ASSERT_GE(bmp.size(), 54u);
  const std::int32_t width = i32(bmp, 18), height = i32(bmp, 22);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(width, 1000);
  EXPECT_EQ(height, -700);
  EXPECT_EQ(bmp.size(), 54u + 4u * 1000u * 700u);
  EXPECT_EQ(static_cast<std::size_t>(i32(bmp, 2)), bmp.size());
  // Snapshot mode claims no instance guard.
  EXPECT_FALSE(fs::exists(dir / "instance"));
}

TEST(Program, AnEmptyDatabaseVariableIsRefused) {
  const auto dir = fresh_dir("empty-db");
  auto env = quiet_environment(dir);
  env.insert("QUILLMARK_DB", "");
  env.insert("QUILLMARK_SNAPSHOT", QString::fromStdString((dir / "w.bmp").string()));
  const auto result = run({}, env);
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("QUILLMARK_DB is set but empty"), std::string::npos) << result.err;
  EXPECT_FALSE(fs::exists(dir / "w.bmp"));
}

TEST(Program, ReadsAPdfAsTheHandoutChild) {
  const auto dir = fresh_dir("pdf-child");
  const auto pdf = dir / "handout.pdf";
  std::ofstream(pdf, std::ios::binary) << testing::make_pdf({"Week one", "Week two"});
  const auto result =
      run({"--quillmark-read-pdf", QString::fromStdString(pdf.string())}, quiet_environment(dir));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\f'), 1);
  EXPECT_NE(result.out.find("Week one"), std::string::npos);
  EXPECT_NE(result.out.find("Week two"), std::string::npos);
  EXPECT_NE(result.out.back(), '\f');  // one form feed between pages, none after the last

  const auto missing =
      run({"--quillmark-read-pdf", "/nonexistent/handout.pdf"}, quiet_environment(dir));
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
}

TEST(Program, ASecondLaunchHandsOverToTheRunningOne) {
  // The second launch comes as soon as the first has claimed the guard: while the first is still
  // starting, and also while a test hook holds its window back. Either way the second ends at
  // once, and the first takes the link when its window is there.
  for (const bool held : {false, true}) {
    const auto dir = fresh_dir(held ? "instance-held" : "instance");
    auto env = planner_environment(dir);
    const auto release = dir / "release";
    if (held) env.insert("QUILLMARK_HOLD_START", QString::fromStdString(release.string()));
    QProcess first;
    first.setProcessEnvironment(env);
    first.setStandardErrorFile(QString::fromStdString((dir / "first.err").string()));
    first.start(QStringLiteral(QUILLMARK_PROGRAM), {});
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(testing::spin_until([&] { return fs::exists(dir / "instance"); }, 60s)) << held;
    const auto second = run({"quillmark-native://handed-over"}, env);
    EXPECT_EQ(second.status, 0) << held << second.err;
    EXPECT_EQ(second.err, "") << held;
    EXPECT_EQ(first.state(), QProcess::Running) << held;
    if (held) std::ofstream(release) << "";
    // The first reads the link once its window is up; this one it does not know, and says so.
    EXPECT_TRUE(testing::spin_until(
        [&] {
          std::ifstream in(dir / "first.err");
          const std::string err{std::istreambuf_iterator<char>(in), {}};
          return err.find("ignoring a link QuillMark doesn't know") != std::string::npos;
        },
        120s))
        << held;
    first.kill();
    first.waitForFinished();
  }
}

TEST(Program, APlannerInASharedFolderKeepsItsGuardWhereNoOtherUserCanWrite) {
  const auto dir = fresh_dir("shared-guard");
  const auto shared = dir / "shared";
  const auto runtime = dir / "runtime";
  fs::create_directories(shared);
  fs::create_directories(runtime);
  ::chmod(shared.c_str(), 01777);
  ::chmod(runtime.c_str(), 0700);
  auto env = quiet_environment(dir);
  env.remove("XDG_RUNTIME_DIR");
  env.insert("QUILLMARK_DB", QString::fromStdString((shared / "p.sqlite").string()));

  // With nowhere private to keep it, the launch says so and opens no window.
  const auto refused = run({}, env);
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("could not check for a running QuillMark: " + shared.string() +
                             " can be written by other users"),
            std::string::npos)
      << refused.err;
  EXPECT_FALSE(fs::exists(shared / "instance"));
  EXPECT_FALSE(fs::exists(shared / "p.sqlite"));

  // With a private runtime folder the guard lives there, and a second launch hands over to it.
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
  QProcess first;
  first.setProcessEnvironment(env);
  first.start(QStringLiteral(QUILLMARK_PROGRAM), {});
  ASSERT_TRUE(first.waitForStarted());
  const auto guards = runtime / "app.quillmark.QuillMark";
  const auto guard_file = [&] {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(guards, error)) {
      if (fs::exists(entry.path() / "instance")) return true;
    }
    return false;
  };
  ASSERT_TRUE(testing::spin_until(guard_file, 60s));
  EXPECT_FALSE(fs::exists(shared / "instance"));
  const auto second = run({}, env);
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(first.state(), QProcess::Running);
  first.kill();
  first.waitForFinished();
}

// With nowhere to show the window, the launch says so in one line and leaves no guard, wherever
// the guard would be kept: beside a planner in a private folder, or in the runtime folder for
// one in a shared folder.
TEST(Program, WithNoDisplayItSaysSoAndLeavesNothingBehind) {
  for (const bool shared : {false, true}) {
    SCOPED_TRACE(shared ? "a shared folder" : "a private folder");
    const auto dir = fresh_dir(shared ? "no-display-shared" : "no-display");
    const auto planner = dir / "planner";
    const auto runtime = dir / "runtime";
    fs::create_directories(planner);
    fs::create_directories(runtime);
    ::chmod(planner.c_str(), shared ? 01777 : 0700);
    ::chmod(runtime.c_str(), 0700);
    auto env = quiet_environment(dir);
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
      env.remove(name);
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
    env.insert("QUILLMARK_DB", QString::fromStdString((planner / "p.sqlite").string()));

    const auto result = run({}, env);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "Error: no display to show the window on: neither DISPLAY nor WAYLAND_DISPLAY is "
              "set\n");
    EXPECT_EQ(result.out, "");
    for (const auto& folder : {planner, runtime}) {
      std::vector<std::string> left;
      for (const auto& entry : fs::recursive_directory_iterator(folder))
        left.push_back(entry.path().string());
      EXPECT_EQ(left, std::vector<std::string>{}) << folder;
    }
  }
}

TEST(Program, ASignalToQuitEndsTheProgramAsItsOwnQuitDoes) {
  const auto dir = fresh_dir("signal-quit");
  auto env = planner_environment(dir);
  QProcess running;
  running.setProcessEnvironment(env);
  running.start(QStringLiteral(QUILLMARK_PROGRAM), {});
  ASSERT_TRUE(running.waitForStarted());
  // The kernel lists the signals a process catches; SIGTERM's bit shows when it is watched for.
  const auto catches_sigterm = [&] {
    std::ifstream status("/proc/" + std::to_string(running.processId()) + "/status");
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with("SigCgt:")) {
        return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1) & 1u) != 0;
      }
    }
    return false;
  };
  ASSERT_TRUE(testing::spin_until(catches_sigterm, 60s));
  running.terminate();  // SIGTERM, as logout and `kill` send it
  ASSERT_TRUE(running.waitForFinished(60'000));
  EXPECT_EQ(running.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(running.exitCode(), 0) << running.readAllStandardError().toStdString();
  // The guard went with it, as it does after the tray's quit.
  EXPECT_FALSE(fs::exists(dir / "instance"));
}

// A planner whose pages are damaged: a real one with notes on many pages, cut to half its size.
void write_damaged_planner(const fs::path& path) {
  {
    auto store = storage::Database::open(path);
    ASSERT_TRUE(store);
    const std::string body(3000, 'x');
    for (int i = 0; i < 200; ++i) {
      const std::string id = "n" + std::to_string(i);
      ASSERT_TRUE(store->notes().save(testing::note(id.c_str(), "Lecture", body.c_str())));
    }
  }
  ASSERT_FALSE(fs::exists(path.string() + "-wal"));
  fs::resize_file(path, fs::file_size(path) / 2);
}

std::string file_text(const fs::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct Launch {
  std::unique_ptr<QProcess> process;
  fs::path err;
};

Launch launch(const QProcessEnvironment& env, const fs::path& err) {
  Launch started{std::make_unique<QProcess>(), err};
  started.process->setProcessEnvironment(env);
  started.process->setStandardErrorFile(QString::fromStdString(err.string()));
  started.process->start(QStringLiteral(QUILLMARK_PROGRAM), {});
  EXPECT_TRUE(started.process->waitForStarted());
  return started;
}

// Whether the launch has ended. Asked of the process itself: its end is not reported to this
// test's event loop.
bool ended(const Launch& l) {
  return l.process->state() == QProcess::NotRunning || l.process->waitForFinished(20);
}

// Ended by itself with status 1, saying why on its last line.
void expect_failed_with_error(Launch& l, const std::string& what) {
  ASSERT_TRUE(l.process->waitForFinished(300'000)) << what;
  const std::string err = file_text(l.err);
  EXPECT_EQ(l.process->exitStatus(), QProcess::NormalExit) << what << err;
  EXPECT_EQ(l.process->exitCode(), 1) << what << err;
  // Nothing after the error: a sanitizer's report of a crash on the way out ends with status 1
  // too.
  const auto last = err.rfind("\nError: ");
  ASSERT_NE(last, std::string::npos) << what << err;
  EXPECT_EQ(err.find('\n', last + 1), err.size() - 1) << what << err;
  EXPECT_TRUE(err.compare(last, 11, "\nError: Sql") == 0) << what << err;
}

TEST(Program, ADamagedPlannerEndsWithTheErrorWhileTheFontsAreStillBeingAdded) {
  // The window's font loader is held past the planner's failure: the program must not tear the
  // font database down under it, and so ends with the error rather than a crash.
  const auto dir = fresh_dir("damaged-fonts");
  write_damaged_planner(dir / "p.sqlite");
  auto env = planner_environment(dir);
  env.insert("QUILLMARK_HOLD_FONTS", QString::fromStdString((dir / "release").string()));
  Launch first = launch(env, dir / "first.err");
  ASSERT_TRUE(testing::spin_until(
      [&] { return file_text(first.err).find("Error: ") != std::string::npos; }, 120s));
  testing::spin_for(500ms);  // long enough for a process not waiting for its fonts to be ending
  std::ofstream(dir / "release") << "";
  expect_failed_with_error(first, "held fonts");
}

TEST(Program, LaunchesHandedToAStartThatFailsEndWithItsError) {
  // The first launch is held while it reads the damaged planner; six more hand over to it
  // meanwhile. Each of them waits to hear how that start went and ends as it did.
  const auto dir = fresh_dir("damaged-hand-off");
  write_damaged_planner(dir / "p.sqlite");
  auto env = planner_environment(dir);
  env.insert("QUILLMARK_HOLD_START", QString::fromStdString((dir / "release").string()));
  Launch first = launch(env, dir / "first.err");
  ASSERT_TRUE(testing::spin_until([&] { return fs::exists(dir / "instance"); }, 120s));
  std::vector<Launch> later;
  for (int i = 0; i < 6; ++i)
    later.push_back(launch(env, dir / ("later-" + std::to_string(i) + ".err")));
  testing::spin_for(3s);
  for (auto& l : later)
    EXPECT_EQ(l.process->state(), QProcess::Running) << "gave up before the start ended";
  std::ofstream(dir / "release") << "";
  expect_failed_with_error(first, "first");
  for (auto& l : later) {
    expect_failed_with_error(l, l.err.string());
    EXPECT_NE(file_text(l.err).find("could not open"), std::string::npos) << file_text(l.err);
  }
}

TEST(Program, TwelveLaunchesAtOnceOnADamagedPlannerEachEndWithTheError) {
  const auto dir = fresh_dir("damaged-at-once");
  write_damaged_planner(dir / "p.sqlite");
  auto env = planner_environment(dir);
  std::vector<Launch> launches;
  for (int i = 0; i < 12; ++i) launches.push_back(launch(env, dir / (std::to_string(i) + ".err")));
  for (auto& l : launches) expect_failed_with_error(l, l.err.string());
}

TEST(Program, LaunchesInTheSameInstantLeaveOneRunning) {
  // Started together on a new planner: one keeps running, and every other hands over to it and
  // ends with status 0.
  for (int round = 0; round < 3; ++round) {
    const auto dir = fresh_dir("same-instant");
    auto env = planner_environment(dir);
    std::vector<Launch> launches;
    for (int i = 0; i < 4; ++i) launches.push_back(launch(env, dir / (std::to_string(i) + ".err")));
    const auto running = [&] {
      return std::count_if(launches.begin(), launches.end(),
                           [](const Launch& l) { return !ended(l); });
    };
    const auto told = [&] {
      std::string all;
      for (const auto& l : launches)
        all += "\n" + l.err.filename().string() + " (" + (ended(l) ? "ended" : "running") +
               "): " + file_text(l.err);
      return all;
    };
    ASSERT_TRUE(testing::spin_until([&] { return running() <= 1; }, 120s)) << round << told();
    testing::spin_for(1s);  // a second instance would still be running by now
    ASSERT_EQ(running(), 1) << round << told();
    for (auto& l : launches) {
      if (l.process->state() != QProcess::NotRunning) {
        l.process->terminate();
        EXPECT_TRUE(l.process->waitForFinished(120'000));
        continue;
      }
      EXPECT_EQ(l.process->exitStatus(), QProcess::NormalExit) << file_text(l.err);
      EXPECT_EQ(l.process->exitCode(), 0) << file_text(l.err);
    }
  }
}

// An X server of the test's own, on a display number it chose itself, reachable only with a
// cookie made for the run.
class PrivateDisplay {
 public:
  explicit PrivateDisplay(const fs::path& dir) {
    std::random_device random;
    for (int i = 0; i < 4; ++i)
      cookie_ += QString::number(random(), 16).rightJustified(8, u'0').toStdString();
    auth_ = dir / "Xauthority";
    // The server accepts every cookie of its file whatever display an entry names; the entry
    // clients look up is added once the server has said its number.
    if (!add_cookie(":0")) return;
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) return;
    auto server = std::make_unique<QProcess>();
    server->setStandardErrorFile(QString::fromStdString((dir / "xvfb.log").string()));
    const int write_end = ready[1];
    server->setChildProcessModifier([write_end] { ::fcntl(write_end, F_SETFD, 0); });
    // -displayfd: the number is written once the server accepts connections, so no client
    // meets a server still setting up. -noreset: the tools' short connections never make it
    // start over between the program's own.
    server->start(
        "Xvfb", {"-displayfd", QString::number(write_end), "-screen", "0", "1400x900x24",
                 "-nolisten", "tcp", "-noreset", "-auth", QString::fromStdString(auth_.string())});
    ::close(write_end);
    std::string number;
    if (server->waitForStarted()) {
      testing::spin_until(
          [&] {
            pollfd readable{ready[0], POLLIN, 0};
            char c = 0;
            while (::poll(&readable, 1, 0) == 1 && ::read(ready[0], &c, 1) == 1) {
              if (c == '\n') return true;
              number += c;
            }
            return server->state() != QProcess::Running;
          },
          60s);
    }
    ::close(ready[0]);
    if (server->state() != QProcess::Running || number.empty()) return;
    display_ = ":" + number;
    if (add_cookie(display_)) server_ = std::move(server);
  }
  ~PrivateDisplay() { end(); }
  bool running() const { return server_ != nullptr; }
  void add_to(QProcessEnvironment& env) const {
    env.insert("DISPLAY", QString::fromStdString(display_));
    env.insert("XAUTHORITY", QString::fromStdString(auth_.string()));
  }
  // xdotool with these arguments on this display; true when it succeeded.
  bool xdotool(const QStringList& args) const {
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    add_to(env);
    tool.setProcessEnvironment(env);
    tool.start("xdotool", args);
    return tool.waitForFinished(30'000) && tool.exitStatus() == QProcess::NormalExit &&
           tool.exitCode() == 0 &&
           !tool.readAllStandardOutput().trimmed().isEmpty() == (args.front() == "search");
  }
  // The X server goes, as at a logout.
  void end() {
    if (!server_) return;
    server_->terminate();
    server_->waitForFinished(30'000);
    server_.reset();
  }

 private:
  bool add_cookie(const std::string& display) const {
    QProcess xauth;
    xauth.start("xauth", {"-f", QString::fromStdString(auth_.string()), "add",
                          QString::fromStdString(display), "MIT-MAGIC-COOKIE-1",
                          QString::fromStdString(cookie_)});
    return xauth.waitForFinished(30'000) && xauth.exitStatus() == QProcess::NormalExit &&
           xauth.exitCode() == 0;
  }

  std::string cookie_;
  fs::path auth_;
  std::string display_;
  std::unique_ptr<QProcess> server_;
};

TEST(Program, AnEditYoungerThanTheAutosaveIsKeptWhenTheDisplayGoes) {
  // The X server ends 100 ms after the typing, before any signal: alone, or after the session
  // bus has gone.
  for (const bool bus_first : {false, true}) {
    const auto dir = fresh_dir(bus_first ? "display-gone-after-bus" : "display-gone");
    const auto planner = dir / "p.sqlite";
    {
      auto store = storage::Database::open(planner);
      ASSERT_TRUE(store);
      ASSERT_TRUE(store->notes().save(testing::note("n1", "Lecture", "before")));
    }
    PrivateDisplay display(dir);
    ASSERT_TRUE(display.running());
    auto env = quiet_environment(dir);
    env.remove("QT_QPA_PLATFORM");
    env.insert("QT_QPA_PLATFORM", "xcb");
    display.add_to(env);
    env.insert("QUILLMARK_DB", QString::fromStdString(planner.string()));
    env.insert("QUILLMARK_SCREEN", "notes");
    env.insert("QUILLMARK_NOTE", "edit");
    QProcess bus;
    if (bus_first) {
      bus.start("dbus-daemon",
                {"--session", "--nofork", "--print-address",
                 "--address=unix:path=" + QString::fromStdString((dir / "bus").string())});
      ASSERT_TRUE(bus.waitForReadyRead(60'000));
      env.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromUtf8(bus.readLine().trimmed()));
    } else {
      env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    }
    Launch running = launch(env, dir / "program.err");
    ASSERT_TRUE(testing::spin_until(
        [&] {
          return ended(running) ||
                 display.xdotool({"search", "--onlyvisible", "--name", "QuillMark"});
        },
        120s));
    ASSERT_EQ(running.process->state(), QProcess::Running)
        << bus_first << file_text(running.err) << file_text(dir / "xvfb.log");
    // Into the note's body (below the formatting toolbar, on one line or two), at its end, as
    // the student would; until the autosave has stored a first word, the window may still be
    // settling.
    const auto stored_body = [&] {
      auto store = storage::Database::open(planner);
      auto loaded = store ? store->load_all() : decltype(store->load_all()){};
      return loaded && loaded->notes.size() == 1 ? loaded->notes.front().body : std::string();
    };
    ASSERT_TRUE(testing::spin_until(
        [&] {
          if (!display.xdotool({"mousemove", "700", "300", "click", "1"}) ||
              !display.xdotool({"key", "ctrl+End"}) ||
              !display.xdotool({"type", "--delay", "30", " and"}))
            return false;
          return testing::spin_until([&] { return stored_body() != "before"; }, 3s);
        },
        120s));
    ASSERT_EQ(stored_body(), "before and") << bus_first;
    ASSERT_TRUE(display.xdotool({"type", "--delay", "30", " after"}));
    if (bus_first) {
      bus.terminate();
      ASSERT_TRUE(bus.waitForFinished(30'000));
    }
    testing::spin_for(100ms);
    display.end();
    ASSERT_TRUE(running.process->waitForFinished(120'000)) << bus_first;
    EXPECT_EQ(running.process->exitStatus(), QProcess::NormalExit) << file_text(running.err);
    auto store = storage::Database::open(planner);
    ASSERT_TRUE(store);
    const auto loaded = store->load_all();
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->notes.size(), 1u);
    EXPECT_EQ(loaded->notes.front().body, "before and after")
        << bus_first << file_text(running.err);
    // The guard went with it, as after a quit.
    EXPECT_FALSE(fs::exists(dir / "instance")) << bus_first;
  }
}

}  // namespace program_test
}  // namespace quillmark::app
