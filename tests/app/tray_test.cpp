/*
 * Decodes the tray icon from the Qt resources and checks its pixel format, its size and its opaque
 * corner, and that a path without a resource gives an error.
 */
#include "app/desktop/tray.hpp"

#include <gtest/gtest.h>

#include "app/qt_app.hpp"

namespace quillmark::app {
namespace tray_test {

TEST(TrayIcon, DecodesToOpaqueRgbaOfItsOwnSize) {
  testing::qt_app();
  const auto icon = decode_tray_icon(":/quillmark/tray-icon.png");
  ASSERT_TRUE(icon.has_value()) << icon.error();
  EXPECT_EQ(icon->format(), QImage::Format_RGBA8888);
  EXPECT_EQ(icon->size(), QSize(64, 64));
  EXPECT_EQ(qAlpha(icon->pixel(0, 0)), 255);
}

TEST(TrayIcon, AMissingResourceIsAnError) {
  testing::qt_app();
  EXPECT_FALSE(decode_tray_icon(":/quillmark/no-such-icon.png").has_value());
}

}  // namespace tray_test
}  // namespace quillmark::app
