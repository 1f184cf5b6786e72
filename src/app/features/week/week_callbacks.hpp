#pragma once
// The window's callbacks of this feature: X(qmlName, cpp_name, Result, (parameters), (arguments)),
// one a line. (moc reads an included file once per header, so the rows are a table macro, not a
// .def file.)

// clang-format off
#define QM_WEEK_CALLBACKS(X) \
  X(setWeek, set_week, void, (int value), (value))                                                          \
  X(shiftWeek, shift_week, void, (int value), (value))                                                      \
  X(openClassDetail, open_class_detail, void, (const QString& class_id, int meeting), (class_id, meeting))  \
  X(closeWeekDetail, close_week_detail, void, (), ())                                                       \
  X(shiftWeekPage, shift_week_page, void, (int value), (value))
// clang-format on
