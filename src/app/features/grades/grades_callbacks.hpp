#pragma once
// The window's callbacks of this feature: X(qmlName, cpp_name, Result, (parameters), (arguments)),
// one a line. (moc reads an included file once per header, so the rows are a table macro, not a
// .def file.)

// clang-format off
#define QM_GRADES_CALLBACKS(X) \
  X(openAddGrade, open_add_grade, void, (), ())                                                                        \
  X(editGrade, edit_grade, void, (const QString& id), (id))                                                            \
  X(saveGrade, save_grade, void, (bool on), (on))                                                                      \
  X(deleteGrade, delete_grade, void, (), ())                                                                           \
  X(deleteGradeById, delete_grade_by_id, void, (const QString& id), (id))                                              \
  X(gradeFieldEdited, grade_field_edited, void, (const QString& key, const QString& value), (key, value))              \
  X(chooseGradeClass, choose_grade_class, void, (const QString& class_id), (class_id))                                 \
  X(chooseGradeKind, choose_grade_kind, void, (const QString& text), (text))                                           \
  X(useRemainingWeight, use_remaining_weight, void, (), ())                                                            \
  X(selectGradesClass, select_grades_class, void, (const QString& class_id), (class_id))                               \
  X(setGradeGoal, set_grade_goal, void, (float value), (value))                                                        \
  X(exportGradeReport, export_grade_report, void, (), ())                                                              \
  X(setGradingScale, set_grading_scale, void, (const QString& key), (key))                                             \
  X(addScaleBand, add_scale_band, void, (), ())                                                                        \
  X(scaleBandEdited, scale_band_edited, void, (const QString& key, int row, const QString& value), (key, row, value))  \
  X(removeScaleBand, remove_scale_band, void, (int row), (row))                                                        \
  X(chooseScalePreset, choose_scale_preset, void, (const QString& text), (text))
// clang-format on
