#pragma once
// A long text shown in parts: the lines that fill the view first (a line too long for them cut
// between words), then the rest a part at a time, appended to the input's document as part of
// the paste's undo step, or outside the history for a text the owner gave. What is still to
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

  // The clipboard's text: its length, and pasting it over the characters from `from` to `to`
  // (all that waits shown first) as one undoable step that shows the paste's first part in a
  // view as startInView reckons it; the parts that follow join that step, so one undo takes the
  // whole paste back. Returns the whole text. The clipboard is read once, by clipboardLength,
  // and pasteInView takes what it read, so the script never holds a second copy of it.
  Q_INVOKABLE int clipboardLength();
  Q_INVOKABLE QString pasteInView(QQuickTextDocument* document, int from, int to, qreal width,
                                  qreal height, int pixel_size);
  // Around the input's own undo and redo: undoing the paste while parts still wait keeps them
  // aside without laying them out, and redoing it brings them back (beforeRedo then returns
  // where the paste starts, else -1).
  Q_INVOKABLE void beforeUndo(QQuickTextDocument* document);
  Q_INVOKABLE int beforeRedo(QQuickTextDocument* document);
  // An edit of the user's own: what an undo kept aside cannot come back any more.
  Q_INVOKABLE void edited();
  // The document's text followed by what waits.
  Q_INVOKABLE QString whole(QQuickTextDocument* document) const;
  // Copies the characters from `from` to `to` to the clipboard; `with_rest` copies from `from`
  // to the end, all that waits included (a text selected whole while parts still wait).
  Q_INVOKABLE void copy(QQuickTextDocument* document, int from, int to, bool with_rest) const;

  // Whether the document is as long as the last part shown left it: no edit came since.
  Q_INVOKABLE bool leftAsShown(QQuickTextDocument* document) const;

  bool partial() const { return !pending_.isEmpty(); }
  const QString& source() const { return source_; }
  void set_source(const QString& source);

 signals:
  void partialChanged();
  void sourceChanged();

 private:
  void append(QQuickTextDocument* document, qsizetype end);
  // Where a first part of `text`, from `from` on, ends.
  static qsizetype first_part_end(const QString& text, qsizetype from, int per_row, int rows);
  static int per_row_in(qreal width);
  static int rows_in(qreal height, int pixel_size);
  static int document_length(QQuickTextDocument* document);

  QString source_;
  QString pending_;
  QString clipboard_;  // what clipboardLength read, until pasteInView takes it
  // The paste shown in parts: its undo steps before and after it in the document's history
  // (-1 with no such paste), and what waited when an undo took it back.
  int steps_before_paste_ = -1;
  int steps_after_paste_ = -1;
  qsizetype paste_start_ = 0;
  int shown_length_ = -1;  // the document's length after the last part shown
  QString undone_;
};

}  // namespace quillmark::app
