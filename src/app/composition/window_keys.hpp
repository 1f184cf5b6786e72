#pragma once
// The window's key scope: every key press (other than a lone modifier) reaches shortcut_key
// before the focused element sees it, and a press the handler takes goes no further; while a
// menu holds the keyboard, its keys are its own.

#include <QObject>
#include <QString>

class QKeyEvent;

namespace quillmark::app {

class MainWindow;

// The text shortcut_key receives for a key press: Return and Enter "\n", Tab "\t", Escape
// "\x1b", Backspace "\x08", Delete "\x7f", the arrows U+F700-U+F703 (up, down, left, right),
// a printable key with Control or Meta as its key code's character (letters in lower case, upper
// case with Shift), never the control code the platform may give as its text; else the key's
// own text.
QString shortcut_text(const QKeyEvent& event);

class WindowKeyScope : public QObject {
  Q_OBJECT

 public:
  explicit WindowKeyScope(MainWindow* window, QObject* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MainWindow* window_;
};

}  // namespace quillmark::app
