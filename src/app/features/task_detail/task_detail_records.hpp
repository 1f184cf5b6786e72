#pragma once
// The records of this feature: value types set whole on the window; the window compares them
// field by field before storing them.

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>

#include "app/window/interface_macros.hpp"
#include "app/window/row_model.hpp"

namespace quillmark::app {

// A checklist step of the open task.
struct DetailStep {
  Q_GADGET
  QML_VALUE_TYPE(detailStep)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(bool done MEMBER done)

 public:
  QString title;
  bool done = false;
  bool operator==(const DetailStep&) const = default;
};

// A chip of "Warn me early": its lead in minutes and whether it is chosen.
struct LeadChip {
  Q_GADGET
  QML_VALUE_TYPE(leadChip)
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(int minutes MEMBER minutes)
  Q_PROPERTY(bool on MEMBER on)

 public:
  QString label;
  int minutes = 0;
  bool on = false;
  bool operator==(const LeadChip&) const = default;
};

// One line of text in a list (snooze choices, suggested blocks).
struct TextLine {
  Q_GADGET
  QML_VALUE_TYPE(textLine)
  Q_PROPERTY(QString text MEMBER text)

 public:
  QString text;
  bool operator==(const TextLine&) const = default;
};

// A planned study block or a note, by id, with the words that show it.
struct IdLabel {
  Q_GADGET
  QML_VALUE_TYPE(idLabel)
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString label MEMBER label)

 public:
  QString id;
  QString label;
  bool operator==(const IdLabel&) const = default;
};

// The task sheet: one task in full.
struct TaskDetail {
  Q_GADGET
  QML_VALUE_TYPE(taskDetail)
#define X QM_GADGET_PROPERTY
#include "app/features/task_detail/task_detail_fields.def"
#undef X

 public:
#define X QM_GADGET_MEMBER
#include "app/features/task_detail/task_detail_fields.def"
#undef X
  bool operator==(const TaskDetail&) const = default;
};

}  // namespace quillmark::app
