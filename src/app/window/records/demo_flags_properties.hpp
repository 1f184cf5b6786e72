#pragma once
// DemoFlags' properties: X(Type, qmlName, cpp_name, initial value), one a line.
// (moc reads an included file once per header, so the rows are a table macro, not a .def file.)

// clang-format off
#define QM_DEMO_FLAGS_PROPERTIES(X) \
  /* "bottom" sets scrollToEnd (a sheet's scroll area starts at the end), "open" sets open. */  \
  X(bool, scrollToEnd, scroll_to_end, false)                                                    \
  X(bool, open, open, false)
// clang-format on
