// The records' meta-objects are generated from the header next to this file.
#include "app/features/task_detail/task_detail_records.hpp"
