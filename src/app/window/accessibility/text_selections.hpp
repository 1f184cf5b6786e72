#pragma once
// Each change of a text input's selection, told to assistive technology (AT-SPI's
// text-selection-changed): Qt 6.4's Quick inputs tell none, so a screen reader says nothing after
// Ctrl+A, Shift and an arrow, a drag or a selection it set itself. Told once the keys and window
// moves of the moment are done, when the selection (in the whole text's positions, also for a
// long text held in a window) is not the one told last; with the selection's ends (the caret
// twice when nothing is selected) as its two numbers.

#include <QObject>
#include <QPointer>

namespace quillmark::app {

// Puts the watch on every text input once its accessibility interface is made, which is when
// assistive technology first meets it. Once per process; later calls do nothing.
void install_selection_watch();

// Looks again, a moment later, whether `input`'s selection changed: for a change its own
// signals do not tell (a selection held outside a long text's window).
void selection_may_have_changed(QObject* input);

// The selection of one input told last, and a look due.
class SelectionWatch : public QObject {
  Q_OBJECT

 public:
  explicit SelectionWatch(QObject* input);

 public slots:
  void look_soon();

 private:
  void look();

  QPointer<QObject> input_;
  int start_ = -1;
  int end_ = -1;
  int caret_ = -1;  // as the last look found it
  bool due_ = false;
};

}  // namespace quillmark::app
