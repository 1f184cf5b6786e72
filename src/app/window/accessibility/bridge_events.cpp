#include "app/window/accessibility/bridge_events.hpp"

#include <QAccessible>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QWindow>
#include <utility>

#include "app/window/accessibility/accessible_items.hpp"

namespace quillmark::app {

bool holds_keyboard(const QObject* input) {
  const auto* item = qobject_cast<const QQuickItem*>(input);
  return item != nullptr && item->hasActiveFocus();
}

namespace {

// Whether the keyboard is on `object` (an item) or on one of the controls inside it.
bool keyboard_within(const QObject* object) {
  const auto* item = qobject_cast<const QQuickItem*>(object);
  const QQuickWindow* window = item != nullptr ? item->window() : nullptr;
  const QQuickItem* focused = window != nullptr ? window->activeFocusItem() : nullptr;
  return focused != nullptr && (focused == item || item->isAncestorOf(focused));
}

bool is_progress_bar(const QAccessibleEvent* event) {
  QAccessibleInterface* face = event->object() != nullptr ? event->accessibleInterface() : nullptr;
  return face != nullptr && face->isValid() && face->role() == QAccessible::ProgressBar;
}

}  // namespace

bool tells_what_is_so(const QAccessibleEvent* event) {
  // Qt Quick's items only: a widget's events (a file chooser's name field moving its caret)
  // reach the bridge as Qt sends them.
  const auto* item = qobject_cast<const QQuickItem*>(event->object());
  if (item == nullptr) return true;
  if (event->type() == QAccessible::ObjectShow) return item->window() != nullptr;
  if (event->type() == QAccessible::TextCaretMoved) return holds_keyboard(item);
  if (event->type() == QAccessible::ValueChanged && is_progress_bar(event)) {
    return keyboard_within(item);
  }
  return true;
}

namespace {

NameSender name_sender = nullptr;
// Renamed since the last frame, in order, each once.
QList<QPointer<QObject>> renamed;
QSet<const QObject*> renamed_set;
QList<QPointer<QQuickWindow>> watched_windows;

bool shown_now(const QObject* control) {
  const auto* item = qobject_cast<const QQuickItem*>(control);
  return item == nullptr || (item->window() != nullptr && is_shown(item) && is_accessible(item));
}

void take_rename(QObject* control);

// Whether QML has finished making `item`, which Qt Quick tells only the item's own kind.
struct MadeItem : QQuickItem {
  static bool made(const QQuickItem* item) { return (item->*&MadeItem::isComponentComplete)(); }
};

// Lives as a child of a control renamed out of sight: as the control is shown (or moved to
// another window), its name is taken again, to be told if it is shown by the next frame.
class ShownWatch : public QObject {
 public:
  explicit ShownWatch(QQuickItem* item) : QObject(item) {
    connect(item, &QQuickItem::visibleChanged, this, &ShownWatch::again);
    connect(item, &QQuickItem::windowChanged, this, &ShownWatch::again);
  }

