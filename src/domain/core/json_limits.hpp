#pragma once
// The limits every JSON reader of the planner holds to, checked before parsing. Copying, writing
// or destroying a value recurses once per level, so a hostile text nested thousands deep would
// overflow the stack long after it was read; and the general parser stops at a NUL byte as if
// the text ended there, which would let anything follow a valid value.

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace quillmark::domain {

// No planner document, backup or setting nests anywhere near this deep.
inline constexpr std::size_t kMaxJsonDepth = 256;

// Fails with a short reason when `text` holds a NUL byte or nests arrays and objects deeper
// than kMaxJsonDepth. One pass over the bytes, brackets inside strings not counted; everything
// else is left to the parser.
std::expected<void, std::string> check_json_limits(std::string_view text);

// The value of `text` when it is within the limits and parses whole; none otherwise. For readers
// that treat any unreadable text alike.
std::optional<nlohmann::json> parse_json_within_limits(std::string_view text);

}  // namespace quillmark::domain
