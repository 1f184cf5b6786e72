#pragma once
// Which way a key moves the keyboard along the Tab chain, as Qt Quick's own Tab handling reads
// it: Tab forward, Shift+Tab (or Backtab) back, none with Control or Alt.

#include <optional>

#include <QEvent>
#include <QKeyEvent>

namespace quillmark::app {

// True for forward, false for back, none for any other event.
inline std::optional<bool> tab_step_forward(const QEvent* event) {
  if (event->type() != QEvent::KeyPress) return std::nullopt;
  const auto* key = static_cast<const QKeyEvent*>(event);
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return std::nullopt;
  const bool back = key->key() == Qt::Key_Backtab ||
                    (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
  if (!back && key->key() != Qt::Key_Tab) return std::nullopt;
  return !back;
}

}  // namespace quillmark::app
