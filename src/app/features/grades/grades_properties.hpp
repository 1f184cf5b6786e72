#pragma once
// The window's properties of this feature: X(Type, qmlName, cpp_name, initial value), one a line.
// (moc reads an included file once per header, so the rows are a table macro, not a .def file.)

// clang-format off
#define QM_GRADES_PROPERTIES(X) \
  X(quillmark::app::GradeForm, gradeForm, grade_form, )         \
  X(quillmark::app::ScaleEditor, scaleEditor, scale_editor, )   \
  X(QString, gradeReportStatus, grade_report_status, )          \
  /* which export the status tells of: the same words again are a new outcome */ \
  X(int, gradeReportCount, grade_report_count, 0)               \
  X(quillmark::app::RowModel*, scaleRows, scale_rows, nullptr) \
  X(quillmark::app::GradesView, gradesView, grades_view, )
// clang-format on
