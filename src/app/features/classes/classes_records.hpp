#pragma once
// The records of this feature: value types set whole on the window; the window compares them
// field by field before storing them.

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>

#include "app/window/interface_macros.hpp"
#include "app/window/row_model.hpp"

namespace quillmark::app {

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

// The class form.
struct ClassForm {
  Q_GADGET
  QML_VALUE_TYPE(classForm)

 public:
  bool operator==(const ClassForm&) const = default;
};

// The pasted timetable and its review.
// One row of the pasted timetable's review.
struct TimetableRowEntry {
  Q_GADGET
  QML_VALUE_TYPE(timetableRowEntry)
  Q_PROPERTY(QString credits MEMBER credits)
  Q_PROPERTY(QString days MEMBER days)
  Q_PROPERTY(QString end MEMBER end)
  Q_PROPERTY(QString instructor MEMBER instructor)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString problem MEMBER problem)
  Q_PROPERTY(QString room MEMBER room)
  Q_PROPERTY(QString start MEMBER start)
  Q_PROPERTY(bool alreadyThere MEMBER already_there)
  Q_PROPERTY(bool included MEMBER included)

 public:
  QString credits;
  QString days;
  QString end;
  QString instructor;
  QString name;
  QString problem;
  QString room;
  QString start;
  bool already_there = false;
  bool included = false;
  bool operator==(const TimetableRowEntry&) const = default;
};

struct TimetablePaste {
  Q_GADGET
  QML_VALUE_TYPE(timetablePaste)
  Q_PROPERTY(quillmark::app::RowModel* entries MEMBER entries)
  Q_PROPERTY(QString message MEMBER message)
  Q_PROPERTY(QString text MEMBER text)
  Q_PROPERTY(int ticked MEMBER ticked)
  Q_PROPERTY(bool canAdd MEMBER can_add)
  Q_PROPERTY(bool groupByCourse MEMBER group_by_course)
  Q_PROPERTY(bool hasRows MEMBER has_rows)

 public:
  RowModel* entries = nullptr;
  QString message;
  QString text;
  int ticked = 0;
  bool can_add = false;
  bool group_by_course = true;
  bool has_rows = false;
  bool operator==(const TimetablePaste&) const = default;
};

}  // namespace quillmark::app
