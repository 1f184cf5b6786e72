/*
 * Lists the bindable state of the window and its singletons as macro tables that generate no code
 * until a class passes an expander as X. One expander turns a row into the Q_PROPERTY, others into
 * the accessors, the notify signal and the stored member, so a single row keeps all of them in
 * step. C++ code pushes a value through set_, which compares, stores and then signals, and QML
 * bindings read it again. The second column is the name QML binds to and the third the one C++
 * calls, so renaming either breaks a different set of users.
 */
#pragma once
// Every property the program sets on the window and its singletons. Each line is
//   X(Type, qmlName, cpp_name, initial value)
// and expands (interface_macros.hpp) into a Q_PROPERTY with get_/set_ accessors and a notify
// signal; setting an equal value notifies nothing.

#include <QImage>
#include <QString>

#include "app/window/records.hpp"

// For example, the tasksBadgeCount row starts at 0; set_tasks_badge_count(3) stores 3 and emits
// tasksBadgeCountChanged, and a second call with 3 does nothing. RowModel pointers compare by
// identity: changed rows inside the same model do not fire the property's signal, and the setter
// neither deletes the old model nor adopts the new one. Related rows such as undoText and
// undoFailed signal separately, so a binding can run between the two set calls. Notes inside the
// table need the block form, because a line comment would swallow the continued rows after it.
#define QM_MAIN_WINDOW_PROPERTIES(X)                                                    \
  /* shell and navigation */                                                           \
  X(int, page, page, 0)                                                                \
  X(int, sheet, sheet, 0)                                                              \
  X(QString, settingsSection, settings_section, )                                      \
  X(bool, sidebarExpanded, sidebar_expanded, false)                                    \
  X(QString, versionText, version_text, )                                              \
  X(QString, undoText, undo_text, )                                                    \
  /* true while undo_text is the failure sentence of a change whose write failed: the */ \
  /* toast then shows it without an Undo button */                                     \
  X(bool, undoFailed, undo_failed, false)                                              \
  X(QString, completingTaskId, completing_task_id, )                                   \
  X(QString, syncLabel, sync_label, )                                                  \
  X(QString, syncTone, sync_tone, QStringLiteral("good"))                              \
  X(QString, profileName, profile_name, )                                              \
  X(quillmark::app::ProfileView, profileView, profile_view, )                          \
  X(QImage, profilePhoto, profile_photo, )                                             \
  X(bool, hasProfilePhoto, has_profile_photo, false)                                   \
  X(int, tasksBadgeCount, tasks_badge_count, 0)                                        \
  X(quillmark::app::SignInState, signInState, sign_in_state, )                         \
  X(bool, updateChecking, update_checking, false)                                      \
  X(bool, updateAvailable, update_available, false)                                   \
  X(QString, updateStatus, update_status, )                                            \
  X(bool, optionsOpen, options_open, false)                                            \
  /* planner views */                                                                  \
  X(quillmark::app::RowModel*, classes, classes, nullptr)                              \
  X(quillmark::app::RowModel*, archivedClasses, archived_classes, nullptr)             \
  X(quillmark::app::TodayView, todayView, today_view, )                                \
  X(quillmark::app::TodayLists, todayLists, today_lists, )                             \
  X(quillmark::app::RecentlyDeleted, recentlyDeleted, recently_deleted, )              \
  X(int, newPingsCount, new_pings_count, 0)                                            \
  X(quillmark::app::TaskList, taskList, task_list, )                                   \
  X(quillmark::app::WeekView, week, week, )                                            \
  X(quillmark::app::ClassDetail, classDetail, class_detail, )                          \
  X(quillmark::app::FocusView, focus, focus, )                                         \
  X(quillmark::app::NewMenu, newMenu, new_menu, )                                      \
  /* notes */                                                                          \
  X(quillmark::app::OpenNote, openNote, open_note, )                                   \
  X(quillmark::app::NoteStatus, noteStatus, note_status, )                             \
  X(quillmark::app::RowModel*, homeClassCards, home_class_cards, nullptr)              \
  X(quillmark::app::RowModel*, recentNotes, recent_notes, nullptr)                     \
  X(quillmark::app::NotesView, notesView, notes_view, )                                \
  X(quillmark::app::NotesHeader, notesHeader, notes_header, )                          \
  X(int, inboxNoteCount, inbox_note_count, 0)                                          \
  X(QString, openNotebookId, open_notebook_id, )                                       \
  X(QString, notesFilter, notes_filter, )                                              \
  X(QString, todayLongDate, today_long_date, )                                         \
  X(bool, notesWidgetsLayout, notes_widgets_layout, false)                             \
  /* forms and dialogs */                                                              \
  X(quillmark::app::ClassForm, classForm, class_form, )                                \
  X(quillmark::app::TaskForm, taskForm, task_form, )                                   \
  X(bool, taskFormFlag, task_form_flag, false)                                         \
  X(QString, taskDueWords, task_due_words, )                                           \
  X(quillmark::app::GradeForm, gradeForm, grade_form, )                                \
  X(quillmark::app::ScaleEditor, scaleEditor, scale_editor, )                          \
  X(quillmark::app::RestorePlan, restorePlan, restore_plan, )                          \
  X(QString, gradeReportStatus, grade_report_status, )                                 \
  X(quillmark::app::RowModel*, calendarFeeds, calendar_feeds, nullptr)                 \
  X(quillmark::app::RowModel*, feedReviewRows, feed_review_rows, nullptr)              \
  X(quillmark::app::RowModel*, scaleRows, scale_rows, nullptr)

