#pragma once
// The window's callbacks of this feature: X(qmlName, cpp_name, Result, (parameters), (arguments),
// handler), one a line; features/wire_rows.hpp installs the handlers. (moc reads an included file
// once per header, so the rows are a table macro, not a .def file.)

// clang-format off
#define QM_GRADES_CALLBACKS(X) \
  X(editGrade, edit_grade, void, (const QString& id), (id), on_edit_grade) \
  X(saveGrade, save_grade, void, (bool on), (on), on_save_grade) \
  X(deleteGrade, delete_grade, void, (), (), on_delete_grade) \
  X(deleteGradeById, delete_grade_by_id, void, (const QString& id), (id), on_delete_grade_row) \
  X(gradeFieldEdited, grade_field_edited, void, (const QString& key, const QString& value), (key, value), on_grade_field) \
  X(chooseGradeClass, choose_grade_class, void, (const QString& class_id), (class_id), on_grade_class) \
  X(chooseGradeKind, choose_grade_kind, void, (const QString& text), (text), on_grade_kind) \
  X(useRemainingWeight, use_remaining_weight, void, (), (), on_grade_fill_weight) \
  X(selectGradesClass, select_grades_class, void, (const QString& class_id), (class_id), on_select_grades_class) \
  X(setGradeGoal, set_grade_goal, void, (float value), (value), on_set_grade_goal) \
  X(exportGradeReport, export_grade_report, void, (), (), on_export_grade_report) \
  X(setGradingScale, set_grading_scale, void, (const QString& key), (key), on_save_scale) \
  X(addScaleBand, add_scale_band, void, (), (), on_add_scale_row) \
  X(scaleBandEdited, scale_band_edited, void, (const QString& key, int row, const QString& value), (key, row, value), scale_band_edited) \
  X(scaleBandDone, scale_band_done, void, (), (), on_scale_cells_done) \
  X(removeScaleBand, remove_scale_band, void, (int row), (row), on_remove_scale_row) \
  X(chooseScalePreset, choose_scale_preset, void, (const QString& text), (text), on_scale_preset)
// clang-format on
