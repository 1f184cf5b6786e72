#pragma once
// Web addresses parsed the way browsers parse them (the WHATWG URL Standard's basic parser,
// without a base URL), so a link the planner accepts opens the same page in every browser. This
// is the reading for links the user keeps or opens; the program's own HTTP calls are checked
// with libcurl's reading instead (net/web_address.hpp), since the two can name different hosts
// for the same text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::domain {

struct WebUrl {
  std::string scheme;  // lower case, without ":"
  std::string username;
  std::string password;
  // Serialised host: a lower-case ASCII domain, dotted IPv4, "[IPv6]" or an opaque host;
  // none for URLs without an authority.
  std::optional<std::string> host;
  std::optional<std::uint16_t> port;  // none when absent or the scheme's default
  std::vector<std::string> path;      // percent-encoded segments (hierarchical URLs)
  std::optional<std::string> opaque_path;
  std::optional<std::string> query;
  std::optional<std::string> fragment;

  // The URL's normalised text: scheme and host lower-cased, an empty path as "/", and so on.
  std::string href() const;
};

// None when the text is not a valid absolute URL.
std::optional<WebUrl> parse_web_url(std::string_view text);

}  // namespace quillmark::domain
