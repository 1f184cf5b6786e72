// The installed application icon (packaging/icons) against the window's own painted icon: the
// scalable drawing must be the logo tile, and each hicolor PNG a fresh rendering of it, so that a
// change to one side cannot leave the launcher and the task bar showing different marks.
// QUILLMARK_WRITE_ICONS=1 rewrites the PNGs from the SVG instead of comparing.

#include <algorithm>
#include <cstdlib>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <gtest/gtest.h>

#include "app/qt_app.hpp"
#include "app/window/drawn/brand_glyph.hpp"

namespace quillmark::app {
namespace app_icon_test {

const QString kIconDir = QStringLiteral(QUILLMARK_ICON_DIR);

QImage render_svg(int size) {
  QSvgRenderer renderer(kIconDir + u"/quillmark.svg"_qs);
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  if (!renderer.isValid()) return {};
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter, QRectF(0, 0, size, size));
  return image;
}

QString png_path(int size) {
  return kIconDir + QStringLiteral("/hicolor/%1x%1/apps/quillmark.png").arg(size);
}

struct Difference {
  int worst = 0;       // the largest channel difference of any pixel
  double mean = 0;     // the mean channel difference over all pixels
  double far_off = 0;  // the share of pixels with a channel more than a quarter off
};

Difference compare(const QImage& a, const QImage& b) {
  const QImage left = a.convertToFormat(QImage::Format_ARGB32);
  const QImage right = b.convertToFormat(QImage::Format_ARGB32);
  Difference out;
  double total = 0;
  for (int y = 0; y < left.height(); ++y) {
    for (int x = 0; x < left.width(); ++x) {
      const QRgb p = left.pixel(x, y);
      const QRgb q = right.pixel(x, y);
      int pixel_worst = 0;
      for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q),
                          qAlpha(p) - qAlpha(q)}) {
        pixel_worst = std::max(pixel_worst, std::abs(d));
        total += std::abs(d);
      }
      out.worst = std::max(out.worst, pixel_worst);
      if (pixel_worst > 64) out.far_off += 1;
    }
  }
  out.mean = total / (4.0 * left.width() * left.height());
  out.far_off /= static_cast<double>(left.width()) * left.height();
  return out;
}

class ApplicationIcon : public ::testing::TestWithParam<int> {};

TEST_P(ApplicationIcon, ThePngIsTheSvgAtItsSize) {
  testing::qt_app();
  const int size = GetParam();
  const QImage fresh = render_svg(size);
  ASSERT_FALSE(fresh.isNull()) << "packaging/icons/quillmark.svg does not load";
  if (qEnvironmentVariableIsSet("QUILLMARK_WRITE_ICONS")) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(png_path(size)).path()));
    ASSERT_TRUE(fresh.convertToFormat(QImage::Format_ARGB32).save(png_path(size), "PNG"));
    return;
  }
  QImage stored(png_path(size));
  ASSERT_FALSE(stored.isNull()) << png_path(size).toStdString() << " is missing";
  ASSERT_EQ(stored.size(), QSize(size, size));
  // A PNG's pixels are exact; rounding in premultiplied alpha moves edge pixels by a step or two.
  EXPECT_LE(compare(stored, fresh).worst, 3);
}

TEST_P(ApplicationIcon, TheSvgIsTheWindowsPaintedTile) {
  testing::qt_app();
  const int size = GetParam();
  const QImage painted = BrandGlyph::window_icon().pixmap(size, size).toImage();
  ASSERT_EQ(painted.size(), QSize(size, size));
  const Difference difference = compare(render_svg(size), painted);
  // Two renderings of one drawing differ only along antialiased edges, where a pixel the one
  // counts as inside the other may leave out. A colour or a shape changed in one of them (the
  // tile's outline, the bell, the gradient) moves the mean or many pixels.
  EXPECT_LT(difference.mean, 1.0) << "size " << size;
  EXPECT_LT(difference.far_off, 0.01) << "size " << size;
}

INSTANTIATE_TEST_SUITE_P(HicolorSizes, ApplicationIcon,
                         ::testing::Values(16, 22, 24, 32, 48, 64, 128, 256, 512));

}  // namespace app_icon_test
}  // namespace quillmark::app
