#pragma once
// The records of this feature: value types set whole on the window; the window compares them
// field by field before storing them.

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>

#include "app/window/interface_macros.hpp"
#include "app/window/row_model.hpp"

namespace quillmark::app {

// A day column of the Week page: "MON" and its day of the month.
struct WeekDayRow {
  Q_GADGET
  QML_VALUE_TYPE(weekDayRow)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString day MEMBER day)
  Q_PROPERTY(bool today MEMBER today)

 public:
  QString name;
  QString day;
  bool today = false;
  bool operator==(const WeekDayRow&) const = default;
};

// An hour line of the ruler at its height.
struct HourRow {
  Q_GADGET
  QML_VALUE_TYPE(hourRow)
  Q_PROPERTY(QString text MEMBER text)
  Q_PROPERTY(float offset MEMBER offset)

 public:
  QString text;
  float offset = 0;  // from the top of the grid
  bool operator==(const HourRow&) const = default;
};

// A class meeting on the grid. A class meeting on several days has one block a day under the
// same meeting key, so rows are matched by position.
struct WeekBlockRow {
  Q_GADGET
  QML_VALUE_TYPE(weekBlockRow)
  Q_PROPERTY(QString meetingKey MEMBER meeting_key)
  Q_PROPERTY(QString shortName MEMBER short_name)
  Q_PROPERTY(QString time MEMBER time)
  Q_PROPERTY(QString caption MEMBER caption)
  Q_PROPERTY(int day MEMBER day)
  Q_PROPERTY(float offset MEMBER offset)
  Q_PROPERTY(float span MEMBER span)
  Q_PROPERTY(bool joinable MEMBER joinable)
  Q_PROPERTY(int color MEMBER color)

 public:
  QString meeting_key;
  QString short_name;
  QString time;
  QString caption;
  int day = 0;
  float offset = 0;  // from the top of the grid
  float span = 0;    // the block's height
  bool joinable = false;
  int color = 0;
  bool operator==(const WeekBlockRow&) const = default;
};

// A class without a meeting time.
struct UnscheduledRow {
  Q_GADGET
  QML_VALUE_TYPE(unscheduledRow)
  Q_PROPERTY(QString key MEMBER key)
  Q_PROPERTY(QString name MEMBER name)

 public:
  QString key;  // the class id
  QString name;
  bool operator==(const UnscheduledRow&) const = default;
};

// The Week page; its lists hold WeekDayRow, HourRow, WeekBlockRow and UnscheduledRow rows.
struct WeekView {
  Q_GADGET
  QML_VALUE_TYPE(weekView)
#define X QM_GADGET_PROPERTY
#include "app/features/week/week_view_fields.def"
#undef X

 public:
#define X QM_GADGET_MEMBER
#include "app/features/week/week_view_fields.def"
#undef X
  bool operator==(const WeekView&) const = default;
};

// A line of the class card: "Room" and its value, muted for a placeholder.
struct DetailLine {
  Q_GADGET
  QML_VALUE_TYPE(detailLine)
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(QString value MEMBER value)
  Q_PROPERTY(QString detail MEMBER detail)
  Q_PROPERTY(bool muted MEMBER muted)

 public:
  QString label;
  QString value;
  QString detail;
  bool muted = false;
  bool operator==(const DetailLine&) const = default;
};

// The class card a Week block opens; `rows` holds DetailLine rows.
struct ClassDetail {
  Q_GADGET
  QML_VALUE_TYPE(classDetail)
#define X QM_GADGET_PROPERTY
#include "app/features/week/class_detail_fields.def"
#undef X

 public:
#define X QM_GADGET_MEMBER
#include "app/features/week/class_detail_fields.def"
#undef X
  bool operator==(const ClassDetail&) const = default;
};

}  // namespace quillmark::app
