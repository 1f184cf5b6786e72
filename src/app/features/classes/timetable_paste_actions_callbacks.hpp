#pragma once
// TimetablePasteActions's callbacks: X(qmlName, cpp_name, Result, (parameters), (arguments)), one a
// line. (moc reads an included file once per header, so the rows are a table macro, not a .def
// file.)

// clang-format off
#define QM_TIMETABLE_PASTE_ACTIONS_CALLBACKS(X) \
  X(open, open, void, (), ())                                                                                  \
  X(textEdited, text_edited, void, (const QString& text), (text))                                              \
  X(useExample, use_example, void, (), ())                                                                     \
  X(review, review, void, (), ())                                                                              \
  X(back, back, void, (), ())                                                                                  \
  X(groupingToggled, grouping_toggled, void, (), ())                                                           \
  X(rowToggled, row_toggled, void, (int row), (row))                                                           \
  X(cellEdited, cell_edited, void, (int row, int column, const QString& text), (row, column, text))            \
  X(addSelected, add_selected, void, (), ())
// clang-format on
