#pragma once
// What changed in a text input's text, told to assistive technology as it happens: Qt 6.4's
// Quick inputs tell nothing when their text changes, so a screen reader cannot echo a deleted
// letter, and its copy of the text (a braille line) goes stale. Each change is told as the
// text that went and the text that came and where, in the positions the input's Text interface
// reads: a long text in a window (text_window.hpp) tells its own, in the whole text's.

#include <QObject>
#include <QPointer>
#include <QString>

class QTextDocument;

namespace quillmark::app {

// From now on every change of `input`'s text (a one-line or a multi-line text input) is told,
// except while it holds a text in a window, whose changes the window tells. Later calls do
// nothing.
void watch_text_changes(QObject* input);

// Whether `input`'s changes are told: assistive technology listens and has met the input.
bool heard(const QObject* input);

// Tells that `removed` went from `input`'s text at `at` and `inserted` came there (either may
// be empty), in the positions its Text interface reads, where heard; a line break as "\n", as
// the planner keeps it and a screen reader names it.
void tell_text_change(QObject* input, qsizetype at, const QString& removed,
                      const QString& inserted);

// Tells the change from `before` to `after`, the stretch where they differ starting no later
// than `head_at_most`, which tells one of two places where the texts read alike either way (a
// letter typed beside the same letter).
void tell_text_replaced(QObject* input, const QString& before, const QString& after,
                        qsizetype head_at_most);

// `input`'s text as its interface reads it from now on, once its window gives it back: the
// changes that follow are told from there.
void text_now_reads(QObject* input, const QString& text);

// Puts the watch on every text input once its accessibility interface is made, which is when
// assistive technology first meets it. Once per process; later calls do nothing.
void install_text_change_watch();

// The text an input read as when it last changed, to tell its next change from.
class TextWatch : public QObject {
  Q_OBJECT

 public:
  explicit TextWatch(QObject* input);

  void reads(const QString& text) {
    read_ = text;
    known_ = true;
  }

 private slots:
  void line_changed();

 private:
  void document_changed(int at);
  QString line_text() const;
  void changed_to(const QString& now, qsizetype head_at_most);

  QObject* input_;
  QPointer<QTextDocument> document_;
  QString read_;
  // False while a window held the text: what the interface read then was the window's.
  bool known_ = true;
};

}  // namespace quillmark::app
