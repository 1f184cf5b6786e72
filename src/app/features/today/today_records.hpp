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

// One day of the Today week strip, Monday first.
struct WeekDayEntry {
  Q_GADGET
  QML_VALUE_TYPE(weekDayEntry)
#define QM_WEEK_DAY_ENTRY_FIELDS(X) \
  X(QString, weekday, weekday)      \
  X(QString, caption, caption)      \
  X(QList<int>, colours, colours)   \
  X(int, offset, offset)            \
  X(int, day, day)                  \
  X(bool, hasClasses, has_classes)  \
  X(bool, hasWork, has_work)        \
  X(bool, selected, selected)       \
  X(bool, isToday, is_today)
  QM_WEEK_DAY_ENTRY_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_WEEK_DAY_ENTRY_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const WeekDayEntry&) const = default;
};
QM_RECORD_MIRRORS(WeekDayEntry, QM_WEEK_DAY_ENTRY_FIELDS)

// One meeting of the chosen day; matched across rebuilds by its key.
struct ClassTodayEntry {
  Q_GADGET
  QML_VALUE_TYPE(classTodayEntry)
#define QM_CLASS_TODAY_ENTRY_FIELDS(X) \
  X(QString, key, key)                 \
  X(QString, classId, class_id)        \
  X(QString, name, name)               \
  X(QString, initials, initials)       \
  X(int, colour, colour)               \
  X(QString, stateWord, state_word)    \
  X(QString, timeRange, time_range)    \
  X(QString, startShort, start_short)  \
  X(QString, startTime, start_time)    \
  X(QString, endTime, end_time)        \
  X(QString, room, room)               \
  X(QString, detail, detail)           \
  X(QString, days, days)               \
  X(QString, teacher, teacher)         \
  X(QString, classNotes, class_notes)
  QM_CLASS_TODAY_ENTRY_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_CLASS_TODAY_ENTRY_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const ClassTodayEntry&) const = default;
};
QM_RECORD_MIRRORS(ClassTodayEntry, QM_CLASS_TODAY_ENTRY_FIELDS)

// One task of the this-week or coming-up list, matched across rebuilds by its task, so that a
// task leaving a long list moves no other row.
struct WorkEntry {
  Q_GADGET
  QML_VALUE_TYPE(workEntry)
  Q_CLASSINFO("rowKey", "taskId")
#define QM_WORK_ENTRY_FIELDS(X)   \
  X(QString, taskId, task_id)     \
  X(QString, title, title)        \
  X(QString, dueLabel, due_label) \
  X(QString, meta, meta)          \
  X(int, colour, colour, 1)       \
  X(bool, urgent, urgent)         \
  X(bool, firstUrgent, first_urgent)
  QM_WORK_ENTRY_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_WORK_ENTRY_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const WorkEntry&) const = default;
};
QM_RECORD_MIRRORS(WorkEntry, QM_WORK_ENTRY_FIELDS)

// One exams-ahead tile; colour -1 and progress -1 when it has none. Matched across rebuilds by
// its task, so that an exam joining or leaving the grid moves no other tile under the keyboard.
struct ExamAheadEntry {
  Q_GADGET
  QML_VALUE_TYPE(examAheadEntry)
  Q_CLASSINFO("rowKey", "taskId")
#define QM_EXAM_AHEAD_ENTRY_FIELDS(X) \
  X(QString, countdown, countdown)    \
  X(QString, unit, unit)              \
  X(QString, title, title)            \
  X(QString, classLabel, class_label) \
  X(QString, taskId, task_id)         \
  X(bool, noTask, no_task)            \
  X(int, colour, colour, -1)          \
  X(float, progress, progress, -1.0f)
  QM_EXAM_AHEAD_ENTRY_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_EXAM_AHEAD_ENTRY_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const ExamAheadEntry&) const = default;
};
QM_RECORD_MIRRORS(ExamAheadEntry, QM_EXAM_AHEAD_ENTRY_FIELDS)

// One recent ping, matched across rebuilds by its id: a ping arriving at the top of the open
// list moves no other row under the keyboard.
struct PingEntry {
  Q_GADGET
  QML_VALUE_TYPE(pingEntry)
  Q_CLASSINFO("rowKey", "pingId")
#define QM_PING_ENTRY_FIELDS(X) \
  X(QString, pingId, ping_id)   \
  X(QString, tag, tag)          \
  X(QString, title, title)      \
  X(QString, body, body)        \
  X(QString, age, age)          \
  X(QString, taskId, task_id)   \
  X(QString, classId, class_id) \
  X(int, colour, colour, -1)    \
  X(bool, isNew, is_new)
  QM_PING_ENTRY_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_PING_ENTRY_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const PingEntry&) const = default;
};
QM_RECORD_MIRRORS(PingEntry, QM_PING_ENTRY_FIELDS)

