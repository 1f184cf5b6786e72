// The built program itself, started as a user or a script would start it.

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <QProcess>

#include "app/app_fixture.hpp"
#include "app/pdf_samples.hpp"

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
  auto env = quiet_environment(dir);
  env.insert("QUILLMARK_DB", QString::fromStdString((dir / "p.sqlite").string()));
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
    auto env = quiet_environment(dir);
    env.insert("QUILLMARK_DB", QString::fromStdString((dir / "p.sqlite").string()));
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

}  // namespace program_test
}  // namespace quillmark::app
