#include "app/window/drawn/face_warmth.hpp"

#include <QImage>
#include <QPainter>
#include <QQuickItem>
#include <QVariant>

namespace quillmark::app {
namespace {

void collect_faces(const QQuickItem& item, QList<QFont>& faces) {
  const QVariant font = item.property("font");
  if (font.metaType() == QMetaType::fromType<QFont>()) {
    const QFont face = font.value<QFont>();
    if (!faces.contains(face)) faces.push_back(face);
  }
  for (const QQuickItem* child : item.childItems()) collect_faces(*child, faces);
}

// Every printable ASCII character, and the middle dot that joins a note's class and day.
QString sample_text() {
  QString text;
  for (char16_t c = 0x20; c < 0x7f; ++c) text += QChar(c);
  text += QChar(0x00b7);
  return text;
}

}  // namespace

QList<QFont> item_faces(const QQuickItem& root) {
  QList<QFont> faces;
  collect_faces(root, faces);
  return faces;
}

void warm_face(const QFont& face) {
  static const QString text = sample_text();
  // The format the software renderer draws the window in, whose glyphs it caches.
  QImage picture(2048, 96, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setFont(face);
  for (const qreal start : {0.0, 0.25, 0.5, 0.75}) painter.drawText(QPointF(start, 64), text);
}

}  // namespace quillmark::app
