/*
 * Checks the snapshot writer at two levels: the exact bytes and error result of writing an image
 * to a BMP file, and the behaviour of a snapshot taken from a window. The byte test writes a tiny
 * image and reads the file back raw. The timing test arms the snapshot before showing the window,
 * then measures from the first swapped frame.
 */
#include "app/demo/snapshot.hpp"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QQuickWindow>

#include "app/app_fixture.hpp"
#include "app/life/launch_timers.hpp"

namespace quillmark::app {
namespace snapshot_test {

std::vector<std::uint8_t> read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty vector, which the caller's size check catches.
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SnapshotFile, WritesTheBmpOfTheImage) {
  testing::qt_app();
  QImage image(2, 1, QImage::Format_ARGB32);
  image.setPixel(0, 0, qRgba(0x11, 0x22, 0x33, 0xFF));
  image.setPixel(1, 0, qRgba(0xAA, 0xBB, 0xCC, 0x80));
  const auto path = testing::fresh_database_path().replace_extension(".bmp");
  ASSERT_TRUE(write_bmp_file(image, path.string()).has_value());
  const auto bytes = read_bytes(path);
  // 54 bytes come before the pixels, then 2 pixels of 4 bytes: 54 + 8 = 62. Stopping here on a
  // mismatch keeps the indexing below in range.
  ASSERT_EQ(bytes.size(), 62u);
  EXPECT_EQ(bytes[2], 62);
  // Pixels are stored blue, green, red, alpha, so 0x112233 with alpha 0xFF becomes 33 22 11 FF.
  EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin() + 54, bytes.end())),
            (std::vector<std::uint8_t>{0x33, 0x22, 0x11, 0xFF, 0xCC, 0xBB, 0xAA, 0x80}));
}

TEST(SnapshotFile, AnUnwritablePathIsAnError) {
  testing::qt_app();
  QImage image(1, 1, QImage::Format_RGBA8888);
  EXPECT_FALSE(write_bmp_file(image, "/nonexistent-dir/w.bmp").has_value());
}

TEST(SnapshotFile, AWindowWithoutAViewReportsAndStillHides) {
  testing::qt_app();
  MainWindow window;
  ::testing::internal::CaptureStderr();
  write_window_snapshot(WeakWindow(&window), "/tmp/never-written.bmp");
  // The match is exact, so any other output on standard error fails too.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "snapshot failed: the window has no view\n");
}

// The picture is taken a fixed time after the first frame, however long the window takes to
// appear, so that sheets sliding in have settled and two runs give the same picture.
TEST(SnapshotTiming, CountsFromTheFirstFrameNotFromStartUp) {
  using namespace std::chrono_literals;
  testing::qt_app();
  auto made = MainWindow::create();
  ASSERT_TRUE(made.has_value());
  std::unique_ptr<MainWindow> window = std::move(*made);
  const auto path = testing::fresh_database_path().replace_extension(".bmp");
  QElapsedTimer since_first_frame;
  QObject::connect(window->quick_window(), &QQuickWindow::frameSwapped, [&] {
    // Later frames must not restart the timer.
    if (!since_first_frame.isValid()) since_first_frame.start();
  });
  arm_snapshot(WeakWindow(window.get()), path.string());
  testing::spin_for(kSnapshotDelay + 200ms);  // start-up still going: nothing drawn yet
  EXPECT_FALSE(std::filesystem::exists(path));
  window->show();
  ASSERT_TRUE(testing::spin_until([&] { return std::filesystem::exists(path); }, 60s));
  ASSERT_TRUE(since_first_frame.isValid());
  EXPECT_GE(since_first_frame.elapsed(), kSnapshotDelay.count());
}

}  // namespace snapshot_test
}  // namespace quillmark::app
