#pragma once
// Every feature's records: for the window's meta-object and property storage, which need them
// whole. Handlers include their own feature's records instead.

#include "app/features/account/account_records.hpp"
#include "app/features/capture/capture_records.hpp"
#include "app/features/classes/classes_records.hpp"
#include "app/features/focus/focus_records.hpp"
#include "app/features/grades/grades_records.hpp"
#include "app/features/imports/imports_records.hpp"
#include "app/features/notes/notes_records.hpp"
#include "app/features/settings/settings_records.hpp"
#include "app/features/shell/shell_records.hpp"
#include "app/features/task_detail/task_detail_records.hpp"
#include "app/features/task_form/task_form_records.hpp"
#include "app/features/tasks/tasks_records.hpp"
#include "app/features/today/today_records.hpp"
#include "app/features/week/week_records.hpp"
