/*
 * Sends authenticated JSON requests to one web address and reduces each outcome to a status and a
 * JSON body. A client starts at create, which checks and trims the address; send then joins paths
 * to it. Failures in send come back as values: status 0 when there was no exchange, a null body
 * when the content could not be used.
 */
#include "integrations/account_client.hpp"
#include "domain/text/unicode_text.hpp"

#include "net/http_client.hpp"
#include "net/web_address.hpp"

#include <cstdlib>

namespace quillmark::integrations::web {

std::string_view built_in_web_base_address() { return QUILLMARK_WEB_BASE_URL; }

std::string web_base_address() {
  if (const char* value = std::getenv("QUILLMARK_WEB_URL")) return value;
  return std::string(built_in_web_base_address());
}

std::expected<AccountClient, std::string> AccountClient::create(std::string_view address) {
  // Encoding is checked first, because trimming would pass over a bad byte as an ordinary
  // character.
  if (!domain::is_valid_utf8(address)) return std::unexpected(std::string("Invalid QuillMark URL"));
  std::string_view trimmed = domain::trim_white_space(address);
  const auto parts = net::parse_web_address(trimmed);
  if (!parts) return std::unexpected(std::string("Invalid QuillMark URL"));
  if (parts->scheme != "https" && !net::is_loopback_http(*parts)) {
    return std::unexpected(std::string("The QuillMark URL must use https"));
  }
  while (trimmed.ends_with('/')) trimmed.remove_suffix(1);
  return AccountClient(std::string(trimmed));
}

AccountReply AccountClient::send(std::string_view method, std::string_view path,
                                 std::string_view token,
                                 const std::optional<nlohmann::json>& body) const {
  net::HttpRequest request;
  request.url = base_url_ + std::string(path);
  request.timeout = kTimeout;
  request.max_body = kReplyLimit;
  request.headers.emplace_back("Authorization", "Bearer " + std::string(token));
  if (method == "GET" || method == "DELETE") {
    request.method = std::string(method);
  } else {
    request.method = method == "PUT" ? "PUT" : "POST";
    request.headers.emplace_back("Content-Type", "application/json");
    // The replace handler writes U+FFFD for invalid UTF-8 inside strings, where the default
    // handler would throw.
    request.body = body ? body->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                        : std::string("{}");
  }
  // The joined address must still be the host that was checked; a path cannot redirect the token.
  const auto joined = net::parse_web_address(request.url);
  const auto base = net::parse_web_address(base_url_);
  if (!joined || !base || joined->scheme != base->scheme || joined->host != base->host)
    return AccountReply{};

  const auto response = net::http_perform(request);
  if (!response) return AccountReply{};
  AccountReply reply;
  reply.status = response->status;
  // A truncated body could still parse, as 12 does when cut from 123, so only a complete one is
  // read. The status is kept either way.
  if (response->body_state == net::HttpResponse::Body::Complete &&
      domain::is_valid_utf8(response->body)) {
    // The false argument turns parse exceptions off: malformed or empty text gives a discarded
    // value, and the reply's body stays null.
    auto parsed = nlohmann::json::parse(response->body, nullptr, false);
    if (!parsed.is_discarded()) reply.body = std::move(parsed);
  }
  return reply;
}

}  // namespace quillmark::integrations::web
