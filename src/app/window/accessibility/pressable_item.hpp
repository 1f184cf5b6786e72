#pragma once
// The root item of every pressable control (Pressable.qml) and its accessibility interface.
// Qt 6.4 tells assistive technology that every Quick item is enabled, so a button that ignores
// clicks and Tab was announced as available. This item's interface reports the item's own
// enabled state (enabled and sensitive, or neither) and announces its changes; everything else
// it reports as Qt's own interface of a Quick item does.

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>

namespace quillmark::app {

class PressableItem : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  // A control that shows and hides more (Qt 6.4's Accessible has no expanded state): reported
  // as expandable, and expanded or collapsed, each change announced.
  Q_PROPERTY(bool expandable MEMBER expandable_ NOTIFY expandableChanged FINAL)
  Q_PROPERTY(bool expanded READ expanded WRITE set_expanded NOTIFY expandedChanged FINAL)
  // A control that stays pressed while what it stands for is on show (a side bar's entry, one
  // of a set): reported as a toggle button, pressed while selected, which a screen reader speaks
  // where it speaks nothing of a push button's selected state.
  Q_PROPERTY(bool toggle MEMBER toggle_ NOTIFY toggleChanged FINAL)
  // Busy with what it set off (an update check): it stays under the pointer, which still
  // presses it, but it raises nothing, so assistive technology hears it unavailable.
  Q_PROPERTY(bool busy READ busy WRITE set_busy NOTIFY busyChanged FINAL)

 public:
  explicit PressableItem(QQuickItem* parent = nullptr);

  bool expandable() const { return expandable_; }
  bool expanded() const { return expanded_; }
  bool toggle() const { return toggle_; }
  bool busy() const { return busy_; }
  void set_expanded(bool expanded);
  void set_busy(bool busy);

 signals:
  void expandableChanged();
  void expandedChanged();
  void toggleChanged();
  void busyChanged();

 protected:
  void itemChange(ItemChange change, const ItemChangeData& value) override;
  void componentComplete() override;

 private slots:
  void announce_pressed(bool pressed);

 private:
  void announce_enabled();

  bool expandable_ = false;
  bool expanded_ = false;
  bool toggle_ = false;
  bool busy_ = false;
};

// Puts the interface of PressableItem before Qt Quick's own. Once per process, before any item
// is asked for; later calls do nothing.
void install_pressable_accessibility();

}  // namespace quillmark::app
