#pragma once
// TimetablePasteActions's callbacks: X(qmlName, cpp_name, Result, (parameters), (arguments)), one a
// line. (moc reads an included file once per header, so the rows are a table macro, not a .def
// file.)

// clang-format off
#define QM_TIMETABLE_PASTE_ACTIONS_CALLBACKS(X) \
  X(openTimetablePaste, open_timetable_paste, void, (), ())                                                             \
  X(timetableTextEdited, timetable_text_edited, void, (const QString& text), (text))                                    \
  X(timetableUseExample, timetable_use_example, void, (), ())                                                           \
  X(timetableReview, timetable_review, void, (), ())                                                                    \
  X(timetableCellEdited, timetable_cell_edited, void, (int row, int column, const QString& text), (row, column, text))  \
  X(timetableToggleRow, timetable_toggle_row, void, (int row), (row))                                                   \
  X(timetableToggleGroup, timetable_toggle_group, void, (), ())                                                         \
  X(timetableBack, timetable_back, void, (), ())                                                                        \
  X(addPastedClasses, add_pasted_classes, void, (), ())
// clang-format on
