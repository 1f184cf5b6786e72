#pragma once
// The records the program sets on the window and its singletons, and the row types of its lists.
// Each is a value type replaced whole; the window compares it field by field before storing it.
// Records whose fields are not listed yet get them with the screens and builders that use them;
// adding a field keeps every caller working.

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "app/window/interface_macros.hpp"
#include "app/window/row_model.hpp"

namespace quillmark::app {

// ---- Result of the table-tab callback of the note editor -------------------------------------

struct NoteTableEdit {
  Q_GADGET
  QML_VALUE_TYPE(noteTableEdit)
  Q_PROPERTY(QString body MEMBER body)
  Q_PROPERTY(int cursor MEMBER cursor)

 public:
  QString body;
  int cursor = 0;
  bool operator==(const NoteTableEdit&) const = default;
};

// ---- Settings, account and sync texts ---------------------------------------------------------

#define QM_SIGN_IN_STATE_FIELDS(X)                       \
  X(QString, accountName, account_name)                  \
  X(QString, accountDetail, account_detail)              \
  X(QString, signInLabel, sign_in_label)                 \
  X(QString, signInError, sign_in_error)                 \
  X(QString, returnLink, return_link)                    \
  X(bool, signedIn, signed_in)                           \
  X(bool, signingIn, signing_in)                         \
  X(bool, signInPageOpened, sign_in_page_opened)         \
  X(bool, plannerChoicePending, planner_choice_pending)  \
  X(bool, plannerOnDevice, planner_on_device)            \
  X(QString, syncLabel, sync_label)                      \
  X(QString, syncDetail, sync_detail)                    \
  X(bool, syncOk, sync_ok)                               \
  X(QString, heroLine, hero_line)                        \
  X(QString, heroTermTitle, hero_term_title)             \
  X(QString, heroTermDetail, hero_term_detail)           \
  X(float, termFraction, term_fraction)                  \
  X(bool, hasTermFraction, has_term_fraction)            \
  X(QString, gpaTileValue, gpa_tile_value)               \
  X(QString, gpaTileCaption, gpa_tile_caption)           \
  X(QString, finalsTileValue, finals_tile_value)         \
  X(QString, finalsTileCaption, finals_tile_caption)     \
  X(QString, remindersTileValue, reminders_tile_value)   \
  X(QString, remindersTileCaption, reminders_tile_caption) \
  X(QString, semesterStart, semester_start)              \
  X(QString, semesterFinals, semester_finals)            \
  X(QString, semesterEnd, semester_end)                  \
  X(QString, semesterLine, semester_line)                \
  X(QString, initial, initial)                           \
  X(int, classCount, class_count)                        \
  X(int, trashCount, trash_count)                        \
  X(QString, termProgress, term_progress)                \
  X(QString, draftUsername, draft_username)              \
  X(QString, draftTermName, draft_term_name)             \
  X(QString, draftTermStart, draft_term_start)           \
  X(QString, draftTermEnd, draft_term_end)               \
  X(QString, draftFinals, draft_finals)                  \
  X(QString, settingsError, settings_error)              \
  X(QString, settingsNotice, settings_notice)            \
  X(bool, dark, dark)                                    \
  X(bool, accent, accent)                                \
  X(int, attentionDays, attention_days)                  \
  X(bool, quietHoursOn, quiet_hours_on)                  \
  X(bool, postClassNudge, post_class_nudge)              \
  X(bool, openAtLogin, open_at_login)                    \
  X(QString, scaleName, scale_name)                      \
  X(QString, scaleDescription, scale_description)        \
  X(QString, importError, import_error)                  \
  X(QString, importNotice, import_notice)                \
  X(QString, feedUrl, feed_url)                          \
  X(QString, importSummary, import_summary)              \
  X(bool, feedChecking, feed_checking)                   \
  X(bool, useSuggestedDates, use_suggested_dates)        \
  X(bool, importPending, import_pending)                 \
  X(bool, suggestTermDates, suggest_term_dates)          \
  X(QString, version, version)

struct SignInState {
  Q_GADGET
  QML_VALUE_TYPE(signInState)
  QM_SIGN_IN_STATE_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_SIGN_IN_STATE_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const SignInState&) const = default;
};

// ---- Notes ------------------------------------------------------------------------------------

// One block of the open note rendered for reading; fields come with the reader.
struct ReaderBlock {
  Q_GADGET
  QML_VALUE_TYPE(readerBlock)

 public:
  bool operator==(const ReaderBlock&) const = default;
};

