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

// A class of the window's current or archived class list; `meetings` says when it meets.
struct ClassRow {
  Q_GADGET
  QML_VALUE_TYPE(classRow)
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString initials MEMBER initials)
  Q_PROPERTY(int color MEMBER color)
  Q_PROPERTY(QString meetings MEMBER meetings)
  Q_PROPERTY(bool archived MEMBER archived)

 public:
  QString id;
  QString name;
  QString initials;
  int color = 0;
  QString meetings;
  bool archived = false;
  bool operator==(const ClassRow&) const = default;
};

// One weekly meeting time of the class form; `days` has seven flags, Monday first.
struct MeetingRow {
  Q_GADGET
  QML_VALUE_TYPE(meetingRow)
  Q_PROPERTY(QString key MEMBER key)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString start MEMBER start)
  Q_PROPERTY(QString end MEMBER end)
  Q_PROPERTY(QString room MEMBER room)
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(QList<bool> days MEMBER days)
  Q_PROPERTY(bool removable MEMBER removable)

 public:
  QString key;  // the meeting's id
  QString title;
  QString start;
  QString end;
  QString room;
  QString label;
  QList<bool> days;
  bool removable = false;
  bool operator==(const MeetingRow&) const = default;
};

// The class form; `meetings` holds MeetingRow rows, the two choices ChoiceRow rows (the tasks
// feature's key and label).
struct ClassForm {
  Q_GADGET
  QML_VALUE_TYPE(classForm)
#define X QM_GADGET_PROPERTY
#include "app/features/classes/class_form_fields.def"
#undef X

 public:
#define X QM_GADGET_MEMBER
#include "app/features/classes/class_form_fields.def"
#undef X
  bool operator==(const ClassForm&) const = default;
};

// One row of the pasted timetable's review: the seven cells as pasted, and what reading them found.
struct TimetableRowEntry {
  Q_GADGET
  QML_VALUE_TYPE(timetableRowEntry)
  Q_PROPERTY(QString course MEMBER course)
  Q_PROPERTY(QString days MEMBER days)
  Q_PROPERTY(QString start MEMBER start)
  Q_PROPERTY(QString end MEMBER end)
  Q_PROPERTY(QString room MEMBER room)
  Q_PROPERTY(QString teacher MEMBER teacher)
  Q_PROPERTY(QString credits MEMBER credits)
  Q_PROPERTY(QString problem MEMBER problem)
  Q_PROPERTY(bool alreadyExists MEMBER already_exists)
  Q_PROPERTY(bool included MEMBER included)

 public:
  QString course;
  QString days;
  QString start;
  QString end;
  QString room;
  QString teacher;
  QString credits;
  QString problem;
  bool already_exists = false;
  bool included = false;
  bool operator==(const TimetableRowEntry&) const = default;
};

// What the timetable sheet shows; rebuilt whole from the open paste.
struct TimetablePasteState {
  Q_GADGET
  QML_VALUE_TYPE(timetablePasteState)
  Q_PROPERTY(quillmark::app::RowModel* rows MEMBER rows)
  Q_PROPERTY(QString message MEMBER message)
  Q_PROPERTY(QString text MEMBER text)
  Q_PROPERTY(int includedCount MEMBER included_count)
  Q_PROPERTY(bool canAdd MEMBER can_add)
  Q_PROPERTY(bool groupByCourse MEMBER group_by_course)
  Q_PROPERTY(bool reviewing MEMBER reviewing)

 public:
  RowModel* rows = nullptr;
  QString message;
  QString text;
  int included_count = 0;
  bool can_add = false;
  bool group_by_course = false;
  bool reviewing = false;
  bool operator==(const TimetablePasteState&) const = default;
};

}  // namespace quillmark::app
