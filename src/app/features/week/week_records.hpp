#pragma once
// The records of this feature: value types set whole on the window; the window compares them
// field by field before storing them.

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>

#include "app/window/records/interface_macros.hpp"
#include "app/window/records/record_mirror.hpp"
#include "app/window/records/row_model.hpp"

namespace quillmark::app {

// A day column of the Week page: "MON" and its day of the month.
struct WeekDayRow {
  Q_GADGET
  QML_VALUE_TYPE(weekDayRow)
#define QM_WEEK_DAY_ROW_FIELDS(X) \
  X(QString, name, name)          \
  X(QString, day, day)            \
  X(bool, today, today)
  QM_WEEK_DAY_ROW_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_WEEK_DAY_ROW_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const WeekDayRow&) const = default;
};

// An hour line of the ruler at its height.
struct HourRow {
  Q_GADGET
  QML_VALUE_TYPE(hourRow)
#define QM_HOUR_ROW_FIELDS(X)    \
  X(QString, text, text)         \
  /* from the top of the grid */ \
  X(float, offset, offset)
  QM_HOUR_ROW_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_HOUR_ROW_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const HourRow&) const = default;
};

// A class meeting on the grid. A class meeting on several days has one block a day under the
// same meeting key, so rows are matched by the key and the day: a block keeps its delegate, and
// with it the keyboard, when a block before it comes or goes.
struct WeekBlockRow {
  Q_GADGET
  QML_VALUE_TYPE(weekBlockRow)
  Q_CLASSINFO("rowKey", "blockKey")
  Q_PROPERTY(QString blockKey READ block_key)
#define QM_WEEK_BLOCK_ROW_FIELDS(X)   \
  X(QString, meetingKey, meeting_key) \
  X(QString, shortName, short_name)   \
  X(QString, time, time)              \
  X(QString, caption, caption)        \
  X(int, day, day)                    \
  /* from the top of the grid */      \
  X(float, offset, offset)            \
  /* the block's height */            \
  X(float, span, span)                \
  X(bool, joinable, joinable)         \
  X(int, color, color)                \
  /* a later block spans all of it */ \
  X(bool, covered, covered)
  QM_WEEK_BLOCK_ROW_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_WEEK_BLOCK_ROW_FIELDS(QM_GADGET_MEMBER)
  QString block_key() const { return meeting_key + u'@' + QString::number(day); }
  bool operator==(const WeekBlockRow&) const = default;
};

// A class without a meeting time.
struct UnscheduledRow {
  Q_GADGET
  QML_VALUE_TYPE(unscheduledRow)
#define QM_UNSCHEDULED_ROW_FIELDS(X) \
  /* the class id */                 \
  X(QString, key, key)               \
  X(QString, name, name)
  QM_UNSCHEDULED_ROW_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_UNSCHEDULED_ROW_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const UnscheduledRow&) const = default;
};

// The Week page; its lists hold WeekDayRow, HourRow, WeekBlockRow and UnscheduledRow rows.
struct WeekView {
  Q_GADGET
  QML_VALUE_TYPE(weekView)
#define QM_WEEK_VIEW_FIELDS(X)                           \
  X(QString, label, label)                               \
  X(QString, range, range)                               \
  X(bool, isThisWeek, is_this_week)                      \
  X(quillmark::app::RowModel*, days, days)               \
  X(quillmark::app::RowModel*, hours, hours)             \
  X(float, gridHeight, grid_height)                      \
  X(quillmark::app::RowModel*, blocks, blocks)           \
  X(bool, hasNowLine, has_now_line)                      \
  X(float, nowLine, now_line)                            \
  X(QString, termNote, term_note)                        \
  X(quillmark::app::RowModel*, unscheduled, unscheduled) \
  X(bool, hasSoon, has_soon)                             \
  X(QString, soonTitle, soon_title)                      \
  X(QString, soonClass, soon_class)                      \
  X(QString, soonDetail, soon_detail)                    \
  X(bool, hasOnlineNow, has_online_now)                  \
  X(QString, onlineClass, online_class)                  \
  X(QString, onlineStatus, online_status)                \
  X(QString, onlineLink, online_link)                    \
  X(QString, onlineJoin, online_join)
  QM_WEEK_VIEW_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_WEEK_VIEW_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const WeekView&) const = default;
};

// A line of the class card: "Room" and its value, muted for a placeholder.
struct DetailLine {
  Q_GADGET
  QML_VALUE_TYPE(detailLine)
#define QM_DETAIL_LINE_FIELDS(X) \
  X(QString, label, label)       \
  X(QString, value, value)       \
  X(QString, detail, detail)     \
  X(bool, muted, muted)
  QM_DETAIL_LINE_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_DETAIL_LINE_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const DetailLine&) const = default;
};
QM_RECORD_MIRRORS(DetailLine, QM_DETAIL_LINE_FIELDS)

// The class card a Week block opens; `rows` holds DetailLine rows.
struct ClassDetail {
  Q_GADGET
  QML_VALUE_TYPE(classDetail)
#define QM_CLASS_DETAIL_FIELDS(X)          \
  X(QString, classId, class_id)            \
  X(QString, name, name)                   \
  X(QString, shortName, short_name)        \
  X(QString, initials, initials)           \
  X(QString, date, date)                   \
  X(quillmark::app::RowModel*, rows, rows) \
  X(QString, joinLabel, join_label)        \
  X(QString, notes, notes)                 \
  X(QString, link, link)                   \
  X(bool, joinable, joinable)              \
  X(int, color, color)
  QM_CLASS_DETAIL_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_CLASS_DETAIL_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const ClassDetail&) const = default;
};

}  // namespace quillmark::app