// One record carries the whole panel: to change a field, copy the current record, edit the copy
// and set it, which costs one capturePanelChanged however many fields differ.
#define QM_CAPTURE_ACTIONS_PROPERTIES(X) \
  X(quillmark::app::CapturePanel, capturePanel, capture_panel, )
// The empty last column value-initialises the record, but its comma has to stay, since the
// property expanders take exactly four arguments.
#define QM_HANDOUT_ACTIONS_PROPERTIES(X) \
  X(quillmark::app::HandoutReview, handoutReview, handout_review, )
// get_note_tools returns a reference to the stored record, not a snapshot, so copy it if the old
// value is still needed after a set_note_tools.
#define QM_NOTE_TOOLS_ACTIONS_PROPERTIES(X) \
  X(quillmark::app::NoteTools, noteTools, note_tools, )
// The signal name is built from the second column, here timetablePasteChanged, so QML change
// handlers depend on that spelling as well.
#define QM_TIMETABLE_PASTE_ACTIONS_PROPERTIES(X) \
  X(quillmark::app::TimetablePaste, timetablePaste, timetable_paste, )
// The setter stores before it emits, so a slot on reminderSettingsChanged already reads the new
// record.
#define QM_PROFILE_MORE_ACTIONS_PROPERTIES(X) \
  X(quillmark::app::ReminderSettings, reminderSettings, reminder_settings, )
// A handler that sets the same record again from taskDetailChanged ends there, because the nested
// call finds equal values and returns.
#define QM_TASK_DETAIL_ACTIONS_PROPERTIES(X) \
  X(quillmark::app::TaskDetail, taskDetail, task_detail, )
// A row's type needs an equality operator, and must be complete wherever the accessors or the
// storage are expanded.
#define QM_TERM_DATES_ACTIONS_PROPERTIES(X) \
  X(quillmark::app::TermPrompt, termPrompt, term_prompt, )
// A further property is one more X row; every row except the last must end in a backslash, or the
// table stops early.
#define QM_TODAY_EXTRAS_ACTIONS_PROPERTIES(X) \
  X(quillmark::app::TodayExtrasPanel, todayExtrasPanel, today_extras_panel, )

// The demo harness's two flags: "bottom" sets scrollToEnd (a sheet's scroll area starts at the
// end), "open" sets open.
#define QM_DEMO_FLAGS_PROPERTIES(X)             \
  X(bool, scrollToEnd, scroll_to_end, false)    \
  X(bool, open, open, false)
