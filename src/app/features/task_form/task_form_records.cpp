// The records' meta-objects are generated from the header next to this file.
#include "app/features/task_form/task_form_records.hpp"
