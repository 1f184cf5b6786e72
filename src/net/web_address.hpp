#pragma once
// Absolute web addresses as libcurl reads them, and the rules on which addresses the program's
// own HTTP calls may reach. A check on an address libcurl will fetch must use libcurl's own
// reading: a browser's (domain/text/web_url.hpp, used for links the user keeps or opens) takes
// "https://a.example\@b.example/" to a.example, where libcurl connects to b.example.

#include <optional>
#include <string>
#include <string_view>

namespace quillmark::net {

struct WebAddressParts {
  std::string scheme;  // lower case
  std::string host;    // lower case; empty when the address has none
  std::string port;    // as written, else the scheme's own; empty when neither is known
};

// Nothing unless `text` is an absolute address of any scheme. Blanks are tolerated.
std::optional<WebAddressParts> parse_web_address(std::string_view text);

// http to "localhost" or "127.0.0.1", the only plain-http hosts the program talks to.
bool is_loopback_http(const WebAddressParts& parts);

}  // namespace quillmark::net
