/*
 * Lays out the account and settings page's state as one value type whose rows are listed once in a
 * macro table. The table is expanded twice, first to declare the properties QML reads and then to
 * declare the members behind them, so a row added or removed changes both together. Each row gives
 * the type, the QML name and the C++ name, in that order. Equality covers the whole record, so a
 * change in a single field is enough to make two records differ.
 */
#pragma once
// The records of this feature: value types set whole on the window; the window compares them
// field by field before storing them.

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include "app/window/records/interface_macros.hpp"

namespace quillmark::app {

struct SignInState {
  // Q_GADGET leaves the access level private, which is why the members further down need their own
  // public section although this is a struct.
  Q_GADGET
  QML_VALUE_TYPE(signInState)
#define QM_SIGN_IN_STATE_FIELDS(X)                         \
  X(QString, accountName, account_name)                    \
  X(QString, accountDetail, account_detail)                \
  X(QString, signInLabel, sign_in_label)                   \
  X(QString, signInError, sign_in_error)                   \
  X(int, signInErrorCount, sign_in_error_count)            \
  X(QString, returnLink, return_link)                      \
  X(bool, signedIn, signed_in)                             \
  X(bool, signingIn, signing_in)                           \
  X(bool, signInPageOpened, sign_in_page_opened)           \
  X(bool, plannerChoicePending, planner_choice_pending)    \
  X(bool, plannerOnDevice, planner_on_device)              \
  X(QString, syncLabel, sync_label)                        \
  X(QString, syncDetail, sync_detail)                      \
  X(QString, syncNote, sync_note)                          \
  X(bool, syncOk, sync_ok)                                 \
  X(QString, heroLine, hero_line)                          \
  X(QString, heroTermTitle, hero_term_title)               \
  X(QString, heroTermDetail, hero_term_detail)             \
  X(float, termFraction, term_fraction)                    \
  X(bool, hasTermFraction, has_term_fraction)              \
  X(QString, gpaTileValue, gpa_tile_value)                 \
  X(QString, gpaTileCaption, gpa_tile_caption)             \
  X(QString, finalsTileValue, finals_tile_value)           \
  X(QString, finalsTileCaption, finals_tile_caption)       \
  X(QString, remindersTileValue, reminders_tile_value)     \
  X(QString, remindersTileCaption, reminders_tile_caption) \
  X(QString, semesterStart, semester_start)                \
  X(QString, semesterFinals, semester_finals)              \
  X(QString, semesterEnd, semester_end)                    \
  X(QString, semesterLine, semester_line)                  \
  X(QString, initial, initial)                             \
  X(QString, username, username)                           \
  X(int, classCount, class_count)                          \
  X(int, trashCount, trash_count)                          \
  X(QString, termProgress, term_progress)                  \
  X(QString, draftUsername, draft_username)                \
  X(QString, draftTermName, draft_term_name)               \
  X(QString, draftTermStart, draft_term_start)             \
  X(QString, draftTermEnd, draft_term_end)                 \
  X(QString, draftFinals, draft_finals)                    \
  X(QString, settingsError, settings_error)                \
  /* the profile form's fields the error is about */       \
  X(QStringList, settingsErrorAt, settings_error_at)       \
  /* the same words refused again are told */              \
  X(int, settingsErrorCount, settings_error_count)         \
  X(QString, settingsNotice, settings_notice)              \
  /* which notice it is: a new one in the same words is told */ \
  X(int, settingsNoticeCount, settings_notice_count)       \
  X(bool, dark, dark)                                      \
  X(bool, accent, accent)                                  \
  X(int, attentionDays, attention_days)                    \
  X(bool, quietHoursOn, quiet_hours_on)                    \
  X(bool, postClassNudge, post_class_nudge)                \
  X(bool, openAtLogin, open_at_login)                      \
  X(QString, scaleName, scale_name)                        \
  X(QString, scaleDescription, scale_description)          \
  X(QString, importError, import_error)                    \
  X(QString, importNotice, import_notice)                  \
  X(QString, feedUrl, feed_url)                            \
  X(QString, importSummary, import_summary)                \
  X(bool, feedChecking, feed_checking)                     \
  X(bool, useSuggestedDates, use_suggested_dates)          \
  X(bool, importPending, import_pending)                   \
  X(bool, suggestTermDates, suggest_term_dates)            \
  X(QString, version, version)
  QM_SIGN_IN_STATE_FIELDS(QM_GADGET_PROPERTY)

 public:
  // The defaulted comparison below includes the count fields. If settingsError keeps the same
  // words while settingsErrorCount goes from 1 to 2, the records still differ and the repeat can
  // be noticed. termFraction is compared exactly, so a NaN there would make a record unequal even
  // to its own copy.
  QM_SIGN_IN_STATE_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const SignInState&) const = default;
};

}  // namespace quillmark::app
