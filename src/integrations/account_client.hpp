#pragma once
// Authenticated JSON calls to the web application's account pages. One request per call, no
// redirect ever followed (the bearer token goes to the configured host only), https only except
// plain http to this machine, 30 s per call, replies up to 1 MiB.

#include <chrono>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace quillmark::integrations::web {

// The build's address of the web application (the QUILLMARK_WEB_BASE_URL build setting); empty
// unless a build sets it, and then account calls, feeds and browser sign-in are not configured.
std::string_view built_in_web_base_address();

// QUILLMARK_WEB_URL when present (any value, an empty one included), else the built-in address.
// Read again for every call.
std::string web_base_address();

struct AccountReply {
  std::uint16_t status = 0;  // 0: no reply arrived
  nlohmann::json body;       // null when absent, too large, cut off, not UTF-8 or not JSON
};

class AccountClient {
 public:
  static constexpr std::chrono::seconds kTimeout{30};
  static constexpr std::size_t kReplyLimit = 1 << 20;

  // Trims white space and every trailing "/". Errors: "Invalid QuillMark URL" for text that is
  // no absolute address, "The QuillMark URL must use https" for any scheme but https, except
  // http to "localhost" or "127.0.0.1".
  static std::expected<AccountClient, std::string> create(std::string_view address);

  // `base_url` + `path` with "Authorization: Bearer <token>". "GET" and "DELETE" send no body;
  // "PUT" and any other method (sent as POST) send the body as compact JSON, "{}" when none.
  AccountReply send(std::string_view method, std::string_view path, std::string_view token,
                    const std::optional<nlohmann::json>& body) const;

  const std::string& base_url() const { return base_url_; }

 private:
  explicit AccountClient(std::string base_url) : base_url_(std::move(base_url)) {}
  std::string base_url_;
};

}  // namespace quillmark::integrations::web
