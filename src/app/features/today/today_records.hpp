#pragma once
// The records of this feature: value types set whole on the window; the window compares them
// field by field before storing them.

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QMetaType>
#include <QString>

#include "app/window/interface_macros.hpp"
#include "app/window/row_model.hpp"

namespace quillmark::app {

// One day of the Today week strip, Monday first.
struct WeekDayEntry {
  Q_GADGET
  QML_VALUE_TYPE(weekDayEntry)
  Q_PROPERTY(QString weekday MEMBER weekday)
  Q_PROPERTY(QString caption MEMBER caption)
  Q_PROPERTY(QList<int> colours MEMBER colours)
  Q_PROPERTY(int offset MEMBER offset)
  Q_PROPERTY(int day MEMBER day)
  Q_PROPERTY(bool hasClasses MEMBER has_classes)
  Q_PROPERTY(bool hasWork MEMBER has_work)
  Q_PROPERTY(bool selected MEMBER selected)
  Q_PROPERTY(bool isToday MEMBER is_today)

 public:
  QString weekday;
  QString caption;
  QList<int> colours;
  int offset = 0;
  int day = 0;
  bool has_classes = false;
  bool has_work = false;
  bool selected = false;
  bool is_today = false;
  bool operator==(const WeekDayEntry&) const = default;
};

// One meeting of the chosen day; matched across rebuilds by its key.
struct ClassTodayEntry {
  Q_GADGET
  QML_VALUE_TYPE(classTodayEntry)
  Q_PROPERTY(QString key MEMBER key)
  Q_PROPERTY(QString classId MEMBER class_id)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString initials MEMBER initials)
  Q_PROPERTY(int colour MEMBER colour)
  Q_PROPERTY(QString stateWord MEMBER state_word)
  Q_PROPERTY(QString timeRange MEMBER time_range)
  Q_PROPERTY(QString startShort MEMBER start_short)
  Q_PROPERTY(QString startTime MEMBER start_time)
  Q_PROPERTY(QString endTime MEMBER end_time)
  Q_PROPERTY(QString room MEMBER room)
  Q_PROPERTY(QString detail MEMBER detail)
  Q_PROPERTY(QString days MEMBER days)
  Q_PROPERTY(QString teacher MEMBER teacher)
  Q_PROPERTY(QString classNotes MEMBER class_notes)

 public:
  QString key;
  QString class_id;
  QString name;
  QString initials;
  int colour = 0;
  QString state_word;
  QString time_range;
  QString start_short;
  QString start_time;
  QString end_time;
  QString room;
  QString detail;
  QString days;
  QString teacher;
  QString class_notes;
  bool operator==(const ClassTodayEntry&) const = default;
};

// One task of the this-week or coming-up list.
struct WorkEntry {
  Q_GADGET
  QML_VALUE_TYPE(workEntry)
  Q_PROPERTY(QString taskId MEMBER task_id)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString dueLabel MEMBER due_label)
  Q_PROPERTY(QString meta MEMBER meta)
  Q_PROPERTY(int colour MEMBER colour)
  Q_PROPERTY(bool urgent MEMBER urgent)
  Q_PROPERTY(bool firstUrgent MEMBER first_urgent)

 public:
  QString task_id;
  QString title;
  QString due_label;
  QString meta;
  int colour = 1;
  bool urgent = false;
  bool first_urgent = false;
  bool operator==(const WorkEntry&) const = default;
};

// One exams-ahead tile; colour -1 and progress -1 when it has none.
struct ExamAheadEntry {
  Q_GADGET
  QML_VALUE_TYPE(examAheadEntry)
  Q_PROPERTY(QString countdown MEMBER countdown)
  Q_PROPERTY(QString unit MEMBER unit)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString classLabel MEMBER class_label)
  Q_PROPERTY(QString taskId MEMBER task_id)
  Q_PROPERTY(bool noTask MEMBER no_task)
  Q_PROPERTY(int colour MEMBER colour)
  Q_PROPERTY(float progress MEMBER progress)

 public:
  QString countdown;
  QString unit;
  QString title;
  QString class_label;
  QString task_id;
  bool no_task = false;
  int colour = -1;
  float progress = -1.0f;
  bool operator==(const ExamAheadEntry&) const = default;
};

