#pragma once
// Where two pictures of the window differ, for the window tests that set one against another.

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRect>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

namespace quillmark::app::testing {

// Where two pictures of one size differ by more than the rasteriser's rounding: how many pixels,
// and the rectangle holding them. Glyphs too large for the glyph cache (the focus clock) are
// filled as paths, whose edges come out up to ten levels apart when painted through a partial
// update's clip rather than whole; nothing a stale or misplaced part leaves is that faint.
struct Difference {
  int pixels = 0;
  QRect bounds;
};

inline bool alike(QRgb p, QRgb q) {
  constexpr int kRounding = 12;
  return std::abs(qRed(p) - qRed(q)) <= kRounding && std::abs(qGreen(p) - qGreen(q)) <= kRounding &&
         std::abs(qBlue(p) - qBlue(q)) <= kRounding && std::abs(qAlpha(p) - qAlpha(q)) <= kRounding;
}

inline Difference difference(const QImage& a, const QImage& b) {
  Difference d;
  if (a.size() != b.size()) return {a.width() * a.height(), a.rect()};
  const QImage x = a.convertToFormat(QImage::Format_ARGB32);
  const QImage y = b.convertToFormat(QImage::Format_ARGB32);
  const auto row_bytes = static_cast<std::size_t>(x.width()) * sizeof(QRgb);
  for (int row = 0; row < x.height(); ++row) {
    const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    // Most rows of two pictures of one window are the same to the byte: those need no pixel walk.
    if (std::memcmp(p, q, row_bytes) == 0) continue;
    for (int column = 0; column < x.width(); ++column) {
      if (alike(p[column], q[column])) continue;
      ++d.pixels;
      d.bounds |= QRect(column, row, 1, 1);
    }
  }
  return d;
}

// The window drawn whole: its content moved a pixel and back has the software renderer place
// every node afresh from the tree and paint all of it.
inline QImage whole_picture(QQuickWindow& window) {
  QQuickItem* content = window.contentItem();
  content->setX(1);
  (void)window.grabWindow();
  content->setX(0);
  return window.grabWindow();
}

// With QUILLMARK_UI_PICTURES naming a directory, the pictures of a failed case go there, each
// named for the case and its label; the text to add to the failure.
inline std::string keep_pictures(const std::string& what,
                                 std::initializer_list<std::pair<const char*, QImage>> pictures) {
  const QByteArray directory = qgetenv("QUILLMARK_UI_PICTURES");
  if (directory.isEmpty()) return {};
  QString name = QString::fromStdString(what);
  for (QChar& c : name) {
    if (!c.isLetterOrNumber()) c = u'-';
  }
  const QDir dir(QString::fromUtf8(directory));
  for (const auto& [label, picture] : pictures) {
    picture.save(dir.filePath(name + u"-"_qs + QString::fromLatin1(label) + u".png"_qs));
  }
  return " (pictures in " + directory.toStdString() + ")";
}

}  // namespace quillmark::app::testing
