// The records' meta-objects are generated from records.hpp next to this file.
#include "app/window/records.hpp"
