#include "app/window/accessibility/progress_accessible.hpp"

#include <QAccessible>
#include <QQuickItem>
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/window/accessibility/accessible_items.hpp"
#include "app/window/accessibility/forwarding_accessible.hpp"

namespace quillmark::app {

namespace {

// Orca speaks a bar's value as whole percent cut from value ÷ (to − from) × 100, which in
// doubles falls just short of some whole shares (29 of 100 is heard "28 percent", 115 "114"): a
// value that is a whole share is offered as the least double at or above it that Orca reads so.
double value_read_as_its_share(double value, double from, double to) {
  const double span = to - from;
  if (!(span > 0) || !std::isfinite(value)) return value;
  const double share = value / span * 100;
  const double whole = std::round(share);
  if (std::abs(share - whole) > 1e-9 * std::max(1.0, std::abs(whole))) return value;
  double offered = value;
  for (int step = 0; step < 8 && std::trunc(offered / span * 100) < whole; ++step) {
    offered = std::nextafter(offered, std::numeric_limits<double>::infinity());
  }
  return offered;
}

// Set while Qt Quick makes the interface this one hands its questions to.
thread_local bool making_progress_inner = false;

class ProgressAccessible : public ForwardingAccessible, public QAccessibleValueInterface {
 public:
  using ForwardingAccessible::ForwardingAccessible;

  // The role is read as asked: Qt makes the interface as soon as QML makes the item's
  // `Accessible`, before its role is set.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface && role() == QAccessible::ProgressBar)
      return static_cast<QAccessibleValueInterface*>(this);
    return ForwardingAccessible::interface_cast(type);
  }

  // What the bar shows, not set from outside.
  QVariant currentValue() const override {
    return value_read_as_its_share(number("value"), number("from"), number("to"));
  }
  void setCurrentValue(const QVariant&) override {}
  QVariant maximumValue() const override { return number("to"); }
  QVariant minimumValue() const override { return number("from"); }
  QVariant minimumStepSize() const override { return 0.0; }

 private:
  double number(const char* name) const {
    const QObject* item = object();
    return item != nullptr ? item->property(name).toDouble() : 0.0;
  }
};

// An item that says what it shows in `value` out of `from` to `to`.
bool shows_value(const QQuickItem* item) {
  return item->property("value").isValid() && item->property("from").isValid() &&
         item->property("to").isValid();
}

QAccessibleInterface* progress_factory(const QString&, QObject* object) {
  if (making_progress_inner) return nullptr;
  auto* item = qobject_cast<QQuickItem*>(object);
  if (item == nullptr || !shows_value(item)) return nullptr;
  making_progress_inner = true;
  QAccessibleInterface* inner = QAccessible::queryAccessibleInterface(object);
  making_progress_inner = false;
  return inner != nullptr ? new ProgressAccessible(inner) : nullptr;
}

}  // namespace

void install_progress_accessibility() { install_accessible_factory(&progress_factory); }

}  // namespace quillmark::app
