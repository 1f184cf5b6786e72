#pragma once
// The window's callbacks of this feature: X(qmlName, cpp_name, Result, (parameters), (arguments),
// handler), one a line; features/wire_rows.hpp installs the handlers. (moc reads an included file
// once per header, so the rows are a table macro, not a .def file.)

// clang-format off
#define QM_WEEK_CALLBACKS(X) \
  X(setWeek, set_week, void, (int value), (value), on_set_week) \
  X(shiftWeek, shift_week, void, (int value), (value), on_shift_week) \
  X(openClassDetail, open_class_detail, void, (const QString& class_id, int meeting), (class_id, meeting), on_open_week_class) \
  X(closeWeekDetail, close_week_detail, void, (), (), on_close_week_class) \
  X(shiftWeekPage, shift_week_page, void, (int value), (value), on_shift_week_page) \
  X(dismissWeekBanner, dismiss_week_banner, void, (), (), on_dismiss_week_notices)
// clang-format on
