#pragma once
// The window's callbacks of this feature: X(qmlName, cpp_name, Result, (parameters), (arguments)),
// one a line. (moc reads an included file once per header, so the rows are a table macro, not a
// .def file.)

// clang-format off
#define QM_FOCUS_CALLBACKS(X) \
  X(typeFocusMinutes, type_focus_minutes, void, (const QString& text), (text))  \
  X(setFocusMinutes, set_focus_minutes, void, (int value), (value))             \
  X(setFocusUseRounds, set_focus_use_rounds, void, (bool on), (on))             \
  X(setFocusRoundMinutes, set_focus_round_minutes, void, (int value), (value))  \
  X(setFocusRounds, set_focus_rounds, void, (int value), (value))               \
  X(chooseFocusSound, choose_focus_sound, void, (const QString& text), (text))  \
  X(startFocus, start_focus, void, (), ())                                      \
  X(pauseResumeFocus, pause_resume_focus, void, (), ())                         \
  X(stopFocus, stop_focus, void, (), ())                                        \
  X(resetFocus, reset_focus, void, (), ())                                      \
  X(completeFocusTask, complete_focus_task, void, (), ())                       \
  X(setFocusOverlay, set_focus_overlay, void, (bool on), (on))
// clang-format on
