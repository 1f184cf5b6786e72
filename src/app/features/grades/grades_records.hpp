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

// A class the grade form offers.
struct GradeClassRow {
  Q_GADGET
  QML_VALUE_TYPE(gradeClassRow)
  Q_PROPERTY(QString key MEMBER key)
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(int color MEMBER color)
  Q_PROPERTY(bool selected MEMBER selected)

 public:
  QString key;
  QString label;
  int color = 0;
  bool selected = false;
  bool operator==(const GradeClassRow&) const = default;
};

// A kind of grade the grade form offers.
struct GradeKindRow {
  Q_GADGET
  QML_VALUE_TYPE(gradeKindRow)
  Q_PROPERTY(QString key MEMBER key)
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(bool selected MEMBER selected)

 public:
  QString key;
  QString label;
  bool selected = false;
  bool operator==(const GradeKindRow&) const = default;
};

// The add-grade sheet; `classes` holds GradeClassRow rows, `kinds` GradeKindRow rows.
// `budgetLine` is styled text.
struct GradeForm {
  Q_GADGET
  QML_VALUE_TYPE(gradeForm)
#define X QM_GADGET_PROPERTY
#include "app/features/grades/grade_form_fields.def"
#undef X

 public:
#define X QM_GADGET_MEMBER
#include "app/features/grades/grade_form_fields.def"
#undef X
  bool operator==(const GradeForm&) const = default;
};

// The grading-scale editor under its band rows.
struct ScaleEditor {
  Q_GADGET
  QML_VALUE_TYPE(scaleEditor)
  Q_PROPERTY(QString hint MEMBER hint)
  Q_PROPERTY(QStringList problems MEMBER problems)
  Q_PROPERTY(QStringList preview MEMBER preview)
  Q_PROPERTY(bool canAdd MEMBER can_add)

 public:
  QString hint;
  QStringList problems;
  QStringList preview;
  bool can_add = false;
  bool operator==(const ScaleEditor&) const = default;
};

// A grading-scale band as typed.
struct ScaleRow {
  Q_GADGET
  QML_VALUE_TYPE(scaleRow)
  Q_PROPERTY(QString letter MEMBER letter)
  Q_PROPERTY(QString minimum MEMBER minimum)
  Q_PROPERTY(QString points MEMBER points)

 public:
  QString letter;
  QString minimum;
  QString points;
  bool operator==(const ScaleRow&) const = default;
};

// A class row of the Grades page.
struct GradeClassLine {
  Q_GADGET
  QML_VALUE_TYPE(gradeClassLine)
  Q_PROPERTY(QString key MEMBER key)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString initials MEMBER initials)
  Q_PROPERTY(QString countText MEMBER count_text)
  Q_PROPERTY(QString percentText MEMBER percent_text)
  Q_PROPERTY(QString letter MEMBER letter)
  Q_PROPERTY(float bar MEMBER bar)
  Q_PROPERTY(bool selected MEMBER selected)
  Q_PROPERTY(int color MEMBER color)

 public:
  QString key;
  QString name;
  QString initials;
  QString count_text;
  QString percent_text;
  QString letter;
  float bar = 0;
  bool selected = false;
  int color = 0;
  bool operator==(const GradeClassLine&) const = default;
};

// A past term of the Grades page; `rows` holds GradeClassLine rows (no bar, no selection).
struct PastTermRow {
  Q_GADGET
  QML_VALUE_TYPE(pastTermRow)
  Q_PROPERTY(QString key MEMBER key)
  Q_PROPERTY(QString gpaText MEMBER gpa_text)
  Q_PROPERTY(quillmark::app::RowModel* rows MEMBER rows)

 public:
  QString key;  // the term's name
  QString gpa_text;
  RowModel* rows = nullptr;
  bool operator==(const PastTermRow&) const = default;
};

// A goal the shown class can aim for.
struct GoalChipRow {
  Q_GADGET
  QML_VALUE_TYPE(goalChipRow)
  Q_PROPERTY(QString letter MEMBER letter)
  Q_PROPERTY(float minimum MEMBER minimum)
  Q_PROPERTY(bool selected MEMBER selected)

 public:
  QString letter;
  float minimum = 0;
  bool selected = false;
  bool operator==(const GoalChipRow&) const = default;
};

// A grade of the shown class.
struct GradeLineRow {
  Q_GADGET
  QML_VALUE_TYPE(gradeLineRow)
  Q_PROPERTY(QString key MEMBER key)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString kindLabel MEMBER kind_label)
  Q_PROPERTY(QString detail MEMBER detail)
  Q_PROPERTY(QString scoreText MEMBER score_text)
  Q_PROPERTY(QString percentText MEMBER percent_text)

 public:
  QString key;
  QString title;
  QString kind_label;
  QString detail;
  QString score_text;
  QString percent_text;
  bool operator==(const GradeLineRow&) const = default;
};

// The Grades page; `advice` is styled text.
struct GradesView {
  Q_GADGET
  QML_VALUE_TYPE(gradesView)
#define X QM_GADGET_PROPERTY
#include "app/features/grades/grades_view_fields.def"
#undef X

 public:
#define X QM_GADGET_MEMBER
#include "app/features/grades/grades_view_fields.def"
#undef X
  bool operator==(const GradesView&) const = default;
};

}  // namespace quillmark::app
