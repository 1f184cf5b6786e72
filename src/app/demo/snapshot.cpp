/*
 * Grabs the window's picture, encodes it as a BMP and saves it, then ends the program's event
 * loop. write_window_snapshot drives this and reports any error text that write_bmp_file returns.
 */
#include "app/demo/snapshot.hpp"

#include <cstdio>

#include <QCoreApplication>
#include <QQuickWindow>
#include <QSaveFile>

#include "app/composition/main_window.hpp"
#include "app/demo/bmp_image.hpp"

namespace quillmark::app {

std::expected<void, std::string> write_bmp_file(const QImage& image, const std::string& path) {
  const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
  std::vector<std::uint8_t> pixels;
  pixels.reserve(static_cast<std::size_t>(rgba.width()) * static_cast<std::size_t>(rgba.height()) *
                 4);
  for (int y = 0; y < rgba.height(); ++y) {
    const auto* row = rgba.constScanLine(y);
    // Rows are joined top to bottom with no gap, 4 bytes a pixel, so a 3x2 image gives 24 bytes.
    pixels.insert(pixels.end(), row, row + static_cast<std::size_t>(rgba.width()) * 4);
  }
  const auto bmp = encode_bmp32(rgba.width(), rgba.height(), pixels);
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly)) return std::unexpected(file.errorString().toStdString());
  const auto size = static_cast<qint64>(bmp.size());
  // QSaveFile replaces the target only on commit, so after a short write, which skips the commit,
  // an earlier file at the path stays as it was.
  if (file.write(reinterpret_cast<const char*>(bmp.data()), size) != size || !file.commit()) {
    return std::unexpected(file.errorString().toStdString());
  }
  return {};
}

void write_window_snapshot(const WeakWindow& window, const std::string& path) {
  if (MainWindow* w = window.get()) {
    // Starts as a failure, so a window without a view is reported too.
    std::expected<void, std::string> written =
        std::unexpected(std::string("the window has no view"));
    if (QQuickWindow* view = w->quick_window()) {
      const QImage image = view->grabWindow();
      written = image.isNull() ? std::unexpected(std::string("the window could not be rendered"))
                               : write_bmp_file(image, path);
    }
    if (!written) std::fprintf(stderr, "snapshot failed: %s\n", written.error().c_str());
    w->hide();
  }
  // Outside the block, so the loop ends even when the window is already gone.
  QCoreApplication::quit();
}

}  // namespace quillmark::app