// One recent ping.
struct PingEntry {
  Q_GADGET
  QML_VALUE_TYPE(pingEntry)
  Q_PROPERTY(QString pingId MEMBER ping_id)
  Q_PROPERTY(QString tag MEMBER tag)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString body MEMBER body)
  Q_PROPERTY(QString age MEMBER age)
  Q_PROPERTY(QString taskId MEMBER task_id)
  Q_PROPERTY(QString classId MEMBER class_id)
  Q_PROPERTY(int colour MEMBER colour)
  Q_PROPERTY(bool isNew MEMBER is_new)

 public:
  QString ping_id;
  QString tag;
  QString title;
  QString body;
  QString age;
  QString task_id;
  QString class_id;
  int colour = -1;
  bool is_new = false;
  bool operator==(const PingEntry&) const = default;
};

// One live class offered by the Today page's class pickers; matched across rebuilds by its id.
struct ClassChoiceEntry {
  Q_GADGET
  QML_VALUE_TYPE(classChoiceEntry)
  Q_PROPERTY(QString id MEMBER class_id)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(int colour MEMBER colour)

 public:
  QString class_id;
  QString name;
  int colour = -1;
  bool operator==(const ClassChoiceEntry&) const = default;
};

// The Today page's record. Its lists keep their identity across rebuilds and change row by
// row, so an unchanged rebuild leaves the record equal and notifies nothing.
struct TodayView {
  Q_GADGET
  QML_VALUE_TYPE(todayView)
  Q_PROPERTY(quillmark::app::RowModel* dayClasses MEMBER day_classes)
  Q_PROPERTY(quillmark::app::RowModel* comingUp MEMBER coming_up)
  Q_PROPERTY(quillmark::app::RowModel* weekDays MEMBER week_days)
  Q_PROPERTY(quillmark::app::RowModel* examsAhead MEMBER exams_ahead)
  Q_PROPERTY(quillmark::app::RowModel* thisWeek MEMBER this_week)
  Q_PROPERTY(quillmark::app::RowModel* classChoices MEMBER class_choices)
  Q_PROPERTY(QString initial MEMBER initial)
  Q_PROPERTY(QString pingsTitle MEMBER pings_title)
  Q_PROPERTY(QString dayState MEMBER day_state)
  Q_PROPERTY(QString dayStateText MEMBER day_state_text)
  Q_PROPERTY(QString greeting MEMBER greeting)
  Q_PROPERTY(QString classCountdown MEMBER class_countdown)
  Q_PROPERTY(QString joinLabel MEMBER join_label)
  Q_PROPERTY(QString meetingUrl MEMBER meeting_url)
  Q_PROPERTY(QString className MEMBER class_name)
  Q_PROPERTY(QString classWhen MEMBER class_when)
  Q_PROPERTY(QString timeOfDay MEMBER time_of_day)
  Q_PROPERTY(QString freeTimeHint MEMBER free_time_hint)
  Q_PROPERTY(QString classesCount MEMBER classes_count)
  Q_PROPERTY(QString classesTitle MEMBER classes_title)
  Q_PROPERTY(QString statusKicker MEMBER status_kicker)
  Q_PROPERTY(QString statusHeadline MEMBER status_headline)
  Q_PROPERTY(QString statusDetail MEMBER status_detail)
  Q_PROPERTY(QString busyState MEMBER busy_state)
  Q_PROPERTY(QString dateLine MEMBER date_line)
  Q_PROPERTY(QString upFirstId MEMBER up_first_id)
  Q_PROPERTY(QString upFirstTitle MEMBER up_first_title)
  Q_PROPERTY(QString upFirstClass MEMBER up_first_class)
  Q_PROPERTY(QString upFirstDue MEMBER up_first_due)
  Q_PROPERTY(QString weekChip MEMBER week_chip)
  Q_PROPERTY(QString weekLabel MEMBER week_label)
  Q_PROPERTY(int upFirstColour MEMBER up_first_colour)
  Q_PROPERTY(bool hasNewPings MEMBER has_new_pings)
  Q_PROPERTY(bool noClasses MEMBER no_classes)
  Q_PROPERTY(bool hasClassCard MEMBER has_class_card)
  Q_PROPERTY(bool hasUpFirst MEMBER has_up_first)
  Q_PROPERTY(bool upFirstHasMore MEMBER up_first_has_more)
  Q_PROPERTY(bool upFirstIsExam MEMBER up_first_is_exam)
  Q_PROPERTY(bool upFirstExamAhead MEMBER up_first_exam_ahead)
  Q_PROPERTY(bool upFirstUrgent MEMBER up_first_urgent)

