// The meta-object of TaskDetailActions is generated from the header next to this file.
#include "app/features/task_detail/task_detail_actions.hpp"
