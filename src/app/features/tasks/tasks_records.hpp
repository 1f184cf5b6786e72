#pragma once
// The records of this feature: value types set whole on the window; the window compares them
// field by field before storing them.

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>

#include "app/window/records/interface_macros.hpp"
#include "app/window/records/row_model.hpp"

namespace quillmark::app {

// One (key, label) choice of a picker.
struct ChoiceRow {
  Q_GADGET
  QML_VALUE_TYPE(choiceRow)
#define QM_CHOICE_ROW_FIELDS(X) \
  X(QString, key, key)          \
  X(QString, label, label)
  QM_CHOICE_ROW_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_CHOICE_ROW_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const ChoiceRow&) const = default;
};

// One line of the Tasks page's list: a group's heading or one of its tasks. The list is one flat
// model so that the page creates only the lines it shows, and a change to one task changes one
// line. Headings carry the group fields, tasks the task fields.
struct TaskListRow {
  Q_GADGET
  QML_VALUE_TYPE(taskListRow)
#define QM_TASK_LIST_ROW_FIELDS(X)                                                              \
  /* "group:" and the group's key for a heading, "task:" and the task's id for a task. */       \
  X(QString, key, key)                                                                          \
  X(bool, heading, heading)                                                                     \
  /* The group's title, or the task's. */                                                       \
  X(QString, title, title)                                                                      \
  /* Tasks in the group (headings only). */                                                     \
  X(int, count, count)                                                                          \
  /* The due-date group of overdue tasks (headings only). */                                    \
  X(bool, overdue, overdue)                                                                     \
  X(QString, taskId, task_id)                                                                   \
  X(QString, kind, kind)                                                                        \
  X(QString, className, class_name)                                                             \
  X(QString, meta, meta)                                                                        \
  X(QString, dueLabel, due_label)                                                               \
  X(QString, tone, tone)                                                                        \
  /* The class colour of the task, or of the group when grouped by class; -1 for none. */       \
  X(int, classColor, class_color, -1)                                                           \
  X(bool, done, done)                                                                           \
  /* First and last task of its group: where the group's list card begins and ends. */          \
  X(bool, first, first)                                                                         \
  X(bool, last, last)                                                                           \
  /* The task's place in its group, for the grid of cards; 0 in the list layout, where it is */ \
  /* not shown, so that a task leaving a group does not change every line after it. */          \
  X(int, position, position)
  QM_TASK_LIST_ROW_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_TASK_LIST_ROW_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const TaskListRow&) const = default;
};

// The Tasks page.
struct TaskList {
  Q_GADGET
  QML_VALUE_TYPE(taskList)
#define QM_TASK_LIST_FIELDS(X)                                                      \
  /* TaskListRow lines: each group's heading followed by its tasks. */              \
  X(quillmark::app::RowModel*, rows, rows)                                          \
  /* ChoiceRow chips (key = the value a pick raises) of the CLASS and TYPE rows. */ \
  X(quillmark::app::RowModel*, classChips, class_chips)                             \
  X(quillmark::app::RowModel*, kindChips, kind_chips)                               \
  X(QString, tab, tab, QStringLiteral("open"))                                      \
  X(QString, subject, subject)                                                      \
  X(QString, kind, kind)                                                            \
  X(QString, filterSummary, filter_summary)                                         \
  X(QString, emptyText, empty_text)                                                 \
  X(int, activeFilters, active_filters)                                             \
  /* Tasks listed (headings not counted): the page shows its empty state at 0. */   \
  X(int, taskCount, task_count)                                                     \
  X(bool, byClass, by_class)                                                        \
  X(bool, includeArchived, include_archived, true)                                  \
  X(bool, widgets, widgets)
  QM_TASK_LIST_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_TASK_LIST_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const TaskList&) const = default;
};

}  // namespace quillmark::app
