// The records' meta-objects are generated from the header next to this file.
#include "app/features/shell/shell_records.hpp"
