#pragma once
// Every property of the window, feature by feature.

#include "app/features/account/account_properties.hpp"
#include "app/features/classes/classes_properties.hpp"
#include "app/features/focus/focus_properties.hpp"
#include "app/features/grades/grades_properties.hpp"
#include "app/features/imports/imports_properties.hpp"
#include "app/features/notes/notes_properties.hpp"
#include "app/features/settings/settings_properties.hpp"
#include "app/features/shell/shell_properties.hpp"
#include "app/features/task_form/task_form_properties.hpp"
#include "app/features/tasks/tasks_properties.hpp"
#include "app/features/today/today_properties.hpp"
#include "app/features/week/week_properties.hpp"

// clang-format off
#define QM_WINDOW_PROPERTIES(X) \
  QM_SHELL_PROPERTIES(X) \
  QM_TODAY_PROPERTIES(X) \
  QM_TASKS_PROPERTIES(X) \
  QM_TASK_FORM_PROPERTIES(X) \
  QM_NOTES_PROPERTIES(X) \
  QM_GRADES_PROPERTIES(X) \
  QM_WEEK_PROPERTIES(X) \
  QM_FOCUS_PROPERTIES(X) \
  QM_SETTINGS_PROPERTIES(X) \
  QM_ACCOUNT_PROPERTIES(X) \
  QM_IMPORTS_PROPERTIES(X) \
  QM_CLASSES_PROPERTIES(X)
// clang-format on