#define QM_OPEN_NOTE_FIELDS(X)                          \
  X(QString, id, id)                                    \
  X(QString, title, title)                              \
  X(QString, titleTrimmed, title_trimmed)               \
  X(QString, body, body)                                \
  X(QString, classId, class_id)                         \
  X(QString, className, class_name)                     \
  X(QString, date, date)                                \
  X(QString, dayLabel, day_label)                       \
  X(QString, error, error)                              \
  X(quillmark::app::RowModel*, blocks, blocks)          \
  X(bool, reading, reading)

// The note open in the editor and reader; with no note open every text is empty.
struct OpenNote {
  Q_GADGET
  QML_VALUE_TYPE(openNote)
  QM_OPEN_NOTE_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_OPEN_NOTE_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const OpenNote&) const = default;
};

struct NoteStatus {
  Q_GADGET
  QML_VALUE_TYPE(noteStatus)
  Q_PROPERTY(QString budgetLabel MEMBER budget_label)
  Q_PROPERTY(QString statusText MEMBER status_text)
  Q_PROPERTY(QString tone MEMBER tone)

 public:
  QString budget_label;
  QString status_text;
  QString tone;
  bool operator==(const NoteStatus&) const = default;
};

// ---- Shell ------------------------------------------------------------------------------------

// The profile texts of the shell; `initials` is drawn in the sidebar avatar without a photo.
struct ProfileView {
  Q_GADGET
  QML_VALUE_TYPE(profileView)
  Q_PROPERTY(QString initials MEMBER initials)

 public:
  QString initials;
  bool operator==(const ProfileView&) const = default;
};

struct NewMenuEntry {
  Q_GADGET
  QML_VALUE_TYPE(newMenuEntry)
  Q_PROPERTY(QString key MEMBER key)
  Q_PROPERTY(QString label MEMBER label)

 public:
  QString key;
  QString label;
  bool operator==(const NewMenuEntry&) const = default;
};

// The New menu: its (key, label) entries; `entries` holds NewMenuEntry rows.
struct NewMenu {
  Q_GADGET
  QML_VALUE_TYPE(newMenu)
  Q_PROPERTY(quillmark::app::RowModel* entries MEMBER entries)

 public:
  RowModel* entries = nullptr;
  bool operator==(const NewMenu&) const = default;
};

// ---- Rows of the window's lists ---------------------------------------------------------------

struct ClassRow {
  Q_GADGET
  QML_VALUE_TYPE(classRow)
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString name MEMBER name)

 public:
  QString id;
  QString name;
  bool operator==(const ClassRow&) const = default;
};

struct ClassCard {
  Q_GADGET
  QML_VALUE_TYPE(classCard)
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString initials MEMBER initials)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString meetingSummary MEMBER meeting_summary)
  Q_PROPERTY(QString upNext MEMBER up_next)
  Q_PROPERTY(int colorIndex MEMBER color_index)
  Q_PROPERTY(bool live MEMBER live)

 public:
  QString id;
  QString initials;
  QString name;
  QString meeting_summary;
  QString up_next;
  int color_index = -1;
  bool live = false;
  bool operator==(const ClassCard&) const = default;
};

struct RecentNoteRow {
  Q_GADGET
  QML_VALUE_TYPE(recentNoteRow)
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString meta MEMBER meta)
  Q_PROPERTY(int colorIndex MEMBER color_index)

 public:
  QString id;
  QString title;
  QString meta;
  int color_index = -1;
  bool operator==(const RecentNoteRow&) const = default;
};

struct SavedFeedRow {
  Q_GADGET
  QML_VALUE_TYPE(savedFeedRow)
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(QString lastSynced MEMBER last_synced)

 public:
  QString id;
  QString label;
  QString last_synced;
  bool operator==(const SavedFeedRow&) const = default;
};

struct FeedReviewRow {
  Q_GADGET
  QML_VALUE_TYPE(feedReviewRow)
  Q_PROPERTY(QString key MEMBER key)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString detail MEMBER detail)
  Q_PROPERTY(bool ticked MEMBER ticked)

 public:
  QString key;
  QString title;
  QString detail;
  bool ticked = false;
  bool operator==(const FeedReviewRow&) const = default;
};

// A grading-scale band as typed.
struct ScaleRow {
  Q_GADGET
  QML_VALUE_TYPE(scaleRow)
  Q_PROPERTY(QString letter MEMBER letter)
  Q_PROPERTY(QString minimum MEMBER minimum)
  Q_PROPERTY(QString points MEMBER points)

