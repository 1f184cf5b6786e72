#include "app/window/text_input_accessible.hpp"

#include <QAccessible>
#include <QPointer>
#include <QQuickItem>

#include "app/window/accessible_items.hpp"
#include "app/window/text_editing.hpp"

namespace quillmark::app {

namespace {

// Set while Qt Quick makes the interface this one hands its questions to.
thread_local bool making_inner = false;

class TextInputAccessible : public QAccessibleInterface, public QAccessibleEditableTextInterface {
 public:
  TextInputAccessible(QQuickItem* item, QAccessibleInterface* inner, bool clipped)
      : item_(item), inner_(inner), inner_id_(QAccessible::uniqueId(inner)), clipped_(clipped) {}
  ~TextInputAccessible() override {
    // Qt filed it under the input too, where this one now stands: it goes with this one.
    if (QAccessible::accessibleInterface(inner_id_) == inner_)
      QAccessible::deleteAccessibleInterface(inner_id_);
  }
  TextInputAccessible(const TextInputAccessible&) = delete;
  TextInputAccessible& operator=(const TextInputAccessible&) = delete;

  bool isValid() const override { return inner_->isValid(); }
  QObject* object() const override { return inner_->object(); }
  QWindow* window() const override { return inner_->window(); }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    return inner_->relations(match);
  }
  QAccessibleInterface* focusChild() const override { return inner_->focusChild(); }
  QAccessibleInterface* childAt(int x, int y) const override { return inner_->childAt(x, y); }
  QAccessibleInterface* parent() const override { return inner_->parent(); }
  QAccessibleInterface* child(int index) const override { return inner_->child(index); }
  int childCount() const override { return inner_->childCount(); }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return inner_->indexOfChild(child);
  }
  QString text(QAccessible::Text t) const override { return inner_->text(t); }
  void setText(QAccessible::Text t, const QString& text) override { inner_->setText(t, text); }
  QAccessible::Role role() const override { return inner_->role(); }
  QAccessible::State state() const override { return inner_->state(); }
  QColor foregroundColor() const override { return inner_->foregroundColor(); }
  QColor backgroundColor() const override { return inner_->backgroundColor(); }
  void* interface_cast(QAccessible::InterfaceType type) override {
    // Offered only while the text can be changed, so that a screen reader offers no edit where
    // none can be made.
    if (type == QAccessible::EditableTextInterface)
      return editable_input(this) ? static_cast<QAccessibleEditableTextInterface*>(this) : nullptr;
    return inner_->interface_cast(type);
  }
  void deleteText(int startOffset, int endOffset) override {
    replace_text(this, startOffset, endOffset, QString());
  }
  void insertText(int offset, const QString& text) override { replace_text(this, offset, offset, text); }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    replace_text(this, startOffset, endOffset, text);
  }
  void virtual_hook(int id, void* data) override { inner_->virtual_hook(id, data); }

  QRect rect() const override {
    QRect shown = inner_->rect();
    if (item_ == nullptr || shown.isEmpty() || !clipped_) return shown;
    for (const QQuickItem* up = item_->parentItem(); up != nullptr; up = up->parentItem()) {
      if (up->clip()) shown &= screen_rect(up, QRectF(0, 0, up->width(), up->height()));
    }
    return shown;
  }

 private:
  QPointer<QQuickItem> item_;
  QAccessibleInterface* inner_;
  QAccessible::Id inner_id_;
  bool clipped_;
};

QAccessibleInterface* text_input_factory(const QString& classname, QObject* object) {
  const bool multi_line = classname == QLatin1String("QQuickTextEdit");
  if (making_inner || (!multi_line && classname != QLatin1String("QQuickTextInput"))) return nullptr;
  auto* item = qobject_cast<QQuickItem*>(object);
  if (item == nullptr || !is_accessible(item)) return nullptr;
  making_inner = true;
  QAccessibleInterface* inner = QAccessible::queryAccessibleInterface(object);
  making_inner = false;
  return inner != nullptr ? new TextInputAccessible(item, inner, multi_line) : nullptr;
}

}  // namespace

void install_text_input_accessibility() {
  install_accessible_factory(&text_input_factory);
}

}  // namespace quillmark::app
