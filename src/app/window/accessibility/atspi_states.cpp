#include "app/window/accessibility/atspi_states.hpp"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QGuiApplication>
#include <QMap>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <utility>

#include "app/window/accessibility/accessible_items.hpp"
#include "app/window/accessibility/atspi_attributes.hpp"
#include "app/window/accessibility/atspi_editing.hpp"
#include "app/window/accessibility/atspi_roles.hpp"
#include "app/window/accessibility/atspi_text.hpp"
#include "app/window/accessibility/bridge_events.hpp"
#include "app/window/accessibility/tree_arrivals.hpp"

namespace quillmark::app {

namespace {

// AT-SPI's state numbers (its StateType), those this program reports.
enum AtspiState : unsigned {
  Active = 1,
  Busy = 3,
  Checked = 4,
  Collapsed = 5,
  Editable = 7,
  Enabled = 8,
  Expandable = 9,
  Expanded = 10,
  Focusable = 11,
  Focused = 12,
  Modal = 16,
  MultiLine = 17,
  MultiSelectable = 18,
  Pressed = 20,
  Resizable = 21,
  Selectable = 22,
  Selected = 23,
  Sensitive = 24,
  Showing = 25,
  Transient = 28,
  Visible = 30,
  ManagesDescendants = 31,
  Indeterminate = 32,
  Animated = 35,
  IsDefault = 39,
  Visited = 40,
  Checkable = 41,
  ReadOnly = 43,
};

// Where the bridge keeps the accessible objects (one path each below it) and the application.
const QString kConnection = QStringLiteral("a11y");
const QString kObjects = QStringLiteral("/org/a11y/atspi/accessible");
const QString kRoot = QStringLiteral("/org/a11y/atspi/accessible/root");

QString path_of(QAccessibleInterface* face) {
  if (face->role() == QAccessible::Application) return kRoot;
  return kObjects + QLatin1Char('/') + QString::number(QAccessible::uniqueId(face));
}

QAccessibleInterface* interface_at(const QString& path) {
  if (!path.startsWith(kObjects + QLatin1Char('/')) || path == kRoot) return nullptr;
  bool number = false;
  const uint id = path.mid(kObjects.size() + 1).toUInt(&number);
  if (!number) return nullptr;
  QAccessibleInterface* face = QAccessible::accessibleInterface(id);
  return face != nullptr && face->isValid() ? face : nullptr;
}

// An object on the bus, as AT-SPI names one: the connection's name and the object's path.
struct ObjectReference {
  QString service;
  QDBusObjectPath path;
};

QDBusArgument& operator<<(QDBusArgument& out, const ObjectReference& ref) {
  out.beginStructure();
  out << ref.service << ref.path;
  out.endStructure();
  return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, ObjectReference& ref) {
  in.beginStructure();
  in >> ref.service >> ref.path;
  in.endStructure();
  return in;
}

}  // namespace
}  // namespace quillmark::app

Q_DECLARE_METATYPE(quillmark::app::ObjectReference)

namespace quillmark::app {

namespace {

// Qt says a Quick item has the focus while anything inside it has (a view around a link): where
// that is an element of its own, only it is focused, as a screen reader is told.
bool focus_is_inside(QAccessibleInterface* face) {
  auto* item = qobject_cast<QQuickItem*>(face->object());
  QQuickWindow* window = item != nullptr ? item->window() : nullptr;
  QQuickItem* focused = window != nullptr ? window->activeFocusItem() : nullptr;
  return focused != nullptr && focused != item && is_accessible(focused);
}

// The bridge's object with the state question answered here, every other call the bridge's.
class StateFront : public QDBusVirtualObject {
 public:
  explicit StateFront(QDBusVirtualObject* bridge) : QDBusVirtualObject(bridge), bridge_(bridge) {}

