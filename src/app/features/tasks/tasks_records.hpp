#pragma once
// The records of this feature: value types set whole on the window; the window compares them
// field by field before storing them.

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>

#include "app/window/interface_macros.hpp"
#include "app/window/row_model.hpp"

namespace quillmark::app {

// One (key, label) choice of a picker.
struct ChoiceRow {
  Q_GADGET
  QML_VALUE_TYPE(choiceRow)
  Q_PROPERTY(QString key MEMBER key)
  Q_PROPERTY(QString label MEMBER label)

 public:
  QString key;
  QString label;
  bool operator==(const ChoiceRow&) const = default;
};

// One task of the Tasks page.
struct TaskListRow {
  Q_GADGET
  QML_VALUE_TYPE(taskListRow)
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString kind MEMBER kind)
  Q_PROPERTY(QString meta MEMBER meta)
  Q_PROPERTY(QString subject MEMBER subject)
  Q_PROPERTY(QString dueLabel MEMBER due_label)
  Q_PROPERTY(QString tone MEMBER tone)
  Q_PROPERTY(int color MEMBER color)
  Q_PROPERTY(bool done MEMBER done)

 public:
  QString id;
  QString title;
  QString kind;
  QString meta;
  QString subject;
  QString due_label;
  QString tone;
  int color = -1;
  bool done = false;
  bool operator==(const TaskListRow&) const = default;
};

// One group of the Tasks page; its rows are a list model of their own, kept across rebuilds.
struct TaskListGroup {
  Q_GADGET
  QML_VALUE_TYPE(taskListGroup)
  Q_PROPERTY(QString key MEMBER key)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(quillmark::app::RowModel* rows MEMBER rows)
  Q_PROPERTY(int color MEMBER color)
  Q_PROPERTY(bool overdue MEMBER overdue)

 public:
  QString key;
  QString title;
  RowModel* rows = nullptr;
  int color = -1;
  bool overdue = false;
  bool operator==(const TaskListGroup&) const = default;
};

// The Tasks page.
struct TaskList {
  Q_GADGET
  QML_VALUE_TYPE(taskList)
  Q_PROPERTY(quillmark::app::RowModel* groups MEMBER groups)
  Q_PROPERTY(quillmark::app::RowModel* subjectChoices MEMBER subject_choices)
  Q_PROPERTY(quillmark::app::RowModel* kindChoices MEMBER kind_choices)
  Q_PROPERTY(QString tab MEMBER tab)
  Q_PROPERTY(QString subject MEMBER subject)
  Q_PROPERTY(QString kind MEMBER kind)
  Q_PROPERTY(QString countText MEMBER count_text)
  Q_PROPERTY(QString emptyText MEMBER empty_text)
  Q_PROPERTY(int activeFilters MEMBER active_filters)
  Q_PROPERTY(bool byClass MEMBER by_class)
  Q_PROPERTY(bool includeArchived MEMBER include_archived)
  Q_PROPERTY(bool widgets MEMBER widgets)

 public:
  RowModel* groups = nullptr;
  RowModel* subject_choices = nullptr;
  RowModel* kind_choices = nullptr;
  QString tab = QStringLiteral("open");
  QString subject;
  QString kind;
  QString count_text;
  QString empty_text;
  int active_filters = 0;
  bool by_class = false;
  bool include_archived = true;
  bool widgets = false;
  bool operator==(const TaskList&) const = default;
};

}  // namespace quillmark::app
