#pragma once
// CaptureActions's callbacks: X(qmlName, cpp_name, Result, (parameters), (arguments), handler), one a
// line; features/wire_rows.hpp installs the handlers.
// (moc reads an included file once per header, so the rows are a table macro, not a .def file.)

// clang-format off
#define QM_CAPTURE_ACTIONS_CALLBACKS(X) \
  X(captureTextEdited, capture_text_edited, void, (const QString& text), (text), then_change(read_capture_text, Changed::QuickAdd)) \
  X(captureSetText, capture_set_text, void, (const QString& text), (text), capture_set_title) \
  X(captureSetDay, capture_set_day, void, (const QString& text), (text), capture_set_day) \
  X(captureSetTime, capture_set_time, void, (const QString& text), (text), capture_set_time) \
  X(captureChooseKind, capture_choose_kind, void, (const QString& text), (text), capture_pick_kind) \
  X(captureChooseClass, capture_choose_class, void, (const QString& text), (text), capture_pick_class) \
  X(captureAcceptField, capture_accept_field, void, (int field), (field), capture_keep_suggestion) \
  X(captureChooseOption, capture_choose_option, void, (int field, int option), (field, option), capture_pick_option) \
  X(captureFieldAction, capture_field_action, void, (int field), (field), capture_drop_suggestion) \
  X(captureReturnPressed, capture_return_pressed, void, (), (), capture_return_pressed) \
  X(captureCommit, capture_commit, void, (), (), commit_capture)
// clang-format on