 private:
  void again() {
    QObject* item = parent();
    delete this;
    take_rename(item);
  }
};

ShownWatch* shown_watch_of(const QObject* control) {
  for (QObject* child : control->children()) {
    if (auto* watch = dynamic_cast<ShownWatch*>(child)) return watch;
  }
  return nullptr;
}

void tell_renamed() {
  renamed_set.clear();
  for (const QPointer<QObject>& control : std::exchange(renamed, {})) {
    if (control == nullptr) continue;
    if (!shown_now(control)) {
      if (shown_watch_of(control) == nullptr) new ShownWatch(static_cast<QQuickItem*>(control.data()));
      continue;
    }
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    // A name gone empty is told too, as an empty text, so that no one keeps the one before.
    if (face != nullptr && face->isValid()) name_sender(control, face->text(QAccessible::Name));
  }
}

// The item the keyboard last fell onto, not told yet, and how to tell it.
QPointer<QQuickItem> fallen_onto;
FocusTeller fall_teller = nullptr;

void tell_fall() {
  QQuickItem* item = std::exchange(fallen_onto, nullptr);
  if (item == nullptr || item->window() == nullptr || item->window()->activeFocusItem() != item ||
      fall_teller == nullptr)
    return;
  QAccessibleEvent event(item, QAccessible::Focus);
  fall_teller(&event);
}

// A fall is told past the events around the frame that shows the change, which the page's own
// rule waits for before it moves the keyboard on: two turns, so as to come after what that
// frame queued.
void fall_frame() {
  if (fallen_onto != nullptr)
    QTimer::singleShot(0, qApp, [] { QTimer::singleShot(0, qApp, &tell_fall); });
}

// Every window's frames: a control out of any window now may be shown in one later.
void watch_frames() {
  for (QWindow* window : QGuiApplication::topLevelWindows()) {
    auto* quick = qobject_cast<QQuickWindow*>(window);
    if (quick == nullptr || watched_windows.contains(quick)) continue;
    watched_windows.append(quick);
    QObject::connect(quick, &QQuickWindow::afterAnimating, quick, &tell_renamed);
    QObject::connect(quick, &QQuickWindow::frameSwapped, qApp, &fall_frame);
  }
}

void take_rename(QObject* control) {
  // Out of sight and watched already: its name is taken as it shows.
  if (renamed_set.contains(control) || shown_watch_of(control) != nullptr) return;
  renamed_set.insert(control);
  renamed.append(control);
  watch_frames();
  // A frame is due even where the new name draws nothing.
  if (auto* item = qobject_cast<QQuickItem*>(control); item != nullptr && shown_now(item))
    item->window()->update();
}

}  // namespace

void tell_names_through(NameSender send) { name_sender = send; }

bool tell_name_change(QAccessibleEvent* event) {
  if (event->type() != QAccessible::NameChanged || name_sender == nullptr) return false;
  QObject* control = event->object();
  if (control == nullptr) return false;
  // A name given as the control is made is no rename: nothing has met the control yet, and told
  // a frame later, once the keyboard may have come to it, it would be spoken a second time.
  if (const auto* item = qobject_cast<const QQuickItem*>(control);
      item == nullptr || MadeItem::made(item))
    take_rename(control);
  return true;
}

namespace {

void tell_focus_of(QWindow* window) {
  auto* quick = qobject_cast<QQuickWindow*>(window);
  QQuickItem* focused = quick != nullptr ? quick->activeFocusItem() : nullptr;
  if (focused == nullptr || focused == quick->contentItem() || !is_accessible(focused) ||
      !QAccessible::isActive()) {
    return;
  }
  QAccessibleEvent event(focused, QAccessible::Focus);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

namespace {

bool no_name(QQuickItem* item) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
  return face == nullptr || !face->isValid() || face->text(QAccessible::Name).isEmpty();
}

}  // namespace

bool hold_fall(const QAccessibleEvent* event, FocusTeller tell) {
  if (event->type() != QAccessible::Focus) return false;
  // A widget's focus (a file dialog's list, the tray's menu), a plain window's, or one told of
  // an element with no object is the bridge's own.
  auto* item = qobject_cast<QQuickItem*>(event->object());
  QQuickWindow* window = item != nullptr ? item->window() : nullptr;
  if (window == nullptr) return false;
  const bool fell = !item->activeFocusOnTab() && no_name(item);
  if (!fell && is_accessible(item)) return false;
  const bool waiting = fallen_onto != nullptr;
  fallen_onto = item;
  fall_teller = tell;
  if (waiting) return true;
  watch_frames();
  window->update();
  // Where no frame is drawn (a hidden window): after the page's rule has stopped waiting for one.
  QTimer::singleShot(150, qApp, &tell_fall);
  return true;
}

void tell_focus_on_activation() {
  static bool watching = false;
  if (watching) return;
  watching = true;
  // After Qt's own word that the window is active: told before, the focus would be taken back
  // by the window's activation.
  QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, qGuiApp, &tell_focus_of);
}

}  // namespace quillmark::app
