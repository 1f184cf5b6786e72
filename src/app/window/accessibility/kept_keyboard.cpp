#include "app/window/accessibility/kept_keyboard.hpp"

#include <algorithm>

#include <QHash>
#include <QQuickItem>
#include <QQuickWindow>

namespace quillmark::app {
namespace {

// QQuickItemView::Contain.
constexpr int kShowWhole = 4;

QHash<const QQuickItem*, KeptKeyboard*>& keepers() {
  static QHash<const QQuickItem*, KeptKeyboard*> by_rows;
  return by_rows;
}

// Whole inside the view, along the way it scrolls.
bool in_view(const QQuickItem* view, const QQuickItem* row) {
  if (!row->isVisible()) return false;
  const QRectF shown = row->mapRectToItem(view, QRectF(0, 0, row->width(), row->height()));
  if (view->property("orientation").toInt() == Qt::Horizontal)
    return shown.left() >= 0 && shown.right() <= view->width();
  return shown.top() >= 0 && shown.bottom() <= view->height();
}

// Any part of it inside the view; a card beside the first of its grid line has no height.
bool touches_view(const QQuickItem* view, const QQuickItem* row) {
  const QRectF shown = row->mapRectToItem(
      view, QRectF(0, 0, std::max(row->width(), 1.0), std::max(row->height(), 1.0)));
  return shown.intersects(QRectF(0, 0, view->width(), view->height()));
}

}  // namespace

KeptKeyboard::~KeptKeyboard() { set_rows(nullptr); }

void KeptKeyboard::set_rows(QQuickItem* rows) {
  let_go();
  // By the item as given: the item may be gone before this is.
  if (key_ != nullptr) keepers().remove(key_);
  rows_ = rows;
  key_ = rows;
  if (rows != nullptr) keepers().insert(rows, this);
}

KeptKeyboard* KeptKeyboard::of_rows(const QQuickItem* rows) { return keepers().value(rows, nullptr); }

bool KeptKeyboard::holds_on(const QQuickItem* item) {
  if (item == nullptr) return false;
  for (const KeptKeyboard* keeper : std::as_const(keepers())) {
    if (keeper->holding_ && keeper->view() == item) return true;
  }
  return false;
}

QQuickItem* KeptKeyboard::view() const { return rows_ != nullptr ? rows_->parentItem() : nullptr; }

void KeptKeyboard::hold(QQuickItem* row, QQuickItem* focused) {
  const QVariant index = row->property("index");
  // A row let go while shown, or with no index, has left the list (a ticked task): the page's
  // keeper finds the keyboard its place among those left. Only a row scrolled away is waited
  // for.
  if (!index.isValid() || index.toInt() < 0 || view() == nullptr || touches_view(view(), row))
    return;
  let_go();
  index_ = index.toInt();
  for (QQuickItem* item = focused; item != row && item != nullptr; item = item->parentItem()) {
    const QQuickItem* parent = item->parentItem();
    if (parent == nullptr) return;
    path_.prepend(static_cast<int>(parent->childItems().indexOf(item)));
  }
  holding_ = true;
}

void KeptKeyboard::rest_on_view() {
  QQuickItem* list = view();
  if (!holding_ || list == nullptr || list->window() == nullptr) return;
  giving_ = true;
  list->forceActiveFocus(Qt::OtherFocusReason);
  giving_ = false;
  watches_ << connect(list->window(), &QQuickWindow::activeFocusItemChanged, this,
                      &KeptKeyboard::focus_moved);
  // Shown again by a scroll back, the row takes the keyboard back once the view has placed it.
  watches_ << connect(list, SIGNAL(contentYChanged()), this, SLOT(back_if_shown()),
                      Qt::QueuedConnection)
           << connect(list, SIGNAL(contentXChanged()), this, SLOT(back_if_shown()),
                      Qt::QueuedConnection)
           << connect(rows_, SIGNAL(childrenChanged()), this, SLOT(back_if_shown()),
                      Qt::QueuedConnection);
}

void KeptKeyboard::let_go() {
  holding_ = false;
  index_ = -1;
  path_.clear();
  for (const QMetaObject::Connection& watch : std::as_const(watches_)) disconnect(watch);
  watches_.clear();
}

void KeptKeyboard::focus_moved() {
  if (giving_) return;
  const QQuickItem* list = view();
  if (list == nullptr || list->window() == nullptr || list->window()->activeFocusItem() != list)
    let_go();
}

QQuickItem* KeptKeyboard::chosen(bool bring) const {
  QQuickItem* list = view();
  if (list == nullptr) return nullptr;
  if (bring && list->metaObject()->indexOfMethod("bringIndexInView(QVariant)") >= 0) {
    // A view placed by the page it lies in has the page scrolled there.
    QMetaObject::invokeMethod(list, "bringIndexInView", Q_ARG(QVariant, index_));
  } else if (bring) {
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index_), Q_ARG(int, kShowWhole));
    QMetaObject::invokeMethod(list, "forceLayout");
  }
  // The rows around it made and in order before it takes the keyboard: where the keyboard goes
  // from it (Tab, or a tick taking its row away) is read from its neighbours then.
  if (bring && settle_) settle_();
  QQuickItem* row = nullptr;
  QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, index_));
  if (row == nullptr || row->parentItem() != rows_ || (!bring && !in_view(list, row))) return nullptr;
  QQuickItem* control = row;
  for (const int at : path_) {
    const QList<QQuickItem*> children = control->childItems();
    if (at < 0 || at >= children.size()) return row;
    control = children[at];
  }
  return control;
}

void KeptKeyboard::give_back(QQuickItem* control) {
  let_go();
  control->forceActiveFocus(Qt::OtherFocusReason);
}

void KeptKeyboard::back_if_shown() {
  if (!holding_) return;
  if (QQuickItem* control = chosen(false)) give_back(control);
}

void KeptKeyboard::key_coming() {
  if (!holding_) return;
  const QQuickItem* list = view();
  if (list == nullptr || list->window() == nullptr || list->window()->activeFocusItem() != list) return;
  if (QQuickItem* control = chosen(true)) give_back(control);
  else let_go();
}

}  // namespace quillmark::app
