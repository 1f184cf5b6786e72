#include "app/window/accessibility/tab_order.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include <QMetaMethod>
#include <QMetaProperty>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include "app/window/accessibility/tab_key.hpp"
#include "app/window/accessibility/tab_route.hpp"

namespace quillmark::app {

namespace {

// The positions in `ranks` (distinct) of a longest run of rising ranks, not necessarily next to
// one another, found in n log n steps.
std::vector<bool> longest_rising(const std::vector<std::size_t>& ranks) {
  std::vector<std::size_t> tails;  // position of the smallest last rank of each run length
  std::vector<std::size_t> before(ranks.size(), ranks.size());
  for (std::size_t i = 0; i < ranks.size(); ++i) {
    const auto at = std::ranges::lower_bound(tails, ranks[i], {}, [&](std::size_t p) { return ranks[p]; });
    if (at != tails.begin()) before[i] = *(at - 1);
    if (at == tails.end()) tails.push_back(i);
    else *at = i;
  }
  std::vector<bool> kept(ranks.size(), false);
  for (std::size_t i = tails.empty() ? ranks.size() : tails.back(); i < ranks.size(); i = before[i])
    kept[i] = true;
  return kept;
}

// Moving a child costs a pass over the siblings after it, so only those out of order move: the
// longest run already in order stays, and each of the others goes after the one before it.
template <typename Key>
void stack_in_order(std::vector<std::pair<Key, QQuickItem*>>& rows) {
  const auto key = [](const auto& row) { return row.first; };
  if (std::ranges::is_sorted(rows, {}, key)) return;
  std::vector<std::size_t> order(rows.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::ranges::stable_sort(order, {}, [&](std::size_t i) { return rows[i].first; });
  std::vector<std::size_t> ranks(rows.size());
  for (std::size_t rank = 0; rank < order.size(); ++rank) ranks[order[rank]] = rank;
  const std::vector<bool> kept = longest_rising(ranks);
  QQuickItem* first_kept = nullptr;
  for (std::size_t rank = 0; rank < order.size() && first_kept == nullptr; ++rank) {
    if (kept[order[rank]]) first_kept = rows[order[rank]].second;
  }
  for (std::size_t rank = 0; rank < order.size(); ++rank) {
    const std::size_t i = order[rank];
    if (kept[i]) continue;
    if (rank == 0) rows[i].second->stackBefore(first_kept);
    else rows[i].second->stackAfter(rows[order[rank - 1]].second);
  }
}

template <typename KeyOf>
void stack_by(QQuickItem* parent, KeyOf key_of) {
  if (parent == nullptr) return;
  std::vector<std::pair<decltype(key_of(parent)), QQuickItem*>> rows;
  for (QQuickItem* child : parent->childItems()) rows.emplace_back(key_of(child), child);
  stack_in_order(rows);
}

// Rows made ahead of the view's edges are made between frames; a bound on the rounds of making
// and laying out, each of which can ask for more rows at the new edges.
constexpr int kMakingRounds = 4;
constexpr int kMakingSlices = 1000;

// Whether rows asked for are still to be made.
bool making(const QQmlEngine* engine) {
  const QQmlIncubationController* maker = engine != nullptr ? engine->incubationController() : nullptr;
  return maker != nullptr && maker->incubatingObjectCount() > 0;
}

void finish_making(QQmlEngine* engine) {
  for (int n = 0; n < kMakingSlices && making(engine); ++n)
    engine->incubationController()->incubateFor(5);
}

// The child of `rows` that holds `item`, or null.
QQuickItem* row_holding(const QQuickItem* rows, QQuickItem* item) {
  for (QQuickItem* up = item; up != nullptr; up = up->parentItem()) {
    if (up->parentItem() == rows) return up;
  }
  return nullptr;
}

// A sideways list (ListView.Horizontal) or a grid filled top to bottom scrolls across.
bool scrolls_across(const QQuickItem* view) {
  const QVariant orientation = view->property("orientation");
  if (orientation.isValid()) return orientation.toInt() == Qt::Horizontal;
  const QVariant flow = view->property("flow");
  return flow.isValid() && flow.toInt() == 1;
}

struct Reach {
  qreal beginning = 0;
  qreal end = 0;
};

// How far past its edges `view` is to make rows for the row after (`forward`) or before `row`
// to be made.
Reach neighbour_reach(const QQuickItem* view, const QQuickItem* row, bool forward) {
  const bool across = scrolls_across(view);
  const qreal start = across ? row->x() : row->y();
  // A grid's lines are as long as its cells, whatever the row drawn in one.
  const QVariant cell = view->property(across ? "cellWidth" : "cellHeight");
  const qreal spacing = cell.isValid() ? 0 : view->property("spacing").toReal();
  const qreal length = cell.isValid() ? cell.toReal() : across ? row->width() : row->height();
  const qreal shown = (across ? view->property("contentX") : view->property("contentY")).toReal();
  const qreal size = across ? view->width() : view->height();
  Reach reach;
  // The neighbour's first pixel inside, and none of the row past it.
  if (forward) reach.end = start + length + spacing + 1 - (shown + size);
  else reach.beginning = shown - (start - spacing) + 1;
  return reach;
}

// Whether `next` lies where the view places a row beside `row`: its start within a row's length
// and the spacing of `row`'s. Not every child of the view beside a row in
// the Tab order is a row placed beside it: the view's unseen highlight (an empty item left at the
// list's top once a line was current) holds no Tab stop, and reaching past it would have the view
// make every row between the list's top and the keyboard's at once.
bool placed_beside(const QQuickItem* view, const QQuickItem* row, const QQuickItem* next) {
  const bool across = scrolls_across(view);
  const QVariant cell = view->property(across ? "cellWidth" : "cellHeight");
  const qreal spacing = cell.isValid() ? 0 : view->property("spacing").toReal();
  const auto length = [&](const QQuickItem* item) {
    return cell.isValid() ? cell.toReal() : across ? item->width() : item->height();
  };
  const qreal from = across ? row->x() : row->y();
  const qreal to = across ? next->x() : next->y();
  const qreal gap = std::max(length(row), length(next)) + spacing + 1;
  return std::abs(to - from) <= gap;
}

void lay_out(QQuickItem* view) {
  if (view != nullptr && view->metaObject()->indexOfMethod("forceLayout()") >= 0)
    QMetaObject::invokeMethod(view, "forceLayout");
}

bool holds_stop(const QQuickItem* item) {
  if (!item->isVisible() || !item->isEnabled()) return false;
  if (item->activeFocusOnTab()) return true;
  const QList<QQuickItem*> children = item->childItems();
  return std::ranges::any_of(children, [](const QQuickItem* child) { return holds_stop(child); });
}

// The shown child of `rows` after (`forward`) or before `row` in the order Tab follows, or null.
QQuickItem* sibling_of(const QQuickItem* rows, const QQuickItem* row, bool forward) {
  const QList<QQuickItem*> children = rows->childItems();
  const qsizetype at = children.indexOf(row);
  if (at < 0) return nullptr;
  for (qsizetype i = at + (forward ? 1 : -1); i >= 0 && i < children.size(); i += forward ? 1 : -1) {
    if (children[i]->isVisible()) return children[i];
  }
  return nullptr;
}

// A row the view made for its model, not its header or footer.
bool is_model_row(const QQuickItem* view, const QQuickItem* row) {
  if (row == nullptr) return false;
  const auto named = [&](const char* name) { return view->property(name).value<QQuickItem*>() == row; };
  return !named("headerItem") && !named("footerItem") && !named("highlightItem");
}

bool made_at(QQuickItem* view, int index) {
  QQuickItem* made = nullptr;
  QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, made), Q_ARG(int, index));
  return made != nullptr;
}

// Rows between the keyboard's and the next one with a Tab stop that hold none (a group's
// heading): a bound on how far one key reaches past them.
constexpr int kMostPassed = 50;
// QQuickItemView::Contain.
constexpr int kContain = 4;

}  // namespace

