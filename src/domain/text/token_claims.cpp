/*
 * Cuts the middle part out of a dotted token, then decodes and parses it, giving up at the first
 * step that fails.
 */
#include "domain/text/token_claims.hpp"

#include "domain/core/json_limits.hpp"

namespace quillmark::domain {

std::optional<nlohmann::json> token_claims(std::string_view token, Base64Alphabet alphabet) {
  const std::size_t dot = token.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string_view payload = token.substr(dot + 1);
  // Without a second "." the search yields npos and substr keeps the whole rest, so "a.b" and
  // "a.b.c" both give "b".
  payload = payload.substr(0, payload.find('.'));
  const auto bytes = decode_lenient_base64(payload, alphabet);
  if (!bytes) return std::nullopt;
  auto claims = parse_json_within_limits(*bytes);
  if (!claims || !claims->is_object()) return std::nullopt;
  return claims;
}

}  // namespace quillmark::domain
