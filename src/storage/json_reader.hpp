#pragma once
// A JSON text reader for the planner's columns: one value, nothing but white space after it, the
// same values the general JSON library would give (integers kept apart from reals), and
// optionally a refusal of a member name given twice in one object. The columns are read on every
// reload, so this avoids the general parser's per-character overhead.

#include <expected>
#include <string>
#include <string_view>

#include "domain/core/model.hpp"

namespace quillmark::storage::json_reader {

enum class Duplicates { LastWins, Refuse };

// `text` must be valid UTF-8 (column texts are checked before they get here).
std::expected<domain::Json, std::string> parse(std::string_view text, Duplicates duplicates);
// The same into `out`, whose object storage, when it holds an object, is reused (its members
// are dropped). On failure `out` holds some value of no meaning.
std::expected<void, std::string> parse_into(std::string_view text, Duplicates duplicates,
                                            domain::Json& out);
// parse() by its general path alone, which reads values step by step to the shared depth cap;
// parse() builds common values in place and leaves the rest to it. For checking that they agree.
std::expected<domain::Json, std::string> parse_stepwise(std::string_view text,
                                                        Duplicates duplicates);

}  // namespace quillmark::storage::json_reader
