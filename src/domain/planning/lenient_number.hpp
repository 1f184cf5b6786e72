#pragma once
// Numbers in settings that the web application may store as numbers or as decimal texts.

#include <cstdint>
#include <optional>

#include "domain/core/model.hpp"

namespace quillmark::domain::planning {

// A JSON number, or a text trimmed and read as a decimal real; finite, then rounded half away
// from zero. Anything else gives none.
std::optional<std::int64_t> lenient_rounded(const Json& value);

}  // namespace quillmark::domain::planning
