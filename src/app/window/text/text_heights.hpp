#pragma once
// The laid-out height of a long text that an input holds only a window of: every line of the
// whole text as the input would lay it out at its width and in its font, so that the whole
// text's scroll bar shows the view's true share and place. A megabyte takes far longer to lay
// out than a frame, so the lines are measured a few milliseconds at a time between frames; an
// edit measures again only from the line before it until the lines meet the old ones again.

#include <functional>
#include <vector>

#include <QFont>
#include <QObject>
#include <QString>
#include <QTextOption>
#include <QTimer>

class QTextDocument;

namespace quillmark::app {

class TextHeights : public QObject {
  Q_OBJECT

 public:
  // Reads the whole text's characters from `from` to `to`.
  using Reader = std::function<QString(qsizetype from, qsizetype to)>;

  explicit TextHeights(Reader read, QObject* parent = nullptr);

  // Measures a text of `length` characters anew as `doc` lays out its own.
  void measure(const QTextDocument& doc, qsizetype length);
  // Measures anew when `doc` now lays out at another width or in another font.
  void check(const QTextDocument& doc);
  // The whole text's `removed` characters at `at` were replaced by `inserted` ones.
  void edit(qsizetype at, qsizetype removed, qsizetype inserted);
  void clear();

  // Whether every line is measured, at the present width and font and since the last edit
  // that could not be measured at once; until then what follows is not to be relied on.
  bool ready() const { return ready_; }
  // Whether a text is being measured or has been.
  bool active() const { return active_; }
  // The whole text's height, its margins with it.
  qreal total() const;
  // The height of the lines before the one holding the whole text's `at`.
  qreal top_of(qsizetype at) const;
  // The start of the line at `y` below the first line's top.
  qsizetype at_height(qreal y) const;

  // Measures on for up to `ms` milliseconds, a piece (a paragraph, or some 2,000 characters of
  // a long one) at the least; true once all is measured.
  bool measure_for(qint64 ms);

 signals:
  // The heights are ready, or changed once ready.
  void changed();

 private:
  struct Line {
    qsizetype start = 0;
    qreal height = 0;
  };
  // Measures the paragraph, or the piece of one, from `from_` on.
  void measure_next();
  qsizetype line_of(qsizetype at) const;
  void finish();

  Reader read_;
  QTimer slices_;
  QFont font_;
  QTextOption option_;
  qreal width_ = -1;
  qreal margin_ = 0;
  bool active_ = false;
  bool ready_ = false;
  bool done_ = false;
  qsizetype length_ = 0;
  // Lines before `next_` are measured for the text as it is; those from it on were measured
  // before an edit and are taken again where the new lines meet them past `dirty_to_`.
  std::vector<Line> lines_;
  std::size_t next_ = 0;
  qsizetype from_ = 0;
  qsizetype dirty_to_ = 0;
  mutable std::vector<qreal> tops_;
  mutable bool tops_stale_ = true;
};

}  // namespace quillmark::app
