#pragma once
// Every callback of the window, feature by feature.

#include "app/features/account/account_callbacks.hpp"
#include "app/features/classes/classes_callbacks.hpp"
#include "app/features/focus/focus_callbacks.hpp"
#include "app/features/grades/grades_callbacks.hpp"
#include "app/features/imports/imports_callbacks.hpp"
#include "app/features/notes/notes_callbacks.hpp"
#include "app/features/settings/settings_callbacks.hpp"
#include "app/features/shell/shell_callbacks.hpp"
#include "app/features/task_form/task_form_callbacks.hpp"
#include "app/features/tasks/tasks_callbacks.hpp"
#include "app/features/week/week_callbacks.hpp"

// clang-format off
#define QM_WINDOW_CALLBACKS(X) \
  QM_SHELL_CALLBACKS(X) \
  QM_TASKS_CALLBACKS(X) \
  QM_TASK_FORM_CALLBACKS(X) \
  QM_NOTES_CALLBACKS(X) \
  QM_GRADES_CALLBACKS(X) \
  QM_WEEK_CALLBACKS(X) \
  QM_FOCUS_CALLBACKS(X) \
  QM_SETTINGS_CALLBACKS(X) \
  QM_ACCOUNT_CALLBACKS(X) \
  QM_IMPORTS_CALLBACKS(X) \
  QM_CLASSES_CALLBACKS(X)
// clang-format on
