#pragma once
// A long text shown in parts: the lines that fill the view first (a line too long for them cut
// between words), then the rest a part at a time, appended to the input's document outside its
// history. What is still to
// come waits here rather than in a script property: every copy of a long text the script engine
// makes counts towards its next collection, and those copies brought one into the note's first
// frame.

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQuickTextDocument>
#include <QString>

namespace quillmark::app {

class TextParts : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool partial READ partial NOTIFY partialChanged)
  // The owner's text, bound here rather than passed to startInView and holds: a long text passed
  // to a method from a script is copied into the script engine, and those copies bring its next
  // collection on sooner (into the note editor's first frame).
  Q_PROPERTY(QString source READ source WRITE set_source NOTIFY sourceChanged)

 public:
  using QObject::QObject;

  // Keeps what follows the first part of `text` and returns that part: whole lines enough for
  // `rows` rows of `per_row` characters, a long line counting for every row it may wrap to.
  // Whatever waited for an earlier text is dropped.
  Q_INVOKABLE QString start(const QString& text, int per_row, int rows);
  // The same for a view of `width` by `height` pixels in a font of `pixel_size`: the lines that
  // fill it and some more, reckoning with narrow glyphs so a long line counts for all the rows
  // it may wrap to.
  Q_INVOKABLE QString startInView(const QString& text, qreal width, qreal height, int pixel_size);
  // startInView and holds for `source`.
  Q_INVOKABLE QString startSourceInView(qreal width, qreal height, int pixel_size);
  Q_INVOKABLE bool holdsSource(QQuickTextDocument* document) const;
  // Drops whatever waits: the input is given a whole text instead.
  Q_INVOKABLE void drop();

  // Appends the next part (at least `size` characters, up to a line break) to the document.
  Q_INVOKABLE void showNext(QQuickTextDocument* document, int size);
  // Appends all that waits.
  Q_INVOKABLE void showAll(QQuickTextDocument* document);

  // Whether `text` reads as the document followed by what waits, compared as the input shows
  // characters (a no-break space as a space, either separator as a line break).
  Q_INVOKABLE bool holds(QQuickTextDocument* document, const QString& text) const;

  bool partial() const { return !pending_.isEmpty(); }
  const QString& source() const { return source_; }
  void set_source(const QString& source);

 signals:
  void partialChanged();
  void sourceChanged();

 private:
  void append(QQuickTextDocument* document, qsizetype end);

  QString source_;
  QString pending_;
};

}  // namespace quillmark::app
