#pragma once
// Qt 6.4's AT-SPI bridge leaves two things out on the way to assistive technology: it never says
// that a control can be checked (AT-SPI's "checkable"), and it never announces that a control was
// expanded or collapsed. This layer stands in front of the bridge's objects on the accessibility
// bus: it answers the state question itself, with those states in, the text of an input that
// holds a long text in a window (atspi_text.hpp) and the edits asked of an input
// (atspi_editing.hpp), hands every other call to the bridge, and sends the expanded changes the
// bridge drops, and the going of a control it is asked to watch.

#include <QAccessible>
#include <QString>
#include <QVariant>
#include <QtGlobal>

class QObject;

namespace quillmark::app {

// Once per process, before the window shows: it takes its place as soon as the bridge is on the
// bus, now or later (a screen reader started afterwards). Later calls do nothing.
void install_atspi_states();

// AT-SPI's state set of a control in Qt's terms, as the bridge words it, with "checkable" for
// what can be checked (a check box or radio button always can).
quint64 atspi_state_bits(const QAccessible::State& state, QAccessible::Role role);

// Tells assistive technology that `item` is now expanded or collapsed, as Qt's own event and
// over the bus (where nothing listens, only the former): both of AT-SPI's states change, each
// told.
void announce_expanded(QObject* item, bool expanded);

// Sends AT-SPI's object event `member` of `kind` for `item` over the bus, carrying `detail` and
// `data` (the object itself when invalid); false while the layer is not on the bus.
bool send_object_event(QObject* item, const QString& member, const QString& kind, int detail,
                       const QVariant& data);
// The same with both of AT-SPI's numbers.
bool send_object_event(QObject* item, const QString& member, const QString& kind, int detail1,
                       int detail2, const QVariant& data);

// Tells the bus that `item` is gone once it goes. Qt's bridge does not, and Orca, presenting
// where the keyboard went, asks the control it left for its parent: asked of a control torn
// down meanwhile, unanswered, it says nothing at all of the new place.
void tell_when_gone(QObject* item);
// Tells the bus now that `item` is gone, though it lives on out of the tree (a row kept for reuse):
// a screen reader then lets go of it, and meets it afresh when it comes back as another.
void tell_gone_now(QObject* item);

}  // namespace quillmark::app
