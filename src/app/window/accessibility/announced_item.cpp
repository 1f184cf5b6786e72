#include "app/window/accessibility/announced_item.hpp"

#include <QAccessible>
#include <QQuickWindow>
#include <QTimer>

#include "app/window/accessibility/atspi_states.hpp"

namespace quillmark::app {

AnnouncedItem::AnnouncedItem(QQuickItem* parent) : QQuickItem(parent) {}

void AnnouncedItem::set_message(const QString& text) {
  if (text == text_) return;
  text_ = text;
  emit messageChanged();
  if (text_.isEmpty()) set_present(false);
  // Words that come where the item already shows are told at once: a status replaced soon after
  // ("Checking…", then the answer) is still heard. An item that just showed is looked at once
  // Qt's bridge is done with its showing (itemChange).
  if (isComponentComplete() && isVisible()) {
    look();
  } else {
    look_soon();
  }
}

void AnnouncedItem::say(const QString& text) {
  if (text != text_) {
    set_message(text);
    return;
  }
  shown_ = false;
  told_.clear();
  look_soon();
}

void AnnouncedItem::componentComplete() {
  QQuickItem::componentComplete();
  look_soon();
}

void AnnouncedItem::itemChange(ItemChange change, const ItemChangeData& value) {
  QQuickItem::itemChange(change, value);
  if (change == ItemVisibleHasChanged || change == ItemSceneChange) {
    // Out of the tree before Qt's bridge hears of the change: it speaks what shows.
    if (!isVisible()) set_present(false);
    look_soon();
  }
}

void AnnouncedItem::set_present(bool present) {
  if (present == present_) return;
  present_ = present;
  emit presentChanged();
}

void AnnouncedItem::look_soon() {
  if (due_ || !isComponentComplete()) return;
  due_ = true;
  QTimer::singleShot(0, this, [this] {
    due_ = false;
    look();
  });
}

void AnnouncedItem::look() {
  const QQuickWindow* shown_in = window();
  const bool shown =
      !text_.isEmpty() && isVisible() && shown_in != nullptr && shown_in->isVisible();
  if (!shown) {
    shown_ = false;
    told_.clear();
    set_present(false);
    return;
  }
  if (shown_ && (told_ == text_ || !retells_)) return;
  set_present(true);
  // AT-SPI's "showing" turned on: a notification's, which Orca speaks as it shows (reading its
  // name then). The event carries the words too, for a listener that reads it after they changed.
  if (send_object_event(this, QStringLiteral("StateChanged"), QStringLiteral("showing"), 1,
                        text_)) {
    shown_ = true;
    told_ = text_;
    tries_ = 0;
  } else if (QAccessible::isActive() && tries_ < kTries) {
    // Shown as the window opens, before the layer is on the accessibility bus: told once it is.
    ++tries_;
    QTimer::singleShot(kRetry, this, [this] { look_soon(); });
  }
}

}  // namespace quillmark::app
