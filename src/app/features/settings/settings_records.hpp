/*
 * Declares the records that carry settings data from C++ to QML as gadgets with value semantics.
 * Each struct lists its fields once in an X macro as type, QML name and C++ name; the list is
 * expanded first into properties and then into members, so the two can't drift apart. The
 * defaulted comparison covers each member, which is what lets an unchanged record be recognised.
 * Row lists are held as pointers to a RowModel, so copies of a record share one model.
 */
#pragma once
// The records of this feature: value types set whole on the window; the window compares them
// field by field before storing them.

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QMetaType>
#include <QString>

#include "app/window/records/interface_macros.hpp"
#include "app/window/records/record_mirror.hpp"

namespace quillmark::app {

// Used here only through pointers, so the declaration is enough for the members.
class RowModel;

// One Recently Deleted row; its key is the kind word, a colon and the record's id.
struct TrashRow {
  Q_GADGET
  QML_VALUE_TYPE(trashRow)
#define QM_TRASH_ROW_FIELDS(X) \
  X(QString, key, key)         \
  X(QString, title, title)     \
  X(QString, detail, detail)   \
  X(bool, restorableAlone, restorable_alone)
  QM_TRASH_ROW_FIELDS(QM_GADGET_PROPERTY)

 public:
  // Q_GADGET leaves the access private even in a struct, so without the `public:` above neither
  // these members nor the comparison could be used from outside.
  QM_TRASH_ROW_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const TrashRow&) const = default;
};
// Hands on the same field list, so a field added there reaches the mirror too.
// fill_recently_deleted makes these rows from the domain's through from_domain_all.
QM_RECORD_MIRRORS(TrashRow, QM_TRASH_ROW_FIELDS)

// The Recently Deleted page.
struct RecentlyDeleted {
  Q_GADGET
  QML_VALUE_TYPE(recentlyDeleted)
#define QM_RECENTLY_DELETED_FIELDS(X)      \
  /* TrashRow */                           \
  X(quillmark::app::RowModel*, rows, rows) \
  /* how many rows */                      \
  X(int, count, count)                     \
  /* what the last action did beside the   \
     list, and which action that was */    \
  X(QString, notice, notice)               \
  X(int, noticeCount, notice_count)
  QM_RECENTLY_DELETED_FIELDS(QM_GADGET_PROPERTY)

 public:
  // The comparison sees `rows` as an address. Rows changed inside the same model leave two records
  // equal unless the count or the notice differs too.
  QM_RECENTLY_DELETED_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const RecentlyDeleted&) const = default;
};

// The restore dialog.
struct RestorePlan {
  Q_GADGET
  QML_VALUE_TYPE(restorePlan)
#define QM_RESTORE_PLAN_FIELDS(X)          \
  X(QString, message, message)             \
  X(int, messageCount, message_count)      \
  X(QString, backupDate, backup_date)      \
  X(QString, fileName, file_name)          \
  X(QList<QString>, planLines, plan_lines) \
  X(QList<QString>, notices, notices)      \
  X(bool, replace, replace)                \
  X(bool, restoring, restoring)
  QM_RESTORE_PLAN_FIELDS(QM_GADGET_PROPERTY)

 public:
  // The lines and notices are compared by content, so a rebuilt dialog with the same texts equals
  // the one before it. `replace` is false for a merge.
  QM_RESTORE_PLAN_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const RestorePlan&) const = default;
};

// One e-mail preference switch.
struct EmailPrefRow {
  Q_GADGET
  QML_VALUE_TYPE(emailPrefRow)
#define QM_EMAIL_PREF_ROW_FIELDS(X) \
  X(QString, detail, detail)        \
  X(QString, title, title)          \
  X(bool, on, on)
  QM_EMAIL_PREF_ROW_FIELDS(QM_GADGET_PROPERTY)

 public:
  // The order of the list is relied on: refresh_notification_settings fills a row by position,
  // with the detail before the title.
  QM_EMAIL_PREF_ROW_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const EmailPrefRow&) const = default;
};

// The reminder, e-mail, calendar export, clear-data, account-deletion and review settings.
struct ReminderSettings {
  // email_state holds one of three words, "ready", "failed" or "loading", which QML must match
  // exactly. An empty clear_wait means that clearing need not wait, and an empty clear_summary
  // that there was nothing to describe.
  Q_GADGET
  QML_VALUE_TYPE(reminderSettings)
#define QM_REMINDER_SETTINGS_FIELDS(X)                \
  X(quillmark::app::RowModel*, emailRows, email_rows) \
  X(QString, exportSummary, export_summary)           \
  X(QString, exportStatus, export_status)             \
  X(int, exportStatusCount, export_status_count)      \
  X(QString, clearWait, clear_wait)                   \
  X(QString, clearError, clear_error)                 \
  X(int, clearErrorCount, clear_error_count)          \
  X(QString, clearSummary, clear_summary)             \
  X(QString, clearConfirmText, clear_confirm_text)    \
  X(QString, deleteError, delete_error)               \
  X(int, deleteErrorCount, delete_error_count)        \
  X(QString, emailProblem, email_problem)             \
  X(int, emailProblemCount, email_problem_count)      \
  X(QString, emailState, email_state)                 \
  X(QString, quietError, quiet_error)                 \
  X(int, quietErrorCount, quiet_error_count)          \
  X(QString, quietFrom, quiet_from)                   \
  X(QString, quietLine, quiet_line)                   \
  X(QString, quietUntil, quiet_until)                 \
  X(QString, reviewError, review_error)               \
  X(int, reviewErrorCount, review_error_count)        \
  X(QString, reviewComment, review_comment)           \
  X(QString, ratingLabel, rating_label)               \
  X(int, rating, rating)                              \
  X(bool, canExport, can_export)                      \
  X(bool, restoreUndoable, restore_undoable)          \
  X(bool, readingBackup, reading_backup)              \
  X(bool, restoring, restoring)                       \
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
  // A field added to the list must also be set in refresh_notification_settings, which starts from
  // the record already held and would otherwise carry the old value along.
  QM_REMINDER_SETTINGS_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const ReminderSettings&) const = default;
};

}  // namespace quillmark::app
