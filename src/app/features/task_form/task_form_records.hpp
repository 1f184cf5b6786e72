#pragma once
// The records of this feature: value types set whole on the window; the window compares them
// field by field before storing them.

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>

#include "app/window/interface_macros.hpp"
#include "app/window/row_model.hpp"

namespace quillmark::app {

// One checklist step of the task form.
struct TaskFormStep {
  Q_GADGET
  QML_VALUE_TYPE(taskFormStep)
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(bool done MEMBER done)

 public:
  QString id;
  QString title;
  bool done = false;
  bool operator==(const TaskFormStep&) const = default;
};

// The task form. Its choice lists ((key, label) rows) and checklist are list models of their
// own, kept across rebuilds.
struct TaskForm {
  Q_GADGET
  QML_VALUE_TYPE(taskForm)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString kind MEMBER kind)
  Q_PROPERTY(QString kindLabel MEMBER kind_label)
  Q_PROPERTY(QString placeholder MEMBER placeholder)
  Q_PROPERTY(int duePreset MEMBER due_preset)
  Q_PROPERTY(QString customEstimate MEMBER custom_estimate)
  Q_PROPERTY(QString checklistSummary MEMBER checklist_summary)
  Q_PROPERTY(QString repeat MEMBER repeat)
  Q_PROPERTY(QString titleText MEMBER title_text)
  Q_PROPERTY(QString classId MEMBER class_id)
  Q_PROPERTY(QString dueText MEMBER due_text)
  Q_PROPERTY(QString timeText MEMBER time_text)
  Q_PROPERTY(QString notesText MEMBER notes_text)
  Q_PROPERTY(QString repeatUntilText MEMBER repeat_until_text)
  Q_PROPERTY(QString message MEMBER message)
  Q_PROPERTY(bool editing MEMBER editing)
  Q_PROPERTY(bool notReminder MEMBER not_reminder)
  Q_PROPERTY(bool dated MEMBER dated)
  Q_PROPERTY(QString focusedLine MEMBER focused_line)
  Q_PROPERTY(bool canStartStudying MEMBER can_start_studying)
  Q_PROPERTY(quillmark::app::RowModel* kinds MEMBER kinds)
  Q_PROPERTY(quillmark::app::RowModel* classes MEMBER classes)
  Q_PROPERTY(quillmark::app::RowModel* duePresets MEMBER due_presets)
  Q_PROPERTY(quillmark::app::RowModel* estimates MEMBER estimates)
  Q_PROPERTY(quillmark::app::RowModel* repeats MEMBER repeats)
  Q_PROPERTY(quillmark::app::RowModel* checklist MEMBER checklist)

 public:
  QString title;
  QString kind;
  QString kind_label;
  QString placeholder;
  int due_preset = -1;  // none of the shortcuts matches
  QString custom_estimate;
  QString checklist_summary;
  QString repeat;
  QString title_text;
  QString class_id;
  QString due_text;
  QString time_text;
  QString notes_text;
  QString repeat_until_text;
  QString message;
  bool editing = false;
  bool not_reminder = true;
  bool dated = false;
  QString focused_line;
  bool can_start_studying = false;
  RowModel* kinds = nullptr;
  RowModel* classes = nullptr;
  RowModel* due_presets = nullptr;
  RowModel* estimates = nullptr;
  RowModel* repeats = nullptr;
  RowModel* checklist = nullptr;
  bool operator==(const TaskForm&) const = default;
};

}  // namespace quillmark::app
