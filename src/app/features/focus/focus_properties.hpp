#pragma once
// The window's properties of this feature: X(Type, qmlName, cpp_name, initial value), one a line.
// (moc reads an included file once per header, so the rows are a table macro, not a .def file.)

// clang-format off
#define QM_FOCUS_PROPERTIES(X) \
  X(quillmark::app::FocusView, focus, focus, )
// clang-format on
