#pragma once
// An accessibility interface that hands every question to Qt Quick's own interface of the same
// item (`inner`), for a subclass to answer a few of them itself. Made in an interface factory
// while `inner` is made from inside it (Qt asks the factories again for it: the factory answers
// null meanwhile); Qt files `inner` under the item too, so it goes with this one.

#include <QAccessible>

namespace quillmark::app {

class ForwardingAccessible : public QAccessibleInterface {
 public:
  explicit ForwardingAccessible(QAccessibleInterface* inner)
      : inner_(inner), inner_id_(QAccessible::uniqueId(inner)) {}
  ~ForwardingAccessible() override {
    if (QAccessible::accessibleInterface(inner_id_) == inner_)
      QAccessible::deleteAccessibleInterface(inner_id_);
  }
  ForwardingAccessible(const ForwardingAccessible&) = delete;
  ForwardingAccessible& operator=(const ForwardingAccessible&) = delete;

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
  QRect rect() const override { return inner_->rect(); }
  QColor foregroundColor() const override { return inner_->foregroundColor(); }
  QColor backgroundColor() const override { return inner_->backgroundColor(); }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return inner_->interface_cast(type);
  }
  void virtual_hook(int id, void* data) override { inner_->virtual_hook(id, data); }

 protected:
  QAccessibleInterface* inner() const { return inner_; }

 private:
  QAccessibleInterface* inner_;
  QAccessible::Id inner_id_;
};

}  // namespace quillmark::app
