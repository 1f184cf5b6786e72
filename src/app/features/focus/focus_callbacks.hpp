#pragma once
// The window's callbacks of this feature: X(qmlName, cpp_name, Result, (parameters), (arguments),
// handler), one a line; features/wire_rows.hpp installs the handlers. (moc reads an included file
// once per header, so the rows are a table macro, not a .def file.)

// clang-format off
#define QM_FOCUS_CALLBACKS(X) \
  X(typeFocusMinutes, type_focus_minutes, void, (const QString& text), (text), on_focus_typed_minutes) \
  X(setFocusMinutes, set_focus_minutes, void, (int value), (value), set_focus_minutes) \
  X(setFocusUseRounds, set_focus_use_rounds, void, (bool on), (on), set_focus_use_rounds) \
  X(setFocusRoundMinutes, set_focus_round_minutes, void, (int value), (value), set_focus_round_minutes) \
  X(setFocusRounds, set_focus_rounds, void, (int value), (value), set_focus_rounds) \
  X(chooseFocusSound, choose_focus_sound, void, (const QString& text), (text), on_focus_sound) \
  X(startFocus, start_focus, void, (), (), start_focus) \
  X(pauseResumeFocus, pause_resume_focus, void, (), (), pause_resume_focus) \
  X(stopFocus, stop_focus, void, (), (), reset_focus) \
  X(resetFocus, reset_focus, void, (), (), reset_focus) \
  X(completeFocusTask, complete_focus_task, void, (), (), on_focus_complete_task) \
  X(setFocusOverlay, set_focus_overlay, void, (bool on), (on), on_set_focus_mode)
// clang-format on
