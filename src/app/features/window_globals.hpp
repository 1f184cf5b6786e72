#pragma once
// The features' global objects, one a line: X(Type, getter). Each is a QML singleton of the same
// name, owned by the window (window.getter()), whose callbacks its feature wires; its header goes
// in composition/action_singletons.hpp.

// clang-format off
#define QM_WINDOW_GLOBALS(X)                          \
  X(CaptureActions, capture_actions)                  \
  X(HandoutActions, handout_actions)                  \
  X(NoteToolsActions, note_tools_actions)             \
  X(TimetablePasteActions, timetable_paste_actions)   \
  X(ProfileMoreActions, profile_more_actions)         \
  X(TaskDetailActions, task_detail_actions)           \
  X(TermDatesActions, term_dates_actions)             \
  X(TodayExtrasActions, today_extras_actions)
// clang-format on
