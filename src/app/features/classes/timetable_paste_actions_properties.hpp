#pragma once
// TimetablePasteActions's properties: X(Type, qmlName, cpp_name, initial value), one a line.
// (moc reads an included file once per header, so the rows are a table macro, not a .def file.)

// clang-format off
#define QM_TIMETABLE_PASTE_ACTIONS_PROPERTIES(X) \
  X(quillmark::app::TimetablePasteState, state, state, )
// clang-format on
