#pragma once
// The records of this feature: value types set whole on the window; the window compares them
// field by field before storing them.

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QMetaType>
#include <QString>

#include "app/window/records/interface_macros.hpp"
#include "app/window/records/record_mirror.hpp"
#include "app/window/records/row_model.hpp"

namespace quillmark::app {

// A class of the window's current or archived class list; `meetings` says when it meets.
struct ClassRow {
  Q_GADGET
  QML_VALUE_TYPE(classRow)
#define QM_CLASS_ROW_FIELDS(X)   \
  X(QString, id, id)             \
  X(QString, name, name)         \
  X(QString, initials, initials) \
  X(int, color, color)           \
  X(QString, meetings, meetings) \
  X(bool, archived, archived)
  QM_CLASS_ROW_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_CLASS_ROW_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const ClassRow&) const = default;
};
QM_RECORD_MIRRORS(ClassRow, QM_CLASS_ROW_FIELDS)

// One weekly meeting time of the class form; `days` has seven flags, Monday first.
struct MeetingRow {
  Q_GADGET
  QML_VALUE_TYPE(meetingRow)
#define QM_MEETING_ROW_FIELDS(X) \
  /* the meeting's id */         \
  X(QString, key, key)           \
  X(QString, title, title)       \
  X(QString, start, start)       \
  X(QString, end, end)           \
  X(QString, room, room)         \
  X(QString, label, label)       \
  X(QList<bool>, days, days)     \
  X(bool, removable, removable)
  QM_MEETING_ROW_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_MEETING_ROW_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const MeetingRow&) const = default;
};

// The class form; `meetings` holds MeetingRow rows, the two choices ChoiceRow rows (the tasks
// feature's key and label).
struct ClassForm {
  Q_GADGET
  QML_VALUE_TYPE(classForm)
#define QM_CLASS_FORM_FIELDS(X)                                   \
  X(QString, title, title)                                        \
  X(QString, name, name)                                          \
  X(QString, shortName, short_name)                               \
  X(QString, meetingUrl, meeting_url)                             \
  X(QString, instructor, instructor)                              \
  X(QString, credits, credits)                                    \
  X(QString, notes, notes)                                        \
  X(QString, modality, modality)                                  \
  X(QString, checkinTime, checkin_time)                           \
  X(QString, shortPlaceholder, short_placeholder)                 \
  /* the badge's hint is an example, not the badge the name gives */ \
  X(bool, shortPlaceholderIsExample, short_placeholder_is_example) \
  X(QString, checkinEvery, checkin_every)                         \
  X(QString, error, error)                                        \
  X(int, errorCount, error_count)                                 \
  /* the field the error names ("name"), or empty */              \
  X(QString, errorField, error_field)                             \
  X(QString, addedNote, added_note)                               \
  X(int, color, color)                                            \
  X(int, remindBefore, remind_before)                             \
  X(bool, alarm, alarm)                                           \
  X(bool, archived, archived)                                     \
  X(bool, asyncOnline, async_online)                              \
  X(bool, unscheduled, unscheduled)                               \
  X(bool, canAddMeeting, can_add_meeting)                         \
  X(bool, editing, editing)                                       \
  X(quillmark::app::RowModel*, meetings, meetings)                \
  X(quillmark::app::RowModel*, modalityChoices, modality_choices) \
  X(quillmark::app::RowModel*, checkinChoices, checkin_choices)   \
  X(QList<int>, remindChoices, remind_choices)
  QM_CLASS_FORM_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_CLASS_FORM_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const ClassForm&) const = default;
};

// One row of the pasted timetable's review: the seven cells as pasted, and what reading them found.
struct TimetableRowEntry {
  Q_GADGET
  QML_VALUE_TYPE(timetableRowEntry)
#define QM_TIMETABLE_ROW_ENTRY_FIELDS(X) \
  X(QString, course, course)             \
  X(QString, days, days)                 \
  X(QString, start, start)               \
  X(QString, end, end)                   \
  X(QString, room, room)                 \
  X(QString, teacher, teacher)           \
  X(QString, credits, credits)
  QM_TIMETABLE_ROW_ENTRY_FIELDS(QM_GADGET_PROPERTY)
#define QM_TIMETABLE_ROW_ENTRY_CHECK_FIELDS(X)   \
  X(QString, problem, problem)                   \
  X(QList<int>, problemColumns, problem_columns) \
  X(bool, alreadyExists, already_exists)         \
  X(bool, included, included)
  QM_TIMETABLE_ROW_ENTRY_CHECK_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_TIMETABLE_ROW_ENTRY_FIELDS(QM_GADGET_MEMBER)
  QM_TIMETABLE_ROW_ENTRY_CHECK_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const TimetableRowEntry&) const = default;
};
QM_RECORD_MIRRORS(TimetableRowEntry, QM_TIMETABLE_ROW_ENTRY_FIELDS)

// What the timetable sheet shows; rebuilt whole from the open paste.
struct TimetablePasteState {
  Q_GADGET
  QML_VALUE_TYPE(timetablePasteState)
#define QM_TIMETABLE_PASTE_STATE_FIELDS(X) \
  X(quillmark::app::RowModel*, rows, rows) \
  X(QString, message, message)             \
  X(int, messageCount, message_count)      \
  X(QString, text, text)                   \
  X(int, includedCount, included_count)    \
  X(bool, canAdd, can_add)                 \
  X(bool, groupByCourse, group_by_course)  \
  X(bool, reviewing, reviewing)
  QM_TIMETABLE_PASTE_STATE_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_TIMETABLE_PASTE_STATE_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const TimetablePasteState&) const = default;
};

// The semester-dates prompt.
struct TermPrompt {
  Q_GADGET
  QML_VALUE_TYPE(termPrompt)
#define QM_TERM_PROMPT_FIELDS(X)  \
  X(QString, body, body)          \
  X(QString, end, end)            \
  X(QString, error, error)        \
  X(int, errorCount, error_count) \
  X(QString, start, start)        \
  X(QString, title, title)
  QM_TERM_PROMPT_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_TERM_PROMPT_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const TermPrompt&) const = default;
};

}  // namespace quillmark::app
