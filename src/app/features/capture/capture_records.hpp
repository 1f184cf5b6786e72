#pragma once
// The records of this feature: value types set whole on the window; the window compares them
// field by field before storing them.

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include "app/window/interface_macros.hpp"
#include "app/window/row_model.hpp"

namespace quillmark::app {

// A field of the quick-add entry the line left open: the question and its choices.
struct CaptureQuestionRow {
  Q_GADGET
  QML_VALUE_TYPE(captureQuestionRow)
  Q_PROPERTY(QString fieldLabel MEMBER field_label)
  Q_PROPERTY(QString prompt MEMBER prompt)
  Q_PROPERTY(QStringList options MEMBER options)
  Q_PROPERTY(int field MEMBER field)

 public:
  QString field_label;
  QString prompt;
  QStringList options;
  int field = 0;
  bool operator==(const CaptureQuestionRow&) const = default;
};

// A value the line suggests, to keep or drop.
struct CaptureSuggestionRow {
  Q_GADGET
  QML_VALUE_TYPE(captureSuggestionRow)
  Q_PROPERTY(QString valueLabel MEMBER value_label)
  Q_PROPERTY(QString fieldLabel MEMBER field_label)
  Q_PROPERTY(int field MEMBER field)

 public:
  QString value_label;
  QString field_label;
  int field = 0;
  bool operator==(const CaptureSuggestionRow&) const = default;
};

// A class or type chip.
struct CaptureOption {
  Q_GADGET
  QML_VALUE_TYPE(captureOption)
  Q_PROPERTY(QString key MEMBER key)
  Q_PROPERTY(QString label MEMBER label)

 public:
  QString key;
  QString label;
  bool operator==(const CaptureOption&) const = default;
};

// The quick-add panel.
struct CapturePanel {
  Q_GADGET
  QML_VALUE_TYPE(capturePanel)
  Q_PROPERTY(quillmark::app::RowModel* questions MEMBER questions)
  Q_PROPERTY(quillmark::app::RowModel* classOptions MEMBER class_options)
  Q_PROPERTY(quillmark::app::RowModel* suggestions MEMBER suggestions)
  Q_PROPERTY(quillmark::app::RowModel* kindOptions MEMBER kind_options)
  Q_PROPERTY(QString addLabel MEMBER add_label)
  Q_PROPERTY(QString classId MEMBER class_id)
  Q_PROPERTY(QString dateText MEMBER date_text)
  Q_PROPERTY(QString error MEMBER error)
  Q_PROPERTY(QString kind MEMBER kind)
  Q_PROPERTY(QString reminderLine MEMBER reminder_line)
  Q_PROPERTY(QString text MEMBER text)
  Q_PROPERTY(QString timeText MEMBER time_text)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(bool canAdd MEMBER can_add)
  Q_PROPERTY(bool isNote MEMBER is_note)

 public:
  RowModel* questions = nullptr;
  RowModel* class_options = nullptr;
  RowModel* suggestions = nullptr;
  RowModel* kind_options = nullptr;
  QString add_label;
  QString class_id;
  QString date_text;
  QString error;
  QString kind;
  QString reminder_line;
  QString text;
  QString time_text;
  QString title;
  bool can_add = false;
  bool is_note = false;
  bool operator==(const CapturePanel&) const = default;
};

}  // namespace quillmark::app