TabOrder::~TabOrder() { watch(nullptr); }

void TabOrder::set_rows(QQuickItem* rows) {
  if (rows_ == rows) return;
  if (rows_ != nullptr) disconnect(rows_, nullptr, this, nullptr);
  rows_ = rows;
  kept_.set_rows(rows);
  kept_.set_settle([this] {
    if (rows_ != nullptr && rows_->parentItem() != nullptr) make_and_sort(rows_->parentItem());
  });
  if (rows != nullptr) connect(rows, &QQuickItem::windowChanged, this, &TabOrder::watch);
  watch(rows != nullptr ? rows->window() : nullptr);
  emit rowsChanged();
}

void TabOrder::set_order(Order order) {
  if (order_ == order) return;
  order_ = order;
  emit orderChanged();
}

void TabOrder::watch(QQuickWindow* window) {
  if (watched_ == window) return;
  if (watched_ != nullptr) watched_->removeEventFilter(this);
  watched_ = window;
  if (window != nullptr) window->installEventFilter(this);
}

bool TabOrder::eventFilter(QObject* watched, QEvent* event) {
  if (watched == watched_ && event->type() == QEvent::KeyPress) kept_.key_coming();
  const std::optional<bool> forward = tab_step_forward(event);
  if (watched != watched_ || !forward) return false;
  if (rows_ != nullptr && rows_->isVisible()) settle_rows(*forward);
  return false;
}

