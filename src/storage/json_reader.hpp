#pragma once
// A JSON text reader for the planner's columns: one value, nothing but white space after it, the
// same values the general JSON library would give (integers kept apart from reals), and
// optionally a refusal of a member name given twice in one object. The columns are read on every
// reload, so this avoids the general parser's per-character overhead.

#include <expected>
#include <string>
#include <string_view>

#include "domain/model.hpp"

namespace quillmark::storage::json_reader {

enum class Duplicates { LastWins, Refuse };

// `text` must be valid UTF-8 (column texts are checked before they get here).
std::expected<domain::Json, std::string> parse(std::string_view text, Duplicates duplicates);

}  // namespace quillmark::storage::json_reader
