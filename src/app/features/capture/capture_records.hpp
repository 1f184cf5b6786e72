#pragma once
// The records of this feature: value types set whole on the window; the window compares them
// field by field before storing them.

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include "app/window/records/interface_macros.hpp"
#include "app/window/records/record_mirror.hpp"
#include "app/window/records/row_model.hpp"

namespace quillmark::app {

// A field of the quick-add entry the line left open: the question and its choices.
struct CaptureQuestionRow {
  Q_GADGET
  QML_VALUE_TYPE(captureQuestionRow)
#define QM_CAPTURE_QUESTION_ROW_FIELDS(X) \
  X(QString, fieldLabel, field_label)     \
  X(QString, prompt, prompt)              \
  X(QStringList, options, options)        \
  X(int, field, field)
  QM_CAPTURE_QUESTION_ROW_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_CAPTURE_QUESTION_ROW_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const CaptureQuestionRow&) const = default;
};
QM_RECORD_MIRRORS(CaptureQuestionRow, QM_CAPTURE_QUESTION_ROW_FIELDS)

// A value the line suggests, to keep or drop.
struct CaptureSuggestionRow {
  Q_GADGET
  QML_VALUE_TYPE(captureSuggestionRow)
#define QM_CAPTURE_SUGGESTION_ROW_FIELDS(X) \
  X(QString, valueLabel, value_label)       \
  X(QString, fieldLabel, field_label)       \
  X(int, field, field)
  QM_CAPTURE_SUGGESTION_ROW_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_CAPTURE_SUGGESTION_ROW_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const CaptureSuggestionRow&) const = default;
};
QM_RECORD_MIRRORS(CaptureSuggestionRow, QM_CAPTURE_SUGGESTION_ROW_FIELDS)

// A class or type chip.
struct CaptureOption {
  Q_GADGET
  QML_VALUE_TYPE(captureOption)
#define QM_CAPTURE_OPTION_FIELDS(X) \
  X(QString, key, key)              \
  X(QString, label, label)
  QM_CAPTURE_OPTION_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_CAPTURE_OPTION_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const CaptureOption&) const = default;
};

// The quick-add panel; the fields after its lists mirror the built panel's.
struct CapturePanel {
  Q_GADGET
  QML_VALUE_TYPE(capturePanel)
#define QM_CAPTURE_PANEL_FIELDS(X)                          \
  X(quillmark::app::RowModel*, questions, questions)        \
  X(quillmark::app::RowModel*, classOptions, class_options) \
  X(quillmark::app::RowModel*, suggestions, suggestions)    \
  X(quillmark::app::RowModel*, kindOptions, kind_options)
  QM_CAPTURE_PANEL_FIELDS(QM_GADGET_PROPERTY)
#define QM_CAPTURE_PANEL_DRAFT_FIELDS(X)  \
  X(QString, addLabel, add_label)         \
  X(QString, classId, class_id)           \
  X(QString, dateText, date_text)         \
  X(QString, error, error)                \
  X(QString, errorField, error_field)     \
  X(int, errorCount, error_count)         \
  X(QString, kind, kind)                  \
  X(QString, reminderLine, reminder_line) \
  X(QString, text, text)                  \
  X(QString, timeText, time_text)         \
  X(QString, title, title)                \
  X(bool, canAdd, can_add)                \
  X(bool, isNote, is_note)                \
  X(bool, reminderProblem, reminder_problem)
  QM_CAPTURE_PANEL_DRAFT_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_CAPTURE_PANEL_FIELDS(QM_GADGET_MEMBER)
  QM_CAPTURE_PANEL_DRAFT_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const CapturePanel&) const = default;
};
QM_RECORD_MIRRORS(CapturePanel, QM_CAPTURE_PANEL_DRAFT_FIELDS)

}  // namespace quillmark::app
