#pragma once
// The window's properties of this feature: X(Type, qmlName, cpp_name, initial value), one a line.
// (moc reads an included file once per header, so the rows are a table macro, not a .def file.)

// clang-format off
#define QM_TODAY_PROPERTIES(X) \
  X(quillmark::app::TodayView, todayView, today_view, )      \
  X(quillmark::app::RowModel*, recentPings, recent_pings, nullptr)
// clang-format on
