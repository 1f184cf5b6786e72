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

// One checklist step of the task form.
struct TaskFormStep {
  Q_GADGET
  QML_VALUE_TYPE(taskFormStep)
#define QM_TASK_FORM_STEP_FIELDS(X) \
  X(QString, id, id)                \
  X(QString, title, title)          \
  X(bool, done, done)
  QM_TASK_FORM_STEP_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_TASK_FORM_STEP_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const TaskFormStep&) const = default;
};
QM_RECORD_MIRRORS(TaskFormStep, QM_TASK_FORM_STEP_FIELDS)

// The task form. Its choice lists ((key, label) rows) and checklist are list models of their
// own, kept across rebuilds.
struct TaskForm {
  Q_GADGET
  QML_VALUE_TYPE(taskForm)
#define QM_TASK_FORM_FIELDS(X)                          \
  X(QString, title, title)                              \
  X(QString, kind, kind)                                \
  X(QString, kindLabel, kind_label)                     \
  X(QString, placeholder, placeholder)                  \
  /* none of the shortcuts matches */                   \
  X(int, duePreset, due_preset, -1)                     \
  X(QString, customEstimate, custom_estimate)           \
  X(QString, checklistSummary, checklist_summary)       \
  X(QString, repeat, repeat)                            \
  X(QString, titleText, title_text)                     \
  X(QString, classId, class_id)                         \
  X(QString, dueText, due_text)                         \
  X(QString, timeText, time_text)                       \
  X(QString, notesText, notes_text)                     \
  X(QString, repeatUntilText, repeat_until_text)        \
  X(QString, message, message)                          \
  /* the same words refused again are told */           \
  X(int, messageCount, message_count)                   \
  /* the field the message names ("due"), or empty */   \
  X(QString, messageField, message_field)               \
  X(bool, editing, editing)                             \
  X(bool, notReminder, not_reminder, true)              \
  X(bool, dated, dated)                                 \
  X(QString, focusedLine, focused_line)                 \
  X(bool, canStartStudying, can_start_studying)         \
  X(quillmark::app::RowModel*, kinds, kinds)            \
  X(quillmark::app::RowModel*, classes, classes)        \
  X(quillmark::app::RowModel*, duePresets, due_presets) \
  X(quillmark::app::RowModel*, estimates, estimates)    \
  X(quillmark::app::RowModel*, repeats, repeats)        \
  X(quillmark::app::RowModel*, checklist, checklist)
  QM_TASK_FORM_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_TASK_FORM_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const TaskForm&) const = default;
};

}  // namespace quillmark::app