  QString introspect(const QString& path) const override {
    return bridge_ ? bridge_->introspect(path) : QString();
  }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.type() == QDBusMessage::MethodCallMessage &&
        message.member() == QLatin1String("GetState") &&
        message.interface() == QLatin1String("org.a11y.atspi.Accessible")) {
      if (QAccessibleInterface* face = interface_at(message.path())) {
        QAccessible::State state = face->state();
        if (state.focused && focus_is_inside(face)) state.focused = false;
        quint64 bits = atspi_state_bits(state, face->role());
        // As the bridge says of them: a table reports its cells itself, and list and tree rows
        // come and go under the same paths.
        if (face->tableInterface() != nullptr) bits |= quint64{1} << ManagesDescendants;
        if (face->role() == QAccessible::ListItem || face->role() == QAccessible::TreeItem)
          bits |= quint64{1} << Transient;
        const QList<uint> words{static_cast<uint>(bits & 0xFFFFFFFFu),
                                static_cast<uint>(bits >> 32)};
        return connection.send(message.createReply(QVariant::fromValue(words)));
      }
    }
    if (message.type() == QDBusMessage::MethodCallMessage &&
        message.interface() == QLatin1String("org.a11y.atspi.Accessible")) {
      if (QAccessibleInterface* face = interface_at(message.path());
          face != nullptr && (answer_role(face, message, connection) ||
                              answer_attributes(face, message, connection))) {
        return true;
      }
    }
    if (message.interface() == QLatin1String("org.a11y.atspi.EditableText")) {
      if (QAccessibleInterface* face = interface_at(message.path());
          face != nullptr && answer_editable_text(face, message, connection)) {
        return true;
      }
    }
    if (message.interface() == QLatin1String("org.a11y.atspi.Text") ||
        message.interface() == QLatin1String("org.freedesktop.DBus.Properties")) {
      if (QAccessibleInterface* face = interface_at(message.path());
          face != nullptr && answer_text(face, message, connection)) {
        return true;
      }
    }
    return bridge_ && bridge_->handleMessage(message, connection);
  }

 private:
  QPointer<QDBusVirtualObject> bridge_;
};

bool front_installed = false;

// As the bridge words a caret's move: the caret's place, twice.
void send_caret_moved(QObject* input, int caret) {
  send_object_event(input, QStringLiteral("TextCaretMoved"), QString(), caret, caret);
}

bool send_name(QObject* control, const QString& name) {
  return send_object_event(control, QStringLiteral("PropertyChange"),
                           QStringLiteral("accessible-name"), 0, QVariant(name));
}

// An element back in the tree: its parent, then its place among the parent's children, as the
// bridge tells an element made.
bool send_arrival(QObject* element, QObject* parent, int index) {
  QAccessibleInterface* element_face = QAccessible::queryAccessibleInterface(element);
  QAccessibleInterface* parent_face = QAccessible::queryAccessibleInterface(parent);
  QDBusConnection bus(kConnection);
  if (element_face == nullptr || parent_face == nullptr || !bus.isConnected()) return false;
  const auto reference = [&bus](QAccessibleInterface* face) {
    return QVariant::fromValue(ObjectReference{bus.baseService(), QDBusObjectPath(path_of(face))});
  };
  return send_object_event(element, QStringLiteral("PropertyChange"),
                           QStringLiteral("accessible-parent"), 0, reference(parent_face)) &&
         send_object_event(parent, QStringLiteral("ChildrenChanged"), QStringLiteral("add"), index,
                           reference(element_face));
}

// Puts the front before the bridge's object once the bridge has registered it; false while it
// has not yet.
bool try_install_front() {
  if (front_installed) return true;
  QDBusConnection bus(kConnection);
  if (!bus.isConnected()) return false;
  auto* bridge = qobject_cast<QDBusVirtualObject*>(bus.objectRegisteredAt(kObjects));
  if (bridge == nullptr) return false;
  if (dynamic_cast<StateFront*>(bridge) != nullptr) return front_installed = true;
  auto* front = new StateFront(bridge);
  bus.unregisterObject(kObjects, QDBusConnection::UnregisterTree);
  if (!bus.registerVirtualObject(kObjects, front, QDBusConnection::SubPath)) {
    // Put the bridge back as it was rather than leave the tree unanswered.
    delete front;
    bus.registerVirtualObject(kObjects, bridge, QDBusConnection::SubPath);
    return false;
  }
  // Qt's caret events of a windowed input carry the window's position: the layer sends the
  // whole text's instead.
  watch_caret_events(send_caret_moved);
  tell_names_through(send_name);
  tell_arrivals_through(send_arrival);
  tell_focus_on_activation();
  return front_installed = true;
}

// The bridge goes on the bus when accessibility turns on, registering its object just after: the
// front follows a moment later, tried again for a while in case the bus is slow.
void install_front_soon(int tries_left) {
  QTimer::singleShot(tries_left == 40 ? 0 : 250, qApp, [tries_left] {
    if (!try_install_front() && tries_left > 0) install_front_soon(tries_left - 1);
  });
}

class Activation : public QAccessible::ActivationObserver {
 public:
  void accessibilityActiveChanged(bool active) override {
    if (active && !front_installed) install_front_soon(40);
  }
};

}  // namespace

