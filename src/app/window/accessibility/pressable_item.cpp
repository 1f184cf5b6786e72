#include "app/window/accessibility/pressable_item.hpp"

#include "app/window/accessibility/accessible_items.hpp"
#include "app/window/accessibility/atspi_states.hpp"

#include <QAccessible>
#include <QAccessibleObject>
#include <QGuiApplication>
#include <QPointer>

namespace quillmark::app {

namespace {

bool attached_flag(const QObject* attached, const char* name) {
  return attached != nullptr && attached->property(name).toBool();
}

// Whether a modal dialog of its own (a file dialog) holds the window now.
bool held_by_dialog(const QWindow* window) {
  const QWindow* modal = QGuiApplication::modalWindow();
  return modal != nullptr && modal != window;
}

class PressableAccessible : public QAccessibleObject, public QAccessibleActionInterface {
 public:
  explicit PressableAccessible(PressableItem* item) : QAccessibleObject(item) {}

  QQuickItem* item() const { return static_cast<QQuickItem*>(object()); }
  QObject* attached() const {
    if (attached_ == nullptr) attached_ = accessible_of(item());
    return attached_;
  }

  QWindow* window() const override { return item()->window(); }

  QAccessibleInterface* parent() const override { return accessible_parent(item()); }

  QList<AccessibleChild> kids() const {
    QList<AccessibleChild> items;
    accessible_children(item(), items);
    return items;
  }
  int childCount() const override { return static_cast<int>(kids().size()); }
  QAccessibleInterface* child(int index) const override { return child_in(kids(), index); }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return index_of(kids(), child);
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    if (item()->clip() && !rect().contains(x, y)) return nullptr;
    return child_at(kids(), x, y);
  }

  QString text(QAccessible::Text kind) const override {
    QObject* a = attached();
    if (a == nullptr) return {};
    if (kind == QAccessible::Name) return a->property("name").toString();
    if (kind == QAccessible::Description) return a->property("description").toString();
    return {};
  }

  QAccessible::Role role() const override {
    const int role = attached() ? attached()->property("role").toInt() : QAccessible::NoRole;
    return role == QAccessible::NoRole ? QAccessible::Client : static_cast<QAccessible::Role>(role);
  }

  QRect rect() const override { return screen_rect(item()); }

  QAccessible::State state() const override {
    QAccessible::State state;
    if (QObject* a = attached()) {
      // Each flag under the name the attached Accessible object gives it.
#define QM_ATTACHED_FLAG(flag) state.flag = attached_flag(a, #flag);
      QM_ATTACHED_FLAG(checkable)
      QM_ATTACHED_FLAG(checked)
      QM_ATTACHED_FLAG(checkStateMixed)
      QM_ATTACHED_FLAG(editable)
      QM_ATTACHED_FLAG(focusable)
      QM_ATTACHED_FLAG(focused)
      QM_ATTACHED_FLAG(multiLine)
      QM_ATTACHED_FLAG(readOnly)
      QM_ATTACHED_FLAG(selected)
      QM_ATTACHED_FLAG(selectable)
      QM_ATTACHED_FLAG(pressed)
      QM_ATTACHED_FLAG(defaultButton)
#undef QM_ATTACHED_FLAG
    }
    const QQuickItem* it = item();
    const QWindow* shown = it->window();
    const QRect view =
        shown != nullptr ? QRect(shown->mapToGlobal(QPoint(0, 0)), shown->size()) : QRect();
    const QRect here = rect();
    if (view.isNull() || here.isNull() || shown == nullptr || !shown->isVisible() ||
        !it->isVisible() || qFuzzyIsNull(it->opacity()))
      state.invisible = true;
    if (!view.intersects(here)) state.offscreen = true;
    const QAccessible::Role r = role();
    if ((r == QAccessible::CheckBox || r == QAccessible::RadioButton) &&
        it->property("checked").toBool())
      state.checked = true;
    if (it->activeFocusOnTab()) state.focusable = true;
    if (it->hasActiveFocus()) state.focused = true;
    // What Qt 6.4 leaves out.
    const auto* pressable = static_cast<const PressableItem*>(it);
    if (pressable->expandable()) {
      state.expandable = true;
      state.expanded = pressable->expanded();
      state.collapsed = !pressable->expanded();
    }
    if (pressable->toggle() && state.selected) state.pressed = true;
    if (!it->isEnabled()) {
      state.disabled = true;
      state.focusable = false;
    } else if (pressable->busy()) {
      // Unavailable, though it keeps the keyboard it holds and stays a Tab stop.
      state.disabled = true;
    }
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return QAccessibleObject::interface_cast(type);
  }

