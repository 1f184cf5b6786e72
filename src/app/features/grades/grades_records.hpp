#pragma once
// The records of this feature: value types set whole on the window; the window compares them
// field by field before storing them.

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include "app/window/records/interface_macros.hpp"
#include "app/window/records/row_model.hpp"

namespace quillmark::app {

// A class the grade form offers.
struct GradeClassRow {
  Q_GADGET
  QML_VALUE_TYPE(gradeClassRow)
#define QM_GRADE_CLASS_ROW_FIELDS(X) \
  X(QString, key, key)               \
  X(QString, label, label)           \
  X(int, color, color)               \
  X(bool, selected, selected)
  QM_GRADE_CLASS_ROW_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_GRADE_CLASS_ROW_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const GradeClassRow&) const = default;
};

// A kind of grade the grade form offers.
struct GradeKindRow {
  Q_GADGET
  QML_VALUE_TYPE(gradeKindRow)
#define QM_GRADE_KIND_ROW_FIELDS(X) \
  X(QString, key, key)              \
  X(QString, label, label)          \
  X(bool, selected, selected)
  QM_GRADE_KIND_ROW_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_GRADE_KIND_ROW_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const GradeKindRow&) const = default;
};

// The add-grade sheet; `classes` holds GradeClassRow rows, `kinds` GradeKindRow rows.
// `budgetLine` is styled text.
struct GradeForm {
  Q_GADGET
  QML_VALUE_TYPE(gradeForm)
#define QM_GRADE_FORM_FIELDS(X)                  \
  X(QString, heading, heading)                   \
  X(quillmark::app::RowModel*, classes, classes) \
  X(quillmark::app::RowModel*, kinds, kinds)     \
  X(QString, title, title)                       \
  X(QString, score, score)                       \
  X(QString, maximum, maximum)                   \
  X(QString, weight, weight)                     \
  X(QString, date, date)                         \
  X(double, scoreFill, score_fill)               \
  X(double, scorePercent, score_percent)         \
  X(QString, extraCreditNote, extra_credit_note) \
  X(QString, budgetLine, budget_line)            \
  X(float, budgetUsed, budget_used)              \
  X(float, budgetShare, budget_share)            \
  X(bool, overBudget, over_budget)               \
  X(QString, remainingChip, remaining_chip)      \
  X(QString, addedLine, added_line)              \
  X(QString, error, error)                       \
  X(int, errorCount, error_count)                \
  X(bool, canSave, can_save)                     \
  X(bool, editing, editing)                      \
  X(bool, budgetShown, budget_shown)             \
  X(bool, hasClasses, has_classes)
  QM_GRADE_FORM_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_GRADE_FORM_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const GradeForm&) const = default;
};

// The grading-scale editor under its band rows.
struct ScaleEditor {
  Q_GADGET
  QML_VALUE_TYPE(scaleEditor)
#define QM_SCALE_EDITOR_FIELDS(X)                         \
  X(QString, hint, hint)                                  \
  X(QStringList, problems, problems)                      \
  /* per row: the problem its field is about, or empty */ \
  X(QStringList, letterProblems, letter_problems)         \
  X(QStringList, minimumProblems, minimum_problems)       \
  X(QStringList, pointsProblems, points_problems)         \
  X(QStringList, preview, preview)                        \
  X(bool, canAdd, can_add)
  QM_SCALE_EDITOR_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_SCALE_EDITOR_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const ScaleEditor&) const = default;
};

// A grading-scale band as typed.
struct ScaleRow {
  Q_GADGET
  QML_VALUE_TYPE(scaleRow)
#define QM_SCALE_ROW_FIELDS(X) \
  X(QString, letter, letter)   \
  X(QString, minimum, minimum) \
  X(QString, points, points)
  QM_SCALE_ROW_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_SCALE_ROW_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const ScaleRow&) const = default;
};

// A class row of the Grades page.
struct GradeClassLine {
  Q_GADGET
  QML_VALUE_TYPE(gradeClassLine)
#define QM_GRADE_CLASS_LINE_FIELDS(X)   \
  X(QString, key, key)                  \
  X(QString, name, name)                \
  X(QString, initials, initials)        \
  X(QString, countText, count_text)     \
  X(QString, percentText, percent_text) \
  X(QString, letter, letter)            \
  X(float, bar, bar)                    \
  X(bool, selected, selected)           \
  X(int, color, color)
  QM_GRADE_CLASS_LINE_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_GRADE_CLASS_LINE_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const GradeClassLine&) const = default;
};

// A past term of the Grades page; `rows` holds GradeClassLine rows (no bar, no selection).
struct PastTermRow {
  Q_GADGET
  QML_VALUE_TYPE(pastTermRow)
#define QM_PAST_TERM_ROW_FIELDS(X) \
  /* the term's name */            \
  X(QString, key, key)             \
  X(QString, gpaText, gpa_text)    \
  X(quillmark::app::RowModel*, rows, rows)
  QM_PAST_TERM_ROW_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_PAST_TERM_ROW_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const PastTermRow&) const = default;
};

// A goal the shown class can aim for, matched across rebuilds by its letter: the chip of a goal
// no other chip stands for leaves when the goal changes, and must take no other chip's place.
struct GoalChipRow {
  Q_GADGET
  QML_VALUE_TYPE(goalChipRow)
  Q_CLASSINFO("rowKey", "letter")
#define QM_GOAL_CHIP_ROW_FIELDS(X) \
  X(QString, letter, letter)       \
  X(float, minimum, minimum)       \
  X(bool, selected, selected)
  QM_GOAL_CHIP_ROW_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_GOAL_CHIP_ROW_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const GoalChipRow&) const = default;
};

// A grade of the shown class.
struct GradeLineRow {
  Q_GADGET
  QML_VALUE_TYPE(gradeLineRow)
#define QM_GRADE_LINE_ROW_FIELDS(X) \
  X(QString, key, key)              \
  X(QString, title, title)          \
  X(QString, kindLabel, kind_label) \
  X(QString, detail, detail)        \
  X(QString, scoreText, score_text) \
  X(QString, percentText, percent_text)
  QM_GRADE_LINE_ROW_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_GRADE_LINE_ROW_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const GradeLineRow&) const = default;
};

// The Grades page; `advice` is styled text.
struct GradesView {
  Q_GADGET
  QML_VALUE_TYPE(gradesView)
#define QM_GRADES_VIEW_FIELDS(X)                        \
  X(QString, advice, advice)                            \
  X(QString, gpaText, gpa_text)                         \
  X(QString, heroLine, hero_line)                       \
  X(QString, termText, term_text)                       \
  X(QString, projectedText, projected_text)             \
  X(QString, panelClassId, panel_class_id)              \
  X(QString, panelName, panel_name)                     \
  X(QString, panelInitials, panel_initials)             \
  X(QString, panelDetail, panel_detail)                 \
  X(QString, panelLetter, panel_letter)                 \
  X(QString, panelPoints, panel_points)                 \
  X(QString, panelPercent, panel_percent)               \
  X(QString, panelCount, panel_count)                   \
  X(float, panelBar, panel_bar)                         \
  X(int, panelColor, panel_color)                       \
  X(quillmark::app::RowModel*, classRows, class_rows)   \
  X(quillmark::app::RowModel*, pastTerms, past_terms)   \
  X(quillmark::app::RowModel*, goalChips, goal_chips)   \
  X(quillmark::app::RowModel*, gradeLines, grade_lines) \
  X(bool, hasSelection, has_selection)
  QM_GRADES_VIEW_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_GRADES_VIEW_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const GradesView&) const = default;
};

}  // namespace quillmark::app
