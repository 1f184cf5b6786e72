/*
 * Keeps a list of accessibility elements standing in for covered blocks until the page has made
 * them. make() sorts the covered rows, registers this object with the layer and starts watching
 * the model; list() then merges the layer's real children with the rows still waiting. release()
 * retires one row as its block arrives, while a change of the rows, the model or the layer retires
 * them all and emits outdated, after which make() has to be called again. Rows are indexes into
 * the model, so none of this state may outlive a change of its rows.
 */
#include "app/features/week/week_stand_ins.hpp"

#include <algorithm>
#include <climits>
#include <utility>

#include <QAccessible>
#include <QCoreApplication>
#include <QQuickWindow>

#include "app/features/week/week_records.hpp"

namespace quillmark::app {

namespace {

// One covered meeting in the tree: a button that can take the keyboard, with the block's name
// and place. Gone with its owner's stand-ins, it reports nothing more.
class StandInElement : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  StandInElement(WeekStandIns* owner, int row) : owner_(owner), row_(row) {}
  // The element stays registered until the event loop deletes it, perhaps after its owner is gone.
  // With owner_ null it turns invalid and its methods give empty answers in place of reaching the
  // owner.
  void detach() { owner_ = nullptr; }

  bool isValid() const override { return owner_ != nullptr; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    return owner_ != nullptr && owner_->layer() != nullptr ? owner_->layer()->window() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return owner_ != nullptr && owner_->layer() != nullptr ? accessible_parent(owner_->layer())
                                                            : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }

  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name && owner_ != nullptr ? owner_->name_of(row_) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return owner_ != nullptr ? owner_->rect_of(row_) : QRect(); }
  QAccessible::Role role() const override { return QAccessible::Button; }
  // As Qt reports a shown button that takes Tab and has not the keyboard.
  QAccessible::State state() const override {
    QAccessible::State state;
    state.focusable = true;
    const QWindow* shown = window();
    // The window's area in global coordinates, to compare with rect(), which comes from
    // screen_rect.
    const QRect view =
        shown != nullptr ? QRect(shown->mapToGlobal(QPoint(0, 0)), shown->size()) : QRect();
    const QRect here = rect();
    if (owner_ == nullptr || !owner_->shown() || view.isNull() || here.isNull())
      state.invisible = true;
    // A null rectangle intersects nothing, so an element without a place is reported offscreen as
    // well as invisible.
    if (!view.intersects(here)) state.offscreen = true;
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast matters with two base classes: the action part lies at its own address within the
    // object, and a void pointer to the whole would be misread by the caller.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }
  QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
  void doAction(const QString& name) override {
    if (owner_ == nullptr) return;
    if (name == pressAction()) owner_->press(row_);
    else if (name == setFocusAction()) owner_->focus(row_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  WeekStandIns* owner_;
  int row_;
};

}  // namespace

// Elements hold a plain pointer to this object, so they must be detached before it goes.
WeekStandIns::~WeekStandIns() { clear(); }

void WeekStandIns::set_model(RowModel* model) {
  if (model == model_) return;
  // Comes before the new model is stored, so that receivers of outdated run while the old one is
  // still set and modelChanged follows with the new one.
  outdate();
  model_ = model;
  emit modelChanged();
}

void WeekStandIns::set_layer(QQuickItem* layer) {
  if (layer == layer_) return;
  outdate();
  if (layer_ != nullptr) disconnect(layer_, nullptr, this, nullptr);
  layer_ = layer;
  // Listed under an item that is gone, they could be listed under the next item made there.
  if (layer_ != nullptr) connect(layer_, &QObject::destroyed, this, &WeekStandIns::clear);
  emit layerChanged();
}

WeekStandIns::Key WeekStandIns::key_of(int row) const {
  const auto* block = model_ != nullptr ? model_->row_at<WeekBlockRow>(row) : nullptr;
  // INT_MAX as the day sorts a row without a block after the real ones, by row number.
  if (block == nullptr) return {INT_MAX, 0.0F, row};
  return {block->day, block->offset, row};
}

// Collects runs of uncovered rows. With four rows of which row 2 is covered, the result is 0, 2,
// 3, 1: two rows from 0 and one from 3. The loop goes one step past the last row, where row_at has
// to give null, so that a run reaching the end is closed too.
QList<int> WeekStandIns::inSight() const {
  QList<int> shown;
  const int count = model_ != nullptr ? model_->rowCount() : 0;
  int from = -1;
  for (int row = 0; row <= count; ++row) {
    const auto* block = model_ != nullptr ? model_->row_at<WeekBlockRow>(row) : nullptr;
    if (block != nullptr && !block->covered) {
      if (from < 0) from = row;
    } else if (from >= 0) {
      shown << from << row - from;
      from = -1;
    }
  }
  return shown;
}

void WeekStandIns::make() {
  // Has to precede watch_model, since clear() also cuts the connections held in watching_.
  clear();
  if (model_ == nullptr || layer_ == nullptr) return;
  watch_model();
  const int count = model_->rowCount();
  // Both lists have an entry for each row of the model, covered or not, so a row number indexes
  // them directly. An element id of 0 means none has been registered.
  waits_.assign(static_cast<std::size_t>(count), false);
  elements_.assign(static_cast<std::size_t>(count), 0);
  std::vector<Key> covered;
  for (int row = 0; row < count; ++row) {
    const auto* block = model_->row_at<WeekBlockRow>(row);
    if (block != nullptr && block->covered) covered.emplace_back(block->day, block->offset, row);
  }
  // list_anew merges these rows without sorting them again, so waiting_ must be in key order from
  // here on.
  std::ranges::sort(covered);
  waiting_.reserve(covered.size());
  for (const auto& [day, offset, row] : covered) {
    waiting_.push_back(row);
    waits_[static_cast<std::size_t>(row)] = true;
  }
  set_accessible_stand_ins(layer_, this);
  registered_ = layer_;
  listed_fresh_ = false;
  // Added after watch_model, which assigns watching_ anew and would lose an earlier entry.
  watching_.push_back(connect(layer_, &QQuickItem::childrenChanged, this, [this] { listed_fresh_ = false; }));
  // A screen reader is told of each, as of any item made.
  if (QAccessible::isActive()) {
    for (const int row : waiting_) {
      QAccessibleEvent made(element(row), QAccessible::ObjectCreated);
      QAccessible::updateAccessibility(&made);
    }
  }
}

QAccessibleInterface* WeekStandIns::element(int row) const {
  // Registered on first request, so without a screen reader no elements are built. The id is
  // written through a reference into elements_, which lets later calls find the same element.
  QAccessible::Id& id = elements_[static_cast<std::size_t>(row)];
  if (id == 0)
    id = QAccessible::registerAccessibleInterface(
        new StandInElement(const_cast<WeekStandIns*>(this), row));
  return QAccessible::accessibleInterface(id);
}

void WeekStandIns::list(QList<AccessibleChild>& out) const {
  if (layer_ == nullptr) return;
  if (!listed_fresh_) {
    listed_.clear();
    list_anew(listed_);
    listed_fresh_ = true;
  }
  out.append(listed_);
}

void WeekStandIns::list_anew(QList<AccessibleChild>& out) const {
  QList<AccessibleChild> made;
  accessible_children(layer_, made);
  std::vector<std::pair<Key, AccessibleChild>> all;
  all.reserve(static_cast<std::size_t>(made.size()) + waiting_.size());
  for (int i = 0; i < made.size(); ++i) {
    // The layer's items are matched to rows by their index property. Children without one get the
    // largest key and come last, and the stable sort keeps their order among themselves.
    const QVariant index = made[i].item != nullptr ? made[i].item->property("index") : QVariant();
    all.emplace_back(index.isValid() ? key_of(index.toInt()) : Key{INT_MAX, 0.0F, INT_MAX}, made[i]);
  }
  std::ranges::stable_sort(all, {}, &std::pair<Key, AccessibleChild>::first);
  const auto blocks = static_cast<std::ptrdiff_t>(all.size());
  for (const int row : waiting_) {
    // Released rows remain in waiting_ and are skipped here by their flag.
    if (waits_[static_cast<std::size_t>(row)]) all.emplace_back(key_of(row), AccessibleChild{nullptr, element(row)});
  }
  std::ranges::inplace_merge(all, all.begin() + blocks, {}, &std::pair<Key, AccessibleChild>::first);
  for (const auto& [key, child] : all) out.append(child);
}

// The numbers must stay in step with WeekBlock's own placing. With columns 100 wide, a block on
// day 2 at offset 120 gets x 242, y 126 and width 96 in the layer, which screen_rect then maps to
// the screen.
QRect WeekStandIns::rect_of(int row) const {
  const auto* block = model_ != nullptr ? model_->row_at<WeekBlockRow>(row) : nullptr;
  if (block == nullptr || layer_ == nullptr) return {};
  // As WeekBlock places itself.
  return screen_rect(layer_, QRectF(40 + block->day * column_width_ + 2, block->offset + 6.0,
                                    column_width_ - 4, block->span));
}

QString WeekStandIns::name_of(int row) const {
  const auto* block = model_ != nullptr ? model_->row_at<WeekBlockRow>(row) : nullptr;
  return block != nullptr ? block->caption : QString();
}

// Checks the window as well as the layer, and counts a layer with zero opacity as not shown.
bool WeekStandIns::shown() const {
  return layer_ != nullptr && layer_->window() != nullptr && layer_->window()->isVisible() &&
         layer_->isVisible() && !qFuzzyIsNull(layer_->opacity());
}

void WeekStandIns::press(int row) { emit pressed(row); }

// Being queued on this object, the call is dropped if the object is destroyed before it runs.
void WeekStandIns::focus(int row) {
  // Not from inside the screen reader's call: the block that takes over removes the stand-in.
  QMetaObject::invokeMethod(this, [this, row] { emit reached(row); }, Qt::QueuedConnection);
}

// The order counts: the screen reader is told while the element can still answer with its name and
// place, then the element is detached, then its deletion is queued. The deletion belongs to the
// application object, so it still runs when this one is being destroyed, and it captures the id by
// value, so zeroing the entry does not affect it.
void WeekStandIns::drop(int row) {
  QAccessible::Id& id = elements_[static_cast<std::size_t>(row)];
  if (id == 0) return;
  auto* face = static_cast<StandInElement*>(QAccessible::accessibleInterface(id));
  if (face != nullptr && QAccessible::isActive()) {
    QAccessibleEvent gone(face, QAccessible::ObjectDestroyed);
    QAccessible::updateAccessibility(&gone);
  }
  if (face != nullptr) face->detach();
  // Later: the screen reader's call that made the block may still be inside it.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [id] { QAccessible::deleteAccessibleInterface(id); },
      Qt::QueuedConnection);
  id = 0;
}

void WeekStandIns::release(int row) {
  // Before make() and after clear() the list is empty, so a late release of any row does nothing.
  if (row < 0 || static_cast<std::size_t>(row) >= waits_.size()) return;
  // The flag and the cached list are updated before the tree change is announced, so a list asked
  // for in response already leaves the row out.
  waits_[static_cast<std::size_t>(row)] = false;
  listed_fresh_ = false;
  accessible_tree_changed();
  drop(row);
}

void WeekStandIns::clear() {
  // drop() looks up ids in elements_, so it has to run before that list is emptied.
  for (std::size_t row = 0; row < elements_.size(); ++row) drop(static_cast<int>(row));
  elements_.clear();
  waiting_.clear();
  waits_.clear();
  listed_.clear();
  listed_fresh_ = false;
  // registered_ is a plain pointer because clear() also runs on the layer's destroyed signal, by
  // which time the QPointer layer_ is already null.
  if (registered_ != nullptr) set_accessible_stand_ins(std::exchange(registered_, nullptr), nullptr);
  for (const QMetaObject::Connection& c : watching_) disconnect(c);
  watching_.clear();
}

void WeekStandIns::outdate() {
  if (watching_.empty()) return;
  clear();
  emit outdated();
}

void WeekStandIns::watch_model() {
  // Even dataChanged counts, since it can alter a block's day, offset or covered flag, on which
  // the sorted rows depend.
  const auto changed = [this] { outdate(); };
  RowModel* m = model_;
  watching_ = {
      connect(m, &QAbstractItemModel::modelReset, this, changed),
      connect(m, &QAbstractItemModel::rowsInserted, this, changed),
      connect(m, &QAbstractItemModel::rowsRemoved, this, changed),
      connect(m, &QAbstractItemModel::rowsMoved, this, changed),
      connect(m, &QAbstractItemModel::layoutChanged, this, changed),
      connect(m, &QAbstractItemModel::dataChanged, this, changed),
  };
}

}  // namespace quillmark::app
