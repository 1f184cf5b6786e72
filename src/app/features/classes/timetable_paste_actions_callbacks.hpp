#pragma once
// TimetablePasteActions's callbacks: X(qmlName, cpp_name, Result, (parameters), (arguments), handler), one a
// line; features/wire_rows.hpp installs the handlers. (moc reads an included file once per header,
// so the rows are a table macro, not a .def file.)

// clang-format off
#define QM_TIMETABLE_PASTE_ACTIONS_CALLBACKS(X) \
  X(open, open, void, (), (), setup::open_timetable_paste) \
  X(textEdited, text_edited, void, (const QString& text), (text), then_change(setup::set_paste_text, Changed::TimetablePaste)) \
  X(useExample, use_example, void, (), (), setup::use_example_table) \
  X(review, review, void, (), (), setup::review_paste) \
  X(back, back, void, (), (), setup::back_to_paste) \
  X(groupingToggled, grouping_toggled, void, (), (), setup::toggle_paste_grouping) \
  X(rowToggled, row_toggled, void, (int row), (row), setup::toggle_paste_row) \
  X(cellEdited, cell_edited, void, (int row, int column, const QString& text), (row, column, text), setup::edit_paste_cell) \
  X(addSelected, add_selected, void, (), (), setup::add_pasted_classes)
// clang-format on