 public:
  QString letter;
  QString minimum;
  QString points;
  bool operator==(const ScaleRow&) const = default;
};

// ---- Records whose fields come with their screens ---------------------------------------------

// The Today page's main record.
struct TodayView {
  Q_GADGET
  QML_VALUE_TYPE(todayView)

 public:
  bool operator==(const TodayView&) const = default;
};

// The Today page's second record.
struct TodayLists {
  Q_GADGET
  QML_VALUE_TYPE(todayLists)

 public:
  bool operator==(const TodayLists&) const = default;
};

// The Recently Deleted page.
struct RecentlyDeleted {
  Q_GADGET
  QML_VALUE_TYPE(recentlyDeleted)

 public:
  bool operator==(const RecentlyDeleted&) const = default;
};

// The Tasks page.
struct TaskList {
  Q_GADGET
  QML_VALUE_TYPE(taskList)

 public:
  bool operator==(const TaskList&) const = default;
};

// The Week page.
struct WeekView {
  Q_GADGET
  QML_VALUE_TYPE(weekView)

 public:
  bool operator==(const WeekView&) const = default;
};

// The class detail sheet.
struct ClassDetail {
  Q_GADGET
  QML_VALUE_TYPE(classDetail)

 public:
  bool operator==(const ClassDetail&) const = default;
};

// Focus mode.
struct FocusView {
  Q_GADGET
  QML_VALUE_TYPE(focusView)

 public:
  bool operator==(const FocusView&) const = default;
};

// The notes page lists.
struct NotesView {
  Q_GADGET
  QML_VALUE_TYPE(notesView)

 public:
  bool operator==(const NotesView&) const = default;
};

// The notes page header texts.
struct NotesHeader {
  Q_GADGET
  QML_VALUE_TYPE(notesHeader)

 public:
  bool operator==(const NotesHeader&) const = default;
};

// The class form.
struct ClassForm {
  Q_GADGET
  QML_VALUE_TYPE(classForm)

 public:
  bool operator==(const ClassForm&) const = default;
};

// The task form.
struct TaskForm {
  Q_GADGET
  QML_VALUE_TYPE(taskForm)

 public:
  bool operator==(const TaskForm&) const = default;
};

// The add-grade sheet.
struct GradeForm {
  Q_GADGET
  QML_VALUE_TYPE(gradeForm)

 public:
  bool operator==(const GradeForm&) const = default;
};

// The grading-scale editor.
struct ScaleEditor {
  Q_GADGET
  QML_VALUE_TYPE(scaleEditor)

 public:
  bool operator==(const ScaleEditor&) const = default;
};

// The restore dialog.
struct RestorePlan {
  Q_GADGET
  QML_VALUE_TYPE(restorePlan)

 public:
  bool operator==(const RestorePlan&) const = default;
};

// The quick-add panel.
struct CapturePanel {
  Q_GADGET
  QML_VALUE_TYPE(capturePanel)

 public:
  bool operator==(const CapturePanel&) const = default;
};

// The handout import and its review.
struct HandoutReview {
  Q_GADGET
  QML_VALUE_TYPE(handoutReview)

 public:
  bool operator==(const HandoutReview&) const = default;
};

// Tidy this note and study this note.
struct NoteTools {
  Q_GADGET
  QML_VALUE_TYPE(noteTools)

 public:
  bool operator==(const NoteTools&) const = default;
};

// The pasted timetable and its review.
struct TimetablePaste {
  Q_GADGET
  QML_VALUE_TYPE(timetablePaste)

 public:
  bool operator==(const TimetablePaste&) const = default;
};

// The reminder and e-mail settings.
struct ReminderSettings {
  Q_GADGET
  QML_VALUE_TYPE(reminderSettings)

 public:
  bool operator==(const ReminderSettings&) const = default;
};

// The task sheet.
struct TaskDetail {
  Q_GADGET
  QML_VALUE_TYPE(taskDetail)

 public:
  bool operator==(const TaskDetail&) const = default;
};

// The semester-dates prompt.
struct TermPrompt {
  Q_GADGET
  QML_VALUE_TYPE(termPrompt)

 public:
  bool operator==(const TermPrompt&) const = default;
};

// The after-class card, follow-ups and quotes.
struct TodayExtrasPanel {
  Q_GADGET
  QML_VALUE_TYPE(todayExtrasPanel)

 public:
  bool operator==(const TodayExtrasPanel&) const = default;
};

}  // namespace quillmark::app
