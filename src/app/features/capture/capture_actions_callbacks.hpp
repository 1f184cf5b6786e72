#pragma once
// CaptureActions's callbacks: X(qmlName, cpp_name, Result, (parameters), (arguments)), one a line.
// (moc reads an included file once per header, so the rows are a table macro, not a .def file.)

// clang-format off
#define QM_CAPTURE_ACTIONS_CALLBACKS(X) \
  X(captureTextEdited, capture_text_edited, void, (const QString& text), (text))                 \
  X(captureSetText, capture_set_text, void, (const QString& text), (text))                       \
  X(captureSetDay, capture_set_day, void, (const QString& text), (text))                         \
  X(captureSetTime, capture_set_time, void, (const QString& text), (text))                       \
  X(captureChooseKind, capture_choose_kind, void, (const QString& text), (text))                 \
  X(captureChooseClass, capture_choose_class, void, (const QString& text), (text))               \
  X(captureAcceptField, capture_accept_field, void, (int field), (field))                        \
  X(captureChooseOption, capture_choose_option, void, (int field, int option), (field, option))  \
  X(captureFieldAction, capture_field_action, void, (int field), (field))                        \
  X(captureReturnPressed, capture_return_pressed, void, (), ())                                  \
  X(captureCommit, capture_commit, void, (), ())
// clang-format on