// One live class offered by the Today page's class pickers; matched across rebuilds by its id.
struct ClassChoiceEntry {
  Q_GADGET
  QML_VALUE_TYPE(classChoiceEntry)
#define QM_CLASS_CHOICE_ENTRY_FIELDS(X) \
  X(QString, id, class_id)              \
  X(QString, name, name)                \
  X(int, colour, colour, -1)
  QM_CLASS_CHOICE_ENTRY_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_CLASS_CHOICE_ENTRY_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const ClassChoiceEntry&) const = default;
};

// The Today page's record. Its lists keep their identity across rebuilds and change row by
// row, so an unchanged rebuild leaves the record equal and notifies nothing. The fields after its
// lists and initial mirror the Today board's.
struct TodayView {
  Q_GADGET
  QML_VALUE_TYPE(todayView)
#define QM_TODAY_VIEW_FIELDS(X)                             \
  X(quillmark::app::RowModel*, dayClasses, day_classes)     \
  X(quillmark::app::RowModel*, comingUp, coming_up)         \
  X(quillmark::app::RowModel*, weekDays, week_days)         \
  X(quillmark::app::RowModel*, examsAhead, exams_ahead)     \
  X(quillmark::app::RowModel*, thisWeek, this_week)         \
  X(quillmark::app::RowModel*, classChoices, class_choices) \
  X(QString, initial, initial)
  QM_TODAY_VIEW_FIELDS(QM_GADGET_PROPERTY)
#define QM_TODAY_VIEW_BOARD_FIELDS(X)            \
  X(QString, pingsTitle, pings_title)            \
  X(QString, dayState, day_state)                \
  X(QString, dayStateText, day_state_text)       \
  X(QString, greeting, greeting)                 \
  X(QString, classCountdown, class_countdown)    \
  X(QString, joinLabel, join_label)              \
  X(QString, meetingUrl, meeting_url)            \
  X(QString, className, class_name)              \
  X(QString, classWhen, class_when)              \
  X(QString, timeOfDay, time_of_day)             \
  X(QString, freeTimeHint, free_time_hint)       \
  X(QString, classesCount, classes_count)        \
  X(QString, classesTitle, classes_title)        \
  X(QString, statusKicker, status_kicker)        \
  X(QString, statusHeadline, status_headline)    \
  X(QString, statusDetail, status_detail)        \
  X(QString, busyState, busy_state)              \
  X(QString, dateLine, date_line)                \
  X(QString, upFirstId, up_first_id)             \
  X(QString, upFirstTitle, up_first_title)       \
  X(QString, upFirstClass, up_first_class)       \
  X(QString, upFirstDue, up_first_due)           \
  X(QString, weekChip, week_chip)                \
  X(QString, weekLabel, week_label)              \
  X(int, upFirstColour, up_first_colour, 1)      \
  X(bool, hasNewPings, has_new_pings)            \
  X(bool, noClasses, no_classes)                 \
  X(bool, hasClassCard, has_class_card)          \
  X(bool, hasUpFirst, has_up_first)              \
  X(bool, upFirstHasMore, up_first_has_more)     \
  X(bool, upFirstIsExam, up_first_is_exam)       \
  X(bool, upFirstExamAhead, up_first_exam_ahead) \
  X(bool, upFirstUrgent, up_first_urgent)
  QM_TODAY_VIEW_BOARD_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_TODAY_VIEW_FIELDS(QM_GADGET_MEMBER)
  QM_TODAY_VIEW_BOARD_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const TodayView&) const = default;
};
QM_RECORD_MIRRORS(TodayView, QM_TODAY_VIEW_BOARD_FIELDS)

// The after-class card, follow-ups and quotes.
struct TodayExtrasPanel {
  Q_GADGET
  QML_VALUE_TYPE(todayExtrasPanel)
#define QM_TODAY_EXTRAS_PANEL_FIELDS(X)             \
  X(QString, followUpDetail, follow_up_detail)      \
  /* the card shows only when this is not empty */  \
  X(QString, followUpTaskId, follow_up_task_id)     \
  X(QString, followUpTitle, follow_up_title)        \
  X(QString, justEndedClass, just_ended_class)      \
  /* the class the after-class card asks about */   \
  X(QString, justEndedClassId, just_ended_class_id) \
  /* "ask", "off", "none" or empty */               \
  X(QString, checkInMode, check_in_mode)            \
  X(QString, checkInCaption, check_in_caption)      \
  X(QString, checkInBody, check_in_body)            \
  X(QString, checkInTitle, check_in_title)          \
  X(QString, quote, quote)                          \
  X(QString, quotesDraft, quotes_draft)             \
  X(QString, quotesError, quotes_error)             \
  X(QString, sampleWeekError, sample_week_error)    \
  X(QString, planHint, plan_hint)                   \
  X(bool, editingQuotes, editing_quotes)            \
  X(bool, hasOwnQuotes, has_own_quotes)             \
  X(bool, examStudyPlanned, exam_study_planned)
  QM_TODAY_EXTRAS_PANEL_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_TODAY_EXTRAS_PANEL_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const TodayExtrasPanel&) const = default;
};

}  // namespace quillmark::app
