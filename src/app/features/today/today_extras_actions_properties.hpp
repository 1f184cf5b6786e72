#pragma once
// TodayExtrasActions's properties: X(Type, qmlName, cpp_name, initial value), one a line.
// (moc reads an included file once per header, so the rows are a table macro, not a .def file.)

// clang-format off
#define QM_TODAY_EXTRAS_ACTIONS_PROPERTIES(X) \
  X(quillmark::app::TodayExtrasPanel, todayExtrasPanel, today_extras_panel, )
// clang-format on
