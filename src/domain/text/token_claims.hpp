#pragma once
// The claims of a signed web token (header.payload.signature), read without checking the
// signature: the server that issued the token checks it whenever it is used.

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "domain/text/base64.hpp"

namespace quillmark::domain {

// The part between the first "." and the next one (or the end), decoded as lenient base64 of
// `alphabet` and parsed as JSON; none when the token has no ".", the part does not decode, or
// its JSON is not one object within the reading limits.
std::optional<nlohmann::json> token_claims(std::string_view token, Base64Alphabet alphabet);

}  // namespace quillmark::domain
