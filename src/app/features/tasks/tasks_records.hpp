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

// One line of the Tasks page's list: a group's heading or one of its tasks. The list is one flat
// model so that the page creates only the lines it shows, and a change to one task changes one
// line. Headings carry the group fields, tasks the task fields.
struct TaskListRow {
  Q_GADGET
  QML_VALUE_TYPE(taskListRow)
  Q_PROPERTY(QString key MEMBER key)
  Q_PROPERTY(bool heading MEMBER heading)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(int count MEMBER count)
  Q_PROPERTY(bool overdue MEMBER overdue)
  Q_PROPERTY(QString taskId MEMBER task_id)
  Q_PROPERTY(QString kind MEMBER kind)
  Q_PROPERTY(QString className MEMBER class_name)
  Q_PROPERTY(QString meta MEMBER meta)
  Q_PROPERTY(QString dueLabel MEMBER due_label)
  Q_PROPERTY(QString tone MEMBER tone)
  Q_PROPERTY(int classColor MEMBER class_color)
  Q_PROPERTY(bool done MEMBER done)
  Q_PROPERTY(bool first MEMBER first)
  Q_PROPERTY(bool last MEMBER last)
  Q_PROPERTY(int position MEMBER position)

 public:
  // "group:" and the group's key for a heading, "task:" and the task's id for a task.
  QString key;
  bool heading = false;
  // The group's title, or the task's.
  QString title;
  // Tasks in the group (headings only).
  int count = 0;
  // The due-date group of overdue tasks (headings only).
  bool overdue = false;
  QString task_id;
  QString kind;
  QString class_name;
  QString meta;
  QString due_label;
  QString tone;
  // The class colour of the task, or of the group when grouped by class; -1 for none.
  int class_color = -1;
  bool done = false;
  // First and last task of its group: where the group's list card begins and ends.
  bool first = false;
  bool last = false;
  // The task's place in its group, for the grid of cards; 0 in the list layout, where it is not
  // shown, so that a task leaving a group does not change every line after it.
  int position = 0;
  bool operator==(const TaskListRow&) const = default;
};

// The Tasks page.
struct TaskList {
  Q_GADGET
  QML_VALUE_TYPE(taskList)
  Q_PROPERTY(quillmark::app::RowModel* rows MEMBER rows)
  Q_PROPERTY(quillmark::app::RowModel* classChips MEMBER class_chips)
  Q_PROPERTY(quillmark::app::RowModel* kindChips MEMBER kind_chips)
  Q_PROPERTY(QString tab MEMBER tab)
  Q_PROPERTY(QString subject MEMBER subject)
  Q_PROPERTY(QString kind MEMBER kind)
  Q_PROPERTY(QString filterSummary MEMBER filter_summary)
  Q_PROPERTY(QString emptyText MEMBER empty_text)
  Q_PROPERTY(int activeFilters MEMBER active_filters)
  Q_PROPERTY(int taskCount MEMBER task_count)
  Q_PROPERTY(bool byClass MEMBER by_class)
  Q_PROPERTY(bool includeArchived MEMBER include_archived)
  Q_PROPERTY(bool widgets MEMBER widgets)

 public:
  // TaskListRow lines: each group's heading followed by its tasks.
  RowModel* rows = nullptr;
  // ChoiceRow chips (key = the value a pick raises) of the CLASS and TYPE rows.
  RowModel* class_chips = nullptr;
  RowModel* kind_chips = nullptr;
  QString tab = QStringLiteral("open");
  QString subject;
  QString kind;
  QString filter_summary;
  QString empty_text;
  int active_filters = 0;
  // Tasks listed (headings not counted): the page shows its empty state at 0.
  int task_count = 0;
  bool by_class = false;
  bool include_archived = true;
  bool widgets = false;
  bool operator==(const TaskList&) const = default;
};

}  // namespace quillmark::app
