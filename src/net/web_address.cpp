/*
 * Splits an address into scheme, host and port with libcurl's own URL parser, and tests the parts
 * for plain http to this machine.
 */
#include "net/web_address.hpp"
#include "domain/text/unicode_text.hpp"

#include "net/curl_library.hpp"

#include <memory>

namespace quillmark::net {
namespace {

struct UrlDeleter {
  void operator()(CURLU* url) const { curl()->url_cleanup(url); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

// A new empty parser; none when libcurl cannot be loaded, which makes every address unreadable.
UrlHandle new_url() {
  const auto& lib = curl();
  return UrlHandle(lib ? lib->url() : nullptr);
}

std::optional<std::string> get_part(CURLU* url, CURLUPart part, unsigned int flags = 0) {
  char* value = nullptr;
  if (curl()->url_get(url, part, &value, flags) != CURLUE_OK || !value) return std::nullopt;
  std::string out(value);
  // The text was allocated by libcurl, so it is copied and then given back to libcurl's own free.
  curl()->free(value);
  return out;
}

}  // namespace

std::optional<WebAddressParts> parse_web_address(std::string_view text) {
  UrlHandle url(new_url());
  if (!url) return std::nullopt;
  const std::string owned(text);
  // Schemes that curl cannot fetch are accepted too, so a caller must test the scheme itself.
  if (curl()->url_set(url.get(), CURLUPART_URL, owned.c_str(),
                      CURLU_NON_SUPPORT_SCHEME | CURLU_ALLOW_SPACE) != CURLUE_OK) {
    return std::nullopt;
  }
  const auto scheme = get_part(url.get(), CURLUPART_SCHEME);
  if (!scheme) return std::nullopt;
  WebAddressParts parts;
  parts.scheme = domain::ascii_lower(*scheme);
  parts.host = domain::ascii_lower(get_part(url.get(), CURLUPART_HOST).value_or(""));
  parts.port = get_part(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT).value_or("");
  return parts;
}

bool is_loopback_http(const WebAddressParts& parts) {
  return parts.scheme == "http" && (parts.host == "localhost" || parts.host == "127.0.0.1");
}

}  // namespace quillmark::net