quint64 atspi_state_bits(const QAccessible::State& state, QAccessible::Role role) {
  quint64 bits = 0;
  const auto set = [&bits](bool on, AtspiState which) {
    if (on) bits |= quint64{1} << which;
  };
  set(state.active, Active);
  set(state.editable, Editable);
  set(!state.disabled, Enabled);
  set(!state.disabled, Sensitive);
  set(state.selected, Selected);
  set(state.focused, Focused);
  set(state.pressed, Pressed);
  set(state.checked, Checked);
  set(state.checkStateMixed, Indeterminate);
  set(state.readOnly, ReadOnly);
  set(state.defaultButton, IsDefault);
  set(state.expandable, Expandable);
  set(state.expanded, Expanded);
  set(state.collapsed, Collapsed);
  set(state.busy, Busy);
  set(state.marqueed || state.animated, Animated);
  set(!state.invisible && !state.offscreen, Showing);
  set(!state.invisible && !state.offscreen, Visible);
  set(state.sizeable, Resizable);
  set(state.focusable, Focusable);
  set(state.selectable || state.extSelectable, Selectable);
  set(state.traversed, Visited);
  set(state.multiSelectable, MultiSelectable);
  set(state.modal, Modal);
  set(state.multiLine, MultiLine);
  // What the bridge leaves out.
  set(state.checkable || role == QAccessible::CheckBox || role == QAccessible::RadioButton,
      Checkable);
  return bits;
}

void install_atspi_states() {
  static Activation* observer = nullptr;
  if (observer != nullptr) return;
  qDBusRegisterMetaType<ObjectReference>();
  qDBusRegisterMetaType<QList<uint>>();
  qDBusRegisterMetaType<QMap<QString, QString>>();
  // Only watched: asking whether accessibility is on would start the bridge here, before the
  // window, and wait for the session bus.
  observer = new Activation;
  QAccessible::installActivationObserver(observer);
}

void announce_expanded(QObject* item, bool expanded) {
  QAccessible::State changed;
  changed.expanded = true;
  changed.collapsed = true;
  QAccessibleStateChangeEvent event(item, changed);
  QAccessible::updateAccessibility(&event);
  // A screen reader keeps the states it read and changes only those it is told of, and it
  // speaks "collapsed" wherever that state is kept: both are told, collapsed first, so that the
  // one it speaks on hearing "expanded" is already right.
  send_object_event(item, QStringLiteral("StateChanged"), QStringLiteral("collapsed"),
                    expanded ? 0 : 1, {});
  send_object_event(item, QStringLiteral("StateChanged"), QStringLiteral("expanded"),
                    expanded ? 1 : 0, {});
}

bool send_object_event(QObject* item, const QString& member, const QString& kind, int detail,
                       const QVariant& data) {
  return send_object_event(item, member, kind, detail, 0, data);
}

bool send_object_event(QObject* item, const QString& member, const QString& kind, int detail1,
                       int detail2, const QVariant& data) {
  if (!front_installed) return false;
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
  QDBusConnection bus(kConnection);
  if (face == nullptr || !bus.isConnected()) return false;
  // AT-SPI's object event: its kind, two numbers, what it carries (the object when nothing
  // else) and the application sending it.
  const QString path = path_of(face);
  QDBusMessage signal =
      QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"), member);
  const ObjectReference object{bus.baseService(), QDBusObjectPath(path)};
  const ObjectReference root{bus.baseService(), QDBusObjectPath(kRoot)};
  signal << kind << detail1 << detail2
         << QVariant::fromValue(QDBusVariant(data.isValid() ? data : QVariant::fromValue(object)))
         << QVariant::fromValue(root);
  return bus.send(signal);
}

namespace {

void send_gone(const QString& path) {
  QDBusConnection bus(kConnection);
  if (!front_installed || !bus.isConnected()) return;
  QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/a11y/atspi/cache"),
                                                   QStringLiteral("org.a11y.atspi.Cache"),
                                                   QStringLiteral("RemoveAccessible"));
  signal << QVariant::fromValue(ObjectReference{bus.baseService(), QDBusObjectPath(path)});
  bus.send(signal);
}

// Lives as a child of a control: as the control goes, it tells the bus that its object is gone.
class GoneTeller : public QObject {
 public:
  GoneTeller(QObject* item, QString path) : QObject(item), path_(std::move(path)) {}
  ~GoneTeller() override { send_gone(path_); }

 private:
  QString path_;
};

}  // namespace

void tell_when_gone(QObject* item) {
  if (item == nullptr || !front_installed) return;
  for (const QObject* child : item->children()) {
    if (dynamic_cast<const GoneTeller*>(child) != nullptr) return;
  }
  if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item))
    new GoneTeller(item, path_of(face));
}

void tell_gone_now(QObject* item) {
  if (item == nullptr || !front_installed) return;
  if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item))
    send_gone(path_of(face));
}

}  // namespace quillmark::app
