#pragma once
// The window's accessibility tree as a screen reader is told of it.

#include <QAccessible>
#include <QQuickWindow>
#include <functional>
#include <vector>

namespace quillmark::app::testing {

// While one lives, Qt answers as while a screen reader listens.
struct ScreenReaderListening {
  ScreenReaderListening() {
    QAccessible::installUpdateHandler([](QAccessibleEvent*) {});
    QAccessible::installRootObjectHandler([](QObject*) {});
  }
  ~ScreenReaderListening() {
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::installRootObjectHandler(nullptr);
  }
  ScreenReaderListening(const ScreenReaderListening&) = delete;
  ScreenReaderListening& operator=(const ScreenReaderListening&) = delete;
};

// Every element under `window`, depth first, in the order a screen reader reads them.
inline std::vector<QAccessibleInterface*> listed_elements(QQuickWindow* window) {
  std::vector<QAccessibleInterface*> out;
  std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
    for (int i = 0; i < node->childCount(); ++i) {
      QAccessibleInterface* child = node->child(i);
      if (child == nullptr) continue;
      out.push_back(child);
      walk(child);
    }
  };
  if (QAccessibleInterface* top = QAccessible::queryAccessibleInterface(window)) walk(top);
  return out;
}

}  // namespace quillmark::app::testing
