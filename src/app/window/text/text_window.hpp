#pragma once
// A long text in a multi-line input, of which the input's document holds only a window: a few
// parts around where the student is. Every change of a text input's document costs a frame in
// proportion to all the text it holds, and one paragraph is laid out whole at every change, so
// a megabyte held whole (or one line of it) stalls each key and scroll. The text above the
// window and below it waits here; the view brings a part in as it nears an edge, and gives one
// back at the other edge past the window's cap.
//
// Changing the document outside its history empties that history, so while windowed the
// document keeps none and this keeps the input's undo history in the whole text's positions,
// read from the document's changes. A selection whose end lies outside the window (all of it
// selected, or an end that a part given back took along) is held here in the same positions.

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQuickTextDocument>
#include <QString>
#include <QTextDocument>
#include <vector>

#include "app/window/text/text_heights.hpp"

namespace quillmark::app {

class TextWindow : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickTextDocument* document READ document WRITE set_document NOTIFY documentChanged)
  Q_PROPERTY(bool windowed READ windowed NOTIFY changed)
  Q_PROPERTY(bool moreAbove READ more_above NOTIFY changed)
  Q_PROPERTY(bool moreBelow READ more_below NOTIFY changed)
  Q_PROPERTY(int offset READ offset NOTIFY changed)
  Q_PROPERTY(int length READ length NOTIFY changed)
  Q_PROPERTY(bool held READ held NOTIFY changed)
  Q_PROPERTY(int heldAnchor READ held_anchor NOTIFY changed)
  Q_PROPERTY(int heldCaret READ held_caret NOTIFY changed)
  // The whole text's laid-out height, once every line of it is measured, and that of the text
  // above the window.
  Q_PROPERTY(bool measured READ measured NOTIFY heightsChanged)
  Q_PROPERTY(qreal wholeHeight READ whole_height NOTIFY heightsChanged)
  Q_PROPERTY(qreal heightAbove READ height_above NOTIFY heightsChanged)

 public:
  // The most characters the window keeps after a part comes in, and a part's size.
  static constexpr qsizetype kCap = 40'000;
  static constexpr qsizetype kPart = 8'000;

  struct Step {
    qsizetype at = 0;
    QString removed;
    QString inserted;
    bool typed = false;  // a key's character or removal, which the next one may join
  };

  explicit TextWindow(QObject* parent = nullptr);
  ~TextWindow() override;

  // The window holding the text of `input` (a text input whose document it was given) while
  // windowed, else null: what reads the input from outside reads the whole text through it.
  static TextWindow* windowing(const QObject* input);

  QQuickTextDocument* document() const { return document_; }
  void set_document(QQuickTextDocument* document);
  // The document itself, for a caller without an item (tests).
  void attach(QTextDocument* document);

  // Shows `text` from its start in a view of `width` by `height` in a font of `pixel_size`,
  // with a history of its own that starts empty.
  Q_INVOKABLE void start(const QString& text, qreal width, qreal height, int pixel_size);
  // Back to the document holding its text whole, with its own history.
  Q_INVOKABLE void stop();

  // Brings the next part below in; false when none waits.
  Q_INVOKABLE bool appendNext();
  // Where the window's start would be cut to keep it within the cap (0: no need).
  Q_INVOKABLE int startCut() const;
  // Gives the window's first `cut` characters back to the text above.
  Q_INVOKABLE void dropStart(int cut);
  // Brings the part just above in; returns its length (0 when none waits).
  Q_INVOKABLE int prependPrevious();
  // Gives back what lies past the cap at the window's end.
  Q_INVOKABLE void dropEnd();
  // Shows the window around `at` of the whole text.
  Q_INVOKABLE void showAround(int at);
  // Where the line at `y` of the whole text's laid-out height starts.
  Q_INVOKABLE int atHeight(qreal y) const;
  // Measures the whole text anew if the input now lays it out at another width or in another
  // font.
  Q_INVOKABLE void remeasure();

  // Replaces the whole text's characters from `from` to `to` with `text` as one step of the
  // history (a paste, typing over all of a held selection). Enters the window first when the
  // document held its text whole and the result is long.
  Q_INVOKABLE void replace(int from, int to, const QString& text);
  // The clipboard's text, read once.
  Q_INVOKABLE QString clipboardText() const;
  // Undoes or redoes a step; returns where the caret goes (-1 for no step). A step outside the
  // window, or too big for it, shows the window around that caret.
  Q_INVOKABLE int undo();
  Q_INVOKABLE int redo();
  Q_INVOKABLE bool canUndo() const { return !undo_.empty(); }
  Q_INVOKABLE bool canRedo() const { return !redo_.empty(); }

  Q_INVOKABLE void hold(int anchor, int caret);
  Q_INVOKABLE void release();

  // The whole text, the window as the document now holds it.
  Q_INVOKABLE QString whole();
  // Whether `text` reads as the whole text (the document's, when not windowed), compared as the
  // input shows characters.
  Q_INVOKABLE bool holds(const QString& text);
  // The whole text's characters from `from` to `to` (clamped), read without joining it whole.
  QString part(qsizetype from, qsizetype to) const;
  // The input whose document the window was given (null without one).
  QObject* input() const { return document_ != nullptr ? document_->parent() : nullptr; }
  // The document the window is shown in (null before the input is made).
  QTextDocument* shown_document() const { return doc_; }
  // Copies the whole text's characters from `from` to `to` to the clipboard.
  Q_INVOKABLE void copy(int from, int to);

  bool windowed() const { return windowed_; }
  bool more_above() const { return !above_.isEmpty(); }
  bool more_below() const { return !below_.isEmpty(); }
  int offset() const { return static_cast<int>(above_.size()); }
  int length() const { return static_cast<int>(above_.size() + shown_.size() + below_.size()); }
  bool held() const { return held_anchor_ >= 0; }
  int held_anchor() const { return static_cast<int>(held_anchor_); }
  int held_caret() const { return static_cast<int>(held_caret_); }
  const std::vector<Step>& undo_steps() const { return undo_; }
  bool measured() const { return heights_.ready(); }
  qreal whole_height() const { return heights_.ready() ? heights_.total() : 0; }
  qreal height_above() const { return heights_.ready() ? heights_.top_of(offset()) : 0; }
  TextHeights& heights() { return heights_; }

 signals:
  void documentChanged();
  void changed();
  void heightsChanged();

 private:
  // Takes in an edit of the document's own (a key, the input's cut or paste, an input method),
  // `hint` where the document says it began.
  void take_edit(qsizetype hint);
  void record(Step step);
  // Takes the document's own undo steps into this history.
  void adopt_history();
  static Step difference(const QString& from, const QString& to);
  // Sets the window to the whole text's characters from `from` to `to`.
  void show(const QString& whole, qsizetype from, qsizetype to);
  void put_in_document(qsizetype from, qsizetype to, const QString& text);
  // Replaces `length` characters of the whole text from `at` with `text`, in the document when
  // they lie in the window, else showing the window anew around the end of `text`.
  void apply(qsizetype at, qsizetype length, const QString& text);
  int step(std::vector<Step>& from, std::vector<Step>& to, bool back);
  QString whole_text() const { return above_ + shown_ + below_; }

  QPointer<QQuickTextDocument> document_;
  QPointer<QTextDocument> doc_;
  bool windowed_ = false;
  bool applying_ = false;  // while this changes the document itself
  QString above_;
  QString shown_;  // the window, as given (the document shows some characters otherwise)
  QString below_;
  std::vector<Step> undo_;
  std::vector<Step> redo_;
  qsizetype held_anchor_ = -1;
  qsizetype held_caret_ = -1;
  int per_row_ = 60;
  int rows_ = 50;
  TextHeights heights_;
};

}  // namespace quillmark::app
