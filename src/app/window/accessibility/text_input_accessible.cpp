/*
 * Wraps the accessibility interface Qt Quick makes for a one-line or multi-line text input.
 * Reading, caret and selection calls go on to the wrapped interface, character places and the
 * visible rectangle are worked out here, and edits go through replace_text to the input's own
 * control. Whether the input takes edits is checked when the editing interface is asked for and
 * again at each edit, as it may turn read-only in between.
 */
#include "app/window/accessibility/text_input_accessible.hpp"

#include <QAccessible>
#include <QPointer>
#include <QQuickItem>

#include "app/window/accessibility/accessible_items.hpp"
#include "app/window/accessibility/character_places.hpp"
#include "app/window/accessibility/forwarding_accessible.hpp"
#include "app/window/accessibility/text_editing.hpp"

namespace quillmark::app {

namespace {

// Set while Qt Quick makes the interface this one hands its questions to.
thread_local bool making_inner = false;

class TextInputAccessible : public ForwardingAccessible,
                            public QAccessibleEditableTextInterface,
                            public QAccessibleTextInterface {
 public:
  TextInputAccessible(QQuickItem* item, QAccessibleInterface* inner)
      : ForwardingAccessible(inner), item_(item) {}

  // Each cast to the exact base matters: the result travels as void*, and with several bases a
  // plain `this` would point at the wrong part of the object. editable_input asks this object for
  // its text interface, which the second branch answers without calling editable_input, so the two
  // do not recurse.
  void* interface_cast(QAccessible::InterfaceType type) override {
    // Offered only while the text can be changed, so that a screen reader offers no edit where
    // none can be made.
    if (type == QAccessible::EditableTextInterface)
      return editable_input(this) ? static_cast<QAccessibleEditableTextInterface*>(this) : nullptr;
    // The text methods below use own_text() without a null test; they rely on being reached
    // through this branch.
    if (type == QAccessible::TextInterface)
      return own_text() != nullptr ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
    return ForwardingAccessible::interface_cast(type);
  }

  // Qt Quick's text interface, with where its characters are drawn, which it leaves empty.
  QRect characterRect(int offset) const override {
    return item_ != nullptr ? character_place(item_, *own_text(), offset) : QRect();
  }
  int offsetAtPoint(const QPoint& point) const override {
    return item_ != nullptr ? character_at(item_, *own_text(), point) : -1;
  }

  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    own_text()->selection(selectionIndex, startOffset, endOffset);
  }
  int selectionCount() const override { return own_text()->selectionCount(); }
  void addSelection(int startOffset, int endOffset) override {
    own_text()->addSelection(startOffset, endOffset);
  }
  void removeSelection(int selectionIndex) override { own_text()->removeSelection(selectionIndex); }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    own_text()->setSelection(selectionIndex, startOffset, endOffset);
  }
  int cursorPosition() const override { return own_text()->cursorPosition(); }
  void setCursorPosition(int position) override { own_text()->setCursorPosition(position); }
  QString text(int startOffset, int endOffset) const override {
    return own_text()->text(startOffset, endOffset);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                           int* startOffset, int* endOffset) const override {
    return own_text()->textBeforeOffset(offset, boundaryType, startOffset, endOffset);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                          int* startOffset, int* endOffset) const override {
    return own_text()->textAfterOffset(offset, boundaryType, startOffset, endOffset);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                       int* endOffset) const override {
    return own_text()->textAtOffset(offset, boundaryType, startOffset, endOffset);
  }
  int characterCount() const override { return own_text()->characterCount(); }
  void scrollToSubstring(int startIndex, int endIndex) override {
    own_text()->scrollToSubstring(startIndex, endIndex);
  }
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    return own_text()->attributes(offset, startOffset, endOffset);
  }
  // The interface has no way to report a refusal, so replace_text's false is dropped and the text
  // simply stays as it was. An end of -1 reaches to the text's end.
  void deleteText(int startOffset, int endOffset) override {
    replace_text(this, startOffset, endOffset, QString());
  }
  // An empty stretch removes nothing: offset 3 replaces from 3 to 3. A negative offset is refused.
  void insertText(int offset, const QString& text) override {
    replace_text(this, offset, offset, text);
  }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    replace_text(this, startOffset, endOffset, text);
  }

  // Cuts the input's rectangle by each clipping ancestor, from the nearest outwards, all in screen
  // coordinates. An input from y 100 to 1000 in a view showing y 200 to 500 answers 200 to 500.
  QRect rect() const override {
    QRect shown = ForwardingAccessible::rect();
    if (item_ == nullptr || shown.isEmpty()) return shown;
    for (const QQuickItem* up = item_->parentItem(); up != nullptr; up = up->parentItem()) {
      if (!up->clip()) continue;
      const QRect within = shown & screen_rect(up, QRectF(0, 0, up->width(), up->height()));
      // Scrolled out of that view: the input keeps its place beside it, as any element out of
      // its view does. An empty place would be none, and the bridge offers no Component (place
      // and size) for an element without one.
      if (within.isEmpty()) break;
      shown = within;
    }
    return shown;
  }

 private:
  // Null when the wrapped interface offers no text.
  QAccessibleTextInterface* own_text() const {
    return static_cast<QAccessibleTextInterface*>(inner()->interface_cast(QAccessible::TextInterface));
  }

  // Turns null when the item is destroyed, which this interface may outlive.
  QPointer<QQuickItem> item_;
};

QAccessibleInterface* text_input_factory(const QString& classname, QObject* object) {
  const bool multi_line = classname == QLatin1String("QQuickTextEdit");
  if (making_inner || (!multi_line && classname != QLatin1String("QQuickTextInput"))) return nullptr;
  auto* item = qobject_cast<QQuickItem*>(object);
  if (item == nullptr || !is_accessible(item)) return nullptr;
  // The query below runs the installed factories again for this same object. With the flag set
  // this one declines, so Qt Quick's interface is made; without it the calls would never end.
  making_inner = true;
  QAccessibleInterface* inner = QAccessible::queryAccessibleInterface(object);
  making_inner = false;
  return inner != nullptr ? new TextInputAccessible(item, inner) : nullptr;
}

}  // namespace

void install_text_input_accessibility() { install_accessible_factory(&text_input_factory); }

}  // namespace quillmark::app
