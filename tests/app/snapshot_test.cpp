#include "app/snapshot.hpp"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "app/app_fixture.hpp"

namespace quillmark::app {
namespace {

std::vector<std::uint8_t> read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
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
  ASSERT_EQ(bytes.size(), 62u);
  EXPECT_EQ(bytes[2], 62);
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
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "snapshot failed: the window has no view\n");
}

}  // namespace
}  // namespace quillmark::app
