/*
 * Answers accessibility queries for a Quick window from a cached list of the accessible children
 * under its content item. Counting, indexing and hit testing all read that list, which is rebuilt
 * when the shared tree count has moved. Focus, state, title and geometry are read live from the
 * window instead.
 */
#include "app/window/accessibility/window_accessible.hpp"

#include <QAccessible>
#include <QAccessibleObject>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

#include "app/window/accessibility/accessible_items.hpp"

namespace quillmark::app {

namespace {

class WindowAccessible : public QAccessibleObject {
 public:
  explicit WindowAccessible(QQuickWindow* window) : QAccessibleObject(window) {
    // The window is the connection's context because this interface is no QObject; the lambda
    // captures nothing, so it never reaches a deleted interface.
    QObject::connect(window, &QQuickWindow::afterAnimating, window, [] { accessible_tree_changed(); });
  }

  QQuickWindow* quick() const { return static_cast<QQuickWindow*>(object()); }
  QWindow* window() const override { return quick(); }

  // Walked anew only once the tree changed: a screen reader reading the window asks for each
  // of its children in turn.
  const QList<AccessibleChild>& kids() const {
    if (listed_at_ != accessible_tree_count()) {
      // Read before the walk: if the walk itself moves the count, the stored value is already
      // behind and the next call walks again.
      const quint64 now = accessible_tree_count();
      kids_.clear();
      if (QQuickWindow* w = quick(); w != nullptr && w->contentItem() != nullptr)
        watched_accessible_children(w->contentItem(), kids_);
      listed_at_ = now;
    }
    return kids_;
  }

  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(qApp);
  }
  int childCount() const override { return static_cast<int>(kids().size()); }
  QAccessibleInterface* child(int index) const override { return child_in(kids(), index); }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return index_of(kids(), child);
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QList<AccessibleChild> all = kids();  // shared, and kept should the walk change it
    return child_at(all, x, y);
  }

  QAccessibleInterface* focusChild() const override {
    QObject* focused = quick() != nullptr ? quick()->focusObject() : nullptr;
    if (focused == nullptr) return nullptr;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(focused);
    // With no item focused, Qt Quick gives the window itself as focus object; without the check
    // against this, the call would recurse endlessly.
    if (face == nullptr || face == this || face->focusChild() == nullptr) return face;
    return face->focusChild();
  }

  QAccessible::Role role() const override { return QAccessible::Window; }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (window() == QGuiApplication::focusWindow()) state.active = true;
    if (window() == nullptr || !window()->isVisible()) state.invisible = true;
    return state;
  }
  // Screen place without the frame. text_places.cpp subtracts this corner for window coordinates:
  // with the window at (100, 50), a character at (130, 70) is answered as (30, 20).
  QRect rect() const override {
    const QWindow* w = window();
    return w != nullptr ? QRect(w->x(), w->y(), w->width(), w->height()) : QRect();
  }
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name && window() != nullptr ? window()->title() : QString();
  }

 private:
  mutable QList<AccessibleChild> kids_;
  mutable quint64 listed_at_ = 0;
};

// Null for any object that is not a Quick window, so this factory claims no other.
QAccessibleInterface* window_factory(const QString&, QObject* object) {
  auto* window = qobject_cast<QQuickWindow*>(object);
  return window != nullptr ? new WindowAccessible(window) : nullptr;
}

}  // namespace

void install_window_accessibility() {
  install_accessible_factory(&window_factory);
}

}  // namespace quillmark::app