  QStringList actionNames() const override {
    QStringList names;
    const QAccessible::Role r = role();
    if (r == QAccessible::CheckBox || r == QAccessible::RadioButton) names << toggleAction();
    names << pressAction();
    if (state().focusable) names << setFocusAction();
    return names;
  }
  // Pressing and toggling both raise the control's own press action, as a click would; a
  // disabled control ignores it (Pressable checks). The press comes once the call is answered:
  // one that opens a file dialog runs the dialog's own loop until it closes, and the screen
  // reader, switch or voice tool that asked would wait for it (and give up). Like a click, it
  // does nothing to a window a dialog holds: pressed again behind it, it opened a second one.
  void doAction(const QString& name) override {
    if (name == setFocusAction()) {
      if (item()->isEnabled()) item()->forceActiveFocus(Qt::OtherFocusReason);
    } else if ((name == pressAction() || name == toggleAction()) && attached() != nullptr) {
      QMetaObject::invokeMethod(
          attached(),
          [pressed = QPointer<QQuickItem>(item()), attached = attached()] {
            if (pressed == nullptr || held_by_dialog(pressed->window())) return;
            QMetaObject::invokeMethod(attached, "pressAction");
          },
          Qt::QueuedConnection);
    }
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  mutable QPointer<QObject> attached_;
};

QAccessibleInterface* pressable_factory(const QString&, QObject* object) {
  auto* item = qobject_cast<PressableItem*>(object);
  return item != nullptr && is_accessible(item) ? new PressableAccessible(item) : nullptr;
}

}  // namespace

PressableItem::PressableItem(QQuickItem* parent) : QQuickItem(parent) {}

void PressableItem::itemChange(ItemChange change, const ItemChangeData& value) {
  QQuickItem::itemChange(change, value);
  if (change == ItemEnabledHasChanged) announce_enabled();
}

void PressableItem::announce_enabled() {
  if (!QAccessible::isActive()) return;
  QAccessible::State changed;
  changed.disabled = true;
  QAccessibleStateChangeEvent event(this, changed);
  QAccessible::updateAccessibility(&event);
}

void PressableItem::set_busy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  emit busyChanged();
  if (isComponentComplete()) announce_enabled();
}

void PressableItem::componentComplete() {
  QQuickItem::componentComplete();
  // A toggle is pressed while selected: the change is told as a toggle button's own, which the
  // bridge never sends.
  if (QObject* attached = toggle_ ? accessible_of(this) : nullptr)
    connect(attached, SIGNAL(selectedChanged(bool)), this, SLOT(announce_pressed(bool)));
}

void PressableItem::announce_pressed(bool pressed) {
  if (!QAccessible::isActive()) return;
  QAccessible::State changed;
  changed.pressed = true;
  QAccessibleStateChangeEvent event(this, changed);
  QAccessible::updateAccessibility(&event);
  send_object_event(this, QStringLiteral("StateChanged"), QStringLiteral("pressed"),
                    pressed ? 1 : 0, {});
}

void PressableItem::set_expanded(bool expanded) {
  if (expanded == expanded_) return;
  expanded_ = expanded;
  emit expandedChanged();
  // Not while QML still makes the control: asked for so early, its interface would be Qt's own
  // one of a Quick item, kept for good.
  if (expandable_ && isComponentComplete()) announce_expanded(this, expanded);
}

void install_pressable_accessibility() {
  install_accessible_factory(&pressable_factory);
  install_atspi_states();
}

}  // namespace quillmark::app