void TabOrder::settle_rows(bool forward) {
  QQuickItem* view = rows_->parentItem();
  QQuickItem* keyboard = watched_ != nullptr ? watched_->activeFocusItem() : nullptr;
  QQuickItem* row = keyboard != nullptr ? row_holding(rows_, keyboard) : nullptr;
  const bool reaches = row != nullptr && view != nullptr && is_model_row(view, row) &&
                       view->metaObject()->indexOfProperty("displayMarginEnd") >= 0;
  if (reaches) reach_past(view, keyboard, row, forward);
  else if (keyboard != nullptr && view != nullptr) reach_edge(view, keyboard, forward);
  else lay_out(view);
}

void TabOrder::sort() {
  switch (order_) {
    case Order::ByPlace: sortByPlace(rows_); break;
    case Order::ByIndex: sortByIndex(rows_); break;
    case Order::ByColumn: sortByColumn(rows_); break;
  }
}

void TabOrder::make_and_sort(QQuickItem* view) {
  QQmlEngine* engine = qmlEngine(this);
  for (int round = 0; round < kMakingRounds; ++round) {
    finish_making(engine);
    lay_out(view);
    if (!making(engine)) break;
  }
  sort();
}

void TabOrder::reach_past(QQuickItem* view, QQuickItem* keyboard, QQuickItem* row, bool forward) {
  // A view makes the rows past its edges only once it has rested a moment after moving, and
  // then between frames: with the keyboard in its rows, it reaches for this key just past the
  // row after (or before) the keyboard's, so that that row is there whenever the key comes.
  // Only that far, and past the rows after it that hold no Tab stop (a group's heading), which
  // the key passes over: every row made past the view's cache for one key is let go at the
  // next layout, and a screen reader is told each one shown and hidden again.
  const QVariant before_start = view->property("displayMarginBeginning");
  const QVariant before_end = view->property("displayMarginEnd");
  Reach wanted{before_start.toReal(), before_end.toReal()};
  // A key that stays in the row passes over nothing.
  const QQuickItem* next = keyboard->nextItemInFocusChain(forward);
  const bool stays = next != nullptr && next != keyboard && (next == row || row->isAncestorOf(next));
  const int most = stays ? 1 : kMostPassed;
  for (int passed = 0; row != nullptr && passed < most; ++passed) {
    const Reach reach = neighbour_reach(view, row, forward);
    wanted = {std::max(wanted.beginning, reach.beginning), std::max(wanted.end, reach.end)};
    view->setProperty("displayMarginBeginning", wanted.beginning);
    view->setProperty("displayMarginEnd", wanted.end);
    make_and_sort(view);
    QQuickItem* beside = sibling_of(rows_, row, forward);
    if (!is_model_row(view, beside) || !placed_beside(view, row, beside)) break;
    row = beside;
    if (holds_stop(row)) break;
  }
  // Back at the next layout, after the key has moved the keyboard and the view has scrolled to
  // it: the rows made for the key that stay out of sight are let go then.
  view->setProperty("displayMarginBeginning", before_start);
  view->setProperty("displayMarginEnd", before_end);
}

