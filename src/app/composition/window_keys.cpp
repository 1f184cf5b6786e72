#include "app/composition/window_keys.hpp"

#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

#include "app/composition/main_window.hpp"

namespace quillmark::app {

QString shortcut_text(const QKeyEvent& event) {
  const int key = event.key();
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("\n");
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QStringLiteral("\t");
    case Qt::Key_Escape: return QStringLiteral("\x1b");
    case Qt::Key_Backspace: return QStringLiteral("\x08");
    case Qt::Key_Delete: return QStringLiteral("\x7f");
    case Qt::Key_Up: return QString(QChar(0xF700));
    case Qt::Key_Down: return QString(QChar(0xF701));
    case Qt::Key_Left: return QString(QChar(0xF702));
    case Qt::Key_Right: return QString(QChar(0xF703));
    default: break;
  }
  // With Control held, X gives control codes as the text ("3" becomes Escape, "2" NUL, "["
  // Escape too), so a printable key with Control or Meta is read from its key code.
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  if ((modifiers & (Qt::ControlModifier | Qt::MetaModifier)) && key >= Qt::Key_Space &&
      key <= Qt::Key_AsciiTilde) {
    const QChar typed(static_cast<char16_t>(key));
    if (key >= Qt::Key_A && key <= Qt::Key_Z && !(modifiers & Qt::ShiftModifier)) {
      return QString(typed.toLower());
    }
    return QString(typed);
  }
  return event.text();
}

namespace {

// Whether `item` stands in a popup of the window's (a text input's editing menu), all of which
// are laid out in the window's overlay.
bool in_popup(const QQuickItem* item) {
  for (; item != nullptr; item = item->parentItem()) {
    if (item->inherits("QQuickOverlay")) return true;
  }
  return false;
}

}  // namespace

WindowKeyScope::WindowKeyScope(MainWindow* window, QObject* parent)
    : QObject(parent), window_(window) {}

bool WindowKeyScope::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  // An open menu takes its own keys: its Escape closes it alone, not the sheet under it.
  if (const auto* quick = qobject_cast<QQuickWindow*>(watched);
      quick != nullptr && in_popup(quick->activeFocusItem())) {
    return false;
  }
  const auto* key = static_cast<QKeyEvent*>(event);
  switch (key->key()) {
    // A modifier pressed on its own is part of a shortcut still being typed.
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock: return false;
    default: break;
  }
  const Qt::KeyboardModifiers modifiers = key->modifiers();
  return window_->invoke_shortcut_key(shortcut_text(*key), modifiers.testFlag(Qt::ControlModifier),
                                      modifiers.testFlag(Qt::ShiftModifier),
                                      modifiers.testFlag(Qt::AltModifier),
                                      modifiers.testFlag(Qt::MetaModifier));
}

}  // namespace quillmark::app
