/*
 * Cuts the screen rectangle that a Qt Quick text edit reports to accessibility down to what its
 * clipping ancestors leave visible. The factory wraps the interface Qt gives for the item, and the
 * wrapper overrides just the rectangle.
 */
#include "app/window/text_input_accessible.hpp"

#include <QAccessible>
#include <QPointer>
#include <QQuickItem>

#include "app/window/accessible_items.hpp"
#include "app/window/forwarding_accessible.hpp"

namespace quillmark::app {

namespace {

// Set while Qt Quick makes the interface this one hands its questions to.
thread_local bool making_inner = false;

class TextInputAccessible : public ForwardingAccessible {
 public:
  TextInputAccessible(QQuickItem* item, QAccessibleInterface* inner)
      : ForwardingAccessible(inner), item_(item) {}

  QRect rect() const override {
    QRect shown = ForwardingAccessible::rect();
    if (item_ == nullptr || shown.isEmpty()) return shown;
    for (const QQuickItem* up = item_->parentItem(); up != nullptr; up = up->parentItem()) {
      // Clips nest, so the walk goes up to the root: a text spanning y 0 to 900 inside a clip of
      // 100 to 400 reports 100 to 400.
      if (up->clip()) shown &= screen_rect(up, QRectF(0, 0, up->width(), up->height()));
    }
    return shown;
  }

 private:
  // Null once the item is destroyed; the rectangle then passes through uncut.
  QPointer<QQuickItem> item_;
};

QAccessibleInterface* text_input_factory(const QString& classname, QObject* object) {
  if (making_inner || classname != QLatin1String("QQuickTextEdit")) return nullptr;
  auto* item = qobject_cast<QQuickItem*>(object);
  if (item == nullptr || !is_accessible(item)) return nullptr;
  // The query asks the installed factories again, this one included, and would recurse without end
  // if the flag were not set.
  making_inner = true;
  QAccessibleInterface* inner = QAccessible::queryAccessibleInterface(object);
  making_inner = false;
  return inner != nullptr ? new TextInputAccessible(item, inner) : nullptr;
}

}  // namespace

void install_text_input_accessibility() { install_accessible_factory(&text_input_factory); }

}  // namespace quillmark::app