void TabOrder::reach_edge(QQuickItem* view, QQuickItem* keyboard, bool forward) {
  lay_out(view);
  sort();
  // Coming into the rows from outside, the key lands on the first row (or the last, coming
  // back), wherever the view was left: it makes that row first where it has not, else the key
  // would land on the nearest row it still holds, and the rows beyond would never be reached.
  // From the view's header (or footer, going back) the key comes to that end too.
  if (!view->inherits("QQuickItemView")) return;
  QQuickItem* next = keyboard->nextItemInFocusChain(forward);
  QQuickItem* from = row_holding(rows_, keyboard);
  QQuickItem* entered = next != nullptr ? row_holding(rows_, next) : nullptr;
  const QQuickItem* end_before = view->property(forward ? "headerItem" : "footerItem").value<QQuickItem*>();
  const bool leaves_end = from != nullptr && from == end_before && entered != from;
  if (!leaves_end && (entered == nullptr || !is_model_row(view, entered))) return;
  const int count = view->property("count").toInt();
  const int edge = forward ? 0 : count - 1;
  // A route taking the key elsewhere (the undo toast's, back to the control it follows) leaves
  // the view where it is.
  if (count <= 0 || made_at(view, edge) || TabRoute::routes(watched_, keyboard, forward)) return;
  // Where the key goes elsewhere after all (a sheet over the list keeps Tab inside), the views
  // moved for it are put back as they were.
  struct Place {
    QPointer<QQuickItem> scroller;
    QPointF at;
  };
  std::vector<Place> places;
  for (QQuickItem* up = view; up != nullptr; up = up->parentItem()) {
    if (up->inherits("QQuickFlickable"))
      places.push_back({up, {up->property("contentX").toReal(), up->property("contentY").toReal()}});
  }
  if (isSignalConnected(QMetaMethod::fromSignal(&TabOrder::edgeWanted)))
    emit edgeWanted(!forward);
  else if (view->property("interactive").toBool())
    QMetaObject::invokeMethod(view, "positionViewAtIndex", Q_ARG(int, edge), Q_ARG(int, kContain));
  make_and_sort(view);
  QTimer::singleShot(0, this, [this, places = std::move(places)] {
    QQuickItem* now = watched_ != nullptr ? watched_->activeFocusItem() : nullptr;
    if (rows_ == nullptr || (now != nullptr && rows_->isAncestorOf(now))) return;
    for (const Place& place : places) {
      if (place.scroller == nullptr) continue;
      place.scroller->setProperty("contentX", place.at.x());
      place.scroller->setProperty("contentY", place.at.y());
    }
  });
}

void TabOrder::sortByIndex(QQuickItem* parent) const {
  if (parent == nullptr) return;
  std::vector<std::pair<int, QQuickItem*>> rows;
  for (QQuickItem* child : parent->childItems()) {
    const QVariant index = child->property("index");
    if (index.isValid()) rows.emplace_back(index.toInt(), child);
  }
  stack_in_order(rows);
}

void TabOrder::sortByPlace(QQuickItem* parent) const {
  stack_by(parent, [](const QQuickItem* child) { return std::pair(child->y(), child->x()); });
}

void TabOrder::sortByColumn(QQuickItem* parent) const {
  // A property found by its name once for each kind of child rather than once for each child:
  // a crowded timetable has a thousand of a few kinds.
  const QMetaObject* kind = nullptr;
  QMetaProperty index;
  const auto index_of = [&](QQuickItem* child) {
    if (child->metaObject() != kind) {
      kind = child->metaObject();
      index = kind->property(kind->indexOfProperty("index"));
    }
    return index.isValid() ? index.read(child).toInt() : child->property("index").toInt();
  };
  stack_by(parent, [&](QQuickItem* child) { return std::tuple(child->x(), child->y(), index_of(child)); });
}

}  // namespace quillmark::app