 public:
  RowModel* day_classes = nullptr;
  RowModel* coming_up = nullptr;
  RowModel* week_days = nullptr;
  RowModel* exams_ahead = nullptr;
  RowModel* this_week = nullptr;
  RowModel* class_choices = nullptr;
  QString initial;
  QString pings_title;
  QString day_state;
  QString day_state_text;
  QString greeting;
  QString class_countdown;
  QString join_label;
  QString meeting_url;
  QString class_name;
  QString class_when;
  QString time_of_day;
  QString free_time_hint;
  QString classes_count;
  QString classes_title;
  QString status_kicker;
  QString status_headline;
  QString status_detail;
  QString busy_state;
  QString date_line;
  QString up_first_id;
  QString up_first_title;
  QString up_first_class;
  QString up_first_due;
  QString week_chip;
  QString week_label;
  int up_first_colour = 1;
  bool has_new_pings = false;
  bool no_classes = false;
  bool has_class_card = false;
  bool has_up_first = false;
  bool up_first_has_more = false;
  bool up_first_is_exam = false;
  bool up_first_exam_ahead = false;
  bool up_first_urgent = false;
  bool operator==(const TodayView&) const = default;
};

// The after-class card, follow-ups and quotes.
struct TodayExtrasPanel {
  Q_GADGET
  QML_VALUE_TYPE(todayExtrasPanel)
  Q_PROPERTY(QString followUpDetail MEMBER follow_up_detail)
  Q_PROPERTY(QString followUpTaskId MEMBER follow_up_task_id)
  Q_PROPERTY(QString followUpTitle MEMBER follow_up_title)
  Q_PROPERTY(QString justEndedClass MEMBER just_ended_class)
  Q_PROPERTY(QString justEndedClassId MEMBER just_ended_class_id)
  Q_PROPERTY(QString checkInMode MEMBER check_in_mode)
  Q_PROPERTY(QString checkInCaption MEMBER check_in_caption)
  Q_PROPERTY(QString checkInBody MEMBER check_in_body)
  Q_PROPERTY(QString checkInTitle MEMBER check_in_title)
  Q_PROPERTY(QString quote MEMBER quote)
  Q_PROPERTY(QString quotesDraft MEMBER quotes_draft)
  Q_PROPERTY(QString quotesError MEMBER quotes_error)
  Q_PROPERTY(QString quotesLimit MEMBER quotes_limit)
  Q_PROPERTY(QString planHint MEMBER plan_hint)
  Q_PROPERTY(bool editingQuotes MEMBER editing_quotes)
  Q_PROPERTY(bool hasOwnQuotes MEMBER has_own_quotes)
  Q_PROPERTY(bool examStudyPlanned MEMBER exam_study_planned)

 public:
  QString follow_up_detail;
  QString follow_up_task_id;  // the card shows only when this is not empty
  QString follow_up_title;
  QString just_ended_class;
  QString just_ended_class_id;  // the class the after-class card asks about
  QString check_in_mode;        // "ask", "off", "none" or empty
  QString check_in_caption;
  QString check_in_body;
  QString check_in_title;
  QString quote;
  QString quotes_draft;
  QString quotes_error;
  QString quotes_limit;
  QString plan_hint;
  bool editing_quotes = false;
  bool has_own_quotes = false;
  bool exam_study_planned = false;
  bool operator==(const TodayExtrasPanel&) const = default;
};

}  // namespace quillmark::app
