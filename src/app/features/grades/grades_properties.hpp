#pragma once
// The window's properties of this feature: X(Type, qmlName, cpp_name, initial value), one a line.
// (moc reads an included file once per header, so the rows are a table macro, not a .def file.)

// clang-format off
#define QM_GRADES_PROPERTIES(X) \
  X(quillmark::app::GradeForm, gradeForm, grade_form, )         \
  X(quillmark::app::ScaleEditor, scaleEditor, scale_editor, )   \
  X(QString, gradeReportStatus, grade_report_status, )          \
  X(quillmark::app::RowModel*, scaleRows, scale_rows, nullptr) \
  X(quillmark::app::GradesView, gradesView, grades_view, )
// clang-format on
