#pragma once
// The records of this feature: value types set whole on the window; the window compares them
// field by field before storing them.

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QMetaType>
#include <QString>

#include "app/window/interface_macros.hpp"

namespace quillmark::app {

class RowModel;

// One Recently Deleted row; its key is the kind word, a colon and the record's id.
struct TrashRow {
  Q_GADGET
  QML_VALUE_TYPE(trashRow)
  Q_PROPERTY(QString key MEMBER key)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString detail MEMBER detail)
  Q_PROPERTY(bool restorableAlone MEMBER restorable_alone)

 public:
  QString key;
  QString title;
  QString detail;
  bool restorable_alone = false;
  bool operator==(const TrashRow&) const = default;
};

// The Recently Deleted page.
struct RecentlyDeleted {
  Q_GADGET
  QML_VALUE_TYPE(recentlyDeleted)
  Q_PROPERTY(quillmark::app::RowModel* rows MEMBER rows)
  Q_PROPERTY(int count MEMBER count)

 public:
  RowModel* rows = nullptr;  // TrashRow
  int count = 0;             // the rows plus the deleted notes
  bool operator==(const RecentlyDeleted&) const = default;
};

// The restore dialog.
struct RestorePlan {
  Q_GADGET
  QML_VALUE_TYPE(restorePlan)
  Q_PROPERTY(QString message MEMBER message)
  Q_PROPERTY(QString backupDate MEMBER backup_date)
  Q_PROPERTY(QString fileName MEMBER file_name)
  Q_PROPERTY(QList<QString> planLines MEMBER plan_lines)
  Q_PROPERTY(QList<QString> notices MEMBER notices)
  Q_PROPERTY(bool replace MEMBER replace)

 public:
  QString message;
  QString backup_date;
  QString file_name;
  QList<QString> plan_lines;
  QList<QString> notices;
  bool replace = false;
  bool operator==(const RestorePlan&) const = default;
};

// One e-mail preference switch.
struct EmailPrefRow {
  Q_GADGET
  QML_VALUE_TYPE(emailPrefRow)
  Q_PROPERTY(QString detail MEMBER detail)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(bool on MEMBER on)

 public:
  QString detail;
  QString title;
  bool on = false;
  bool operator==(const EmailPrefRow&) const = default;
};

// The reminder, e-mail, calendar export, clear-data, account-deletion and review settings.
struct ReminderSettings {
  Q_GADGET
  QML_VALUE_TYPE(reminderSettings)
#define QM_REMINDER_SETTINGS_FIELDS(X)                \
  X(quillmark::app::RowModel*, emailRows, email_rows) \
  X(QString, exportSummary, export_summary)           \
  X(QString, exportStatus, export_status)             \
  X(QString, clearWait, clear_wait)                   \
  X(QString, clearError, clear_error)                 \
  X(QString, clearSummary, clear_summary)             \
  X(QString, clearConfirmText, clear_confirm_text)    \
  X(QString, deleteError, delete_error)               \
  X(QString, emailProblem, email_problem)             \
  X(QString, emailState, email_state)                 \
  X(QString, quietError, quiet_error)                 \
  X(QString, quietFrom, quiet_from)                   \
  X(QString, quietLine, quiet_line)                   \
  X(QString, quietUntil, quiet_until)                 \
  X(QString, reviewError, review_error)               \
  X(QString, ratingLabel, rating_label)               \
  X(int, rating, rating)                              \
  X(bool, canExport, can_export)                      \
  X(bool, restoreUndoable, restore_undoable)          \
  X(bool, cleared, cleared)                           \
  X(bool, confirmClear, confirm_clear)                \
  X(bool, confirmDelete, confirm_delete)              \
  X(bool, deleting, deleting)                         \
  X(bool, unsubscribedAll, unsubscribed_all)          \
  X(bool, quietOn, quiet_on)                          \
  X(bool, reviewSending, review_sending)              \
  X(bool, reviewSent, review_sent)
  QM_REMINDER_SETTINGS_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_REMINDER_SETTINGS_FIELDS(QM_GADGET_MEMBER)
#undef QM_REMINDER_SETTINGS_FIELDS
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
