#include "app/window/accessibility/announced_item.hpp"

#include <QAccessible>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <vector>

#include "app/window/accessibility/atspi_states.hpp"

namespace quillmark::app {

namespace {

// Words told in a place that still stand there: one section of a page giving way to another, or a
// page opened again, shows its notice again, and the new item must not tell it twice.
struct StandingWords {
  QPointer<QQuickItem> place;
  QString words;
};

std::vector<StandingWords>& standing_words() {
  static std::vector<StandingWords> standing;
  std::erase_if(standing, [](const StandingWords& entry) { return entry.place.isNull(); });
  return standing;
}

bool words_stand(const QQuickItem* place, const QString& words) {
  const auto& standing = standing_words();
  return place != nullptr && std::ranges::any_of(standing, [&](const StandingWords& entry) {
           return entry.place == place && entry.words == words;
         });
}

void stand_words(QQuickItem* place, const QString& words) {
  if (place == nullptr || words_stand(place, words)) return;
  standing_words().push_back({place, words});
}

void unstand_words(const QQuickItem* place, const QString& words) {
  std::erase_if(standing_words(), [&](const StandingWords& entry) {
    return entry.place == place && entry.words == words;
  });
}

// Where the window loads what it shows (the page host, a sheet's slot, the toast's), or its root:
// the nearest Loader, which outlives the pages and sheets it loads.
QQuickItem* loaded_place_of(const QQuickItem* item) {
  QQuickItem* at = item->parentItem();
  while (at != nullptr && !at->inherits("QQuickLoader") && at->parentItem() != nullptr)
    at = at->parentItem();
  return at;
}

}  // namespace

AnnouncedItem::AnnouncedItem(QQuickItem* parent) : QQuickItem(parent), settle_(new QTimer(this)) {
  settle_->setSingleShot(true);
  settle_->setInterval(kSettle);
  connect(settle_, &QTimer::timeout, this, [this] {
    settled_ = settling_;
    look();
  });
}

void AnnouncedItem::set_message(const QString& text) {
  if (text == text_) return;
  withdraw();
  const QString was_heard = heard();
  text_ = text;
  told_.clear();
  // New words are news wherever they come.
  if (isComponentComplete()) with_surroundings_ = false;
  emit messageChanged();
  if (heard() != was_heard) emit heardChanged();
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
  withdraw();
  shown_ = false;
  told_.clear();
  with_surroundings_ = false;
  look_soon();
}

void AnnouncedItem::componentComplete() {
  QQuickItem::componentComplete();
  // The items of a part are completed last to first: surroundings not complete yet are being
  // made with this item. An owner made later into surroundings that stand is made for its words.
  const QQuickItem* owner = parentItem();
  const QQuickItem* around = owner != nullptr ? owner->parentItem() : nullptr;
  // (Asked through this class: Qt keeps the question to an item's own kind.)
  constexpr auto complete = &AnnouncedItem::isComponentComplete;
  with_surroundings_ = around != nullptr && !(around->*complete)();
  look_soon();
}

void AnnouncedItem::itemChange(ItemChange change, const ItemChangeData& value) {
  QQuickItem::itemChange(change, value);
  if (change == ItemSceneChange && value.window == nullptr) {
    // Taken away by itself or with its owner, the words went (their notice was cleared); taken
    // away with more around them, they stand where they were told.
    const QQuickItem* top = this;
    while (top->parentItem() != nullptr) top = top->parentItem();
    if (top == this || top == parentItem()) withdraw();
  }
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

void AnnouncedItem::show_words() {
  // Heard already as its message: kept for when the message goes.
  shown_words_ = text_;
  set_present(true);
}

void AnnouncedItem::withdraw() {
  if (!told_.isEmpty()) unstand_words(place_, told_);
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
    // Hidden with its words, it keeps them told: shown again, it has nothing new to say. Words
    // gone before they settled were never heard, and come back new.
    shown_ = false;
    set_present(false);
    settle_->stop();
    settling_.clear();
    settled_.clear();
    return;
  }
  if (shown_ && (told_ == text_ || !retells_)) return;
  place_ = loaded_place_of(this);
  const bool again = told_ == text_ || (with_surroundings_ && words_stand(place_, text_));
  with_surroundings_ = false;
  if (again) {
    // In the tree without a word: the bridge tells nothing of an item joining it.
    shown_ = true;
    told_ = text_;
    stand_words(place_, text_);
    show_words();
    return;
  }
  if (settled_ != text_) {
    if (settling_ != text_ || !settle_->isActive()) {
      settling_ = text_;
      settle_->start();
    }
    return;
  }
  show_words();
  // AT-SPI's "showing" turned on: a notification's, which Orca speaks as it shows (reading its
  // name then). The event carries the words too, for a listener that reads it after they changed.
  if (send_object_event(this, QStringLiteral("StateChanged"), QStringLiteral("showing"), 1,
                        text_)) {
    shown_ = true;
    told_ = text_;
    settled_.clear();
    stand_words(place_, text_);
    tries_ = 0;
  } else if (QAccessible::isActive() && tries_ < kTries) {
    // Shown as the window opens, before the layer is on the accessibility bus: told once it is.
    ++tries_;
    QTimer::singleShot(kRetry, this, [this] { look_soon(); });
  }
}

}  // namespace quillmark::app
