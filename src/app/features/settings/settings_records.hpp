#pragma once
// The records of this feature: value types set whole on the window; the window compares them
// field by field before storing them.

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>

#include "app/window/interface_macros.hpp"

namespace quillmark::app {

// The Recently Deleted page.
struct RecentlyDeleted {
  Q_GADGET
  QML_VALUE_TYPE(recentlyDeleted)

 public:
  bool operator==(const RecentlyDeleted&) const = default;
};

// The restore dialog.
struct RestorePlan {
  Q_GADGET
  QML_VALUE_TYPE(restorePlan)

 public:
  bool operator==(const RestorePlan&) const = default;
};

// The reminder and e-mail settings.
struct ReminderSettings {
  Q_GADGET
  QML_VALUE_TYPE(reminderSettings)

 public:
  bool operator==(const ReminderSettings&) const = default;
};

// The semester-dates prompt.
struct TermPrompt {
  Q_GADGET
  QML_VALUE_TYPE(termPrompt)
  Q_PROPERTY(QString body MEMBER body)
  Q_PROPERTY(QString end MEMBER end)
  Q_PROPERTY(QString error MEMBER error)
  Q_PROPERTY(QString start MEMBER start)
  Q_PROPERTY(QString title MEMBER title)

 public:
  QString body;
  QString end;
  QString error;
  QString start;
  QString title;
  bool operator==(const TermPrompt&) const = default;
};

}  // namespace quillmark::app
