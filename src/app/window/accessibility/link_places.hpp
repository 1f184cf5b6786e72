#pragma once
// Where the links of a rendered note's text lie: the text opens a link on a click but
// offers neither the keyboard nor a screen reader a way to it, so each link gets a control of
// its own laid over its words.

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QFont>
#include <QObject>
#include <QQuickTextDocument>
#include <QVariantList>

namespace quillmark::app {

class LinkPlaces : public QObject {
  Q_OBJECT
  QML_ELEMENT

 public:
  using QObject::QObject;

  // The links of `markdown` laid out in `font` across `width`, as a Text of Markdown wraps it,
  // in reading order: each its `label` (its words), `url` and the box of its first line (`x`,
  // `y`, `width`, `height` in the text's coordinates).
  Q_INVOKABLE QVariantList places(const QString& markdown, const QFont& font, qreal width) const;

  // Gives the links of a TextEdit's Markdown `colour`: its Markdown reader paints them in the
  // application's link colour and, unlike Text, it has no colour of its own for them. Touches
  // only links of another colour, so calling it again after the change it makes does nothing.
  Q_INVOKABLE void tint(QQuickTextDocument* document, const QColor& colour) const;
};

}  // namespace quillmark::app
