#pragma once
// Task fields that live only on the device, in the task's extra-field map.

#include <string>

#include "domain/model.hpp"

namespace quillmark::domain {

// RFC 3339 in UTC with whole seconds and "Z"; milliseconds are dropped toward the earlier second.
std::string iso_instant(Instant ms);

}  // namespace quillmark::domain
