#pragma once
// Where the links of a rendered note's text lie: the text opens a link on a click but
// offers neither the keyboard nor a screen reader a way to it, so each link gets a control of
// its own laid over its words.

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickTextDocument>
#include <QTextDocument>
#include <QVariantList>

namespace quillmark::app {

class LinkPlaces : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // The document of the TextEdit whose links these are, read as that TextEdit lays it out.
  Q_PROPERTY(QQuickTextDocument* document READ document WRITE set_document NOTIFY documentChanged)
  // Its links in reading order: each its `label` (its words), `url` and the box of its first
  // line (`x`, `y`, `width`, `height` in the text's coordinates). Read again whenever the text
  // or its layout changes.
  Q_PROPERTY(QVariantList places READ places NOTIFY placesChanged)

 public:
  using QObject::QObject;

  QQuickTextDocument* document() const { return document_; }
  void set_document(QQuickTextDocument* document);
  QVariantList places() const { return places_; }

  // Gives the links of a TextEdit's Markdown `colour`: its Markdown reader paints them in the
  // application's link colour and, unlike Text, it has no colour of its own for them. Touches
  // only links of another colour, so calling it again after the change it makes does nothing.
  Q_INVOKABLE void tint(QQuickTextDocument* document, const QColor& colour) const;

 signals:
  void documentChanged();
  void placesChanged();

 private:
  void follow_layout();
  // Reads the places once the change that asked for it is done: a layout's own signals come
  // while it lays out, where asking it for a box would lay it out again.
  void read_later();
  void read();

  QPointer<QQuickTextDocument> document_;
  QPointer<QTextDocument> text_;
  QMetaObject::Connection layout_sized_;
  bool read_due_ = false;
  QVariantList places_;
};

}  // namespace quillmark::app
