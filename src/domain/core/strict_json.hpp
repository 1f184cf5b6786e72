#pragma once
// Strict reading of stored JSON with the messages the stored formats promise: "missing field `x`",
// "duplicate field `x`", "invalid type: …, expected …". Parsed objects hold each name once, so
// duplicates are found only when reading text (parse_strict).

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "domain/core/model.hpp"

namespace quillmark::domain::strict {

// Parses JSON text; a member name given twice in one object fails with "duplicate field `x`".
std::expected<Json, std::string> parse_strict(std::string_view text);

// How a JSON value is named in "invalid type" messages: `string "x"`, `integer `5``, `map`, ….
std::string describe(const Json& value);
std::string invalid_type(const Json& value, std::string_view expected);
std::string invalid_value(const Json& value, std::string_view expected);
std::string missing_field(std::string_view name);

// Typed readers of one member's value.
std::expected<std::string, std::string> as_string(const Json& v);
std::expected<bool, std::string> as_bool(const Json& v);
// A whole, non-negative JSON number no larger than max; `what` names the type ("u16", "u8").
std::expected<std::uint64_t, std::string> as_unsigned(const Json& v, std::uint64_t max,
                                                      std::string_view what);
std::expected<std::int64_t, std::string> as_i64(const Json& v);
std::expected<double, std::string> as_f64(const Json& v);
// A text or null (none).
std::expected<std::optional<std::string>, std::string> as_optional_string(const Json& v);

// Member lookup that reports a missing required member by name.
std::expected<const Json*, std::string> required(const Json& object, std::string_view key);
const Json* optional(const Json& object, std::string_view key);

}  // namespace quillmark::domain::strict
