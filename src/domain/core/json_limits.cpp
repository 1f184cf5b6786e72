#include "domain/core/json_limits.hpp"

#include <cstring>

namespace quillmark::domain {

std::expected<void, std::string> check_json_limits(std::string_view text) {
  // No NUL may appear anywhere: JSON has none outside strings, and strings must escape it.
  if (std::memchr(text.data(), '\0', text.size()) != nullptr) {
    return std::unexpected("the JSON text holds a NUL byte");
  }
  std::size_t depth = 0;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const char c = *p++;
    if (c == '"') {
      // Skip the string; an escape hides the character after it.
      while (p < end && *p != '"') p += *p == '\\' ? 2 : 1;
      ++p;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) {
        return std::unexpected("JSON nested deeper than " + std::to_string(kMaxJsonDepth) +
                               " levels");
      }
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return {};
}

std::optional<nlohmann::json> parse_json_within_limits(std::string_view text) {
  if (!check_json_limits(text)) return std::nullopt;
  nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

}  // namespace quillmark::domain
